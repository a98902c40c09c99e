// Osculating orbital elements of one body, as ComputeOsculatingElements
// (astro/OsculatingElements.h) leaves them for its caller.
//
// Owned by ComputeOsculatingElements, which overwrites every field except
// invariablePlane at each call; read by the orbital-elements output and the
// lunar node sampling. All zero at program start.
#pragma once

#include <array>

#include "state/BodyTable.h"

struct OsculatingElementsState {
    double oscA = 0;         // semi-major axis, km (negative or infinite for an orbit that is not elliptic)
    double oscE = 0;         // eccentricity
    double oscIncl = 0;      // inclination to the J2000 ecliptic, degrees [0, 180]
    double oscNode = 0;      // longitude of the ascending node on the J2000 ecliptic, degrees [0, 360)
    double oscPeriArg = 0;   // argument of pericentre, degrees [0, 360)
    double oscPeriLong = 0;  // longitude of pericentre, degrees [0, 360)
    double oscInclInv = 0;   // inclination to the invariable plane, degrees
    double oscNodeInv = 0;   // ascending node on the invariable plane, degrees [0, 360)
    double oscDist = 0;      // distance used: from the Sun, or from the Earth for the Moon, km
    // (body, 1..3): unit normal of the body's orbit (angular momentum
    // direction) at its last computation; column 0 unused.
    BodyColumns<double, 4> orbitPole{};
    // Unit normal (nx, ny, nz) of the invariable plane of the whole system,
    // refreshed by the orbital-elements output before each of its samples;
    // the *Inv elements are referred to it and mean nothing before its
    // first computation.
    std::array<double, 3> invariablePlane{};
};
