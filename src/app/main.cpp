// Tav: chooses the front end (the windows, or the terminal's "tav --batch")
// and turns the program's ending into the exit status. The windows and the
// PNG pictures are the Qt plug-in's, loaded only by the commands that use
// them, so a terminal run never loads the window toolkit.
#include <iostream>
#include <string>
#include <vector>

#include "TavVersion.h"

#include "ui/PlugIns.h"
#include "ui/UnexpectedFailure.h"
#include "ui/cli/BatchRun.h"

namespace {

#ifdef TAV_HAVE_QT
// The plug-in's entries (src/app/QtPlugIn.cpp).
using WindowsEntry = int(int* argc, char** argv);
using PngEntry = bool(const PictureFile& picture, const std::string& path);

bool WritePngThroughPlugIn(const PictureFile& picture, const std::string& path) {
    std::string why;
    PngEntry* write = PlugInEntry<PngEntry>("qt", "TavWritePngPictureFile", why);
    if (write == nullptr) {
        std::cerr << "tav: " << why << "\n";
        return false;
    }
    return write(picture, path);
}

int RunWindowsThroughPlugIn(int& argc, char** argv) {
    std::string why;
    WindowsEntry* run = PlugInEntry<WindowsEntry>("qt", "TavRunWindows", why);
    if (run == nullptr) {
        std::cerr << "tav: " << why << "\n";
        return 1;
    }
    return run(&argc, argv);
}

constexpr PngWriter kPngWriter = WritePngThroughPlugIn;
#else
constexpr PngWriter kPngWriter = nullptr;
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
