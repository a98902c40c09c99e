// The Qt plug-in, tav_qt.so: the windows, the PNG pictures and plots, with the
// window toolkit they need. The program opens it on first use (ui/PlugIns.h)
// and calls these entries by name; each is the plug-in's half of one
// command. The program has a C++ runtime of its own, so no exception leaves
// an entry: each says what failed and returns.
#include <exception>
#include <iostream>
#include <string>

#include "ui/PictureFile.h"
#include "ui/UnexpectedFailure.h"
#include "ui/qt/PicturePainting.h"
#include "ui/qt/PlotPainting.h"
#include "ui/qt/WindowProgram.h"

extern "C" __attribute__((visibility("default"))) int TavRunWindows(int* argc, char** argv) {
    return ExitStatusOf([&] { return RunWindows(*argc, argv); });
}

namespace {

// A writer's result, or false after saying what failed.
template <class Write>
bool Written(const Write& write) {
    try {
        return write();
    } catch (const std::exception& e) {
        std::cerr << "tav: " << UnexpectedFailureText(e) << "\n";
        return false;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TavWritePngPictureFile(const PictureFile& picture,
                                                                              const std::string& path) {
    return Written([&] { return WritePngPictureFile(picture, path); });
}

extern "C" __attribute__((visibility("default"))) bool TavWritePlotImage(const PlotDrawing& drawing,
                                                                         const std::string& path) {
    return Written([&] { return WritePlotImage(drawing, path); });
}
