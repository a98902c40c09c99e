// Plots painted with Qt: on a widget of the window, into an image and into
// a PNG or JPEG file.
#pragma once

#include <QImage>
#include <QPainter>

#include <string>

#include "plot/PlotDrawing.h"

// Paints the drawing's items in order (the painter's ground is left as it is).
void PaintPlot(QPainter& painter, const PlotDrawing& drawing);

// The drawing on a white ground, one pixel a drawing unit.
QImage PlotImage(const PlotDrawing& drawing);

// Writes PlotImage in the format the file name's ending says (.png, .jpg,
// .jpeg); false when it cannot be written. Without a running application
// (the terminal front end) it makes one for the fonts, on the offscreen
// platform.
bool WritePlotImage(const PlotDrawing& drawing, const std::string& path);
