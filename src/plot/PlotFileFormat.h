// A plot's file: the format its name asks for, and the SVG writer.
#pragma once

#include <string>

#include "plot/PlotDrawing.h"

enum class PlotFileFormat {
    Svg,      // ".svg": written by the program itself
    Image,    // ".png", ".jpg", ".jpeg": painted with Qt
    Unknown,  // any other ending: refused
};

// The format a file name's ending (in any case) asks for.
PlotFileFormat PlotFileFormatOf(const std::string& path);

// Writes the drawing as an SVG file; false when it cannot be written.
bool WriteSvgPlot(const PlotDrawing& drawing, const std::string& path);
