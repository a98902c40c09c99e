#include "plot/PlotDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "text/TextFile.h"

namespace {

constexpr double kMarginLeft = 120, kMarginRight = 30, kMarginTop = 60, kMarginBottom = 75;
constexpr double kPanelGap = 40;
constexpr double kTickLength = 6;
constexpr unsigned kGrid = 0xdddddd, kFrame = 0x404040, kWhite = 0xffffff;

// Colours that stay apart on screen and in print.
constexpr std::array<unsigned, 16> kPalette{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                            0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22, 0x000000, 0x00008b,
                                            0x8b0000, 0x006400, 0xb8860b, 0x4b0082};

bool Drawable(const PlotPanel& panel, const PlotPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && (!panel.logScale || p.y > 0);
}

// A text's width estimated from its characters, as the picture file does, so
// that every renderer places it alike without measuring.
double TextWidth(const std::string& text, double size) { return 0.56 * size * static_cast<double>(Utf8Length(text)); }

constexpr double kLegendGap = 16, kLegendSample = 40, kLegendPad = 8;

// Whether every panel has the same series, so that one legend serves them all.
bool SharedLegend(const Plot& plot) {
    for (const PlotPanel& panel : plot.panels) {
        if (panel.series.size() != plot.panels[0].series.size()) return false;
        for (std::size_t j = 0; j < panel.series.size(); ++j)
            if (panel.series[j].name != plot.panels[0].series[j].name) return false;
    }
    return true;
}

// The legends' width, right of the panels: room for the longest name of any panel.
double LegendWidth(const Plot& plot) {
    double text = 0;
    for (const PlotPanel& panel : plot.panels)
        for (const PlotSeries& s : panel.series) text = std::max(text, TextWidth(s.name, kPlotFontSize));
    return text == 0 ? 0 : kLegendGap + kLegendSample + text + 2 * kLegendPad;
}

}  // namespace

unsigned SeriesColour(std::size_t k) { return kPalette[k % kPalette.size()]; }

std::vector<PanelLayout> LayOutPlot(const Plot& plot, double width, double height) {
    const std::size_t n = std::max<std::size_t>(plot.panels.size(), 1);
    const double areaHeight = height - kMarginTop - kMarginBottom - kPanelGap * static_cast<double>(n - 1);
    const double panelHeight = areaHeight / static_cast<double>(n);

    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    for (const PlotPanel& panel : plot.panels)
        for (const PlotSeries& series : panel.series)
            for (const PlotPoint& p : series.points)
                if (Drawable(panel, p)) {
                    xLow = std::min(xLow, p.x);
                    xHigh = std::max(xHigh, p.x);
                }
    const Axis x = xLow < xHigh ? LinearAxis(xLow, xHigh, 8, true) : xLow == xHigh ? LinearAxis(xLow, xHigh, 8)
                                                                                  : LinearAxis(0, 1);

    std::vector<PanelLayout> layout;
    for (std::size_t k = 0; k < plot.panels.size(); ++k) {
        const PlotPanel& panel = plot.panels[k];
        double yLow = std::numeric_limits<double>::infinity(), yHigh = -yLow;
        for (const PlotSeries& series : panel.series)
            for (const PlotPoint& p : series.points)
                if (Drawable(panel, p)) {
                    yLow = std::min(yLow, p.y);
                    yHigh = std::max(yHigh, p.y);
                }
        PanelLayout l;
        l.left = kMarginLeft;
        l.top = kMarginTop + static_cast<double>(k) * (panelHeight + kPanelGap);
        l.width = width - kMarginLeft - kMarginRight - LegendWidth(plot);
        l.height = panelHeight;
        l.x = x;
        if (yLow > yHigh) l.y = panel.logScale ? LogAxis(1, 10) : LinearAxis(0, 1);
        else l.y = panel.logScale ? LogAxis(yLow, yHigh) : LinearAxis(yLow, yHigh, std::max(3, static_cast<int>(panelHeight / 70)));
        layout.push_back(l);
    }
    return layout;
}

