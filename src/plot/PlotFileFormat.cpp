#include "plot/PlotFileFormat.h"

#include <fstream>

#include "plot/SvgPlot.h"
#include "text/TextFile.h"

PlotFileFormat PlotFileFormatOf(const std::string& path) {
    const std::string name = FoldLower(path);
    if (name.ends_with(".svg")) return PlotFileFormat::Svg;
    if (name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg")) return PlotFileFormat::Image;
    return PlotFileFormat::Unknown;
}

bool WriteSvgPlot(const PlotDrawing& drawing, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << SvgPlot(drawing);
    out.close();
    return static_cast<bool>(out);
}
