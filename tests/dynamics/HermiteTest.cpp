// The Hermite jerks against the time derivative of the accelerations.
#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/Forces.h"
#include "dynamics/Hermite.h"
#include "state/RunState.h"

namespace {

// Five bodies of planetary masses in general positions, all moving.
RunState FiveBodies() {
    RunState s;
    s.antp = 5;
    const double gm[6] = {0, 1.32712440018e11, 3.986004418e5, 4.9028e3, 1.26686534e8, 2.2032e4};
    const double pos[6][3] = {{0, 0, 0},
                              {0, 0, 0},
                              {1.47e8, 2.6e7, -1.2e3},
                              {1.47e8 + 3.1e5, 2.6e7 + 2.2e5, 2.9e4},
                              {-6.4e8, 4.9e8, 1.2e7},
                              {4.1e7, -4.5e7, 3.1e6}};
    const double vel[6][3] = {{0, 0, 0},          {0.01, -0.002, 0.0003}, {-5.2, 29.3, 0.001},
                              {-5.9, 30.2, 0.09}, {-8.2, -9.8, 0.22},     {31.0, 28.5, -1.4}};
    for (int i = 1; i <= 5; ++i) {
        s.bodyGM[i] = gm[i];
        s.posX[i] = pos[i][0], s.posY[i] = pos[i][1], s.posZ[i] = pos[i][2];
        s.velX[i] = vel[i][0], s.velY[i] = vel[i][1], s.velZ[i] = vel[i][2];
    }
    return s;
}

// The jerk is the rate of change of the acceleration along the motion: a
// central difference of the accelerations at x -+ v dt agrees with it.
TEST(Hermite, JerksAreTheTimeDerivativeOfTheAccelerations) {
    RunState s = FiveBodies();
    ComputeForces(s, 0);
    ComputeJerks(s);
    const double dt = 10;  // s
    RunState ahead = s, behind = s;
    for (int i = 1; i <= 5; ++i) {
        ahead.posX[i] += dt * s.velX[i], ahead.posY[i] += dt * s.velY[i], ahead.posZ[i] += dt * s.velZ[i];
        behind.posX[i] -= dt * s.velX[i], behind.posY[i] -= dt * s.velY[i], behind.posZ[i] -= dt * s.velZ[i];
    }
    ComputeForces(ahead, 0);
    ComputeForces(behind, 0);
    for (int i = 1; i <= 5; ++i) {
        const double jx = (ahead.accX[i] - behind.accX[i]) / (2 * dt);
        const double jy = (ahead.accY[i] - behind.accY[i]) / (2 * dt);
        const double jz = (ahead.accZ[i] - behind.accZ[i]) / (2 * dt);
        const double scale = std::sqrt(jx * jx + jy * jy + jz * jz);
        EXPECT_NEAR(s.hermite.jerkX[i], jx, 1e-6 * scale) << i;
        EXPECT_NEAR(s.hermite.jerkY[i], jy, 1e-6 * scale) << i;
        EXPECT_NEAR(s.hermite.jerkZ[i], jz, 1e-6 * scale) << i;
    }
}

// Visiting each pair once gives the bits of the formula taken pair by
// ordered pair, with each body's sum in increasing j.
TEST(Hermite, JerksHaveTheBitsOfTheFormulaPerOrderedPair) {
    RunState s = FiveBodies();
    ComputeForces(s, 0);
    ComputeJerks(s);
    for (int i = 1; i <= 5; ++i) {
        double sumX = 0, sumY = 0, sumZ = 0;
        for (int j = 1; j <= 5; ++j) {
            if (j == i) continue;
            const double r = s.bodyDist(i, j);
            const double r3 = (r * r) * r;
            const double dx = s.posX[j] - s.posX[i], dy = s.posY[j] - s.posY[i], dz = s.posZ[j] - s.posZ[i];
            const double dvx = s.velX[j] - s.velX[i], dvy = s.velY[j] - s.velY[i], dvz = s.velZ[j] - s.velZ[i];
            const double alpha = 3 * (dx * dvx + dy * dvy + dz * dvz) / (r * r);
            const double px = s.bodyGM[j] * dvx / r3 - alpha * s.force.pairAccX(i, j);
            const double py = s.bodyGM[j] * dvy / r3 - alpha * s.force.pairAccY(i, j);
            const double pz = s.bodyGM[j] * dvz / r3 - alpha * s.force.pairAccZ(i, j);
            EXPECT_EQ(s.hermite.pairJerkX(i, j), px) << i << ", " << j;
            EXPECT_EQ(s.hermite.pairJerkY(i, j), py) << i << ", " << j;
            EXPECT_EQ(s.hermite.pairJerkZ(i, j), pz) << i << ", " << j;
            sumX += px, sumY += py, sumZ += pz;
        }
        EXPECT_EQ(s.hermite.jerkX[i], sumX) << i;
        EXPECT_EQ(s.hermite.jerkY[i], sumY) << i;
        EXPECT_EQ(s.hermite.jerkZ[i], sumZ) << i;
    }
}

// Equal and opposite rates of change of momentum in a pair.
TEST(Hermite, PairJerksBalanceTheMomentum) {
    RunState s = FiveBodies();
    s.antp = 2;
    ComputeForces(s, 0);
    ComputeJerks(s);
    const double gm1 = s.bodyGM[1], gm2 = s.bodyGM[2];
    EXPECT_NEAR(s.hermite.pairJerkX(1, 2) * gm1, -s.hermite.pairJerkX(2, 1) * gm2,
                1e-12 * std::abs(s.hermite.pairJerkX(2, 1) * gm2));
    EXPECT_NEAR(s.hermite.pairJerkY(1, 2) * gm1, -s.hermite.pairJerkY(2, 1) * gm2,
                1e-12 * std::abs(s.hermite.pairJerkY(2, 1) * gm2));
}

// A lone body at rest has no jerk and stays where it is.
TEST(Hermite, ALoneBodyAtRestStaysAtRest) {
    RunState s;
    s.antp = 1;
    s.bodyGM[1] = 1.32712440018e11;
    s.loop.stepSeconds = 3600;
    s.loop.stepPow2 = 3600.0 * 3600;
    s.loop.stepPow3 = s.loop.stepPow2 * 3600;
    StepHE4(s);
    EXPECT_EQ(s.hermite.jerkX[1], 0);
    EXPECT_EQ(s.posX[1], 0);
    EXPECT_EQ(s.velX[1], 0);
}

}  // namespace