PlotDrawing DrawPlot(const Plot& plot, double width, double height) {
    PlotDrawing d;
    d.width = width;
    d.height = height;
    d.items.push_back(DrawText{width / 2, kMarginTop / 2 + kPlotTitleSize / 3, plot.title, kPlotTitleSize,
                               TextAnchor::Middle, false});

    const std::vector<PanelLayout> layout = LayOutPlot(plot, width, height);
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const PanelLayout& l = layout[k];
        const PlotPanel& panel = plot.panels[k];
        const auto px = [&](double x) { return l.left + AxisFraction(l.x, x) * l.width; };
        const auto py = [&](double y) { return l.top + (1 - AxisFraction(l.y, y)) * l.height; };
        const bool bottom = k + 1 == layout.size();

        d.items.push_back(DrawRect{l.left, l.top, l.width, l.height, kWhite, kFrame});
        for (const AxisTick& t : l.x.ticks) {
            const double x = px(t.value);
            d.items.push_back(DrawLine{x, l.top, x, l.top + l.height, kGrid, 1});
            d.items.push_back(DrawLine{x, l.top + l.height, x, l.top + l.height + kTickLength, kFrame, 1});
            if (bottom)
                d.items.push_back(DrawText{x, l.top + l.height + kTickLength + kPlotFontSize + 2, t.text,
                                           kPlotFontSize, TextAnchor::Middle, false});
        }
        for (const AxisTick& t : l.y.ticks) {
            const double y = py(t.value);
            d.items.push_back(DrawLine{l.left, y, l.left + l.width, y, kGrid, 1});
            d.items.push_back(DrawLine{l.left - kTickLength, y, l.left, y, kFrame, 1});
            d.items.push_back(DrawText{l.left - kTickLength - 4, y + kPlotFontSize / 3, t.text, kPlotFontSize,
                                       TextAnchor::End, false});
        }
        const bool fits = panel.yShortLabel.empty() || TextWidth(panel.yLabel, kPlotFontSize) <= l.height;
        d.items.push_back(DrawText{24, l.top + l.height / 2, (fits ? panel.yLabel : panel.yShortLabel) + ExponentText(l.y),
                                   kPlotFontSize, TextAnchor::Middle, true});

        bool anyPoint = false;
        for (std::size_t j = 0; j < panel.series.size(); ++j) {
            const PlotSeries& series = panel.series[j];
            const unsigned colour = SeriesColour(j);
            DrawPath path{{}, colour, 1.5};
            for (const PlotPoint& p : series.points) {
                if (!Drawable(panel, p)) continue;
                anyPoint = true;
                if (series.markers) d.items.push_back(DrawMark{px(p.x), py(p.y), 3.5, colour});
                else path.points.push_back({px(p.x), py(p.y)});
            }
            if (path.points.size() == 1) d.items.push_back(DrawMark{path.points[0].x, path.points[0].y, 2.5, colour});
            else if (!path.points.empty()) d.items.push_back(std::move(path));
        }
        d.items.push_back(DrawRect{l.left, l.top, l.width, l.height, kNoFill, kFrame});
        if (!anyPoint)
            d.items.push_back(DrawText{l.left + l.width / 2, l.top + l.height / 2, "Inga värden att rita",
                                       kPlotFontSize, TextAnchor::Middle, false});

        // The legend: a framed box right of the panel (the top panel's for all,
        // when they share their series), a sample of each series' line or mark.
        if (panel.series.empty() || (k > 0 && SharedLegend(plot))) continue;
        const double row = kPlotFontSize + 6;
        const double boxX = l.left + l.width + kLegendGap, boxY = l.top;
        const double boxW = LegendWidth(plot) - kLegendGap, boxH = row * static_cast<double>(panel.series.size()) + kLegendPad;
        d.items.push_back(DrawRect{boxX, boxY, boxW, boxH, kWhite, 0x808080});
        for (std::size_t j = 0; j < panel.series.size(); ++j) {
            const double y = boxY + kLegendPad / 2 + row * (static_cast<double>(j) + 0.5);
            const unsigned colour = SeriesColour(j);
            if (panel.series[j].markers) d.items.push_back(DrawMark{boxX + kLegendPad + kLegendSample / 2 - 4, y, 3.5, colour});
            else d.items.push_back(DrawLine{boxX + kLegendPad, y, boxX + kLegendPad + kLegendSample - 8, y, colour, 2});
            d.items.push_back(DrawText{boxX + kLegendPad + kLegendSample, y + kPlotFontSize / 3, panel.series[j].name,
                                       kPlotFontSize, TextAnchor::Start, false});
        }
    }
    const double dataWidth = layout.empty() ? width - kMarginLeft - kMarginRight : layout.front().width;
    d.items.push_back(DrawText{kMarginLeft + dataWidth / 2, height - 18, plot.xLabel,
                               kPlotFontSize, TextAnchor::Middle, false});
    return d;
}
