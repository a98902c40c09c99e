// The visual magnitudes of the almanacs, for VisualMagnitude when the
// settings switch skenbar is on.
#pragma once

#include "state/RunState.h"

// Apparent visual magnitude of body 3..antp from the geometric distances
// bodyDist of the current step and the phase angle alpha (degrees).
//
// Notes:
// 1. The Moon: the phase law of C. W. Allen, Astrophysical Quantities (3rd
//    ed., sec. 66), V = -12.73 + 0.026 alpha + 4e-9 alpha^4 at the Sun's
//    mean distance and the Moon's mean distance 384400 km, scaled with
//    5 log10 of the two distances. It is fitted to about 150 degrees; beyond
//    that the same polynomial is written (the Moon is then a thin crescent
//    lost in the Sun's glare).
// 2. Mercury to Neptune: the laws of A. Mallama and J. L. Hilton (2018),
//    Computing apparent planetary magnitudes for The Astronomical Almanac,
//    Astronomy and Computing 25, 10, with their own V(1,0): Mercury's
//    sixth-degree polynomial, Venus's two branches (at 163.7 degrees),
//    Mars's (at 50 degrees, without the terms of its season and rotation),
//    Jupiter's (at 12 degrees), Saturn's globe and rings seen at their
//    current tilt (the saturnicentric latitude of the Earth, from the IAU
//    pole of Saturn, Archinal et al. 2011), Uranus's with the mean latitude
//    of its sub-Earth and sub-solar points (IAU pole), Neptune's of after
//    2000.
// 3. Pluto keeps 0.041 alpha on absmag, and the minor planets (bodies 12 and
//    up: Ceres, Pallas, Vesta) the IAU H, G law: VisualMagnitude's own.
//    Returns NaN for those bodies, which VisualMagnitude then handles.
double AlmanacMagnitude(const RunState& s, int body, double alpha);
