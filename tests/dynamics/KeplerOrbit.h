// A two-body Kepler orbit for the stepper tests: the initial state at
// pericentre and the closed-form relative position at any time.
#pragma once

#include <cmath>
#include <string>

#include "astro/Angles.h"
#include "dynamics/Forces.h"
#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace kepler {

// A Sun-like body and a companion of a tenth of its mass on an orbit of
// semi-major axis 1.5e8 km and eccentricity 0.1, in the ecliptic plane but
// for a small tilt, so every axis moves.
inline constexpr double kGM1 = 1.32712440018e11, kGM2 = 1.32712440018e10;  // km^3/s^2
inline constexpr double kA = 1.5e8, kE = 0.1;                              // km, -
inline constexpr double kTilt = 0.1;                                       // radians about x

inline double Period() { return 2 * kPi * std::sqrt(kA * kA * kA / (kGM1 + kGM2)); }

// Relative position of body 2 from body 1 at t seconds after pericentre.
inline void RelativePosition(double t, double& x, double& y, double& z) {
    const double mu = kGM1 + kGM2;
    const double meanAnomaly = std::sqrt(mu / (kA * kA * kA)) * t;
    double e = meanAnomaly;  // eccentric anomaly by Newton's method
    for (int k = 0; k < 50; ++k) e -= (e - kE * std::sin(e) - meanAnomaly) / (1 - kE * std::cos(e));
    const double inPlaneX = kA * (std::cos(e) - kE);
    const double inPlaneY = kA * std::sqrt(1 - kE * kE) * std::sin(e);
    x = inPlaneX;
    y = inPlaneY * std::cos(kTilt);
    z = inPlaneY * std::sin(kTilt);
}

// The two bodies at pericentre, heliocentric, ready for the first step of
// the method: step powers, mass fractions, barycentre, first forces and the
// method's set-up, as the run initialisation makes them. A configured "GJ8S"
// is normalised as the start command does.
inline RunState AtPericentre(const std::string& method, double stepSeconds) {
    RunState s;
    s.antp = 2;
    s.gj.bodyCount = 2;
    s.metod = method;
    NormaliseMethodCode(s);
    s.bodyGM[1] = kGM1;
    s.bodyGM[2] = kGM2;
    const double rp = kA * (1 - kE);
    const double vp = std::sqrt((kGM1 + kGM2) * (1 + kE) / rp);
    s.posX[2] = rp;
    s.velY[2] = vp * std::cos(kTilt);
    s.velZ[2] = vp * std::sin(kTilt);
    s.loop.stepSeconds = stepSeconds;
    s.loop.stepPow2 = stepSeconds * stepSeconds;
    s.loop.stepPow3 = s.loop.stepPow2 * stepSeconds;
    s.sumGM = kGM1 + kGM2;
    s.massFraction[1] = kGM1 / s.sumGM;
    s.massFraction[2] = kGM2 / s.sumGM;
    ComputeForces(s, 0);
    ComputeBarycentre(s);
    SetUpMethod(s, s.metod);
    return s;
}

// |relative position - closed form| / semi-major axis at time t.
inline double PositionError(const RunState& s, double t) {
    double x, y, z;
    RelativePosition(t, x, y, z);
    const double dx = s.posX[2] - s.posX[1] - x, dy = s.posY[2] - s.posY[1] - y, dz = s.posZ[2] - s.posZ[1] - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) / kA;
}

}  // namespace kepler
