// A whole short run for the fuzz targets that reach past the readers: the
// start command with every output and finder on (coordinates as RA/Dec of
// every body, planet and Moon data, the Moon files, oppositions,
// occultations) for two model days, in the scratch directory, with the
// reference files of the Sun, the Earth and the Moon and the Bright Star
// Catalogue. The run must never crash, and no output line may hold a number
// that is not one ("nan", "inf").
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "astro/DateText.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "ui/StartCommand.h"

// The scratch directory with the reference files and the catalogue, made
// once.
inline const std::string& RunDirectory() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const std::string scratch = ScratchDirectory();
        const fs::path data = fs::path(TAV_SOURCE_DIR) / "data";
        fs::create_directories(scratch + "JPL");
        fs::create_directories(scratch + "BSC");
        for (const char* body : {"Sun", "Earth", "Moon"}) {
            const std::string name = std::string("JPL_") + body + "_2006.txt";
            fs::copy_file(data / "JPL" / name, scratch + "JPL/" + name, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(data / "BSC" / "catalog.txt", scratch + "BSC/catalog.txt", fs::copy_options::overwrite_existing);
        return scratch;
    }();
    return dir;
}

// Whether a file of the run holds a number that is not one.
inline bool HoldsNonNumber(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Runs the settings file at settingsPath for two model days from its start
// and removes what the run wrote, trapping on a number that is not one.
inline void RunTwoDays(const std::string& settingsPath) {
    namespace fs = std::filesystem;
    const std::string& dir = RunDirectory();
    auto s = std::make_unique<RunState>();
    DialogChoices d;
    Form_Load(*s, d, settingsPath);
    // Whatever the file says, the run reads and writes the scratch directory only.
    s->datapath = dir;
    s->optpath = dir;
    d.txtSlut = DateValueText(s->starttid + 2);
    d.txtIntervall = "6";
    d.cboIntervall = "Timmar";
    d.chkPlanetAlla = true;
    chkPlanetAlla_Click(*s, d);
    d.typ = 'S';
    d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = true;
    d.Box("chkOppKonj") = d.Box("chkOckult") = true;
    d.Box("chkLångtid") = d.Box("chkSkrivBanelem") = d.Box("chkOptimera") = d.Box("chkSynkaUTET") = false;
    try {
        (void)cmdStart_Click(*s, d);
    } catch (const ProgramEnd&) {
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "Tav.ini") continue;
        if (HoldsNonNumber(entry.path())) __builtin_trap();
        fs::remove(entry.path());
    }
}
