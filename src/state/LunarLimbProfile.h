// LunarLimbProfile: the Moon's limb heights around its disk, for the limb
// correction of occultation times.
//
// Owned by ReadLunarLimbFile (datafiles/LunarLimb.h); read by
// LimbCorrection. Zero at program start (no correction) and never
// cleared: a file read later overwrites only the slots its lines set.
#pragma once

#include <array>

#include "state/ZeroedTable.h"

struct LunarLimbProfile {
    // limbTable[p][k][l]: the limb radius minus the Moon's equatorial
    // radius bodyRadius(3, 1), km, at position angle p = 0..360 whole
    // degrees on the disk counted from the Moon's north pole (360 a copy of
    // 0), libration in longitude k = 0, 1, 2 for -5, 0, +5 degrees and in
    // latitude l likewise.
    ZeroedTable<std::array<std::array<std::array<double, 3>, 3>, 361>> limbTable;
};
