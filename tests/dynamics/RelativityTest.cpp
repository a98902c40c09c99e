// The post-Newtonian force model over many orbits: Mercury's perihelion
// advance, and the uniform motion of the relativistic barycentre.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/Angles.h"
#include "astro/Constants.h"
#include "dynamics/Forces.h"
#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace {


// Two bodies on an orbit of semi-major axis a and eccentricity e, starting
// at pericentre in the x-y plane about the barycentre; both pairs in the
// relativistic sum; steps of h seconds with the method, by default the
// sixth-order Yoshida composition.
RunState TwoBodies(double gm1, double gm2, double a, double e, double h, bool relkorr,
                   const std::string& method = "YO6") {
    RunState s;
    s.antp = 2;
    s.metod = method;
    s.relkorr = relkorr;
    s.loop.stepSeconds = h;
    SetUpMethod(s, s.metod);
    s.bodyGM[1] = gm1;
    s.bodyGM[2] = gm2;
    s.sumGM = gm1 + gm2;
    s.massFraction[1] = gm1 / s.sumGM;
    s.massFraction[2] = gm2 / s.sumGM;
    s.relPair(1, 2) = s.relPair(2, 1) = 1;
    const double rp = a * (1 - e);
    const double vp = std::sqrt(s.sumGM * (1 + e) / rp);
    s.posX[1] = -s.massFraction[2] * rp, s.posX[2] = s.massFraction[1] * rp;
    s.velY[1] = -s.massFraction[2] * vp, s.velY[2] = s.massFraction[1] * vp;
    ComputeForces(s, 0);
    ComputeBarycentre(s);
    ComputeForces(s, 0);
    return s;
}

// One step of the main loop as far as the force model sees it.
void Step(RunState& s) {
    StepByMethod(s);
    ComputeBarycentre(s);
}

// Direction of the pericentre of the relative orbit: the Laplace-Runge-Lenz
// vector v x h - GM r / |r|, radians.
double PericentreDirection(const RunState& s) {
    const double rx = s.posX[2] - s.posX[1], ry = s.posY[2] - s.posY[1];
    const double vx = s.velX[2] - s.velX[1], vy = s.velY[2] - s.velY[1];
    const double h = rx * vy - ry * vx;
    const double r = std::hypot(rx, ry);
    return std::atan2(-vx * h - s.sumGM * ry / r, vy * h - s.sumGM * rx / r);
}

TEST(Relativity, AdvancesMercurysPerihelionByFortyThreeArcsecondsPerCentury) {
    const double gmSun = 1.32712440018e11, gmMercury = 2.2032e4;
    const double a = 5.790905e7, e = 0.20563;
    const double h = 0.5 * 86400;
    const int steps = 2 * 36525;  // one Julian century
    RunState newton = TwoBodies(gmSun, gmMercury, a, e, h, false);
    RunState einstein = TwoBodies(gmSun, gmMercury, a, e, h, true);
    // The secular rate of the difference by least squares over the century,
    // which averages out the periodic terms of the osculating pericentre.
    double st = 0, sw = 0, stt = 0, stw = 0;
    for (int k = 1; k <= steps; ++k) {
        Step(newton);
        Step(einstein);
        const double t = k / static_cast<double>(steps);  // centuries
        const double w = std::remainder(PericentreDirection(einstein) - PericentreDirection(newton),
                                        2 * kPi);
        st += t, sw += w, stt += t * t, stw += t * w;
    }
    const double advance = (steps * stw - st * sw) / (steps * stt - st * st) * 180 / kPi * 3600;

    // Closed form: 6 pi GM / (c^2 a (1 - e^2)) per revolution.
    const double mu = gmSun + gmMercury;
    const double revolutions = steps * h / (2 * kPi * std::sqrt(a * a * a / mu));
    const double expected =
        revolutions * 6 * kPi * mu / (kLightSpeed * kLightSpeed * a * (1 - e * e)) * 180 / kPi * 3600;
    EXPECT_NEAR(expected, 42.98, 0.01);
    EXPECT_NEAR(advance, expected, 0.01);
}

// The masses (1 + (v^2 - U) / 2c^2) GM make the barycentre of the
// post-Newtonian motion move uniformly; the Newtonian one (GM only) does
// not. Two comparable bodies on a tight eccentric orbit, v/c ~ 4e-4.
TEST(Relativity, RelativisticBarycentreMovesUniformly) {
    RunState s = TwoBodies(1.0e11, 4.0e10, 1.0e7, 0.5, 300, true);
    const double x0 = s.baryPosX, vx0 = s.baryVelX, y0 = s.baryPosY, vy0 = s.baryVelY;
    double worstRelativistic = 0, worstNewtonian = 0;
    for (int k = 1; k <= 6000; ++k) {  // about 3.5 orbits
        Step(s);
        const double t = k * 300.0;
        worstRelativistic = std::max({worstRelativistic, std::abs(s.baryPosX - (x0 + vx0 * t)),
                                      std::abs(s.baryPosY - (y0 + vy0 * t))});
        const double nx = s.massFraction[1] * s.posX[1] + s.massFraction[2] * s.posX[2];
        const double ny = s.massFraction[1] * s.posY[1] + s.massFraction[2] * s.posY[2];
        worstNewtonian = std::max({worstNewtonian, std::abs(nx - (x0 + vx0 * t)),
                                   std::abs(ny - (y0 + vy0 * t))});
    }
    EXPECT_GT(worstNewtonian, 0.01);             // km: the O(v^2/c^2) wobble
    EXPECT_LT(worstRelativistic, 1e-3 * worstNewtonian);
}

// Regression: the leapfrog family brought the velocities the
// post-Newtonian term sees to the positions' time with the Newtonian half
// kick alone, an error of the first order in the step: YO8 at 3600 and
// 1800 s differed by 0.6 m on Mercury after ten years, halving
// with the step. With the post-Newtonian part of the last evaluation in the
// kick they agree to 2 cm.
TEST(LongRelativity, Yo8ConvergesWithThePostNewtonianPartInItsHalfKick) {
    const double gmSun = 1.32712440018e11, gmMercury = 2.2032e4;
    const double a = 5.790905e7, e = 0.20563;
    std::array<double, 2> x{}, y{};
    for (int k = 0; k < 2; ++k) {
        const double h = 3600.0 / (k + 1);
        RunState s = TwoBodies(gmSun, gmMercury, a, e, h, true, "YO8");
        s.kompsumma = true;
        const int steps = static_cast<int>(std::lround(3652.5 * 86400 / h));
        for (int step = 0; step < steps; ++step) Step(s);
        x[k] = s.posX[2] - s.posX[1];
        y[k] = s.posY[2] - s.posY[1];
    }
    EXPECT_LT(std::hypot(x[0] - x[1], y[0] - y[1]), 1e-4);  // km
}

}  // namespace
