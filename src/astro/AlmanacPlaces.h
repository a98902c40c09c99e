// Apparent places as almanacs, planetaria and eclipse canons define them,
// for the event finders when the settings switch skenbar is on: light time
// with each body's own barycentric motion, annual aberration from the
// Earth's barycentric velocity, and longitudes on the mean ecliptic and
// equinox of date.
//
// Given the run state at the current model time elapsedDays (heliocentric
// positions, velocities and accelerations, J2000 ecliptic) and the
// barycentre's velocity of the current state (RequireBarycentre).
#pragma once

#include "astro/Vec3.h"
#include "state/RunState.h"

// The vector from the observer at `site` (geocentric, km, integration
// frame; zero for the Earth's centre) to where the body is seen at model
// time days (within a few hours of elapsedDays), for a body of 1..antp
// other than the Earth, with its light time and the annual aberration.
// J2000 ecliptic axes, km; the length is the distance the light travelled.
//
// Notes:
// 1. The positions and velocities of the body and the Earth are carried
//    from the current step to days by their velocities and accelerations,
//    and the light time takes the body back along its barycentric velocity
//    of that moment, in two passes (ApparentVectorFrom keeps the velocity
//    of the step: over hours it leans a planet's place by 1e-5 degrees,
//    enough to move a greatest elongation by half an hour).
// 2. The aberration is the classical u' = (u + V/c)/|u + V/c| with V the
//    Earth's barycentric velocity at days (its velocity and acceleration of
//    the current step less the barycentre's velocity); the (V/c)^2 terms it
//    leaves out are under 0.001 arcsecond, and so is the diurnal
//    aberration of a site (0.3 arcseconds at most) that it leaves out too.
// 3. No gravitational deflection of light (under 0.01 arcseconds for a
//    planet at opposition or conjunction outside the Sun's disc).
Vec3 AberratedVectorFrom(const RunState& s, int body, double days, const Vec3& site);

// The mean ecliptic and equinox of one moment, as seen from the J2000
// ecliptic: made once for a step, it gives the longitude of date of any
// vector of that moment.
//
// Notes:
// 1. The precession angles of the ecliptic eta, Pi and p of J. H. Lieske
//    et al. (1977), A&A 58, 1, as given by J. Meeus, Astronomical
//    Algorithms, 2nd ed., eq. 21.5 (from J2000.0, t in Julian centuries of
//    dynamical time). Nutation moves every longitude alike and is left
//    out: a difference of two longitudes, the only use here, is the same on
//    the true ecliptic.
struct EclipticOfDate {
    double cosNode = 1, sinNode = 0;  // the node Pi of the ecliptic of date on the J2000 one
    double cosEta = 1, sinEta = 0;    // the angle eta between the two
    double nodeLongitude = 0;         // Pi + p, degrees: the node's longitude of date
};

// The ecliptic of date at model time days.
EclipticOfDate EclipticAt(const RunState& s, double days);

// Ecliptic longitude of a vector of the J2000 ecliptic referred to the
// ecliptic and equinox of date, degrees in [0, 360).
double LongitudeOfDate(const EclipticOfDate& e, const Vec3& w);
