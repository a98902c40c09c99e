// The figure forces over many orbits: a J2 body makes the node of a
// near-circular orbit regress at the classical first-order rate
//   dOmega/dt = -3/2 n J2 (R/a)^2 cos i
// on the body's equator (Brouwer 1959; Vallado, Fundamentals of
// Astrodynamics and Applications, eq. 9-41, with e = 0).
#include <gtest/gtest.h>

#include <cmath>

#include "astro/Angles.h"
#include "astro/Frames.h"
#include "dynamics/CompositionSteppers.h"
#include "dynamics/Forces.h"
#include "state/RunState.h"

namespace {

// Node of the orbit of body 2 about body 1 on body 1's equator, radians.
double NodeOnEquator(const RunState& s) {
    const double rx = s.posX[2] - s.posX[1], ry = s.posY[2] - s.posY[1], rz = s.posZ[2] - s.posZ[1];
    const double vx = s.velX[2] - s.velX[1], vy = s.velY[2] - s.velY[1], vz = s.velZ[2] - s.velZ[1];
    double hx = ry * vz - rz * vy, hy = rz * vx - rx * vz, hz = rx * vy - ry * vx;
    IntegrationFrameToBodyEquator(s, kSun, hx, hy, hz);
    return std::atan2(hx, -hy);
}

TEST(FigureOrbit, J2MakesTheNodeRegressAtTheClassicalRate) {
    // Body 1 an Earth-sized J2 body whose equator is tilted and turned as
    // the Sun's is (7.25 degrees, node 255.76 degrees); body 2 a test mass
    // on a circular orbit inclined 60 degrees to that equator.
    const double gm = 398600.4418, radius = 6378.137, j2 = 1.08263e-3;
    const double a = 7000, inclination = DegToRad(60), h = 60;
    RunState s;
    s.antp = 2;
    s.metod = "YO6";
    s.figurkorr = true;
    s.loop.stepSeconds = h;
    LoadCoefYO6(s);
    s.prectid = 25772;  // the Earth's entry needs a precession period
    SeedOrientationTable(s);
    s.bodyGM[1] = gm, s.bodyRadius(1, 1) = radius, s.bodyJ2[1] = j2;
    s.bodyGM[2] = 1e-12;
    double x = a, y = 0, z = 0;
    const double v = std::sqrt((gm + s.bodyGM[2]) / a);
    double vx = 0, vy = v * std::cos(inclination), vz = v * std::sin(inclination);
    BodyEquatorToIntegrationFrame(s, kSun, x, y, z);
    BodyEquatorToIntegrationFrame(s, kSun, vx, vy, vz);
    s.posX[2] = x, s.posY[2] = y, s.posZ[2] = z;
    s.velX[2] = vx, s.velY[2] = vy, s.velZ[2] = vz;
    ComputeForces(s, 0);

    // Least-squares rate of the node over 5 days (about 74 orbits), which
    // averages out its twice-per-orbit oscillation.
    const double node0 = NodeOnEquator(s);
    const int steps = 5 * 1440;
    double st = 0, sw = 0, stt = 0, stw = 0;
    for (int k = 1; k <= steps; ++k) {
        StepYO6(s);
        const double t = k * h;
        const double w = std::remainder(NodeOnEquator(s) - node0, 2 * kPi);
        st += t, sw += w, stt += t * t, stw += t * w;
    }
    const double rate = (steps * stw - st * sw) / (steps * stt - st * st);

    const double meanMotion = std::sqrt(gm / (a * a * a));
    const double expected = -1.5 * meanMotion * j2 * (radius / a) * (radius / a) * std::cos(inclination);
    // Second-order and mean-element effects are of order J2 (R/a)^2 ~ 1e-3.
    EXPECT_NEAR(rate, expected, 1e-2 * std::abs(expected));
}

}  // namespace
