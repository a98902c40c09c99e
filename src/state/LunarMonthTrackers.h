// Trackers of the Moon's sidereal month and of its phases (full and new
// moon).
//
// Owned by TrackSiderealMonth and TrackMoonPhases (run/LunarMonths.h);
// SeedLunarMonthTrackers sets the two minima at run initialisation. Zero at
// program start; the first-event times, the counts and the maxima are never
// reset, so the mean months run over the whole program.
#pragma once

#include <cstdint>

struct LunarMonthTrackers {
    // Sidereal month: the Moon's geocentric passages through the half-plane
    // y = 0, x < 0 (the heliocentric axes).
    std::int32_t sidCount = 0;  // completed sidereal months since the first crossing
    double sidFirst = 0;        // model time of the first crossing, days; 0 = none yet
    double sidPrev = 0;         // model time of the previous crossing, days
    double sidLast = 0;         // model time of the latest crossing, days

    // Synodic month, counted from full moon to full moon.
    std::int32_t synCount = 0;  // completed synodic months since the first full moon
    double fullFirst = 0;       // model time of the first full moon, days; 0 = none yet
    double fullPrev = 0;        // model time of the previous full moon, days

    double moonEventTime = 0;  // model time of the latest full or new moon, days

    // Longest and shortest months written to MåneMinMax.txt so far, days.
    // The minima are set to 99 at run initialisation; the maxima start at 0.
    double synMaxDays = 0;
    double synMinDays = 0;
    double sidMaxDays = 0;
    double sidMinDays = 0;
};
