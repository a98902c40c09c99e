// Osculating orbital elements of one body from its state vector.
#pragma once

#include "state/RunState.h"

// Fills s.osc (state/OsculatingElementsState.h) for body: heliocentric
// elements with mu = GM_body + GM_Sun, or for the Moon (body 3) geocentric
// elements with mu = GM_Earth + GM_Moon; referred to the J2000 ecliptic and,
// for oscInclInv and oscNodeInv, to the plane whose unit normal is
// s.osc.invariablePlane. Also stores the orbit's unit normal in row body of
// s.osc.orbitPole.
//
// Notes:
// 1. The eccentricity comes from e cos E = 1 - r/a and
//    e sin E = (r.v)/sqrt(a mu); the true anomaly from them, the argument
//    of latitude from the angular momentum h = r x v.
// 2. An orbit that is not elliptic gives a negative or infinite oscA and
//    eccentricity terms that are not numbers; nothing is reported.
// 3. The state of bodies 1..antp must be current (bodyDist included).
//
// Reference: the usual vector form of the two-body elements, e.g.
// J. M. A. Danby, Fundamentals of Celestial Mechanics, 2nd ed., ch. 6.
void ComputeOsculatingElements(RunState& s, int body);
