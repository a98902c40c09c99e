// The texts that "tav --batch --kontroll" prints: what the settings file
// gave and the initial state the run would start from.
#pragma once

#include <string>

struct RunState;

// The settings read, one line per key: key, tab, value (numbers in the
// program's number text, switches "ja"/"nej", starttid as date text); then
// for each body 1..antp a line "[PlanetN]" and its keys. Lines end in "\n".
std::string SettingsReport(const RunState& s);

// The heliocentric state of bodies 1..antp: a heading line, then one line
// per body: number, namn2, x, y, z (km), vx, vy, vz (km/s), tab-separated,
// numbers in the plain number conversion. Lines end in "\n".
std::string HeliocentricStateTable(const RunState& s);
