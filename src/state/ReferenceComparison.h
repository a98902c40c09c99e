// ReferenceComparison: the written coordinates measured against a reference
// ephemeris ("tav --batch --jämför KATALOG", or "--jämför DE405" for the
// installed ephemeris itself).
//
// Filled by ReadReferenceEphemeris (datafiles/ReferenceEphemeris.h), or by
// CompareWithInstalledEphemeris (ui/InstalledEphemeris.h), before the run; written by WriteComparisonSample (run/ReferenceComparison.h) at
// every heliocentric coordinate sample; read by ComparisonReport at the end.
// Empty at program start: no comparison.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/BodyTable.h"

// One line of a reference file: its time and the body's state.
struct ReferenceLine {
    double jd = 0;                  // Julian Date of the line (TDB)
    std::array<double, 6> state{};  // x, y, z (km), vx, vy, vz (km/s): the files' origin, J2000 ecliptic
};

struct ReferenceComparison {
    // The directory the reference files were read from; empty when there is
    // no comparison.
    std::string directory;
    // The lines of body i's reference file in increasing time; empty when
    // the directory holds no file for the body. Slot 1 is the Sun, which
    // every heliocentric comparison subtracts.
    PerBody<std::vector<ReferenceLine>> lines{};
    // A reference that gives a state at any time instead of lines: body
    // i's state at a Julian Date (TDB), in the frame of the lines, or
    // nothing when it has none there. Empty for a reference of lines.
    std::function<std::optional<std::array<double, 6>>(int i, double jd)> stateAt;
    // Per body: the samples compared so far, the largest distance from the
    // reference among them (km) and the model time of that sample (days).
    // Zero at program start; they go on across "Nästa".
    PerBody<int> comparedCount{};
    PerBody<double> largestDistance{};
    PerBody<double> largestDay{};
    // The header line of "Jämförelse.txt" has been written since the
    // program started.
    bool headerDone = false;
};
