// The settings dialog "Inställningar" (frmVal) without a window: its
// controls as a plain record, its presets, its two "Välj alla" boxes and the
// start command "Starta". A Qt dialog and the terminal front end fill the
// same record and call the same procedures.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/RunState.h"
#include "ui/RunChoices.h"

// The state of the dialog's controls, named after them; the check boxes of
// the run's switches (kRunChoices) by their names: d.Box("chkOckult").
struct DialogChoices {
    std::string txtStart;      // "Startdatum": date text, output from this moment
    std::string txtSlut;       // "Slutdatum": date text, end of the run; empty means 2001-01-01
    std::string txtIntervall;  // "Intervall": a number, in the unit of cboIntervall
    std::string cboIntervall;  // "Timmar", "Dagar" or "År"

    bool chkPlanetAlla = false;          // "Välj alla" of the coordinates group
    std::array<bool, kExtraStar + 1> chkPlanet{};  // 0 "BC", 1 "Tav" ... 14 "Ves", 15 "Extra stjärna" (never read)
    char typ = 'H';                      // "Typ": 'H' "Heliocent.", 'G' "Geocent.", 'T' "Topocent.", 'S' "RA/Dekl"
    bool optEkv = false;                 // "Koordsys": true "Ekvatoriala", false "Ekliptikala"

    std::array<bool, kLastBodyBox + 1> chkPlanetB{};  // 0 "Välj alla", 2 "Jor" ... 14 "Ves" (no box 1)

    // The check boxes of the rows of kRunChoices that have one (HasBox),
    // by row; the other slots are unused.
    std::array<bool, kRunChoiceCount> boxes{};
    bool& Box(ChoiceName box) { return boxes[box.row]; }
    bool Box(ChoiceName box) const { return boxes[box.row]; }
};

// Loading the dialog: ReadSettings (settingsPath, by default "Tav.ini" in
// the working directory), then the presets: txtStart the start epoch as
// date text (with the time when it is not midnight), txtIntervall "10" in
// "Dagar", "Heliocent." and "Ekliptikala", and the boxes whose row names a
// settings key (presetKey) as that switch is.
void Form_Load(RunState& s, DialogChoices& d, const std::string& settingsPath = "Tav.ini");

// "Välj alla" of the coordinates group: boxes 1..min(antp, 14) follow it.
void chkPlanetAlla_Click(const RunState& s, DialogChoices& d);

// A box of the elements group; only box 0 ("Välj alla") acts: boxes
// 2..min(antp, 14) follow it.
void chkPlanetB_Click(const RunState& s, DialogChoices& d, int index);

// Why the dialog refuses to start, or nothing when it may. Checked before
// anything is prepared, so that a settings file that failed to read or held
// a value out of range (ReadSettings checks every value; settingsFault) or a
// date or interval that is not one never starts a run: a code of the table
// of step methods, the start and end dates readable, the interval a finite
// number > 0, the output directory an existing writable directory, with
// "Banelement" the element settings in range (antep 1..48, ellipsper and
// ellipsskriv above 0, no negative ellipstid), with "Koordinater" of a type
// other than H the Earth among the bodies. An empty txtSlut is first
// replaced by "2001-01-01", as the start command does.
std::optional<std::string> StartRefusal(const RunState& s, DialogChoices& d);

enum class StartResult {
    Ran,      // the run (and any "Synka UT-ET" pre-run) was made
    Refused,  // a "Varning" (or "Optimera") message was shown; nothing was prepared or run
};

// "Starta": refuses (StartRefusal) with a "Varning" message, or, with
// "Optimering" ticked, when the optimisation cannot run (ReadyToOptimise);
// or copies the choices into the run state, prepares the run (refused when
// the snapshot of a long-term run cannot be read), fixes the direction and
// the step count from the reference time and the end date, sets the output
// schedule and runs the optimisation (Optimera) or, after the "Synka UT-ET"
// pre-run on a fresh start, the main loop; when its last step ends beside the end date (the step does not
// divide the run), a message says where the run ended. An end date that
// allows no direction ("Felaktig start eller sluttid, programmet
// avslutas.") ends the program (ProgramEnd{kInputRefused}). Refused after
// preparation: a step longer than the run, a step count beyond 2^53, a run
// too short for the steps its method's first call makes ("GJ8": four), and
// a run whose output directory another run holds (the front end's writer
// takes the directory's lock before the first line is written, and keeps it
// until the front end ends).
// showSolarSystemWindow, when given, is called where the dialog hides itself
// and shows the solar-system window: after the checks, before the first
// step.
StartResult cmdStart_Click(RunState& s, DialogChoices& d, const std::function<void()>& showSolarSystemWindow = {});
