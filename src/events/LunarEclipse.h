// Umbral lunar eclipses at a full moon.
#pragma once

#include <string>

#include "state/RunState.h"

// The description of the umbral eclipse around the full moon of model time
// t0 (days, within a few hours of elapsedDays), or empty when the Moon is
// outside the umbra at t0. Penumbral eclipses are not reported.
//
// Total: "F <mag>, U1: <t>, U2: <t>, Max: <t>, U3: <t>, U4: <t>, Umb.rad: <r>";
// partial: "P <mag>, U1: <t>, Max: <t>, U4: <t>, Umb.rad: <r>". Times are UT
// "HH:MI:SS" (empty for a contact outside the search window), the umbral
// magnitude is "0.###", the umbra's apparent radius seen from the Earth's
// centre "0.####" degrees.
//
// Notes:
// 1. The contacts are searched in steps of 10 s over +-2 hours of the whole
//    minute of t0, with the Earth and the Moon extrapolated from the
//    current state; the Moon is moved back by its light time along its
//    heliocentric velocity.
// 2. The Earth's radius is enlarged by the factor 86/85 for its
//    atmosphere, the enlargement of Danjon's rule (as in F. Espenak and
//    J. Meeus, Five Millennium Canon of Lunar Eclipses, NASA/TP-2009-214172);
//    the Moon's radius is corrected for the slope of the shadow cone.
// 3. Radii are bodyRadius(i, 1) of the Sun, the Earth and the Moon.
std::string FindLunarEclipse(RunState& s, double t0);
