// Per-body memory of the opposition, conjunction and elongation finder.
//
// Owned by SeedOppositionTracking and TrackOppositions (events/Oppositions.h);
// lonDiff(3), the Moon's phase angle, is seeded here and advanced by
// TrackMoonPhases (run/LunarMonths.h). Zero at program start.
#pragma once

#include "state/BodyTable.h"

struct OppositionTrackers {
    // Angle k of the previous step: the Earth's heliocentric longitude minus
    // the body's geocentric longitude (light time applied), degrees [0, 360);
    // 0 at opposition (full moon), 180 at conjunction (new moon). Bodies
    // 3..antp.
    PerBody<double> lonDiff{};
    // Elongation from the Sun at the previous step, degrees; bodies 5 and 6.
    PerBody<double> prevElongation{};
    // Largest elongation since the last reported greatest elongation,
    // degrees; bodies 5 and 6; 0 after each report.
    PerBody<double> maxElongation{};
};
