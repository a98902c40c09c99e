// Initial states for a new start epoch from an installed JPL ephemeris
// ("tav --batch --skriv-initdata DATUM"): the reference files of every body
// of the settings file at that date, and the settings file of the epoch.
#pragma once

#include <string>

#include "state/RunState.h"

// Writes, for the TDB date dateText, datapath + "JPL/JPL_" + namn1 + "_" +
// initver + ".txt" for every body 1..antp of the settings file iniPath, in
// the layout of the bundled files (datafiles/VectorTableWriter.h): one line
// a day from ten days before the date to ten days after, barycentric, km and
// km/s converted with the ephemeris' own AU, the ecliptic and mean equinox
// of J2000; initver is the date ("1990-01-01", "2000-01-01_1200" at 12:00).
// The Sun, the planets (from Mars on their systems' barycentres), Pluto, the
// Earth and the Moon come from the ephemeris; every other body (Ceres,
// Pallas, Vesta) from the program's own integration of the settings file's
// initial states, run without outputs, its heliocentric states added to the
// ephemeris' Sun. Then writes the settings file "Tav-" + initver + ".ini"
// beside iniPath: its text with starttid, initjd, initver and the Moon's
// laws of the date (astro/MeanLunarLaws.h) replaced and, for DE200, the GM
// (my) and mass (m) of every body the ephemeris carries taken from its header.
//
// Refused, with a message and nothing written (exit status 2): a settings
// file that cannot be read, a date that is none, an ephemeris that is not
// installed (the message says how to install it), a date whose ten days
// either side fall outside the ephemeris' span (the message gives the
// span, read from the tables' keywords), a date that is not a whole number
// of steps t from the settings file's epoch (the integration reaches it in
// steps), a file that already exists. Returns the exit status.
int SkrivInitdata(RunState& s, const std::string& iniPath, const std::string& dateText, const std::string& ephemeris);
