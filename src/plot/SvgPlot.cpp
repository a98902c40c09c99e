#include "plot/SvgPlot.h"

#include <string_view>

#include "text/SvgText.h"

namespace {

std::string Attr(std::string_view name, double v) {
    std::string a(1, ' ');
    a.append(name).append("=\"").append(SvgNumber(v)).append("\"");
    return a;
}

struct SvgItem {
    std::string operator()(const DrawRect& r) const {
        return "<rect" + Attr("x", r.x) + Attr("y", r.y) + Attr("width", r.w) + Attr("height", r.h) + " fill=\"" +
               (r.fill == kNoFill ? std::string("none") : SvgColour(r.fill)) + "\" stroke=\"" + SvgColour(r.stroke) +
               "\"/>\n";
    }
    std::string operator()(const DrawLine& l) const {
        return "<line" + Attr("x1", l.x1) + Attr("y1", l.y1) + Attr("x2", l.x2) + Attr("y2", l.y2) + " stroke=\"" +
               SvgColour(l.rgb) + "\"" + Attr("stroke-width", l.width) + "/>\n";
    }
    std::string operator()(const DrawPath& p) const {
        std::string points;
        for (const PlotPoint& q : p.points) {
            if (!points.empty()) points += ' ';
            points.append(SvgNumber(q.x)).append(1, ',').append(SvgNumber(q.y));
        }
        return "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + SvgColour(p.rgb) + "\"" +
               Attr("stroke-width", p.width) + " stroke-linejoin=\"round\"/>\n";
    }
    std::string operator()(const DrawMark& m) const {
        return "<circle" + Attr("cx", m.x) + Attr("cy", m.y) + Attr("r", m.radius) + " fill=\"" + SvgColour(m.rgb) +
               "\"/>\n";
    }
    std::string operator()(const DrawText& t) const {
        const char* anchor = t.anchor == TextAnchor::Start ? "start" : t.anchor == TextAnchor::Middle ? "middle" : "end";
        std::string turn;
        if (t.vertical) turn = " transform=\"rotate(-90 " + SvgNumber(t.x) + " " + SvgNumber(t.y) + ")\"";
        return "<text" + Attr("x", t.x) + Attr("y", t.y) + Attr("font-size", t.size) + " text-anchor=\"" + anchor +
               "\"" + turn + ">" + XmlEscaped(t.text) + "</text>\n";
    }
};

}  // namespace

std::string SvgPlot(const PlotDrawing& d) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"" +
                      Attr("width", d.width) + Attr("height", d.height) + " viewBox=\"0 0 " + SvgNumber(d.width) +
                      " " + SvgNumber(d.height) + "\" font-family=\"sans-serif\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const DrawItem& item : d.items) svg += std::visit(SvgItem{}, item);
    return svg + "</svg>\n";
}
