// A plot of the program's output files: one or more panels over one time
// axis, each with its series of points. What the plot commands build and
// every renderer (SVG, PNG, the window) draws.
#pragma once

#include <string>
#include <vector>

struct PlotPoint {
    double x = 0;  // time, decimal year (Julian years from J2000.0 plus 2000)
    double y = 0;  // the quantity, in the unit of its panel's label
};

struct PlotSeries {
    std::string name;               // the legend's text
    std::vector<PlotPoint> points;  // in the file's order
    bool markers = false;           // drawn as marks at the points, not as a line through them
};

struct PlotPanel {
    std::string yLabel;             // the quantity and its unit, "Avstånd (km)"
    std::string yShortLabel;        // the label where yLabel is longer than the panel is high (empty: yLabel)
    bool logScale = false;          // a logarithmic y axis (the points' y all above 0)
    std::vector<PlotSeries> series;
};

struct Plot {
    std::string title;              // what the plot shows, of which file, over which span
    std::string xLabel;             // the time axis' label
    std::vector<PlotPanel> panels;  // from the top down; they share the time axis
};
