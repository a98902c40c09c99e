// The pieces of SVG text every picture file of the program writes.
#pragma once

#include <string>

// A coordinate in the SVG number form (decimal point, shortest text).
std::string SvgNumber(double x);

// A colour 0xRRGGBB as "#rrggbb".
std::string SvgColour(unsigned rgb);

// Text as XML character data (names come from the settings file).
std::string XmlEscaped(const std::string& text);
