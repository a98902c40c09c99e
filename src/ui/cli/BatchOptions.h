// The options of "tav --batch": one for every control of the settings
// dialog, named after its caption, plus the commands of the solar-system
// window and the front end's own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "state/RunState.h"
#include "ui/StartCommand.h"

struct BatchOptions {
    // The value of each row's option of kRunChoices (the dialog's controls
    // and the settings switches the terminal sets), by row: a switch given
    // alone holds an empty text. An option not given keeps the dialog's
    // preset, or the settings file's switch. The rows of the terminal's own
    // group keep their values below.
    std::array<std::optional<std::string>, kRunChoiceCount> choices;
    const std::optional<std::string>& Given(ChoiceName row) const { return choices[row.row]; }

    int nästa = 0;                  // presses of "Nästa" after the run
    std::optional<int> trådar;      // factors of the optimisation at once; not given: one per core
    std::string bild;               // file for the end-of-run picture (.svg or .png); empty: none
    double bildZoom = 1;            // magnification of that picture about the Sun
    std::optional<std::string> planet;  // the text of txtPlanet
    std::string ini = "Tav.ini";    // the settings file
    std::string datamapp;           // directory of the output files, the snapshot and the lock; empty: datapath
    bool kontroll = false;          // print the settings and the initial state, then stop
    std::string skrivInitdata;      // the date of a new epoch's initial states to write; empty: none
    std::string efemerid = "DE405"; // the installed ephemeris they are read from
    std::string jämför;             // directory of reference files to compare the run with; empty: none
};

// The options parsed from the command line (argv[0] the program), or the
// exit status when there is nothing to run: 0 after --help or --version, 2
// after an option that cannot be read (its message on standard error).
std::variant<BatchOptions, int> ParseBatchOptions(const std::vector<std::string>& args);

// True when a picture file's name ends in ".png", in any case.
bool PngPicturePath(const std::string& path);

// Sets the controls the options name, over the presets of Form_Load, and
// the settings switches without a control (--energi: eber). Body
// lists are captions ("BC", "Tav", "Jor", "Mån", ..., without regard to
// case or to å, ä, ö written a, a, o), body numbers, or "alla" for "Välj
// alla". The text of the first value that is not one of the control's is
// returned, naming the option; so is a --planet that is no body 0..antp.
std::optional<std::string> ApplyBatchOptions(const BatchOptions& o, RunState& s, DialogChoices& d);
