#include "ui/cli/SvgPicture.h"

#include <charconv>
#include <cstdio>

namespace {

// A coordinate in the SVG number form (decimal point, shortest text).
std::string SvgNumber(double x) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

std::string SvgColour(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

}  // namespace

std::string SvgPicture(const std::vector<Disc>& discs, double side) {
    const std::string size = SvgNumber(side);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const Disc& d : discs) {
        const std::string colour = SvgColour(d.rgb);
        svg += "<circle cx=\"" + SvgNumber(d.centreX) + "\" cy=\"" + SvgNumber(d.centreY) + "\" r=\"" +
               SvgNumber(d.radius) + "\" fill=\"" + colour + "\" stroke=\"" + colour + "\"/>\n";
    }
    return svg + "</svg>\n";
}
