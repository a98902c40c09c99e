// The solar-system picture painted with Qt: on the window's drawing box,
// into an image and into a PNG file, and the picture file of "--bild"
// with its caption, legend and scale bar.
#pragma once

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <vector>

#include "state/Desk.h"
#include "ui/PictureFile.h"

// Paints the discs in their order as filled circles, outline and fill in
// the disc's colour.
void PaintDiscs(QPainter& painter, const std::vector<Disc>& discs);

// The picture on a white ground, side x side pixels (side rounded up).
QImage PictureImage(const std::vector<Disc>& discs, double side);

// The picture's discs and the names beside them.
void PaintPictureBody(QPainter& painter, const PictureFile& picture);

// The picture's caption, legend and scale bar where LayOutPicture puts
// them, as the SVG file has them.
void PaintPictureNotes(QPainter& painter, const PictureFile& picture);

// The picture file on a white ground: its body, then its notes.
QImage PictureFileImage(const PictureFile& picture);

// Writes the picture file in the format its name's ending says: ".svg" as
// SVG, any ending one of Qt's image writers knows (".png", ".jpg", ...) in
// that format. What went wrong when it cannot, else nothing.
std::optional<std::string> WritePictureFileAs(const PictureFile& picture, const std::string& path);

// Writes PictureFileImage as a PNG file; false when it cannot be written.
// Without a running application (the terminal front end) it makes one for
// the fonts, on the offscreen platform.
bool WritePngPictureFile(const PictureFile& picture, const std::string& path);
