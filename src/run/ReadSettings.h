// The settings file: every fixed choice of a run.
#pragma once

#include <string>

struct RunState;

// Reads the settings file (by default "Tav.ini" in the working directory)
// into the run state: the [Grund] section into the settings fields, then
// epochJD from starttid, then the [PlanetN] sections of bodies 1..antp into
// the per-body constants (run/SettingsKeys.h lists every key).
//
// A line of a section that looks like a setting but is none of the
// section's (a key the program does not know, a key of the other kind of
// section, a line without "=") is passed over with a warning "Läs inifil: "
// + file, line and what it was; the reading goes on. So is each key of the
// file's own that is absent and keeps its program-start value (zero, off,
// empty): a warning names it and the value taken.
//
// A failure stops the reading where it happened and shows one message
// "Läs inifil: " + file and line + ": " + description (for a missing file,
// the folder searched and where a settings file is to be had);
// what was read before it keeps its value, and settingsFault names the
// place, so that no run starts. Failures are a file that cannot be read, a
// value that does not parse or lies out of its range, a key that a run
// cannot do without missing from its section, a key or a section given
// twice, a switch that is neither yes nor no, a missing [Grund] or
// [PlanetN] of an integrated body, two bodies with one short name (namn2,
// without regard to case), a Sun without mass, and a starttid more than a
// second from initjd.
void ReadSettings(RunState& s, const std::string& path = "Tav.ini");

// The directory of the optimisation's reference positions: optpath, or the
// data directory's "OptRef/" when the settings name none.
std::string OptRefDirectory(const RunState& s);
