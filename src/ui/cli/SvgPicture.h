// The solar-system picture as an SVG document.
#pragma once

#include <string>
#include <vector>

#include "state/Desk.h"

// An SVG image side x side drawing units on a white ground, with the discs
// as filled circles (outline and fill in the disc's colour) in their order.
std::string SvgPicture(const std::vector<Disc>& discs, double side);
