// A plot as an SVG document.
#pragma once

#include <string>

#include "plot/PlotDrawing.h"

// The drawing on a white ground, its items in order, text in a sans-serif
// font of the item's size.
std::string SvgPlot(const PlotDrawing& drawing);
