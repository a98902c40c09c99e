// Trackers of the main loop's own writers: the energy check, the planets'
// revolutions, the distance extremes of the window figures and the header of
// the right-ascension files.
//
// Owned by WriteEnergyCheck, TrackRevolutions, TrackPlanetData,
// UpdateWindowFigures and WriteCoordinateSample (run/); seeded by
// SeedPlanetDataTrackers at run initialisation. Zero at program start; only
// the seeded minima are reset per run, so the energy reference, the first
// crossings and the maxima live for the whole program.
#pragma once

#include <cstdint>

#include "state/BodyTable.h"

struct SampleOutputTrackers {
    // Energy check (eber).
    double energy0 = 0;        // total energy (KineticEnergy + PotentialEnergy) at the first sample since program start; 0 = none yet
    double nextEnergyDay = 0;  // model time of the next energy sample, days, signed as the run

    // Revolutions: crossings of the heliocentric half-plane y = 0, x < 0
    // (berplanetdata), bodies 2 and 4..antp.
    PerBody<std::int32_t> crossCount{};  // completed revolutions since the first crossing
    PerBody<double> crossFirst{};        // model time of the first crossing, days; 0 = none yet
    PerBody<double> crossPrev{};         // model time of the previous crossing, days
    PerBody<double> crossLast{};         // model time of the latest crossing, days

    // Heliocentric distance extremes over the run, km (berplanetdata). The
    // minima are seeded per run; the maxima start at 0 and are never reset.
    PerBody<double> runMaxDist{};
    PerBody<double> runMinDist{};
    // Earth-Moon distance extremes seen at window updates, km.
    double moonMaxDist = 0;
    double moonMinDist = 0;

    // The header line of the right-ascension files has been written since
    // the program started (it goes into the first such file written).
    bool raDecHeaderDone = false;
};
