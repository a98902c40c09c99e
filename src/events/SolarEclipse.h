// Solar eclipses at a new moon: central on the Earth, and at the observer's
// site.
#pragma once

#include <string>

#include "state/RunState.h"

// The description of the eclipse around the new moon of model time t0
// (days, within a few hours of elapsedDays), empty when there is neither a
// central eclipse on the Earth nor an eclipse at the site.
//
// World text, when the shadow axis meets the Earth's equatorial sphere:
// "Världen: T|R <start>-<end>" (T when the umbral cone reaches the Earth's
// centre, R annular), the times of the axis entering and leaving the Earth,
// searched in 50 s steps over +-3 hours of the whole minute of t0.
//
// Local text, when an observer site is set and the Sun is eclipsed above the
// site's horizon plane: "<obsort>: <type> (<mag>) <first>-<last> Max: <t>",
// for a central type " Totalitet: <start>-<end>", then the Sun's radius S
// and the Moon's offset U at greatest (km, scaled to the Moon's distance),
// three blanks and the world text. Types "PART", "TOTAL", "RING", "HYBRID";
// searched in 5 s steps over +-3 hours of t0. The same eclipse appends one
// line to "Solförmörkelse.txt": obsort, the Julian Date of the UT date of
// t0, that date, type, magnitude, first contact, central start, greatest,
// central end, last contact.
//
// Notes:
// 1. Times are UT "HH:MI:SS"; a time the search window does not reach is
//    empty. The magnitude is "0.###".
// 2. The Earth and the Moon are extrapolated from the current state; the
//    Moon is moved back by its light time along its heliocentric velocity.
// 3. Fixed radii: the Moon 1736.6 km, the Sun 696000 km; the Earth's
//    equatorial radius bodyRadius(2, 1).
std::string FindSolarEclipse(RunState& s, double t0);
