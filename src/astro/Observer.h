// The observer's site on the rotating Earth.
//
// The site is an ellipsoidal latitude obslat (degrees), an east longitude
// obslong (degrees) and a height obshöjd (metres) on the Earth of radii
// bodyRadius(2, 1) (equatorial) and bodyRadius(2, 2) (polar), km.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed., ch. 11 (rho sin
// phi', rho cos phi'), ch. 12 (sidereal time).
#pragma once

struct RunState;

// Sets obsRhoSin and obsRhoCos (km) from obslat, obshöjd and the Earth's
// radii. Called once at run start.
void ComputeObserverSite(RunState& s);

// Rotation angle of the observer's meridian at model time `days`, degrees
// in [0, 360]: the Earth rotation angle of UT = model time minus
// deltaTSeconds of the last refresh, plus obslong.
double LocalSiderealAngle(const RunState& s, double days);

// Sets obsX, obsY, obsZ: the site's geocentric position at `days` in the
// integration frame, km. Only the sidereal angle follows `days`; the Earth's
// orientation is that of the last frame refresh.
void ComputeObserverPosition(RunState& s, double days);
