// Tav: chooses the front end (the windows, or the terminal's "tav --batch")
// (or the plot command "tav --diagram") and turns the program's ending into
// the exit status. The windows and the PNG pictures are the Qt plug-in's, loaded only by the commands that use
// them, so a terminal run never loads the window toolkit.
#include <iostream>
#include <string>
#include <vector>

#include "TavVersion.h"

#include "ui/PlugIns.h"
#include "ui/UnexpectedFailure.h"
#include "ui/cli/BatchRun.h"
#include "ui/cli/PlotCommand.h"

namespace {

#ifdef TAV_HAVE_QT
// The plug-in's entries (src/app/QtPlugIn.cpp).
using WindowsEntry = int(int* argc, char** argv);
using PngEntry = bool(const PictureFile& picture, const std::string& path);
using PlotImageEntry = bool(const PlotDrawing& drawing, const std::string& path);

// The entry `symbol` of the Qt plug-in, or null after saying why.
template <class Entry>
Entry* QtEntry(const char* symbol) {
    std::string why;
    Entry* entry = PlugInEntry<Entry>("qt", symbol, why);
    if (entry == nullptr) std::cerr << "tav: " << why << "\n";
    return entry;
}

bool WritePngThroughPlugIn(const PictureFile& picture, const std::string& path) {
    PngEntry* write = QtEntry<PngEntry>("TavWritePngPictureFile");
    return write != nullptr && write(picture, path);
}

bool WritePlotImageThroughPlugIn(const PlotDrawing& drawing, const std::string& path) {
    PlotImageEntry* write = QtEntry<PlotImageEntry>("TavWritePlotImage");
    return write != nullptr && write(drawing, path);
}

int RunWindowsThroughPlugIn(int& argc, char** argv) {
    WindowsEntry* run = QtEntry<WindowsEntry>("TavRunWindows");
    return run != nullptr ? run(&argc, argv) : 1;
}

constexpr PngWriter kPngWriter = WritePngThroughPlugIn;
constexpr PlotImageWriter kPlotImageWriter = WritePlotImageThroughPlugIn;
#else
constexpr PngWriter kPngWriter = nullptr;
constexpr PlotImageWriter kPlotImageWriter = nullptr;
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    bool batch = false, version = false, help = false;
    for (const std::string& a : args) {
        batch = batch || a == "--batch";
        version = version || a == "--version";
        help = help || a == "-h" || a == "--help";
    }
    return ExitStatusOf([&] {
        if (IsPlotCommand(args)) return RunPlotCommand(args, kPlotImageWriter);
        // The help is the terminal's: the windows explain themselves.
        if (batch || help) return RunBatch(args, kPngWriter);
        if (version) {
            std::cout << kTavVersionText << "\n";
            return 0;
        }
#ifdef TAV_HAVE_QT
        return RunWindowsThroughPlugIn(argc, argv);
#else
        std::cerr << "tav: den här versionen har inga fönster; kör \"tav --batch\" (se \"tav --batch --help\").\n";
        return 2;
#endif
    });
}
