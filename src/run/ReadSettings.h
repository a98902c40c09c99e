// The settings file: every fixed choice of a run.
#pragma once

#include <string>

struct RunState;

// Reads the settings file (by default "Tav.ini" in the working directory)
// into the run state: the [Grund] section into the settings fields, then
// epochJD from starttid, then the [PlanetN] sections of bodies 1..antp into
// the per-body constants. A failure stops the reading where it happened and
// shows one message "Läs inifil: " + error number + " " + description; what
// was read before it keeps its value.
void ReadSettings(RunState& s, const std::string& path = "Tav.ini");
