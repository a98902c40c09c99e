#include "ui/cli/SvgPicture.h"

#include "text/SvgText.h"
#include "ui/PictureFile.h"

namespace {

std::string Circle(double x, double y, double r, const std::string& colour) {
    return "<circle cx=\"" + SvgNumber(x) + "\" cy=\"" + SvgNumber(y) + "\" r=\"" + SvgNumber(r) + "\" fill=\"" +
           colour + "\" stroke=\"" + colour + "\"/>\n";
}

std::string Text(double x, double y, const std::string& text) {
    return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\">" + XmlEscaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2) {
    return "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) + "\" y2=\"" +
           SvgNumber(y2) + "\" stroke=\"#000000\" stroke-width=\"" + SvgNumber(kScaleBarWidth) + "\"/>\n";
}

}  // namespace

std::string SvgPicture(const PictureFile& p) {
    const std::string size = SvgNumber(p.side);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const Disc& d : p.discs) svg += Circle(d.centreX, d.centreY, d.radius, SvgColour(d.rgb));
    svg += "<g font-family=\"sans-serif\" font-size=\"" + SvgNumber(kLabelFontSize) + "\" fill=\"#000000\">\n";
    for (const PictureLabel& label : p.labels) svg += Text(label.x, label.y, label.text);
    svg += "</g>\n";

    const PictureLayout l = LayOutPicture(p);
    svg += "<g font-family=\"sans-serif\" font-size=\"" + SvgNumber(kPictureFontSize) + "\" fill=\"#000000\">\n";
    svg += Text(l.captionX, l.captionY, p.caption);
    svg += "<rect x=\"" + SvgNumber(l.legendX) + "\" y=\"" + SvgNumber(l.legendY) + "\" width=\"" +
           SvgNumber(l.legendWidth) + "\" height=\"" + SvgNumber(l.legendHeight) +
           "\" fill=\"#ffffff\" stroke=\"#808080\"/>\n";
    for (std::size_t k = 0; k < p.legend.size(); ++k) {
        const PictureLayout::Row row = l.LegendRow(k);
        svg += Circle(row.markX, row.markY, kLegendMarkRadius, SvgColour(p.legend[k].rgb));
        svg += Text(row.textX, row.textY, p.legend[k].name);
    }
    svg += Text(l.noteX, l.noteY, p.note);
    svg += Line(l.barX, l.barY, l.barX + p.auLength, l.barY);
    svg += Line(l.barX, l.barY - kScaleTick, l.barX, l.barY + kScaleTick);
    svg += Line(l.barX + p.auLength, l.barY - kScaleTick, l.barX + p.auLength, l.barY + kScaleTick);
    svg += Text(l.barX, l.barY - 2 * kScaleTick, p.scaleText);
    return svg + "</g>\n</svg>\n";
}
