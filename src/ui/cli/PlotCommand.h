// The terminal's plot command: "tav --diagram SLAG FIL" draws a plot of the
// output files of a data directory into FIL, SVG or (with Qt) PNG and JPEG
// by the name's ending.
#pragma once

#include <string>
#include <vector>

#include "plot/PlotDrawing.h"

// Writes a drawing as an image file by the name's ending; false when it
// cannot be written. Null where the program is built without Qt.
using PlotImageWriter = bool (*)(const PlotDrawing& drawing, const std::string& path);

// Whether the arguments ask for the plot command: its option comes first.
bool IsPlotCommand(const std::vector<std::string>& args);

// Runs the command: 0 written, 2 refused (an option, a missing or empty
// file, a line that cannot be read: one line on standard error), 1 the file
// could not be written.
int RunPlotCommand(const std::vector<std::string>& args, PlotImageWriter writeImage);
