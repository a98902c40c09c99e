// The solar-system picture as an SVG document.
#pragma once

#include <string>

#include "ui/PictureFile.h"

// An SVG image side x side drawing units on a white ground: the discs as
// filled circles (outline and fill in the disc's colour) in their order,
// the names beside them, the caption at the top left, the legend at the top
// right and the bar of one astronomical unit at the bottom left.
std::string SvgPicture(const PictureFile& picture);
