// What an observer on the Earth sees of a body: its apparent right ascension
// and declination with the light time, the lit fraction of its disc and its
// visual magnitude; and the short-range extrapolation of a body's position.
//
// Given the run state at the current model time elapsedDays: heliocentric
// positions, velocities and accelerations (km, km/s, km/s^2, ecliptic and
// equinox of J2000), the barycentre's velocity and the mutual distances.
#pragma once

#include "astro/Vec3.h"
#include "state/RunState.h"

// Position of a body (km, integration frame) at model time days (within a
// few hours of elapsedDays): pos + vel*dt + acc*dt^2/2, dt in seconds.
Vec3 ExtrapolatePosition(const RunState& s, int body, double days);

// True when an observer's site is set: a site at exactly 0 latitude or 0
// longitude counts as none, and places are then geocentric.
bool HasObserverSite(const RunState& s);

// Apparent place of a body at model time days, referred to the mean equator
// and equinox of J2000: ra in degrees [0, 360], dec in degrees [-90, 90].
// Geocentric, or topocentric when HasObserverSite (then obsX..obsZ are
// refreshed for days). The Earth, body 0 and bodies outside
// 1..antp give 0 and 0.
//
// Notes:
// 1. The state is carried from elapsedDays to days by its velocity and
//    acceleration, then the light time is applied in two passes: the body
//    is moved back along its barycentric velocity (and acceleration), the
//    Earth is not moved. The barycentre is the current state's
//    (RequireBarycentre).
// 2. No precession, nutation or aberration.
// 3. A declination that the 15-digit pi puts a few 1e-14 degrees beyond a
//    pole is the pole.
void ApparentRaDec(RunState& s, int body, double days, double& ra, double& dec);

// ApparentRaDec seen from `site`, the observer's geocentric position at
// days (km, integration frame: ComputeObserverPosition's, or zero for the
// Earth's centre), for a body of 1..antp other than the Earth, with the
// barycentre already current (RequireBarycentre). A search that looks at
// many bodies from one moment places its observer once.
void ApparentRaDecFrom(const RunState& s, int body, double days, const Vec3& site, double& ra, double& dec);

// The vector whose right ascension and declination ApparentRaDecFrom gives:
// from the observer at `site` to the body as seen at days, km, J2000
// equator.
Vec3 ApparentVectorFrom(const RunState& s, int body, double days, const Vec3& site);

// The same vector on the J2000 ecliptic, the integration frame's axes.
Vec3 AstrometricVectorFrom(const RunState& s, int body, double days, const Vec3& site);

// Right ascension (degrees in [0, 360]) and declination (degrees in
// [-90, 90]) of a vector on the J2000 equator.
void RaDecOfVector(const Vec3& w, double& ra, double& dec);

// Fraction 0..1 of the disc lit by the Sun, seen from the Earth's centre,
// from the geometric distances bodyDist at the current step; 0 for bodies
// 0..2. Needs a body in 3..antp (others have no distances).
double IlluminatedFraction(const RunState& s, int body);

// Apparent visual magnitude from absmag (bodyMag(i,1)), the geometric
// distances and a phase law per body; 0 for bodies 0..2. Needs a body in
// 3..antp.
//
// Notes:
// 1. Phase terms (i the phase angle in degrees, t = i/100): Jupiter
//    0.005 i, Mercury 3.8 t - 2.73 t^2 + 2 t^3, Venus 0.09 t + 2.39 t^2 -
//    0.65 t^3, Mars 0.016 i, Saturn 0.044 i (no ring term), Uranus
//    0.0028 i, Pluto 0.041 i; none for the Moon and Neptune. The planetary
//    laws are those of the Astronomical Almanac as given by J. Meeus,
//    Astronomical Algorithms, 2nd ed., ch. 41.
// 2. Bodies 12 and up (the minor planets) follow the IAU H, G law with the
//    slope G = bodyMag(i,2) and the phase angle capped at 120 degrees
//    (Bowell et al. 1989, Asteroids II, p. 524).
// 3. With skenbar the Moon and Mercury to Neptune follow the almanacs' laws
//    instead (AlmanacMagnitudes.h).
double VisualMagnitude(const RunState& s, int body);
