#include "ui/cli/BatchRun.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "astro/DateText.h"
#include "datafiles/InitialStates.h"
#include "datafiles/ReferenceEphemeris.h"
#include "run/ReadSettings.h"
#include "run/ReferenceComparison.h"
#include "run/SettingsReport.h"
#include "run/SolarSystemPicture.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "text/OutputFiles.h"
#include "text/TextFile.h"
#include "ui/InstalledEphemeris.h"
#include "ui/SkrivInitdata.h"
#include "ui/SolarSystemWindow.h"
#include "ui/PictureFile.h"
#include "ui/StartCommand.h"
#include "ui/StopSignals.h"
#include "ui/cli/BatchOptions.h"
#include "ui/cli/ConsoleDesk.h"
#include "ui/cli/SvgPicture.h"

namespace {

// Side of the window's square drawing box in pixels: the window's picture
// frame (14000 - 3800 twips wide) less a scroll bar (255 twips) plus the
// 10000 twips it extends beyond the frame, at 15 twips a pixel.
constexpr double kPictureSide = (14000.0 - 3800.0 - 255.0 + 10000.0) / 15.0;

int Kontroll(RunState& s, const BatchOptions& o) {
    ReadSettings(s, o.ini);
    if (!s.settingsFault.empty()) return kInputRefused;
    std::cout << SettingsReport(s);
    LäsInitdata(s);
    std::cout << HeliocentricStateTable(s);
    return 0;
}

// Why no file can be made in folder: it must exist and take files.
std::optional<std::string> FolderRefusal(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "mappen \"" + folder.string() + "\" finns inte";
    if (access(folder.c_str(), W_OK | X_OK) != 0) return DescribeError(errno);
    return std::nullopt;
}

// Why the picture cannot be written to path, found before the run so that
// a bad path does not cost the whole run: a PNG file needs a PNG painter,
// its folder must take files, and a file already there must be a regular
// file that may be written.
std::optional<std::string> PictureRefusal(const std::string& path, bool canWritePng) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    const auto refusal = [&](const std::string& why) {
        return "--bild: kan inte skriva bilden till \"" + path + "\": " + why + ".";
    };
    if (PngPicturePath(path) && !canWritePng)
        return refusal("den här versionen är byggd utan fönster och skriver bilden bara som SVG (.svg)");
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (const auto why = FolderRefusal(folder)) return refusal(*why);
    if (fs::exists(file, ec)) {
        if (!fs::is_regular_file(file, ec)) return refusal("det är ingen vanlig fil");
        if (access(file.c_str(), W_OK) != 0) return refusal(DescribeError(errno));
    }
    return std::nullopt;
}

bool WritePicture(RunState& s, const ConsoleDesk& desk, const std::string& path, double zoom, PngWriter writePng) {
    const PictureFile picture = MakePictureFile(s, desk.Picture(), zoom);
    if (PngPicturePath(path)) {
        if (writePng(picture, path)) return true;
    } else {
        std::ofstream out(path, std::ios::binary);
        out << SvgPicture(picture);
        out.close();
        if (out) return true;
    }
    s.desk->ShowMessage("Bild", "Kan inte skriva bilden till " + path, MessageIcon::Critical);
    return false;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, PngWriter writePng) {
    const auto parsed = ParseBatchOptions(args);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const BatchOptions& o = std::get<BatchOptions>(parsed);

    const auto state = std::make_unique<RunState>();
    RunState& s = *state;
    ConsoleDesk desk(s);
    s.desk = &desk;
    OutputFiles files;
    s.outputFiles = &files;
    if (o.kontroll) return Kontroll(s, o);
    if (!o.skrivInitdata.empty()) return SkrivInitdata(s, o.ini, o.skrivInitdata, o.efemerid);
    if (!o.datamapp.empty()) {
        if (const auto why = FolderRefusal(o.datamapp)) {
            std::cerr << "tav: --datamapp: utfilerna kan inte skrivas i \"" << o.datamapp << "\": " << *why << ".\n";
            return kInputRefused;
        }
        files.directory = DirectoryPrefix(o.datamapp);
    }

    DialogChoices d;
    Form_Load(s, d, o.ini);
    if (const auto refusal = ApplyBatchOptions(o, s, d)) {
        std::cerr << "tav: " << *refusal << "\n";
        return kInputRefused;
    }
    if (!o.bild.empty()) {
        if (const auto refusal = PictureRefusal(o.bild, writePng != nullptr)) {
            std::cerr << "tav: " << *refusal << "\n";
            return kInputRefused;
        }
    }
    if (!o.jämför.empty()) {
        if (d.typ != 'H' || !d.Box("chkSkrivKoord")) {
            std::cerr << "tav: --jämför jämför de heliocentriska koordinaterna: ange --koordinater och --typ H.\n";
            return kInputRefused;
        }
        const bool installed = IsEphemerisName(o.jämför) && !std::filesystem::is_directory(o.jämför);
        if (!(installed ? CompareWithInstalledEphemeris(s, o.jämför) : ReadReferenceEphemeris(s, o.jämför)))
            return kInputRefused;
    }
    if (o.planet) desk.SetPlanetField(*o.planet);
    if (o.trådar) s.opt.threads = *o.trådar;
    const auto showWindow = [&s] { SizeSolarSystemPicture(s, kPictureSide); };
    if (cmdStart_Click(s, d, showWindow) == StartResult::Refused) return kInputRefused;
    for (int press = 0; press < o.nästa && !s.loop.runFailed && !desk.StopRequested(); ++press) cmdStega_Click(s);
    if (o.planet) txtPlanet_Change(s, *o.planet);

    std::cout << desk.FieldReport() << ComparisonReport(s);
    if (!o.bild.empty() && !WritePicture(s, desk, o.bild, o.bildZoom, writePng)) return 1;
    if (s.loop.runFailed) return 1;
    if (desk.StopRequested()) {
        std::cerr << StoppedText(s);
        return StopSignalExitStatus();
    }
    return 0;
}
