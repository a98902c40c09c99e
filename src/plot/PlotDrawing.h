// A plot laid out on a page: its panels' axes and frames, and the display
// list every renderer draws (the SVG writer, the PNG painter, the window).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "plot/Plot.h"
#include "plot/PlotAxes.h"

// The page's default size, pixels (or SVG user units); text sizes below are
// chosen to read at it.
inline constexpr double kPlotWidth = 1200;
inline constexpr double kPlotHeight = 800;
inline constexpr double kPlotFontSize = 16;
inline constexpr double kPlotTitleSize = 19;

// Where one panel goes and what its axes span.
struct PanelLayout {
    double left = 0, top = 0, width = 0, height = 0;  // the data area, pixels from the top left
    Axis x, y;
};

// The panels' places and axes on a page of width x height pixels: the time
// axis spans every panel's points, each y axis its own panel's (logarithmic
// where the panel asks for it).
std::vector<PanelLayout> LayOutPlot(const Plot& plot, double width, double height);

enum class TextAnchor { Start, Middle, End };

inline constexpr unsigned kNoFill = 0xffffffffu;  // a rectangle's fill: none, only its outline

struct DrawRect { double x, y, w, h; unsigned fill, stroke; };  // 0xRRGGBB, or kNoFill
struct DrawLine { double x1, y1, x2, y2; unsigned rgb; double width; };
struct DrawPath { std::vector<PlotPoint> points; unsigned rgb; double width; };  // a polyline, pixels
struct DrawMark { double x, y, radius; unsigned rgb; };                          // a filled circle
struct DrawText {
    double x, y;        // the baseline's anchor point
    std::string text;
    double size;        // pixels
    TextAnchor anchor;
    bool vertical;      // turned a quarter left, reading upwards (a y axis' label)
};
using DrawItem = std::variant<DrawRect, DrawLine, DrawPath, DrawMark, DrawText>;

struct PlotDrawing {
    double width = kPlotWidth, height = kPlotHeight;
    std::vector<DrawItem> items;  // drawn in order on a white ground
};

// The plot drawn on a page: title, frames, grid and tick labels, axis
// labels, the series in a fixed palette, and a legend in each panel's top
// right corner. A panel without points says so in its frame.
PlotDrawing DrawPlot(const Plot& plot, double width = kPlotWidth, double height = kPlotHeight);

// The colour of series k of a panel, 0xRRGGBB.
unsigned SeriesColour(std::size_t k);
