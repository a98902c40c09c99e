// ComputeForces: the switches, the half kick of the leapfrog family, and the
// energy sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "nkropp.h"

#include "dynamics/CompositionSteppers.h"
#include "dynamics/Forces.h"
#include "state/RunState.h"

namespace {

constexpr double kG = 6.67259e-17;

// Sun, Earth, Moon and Jupiter with rounded but realistic values,
// heliocentric, every body moving; the barycentre velocity set by hand.
RunState FourBodies() {
    RunState s;
    s.antp = 4;
    const double gm[5] = {0, 1.32712440018e11, 3.986004418e5, 4.9028e3, 1.26686534e8};
    const double pos[5][3] = {{0, 0, 0}, {0, 0, 0}, {1.47e8, 2.6e7, -1.2e3},
                              {1.47e8 + 3.1e5, 2.6e7 + 2.2e5, 2.9e4}, {-6.4e8, 4.9e8, 1.2e7}};
    const double vel[5][3] = {{0, 0, 0}, {0, 0, 0}, {-5.2, 29.3, 0.001},
                              {-5.9, 30.2, 0.09}, {-8.2, -9.8, 0.22}};
    for (int i = 1; i <= 4; ++i) {
        s.bodyGM[i] = gm[i];
        s.posX[i] = pos[i][0], s.posY[i] = pos[i][1], s.posZ[i] = pos[i][2];
        s.velX[i] = vel[i][0], s.velY[i] = vel[i][1], s.velZ[i] = vel[i][2];
        for (int j = 1; j <= 4; ++j) s.relPair(i, j) = i != j;
    }
    s.baryVelX = 0.0125, s.baryVelY = -0.0031, s.baryVelZ = 0.0002;
    return s;
}

void ExpectSameAccelerations(const RunState& a, const RunState& b) {
    for (int i = 1; i <= a.antp; ++i) {
        EXPECT_EQ(a.accX[i], b.accX[i]) << i;
        EXPECT_EQ(a.accY[i], b.accY[i]) << i;
        EXPECT_EQ(a.accZ[i], b.accZ[i]) << i;
    }
}

TEST(ComputeForces, WithBothSwitchesOffIsNewtonAllAlone) {
    RunState s = FourBodies();
    s.force.relVelX[2] = 123;  // a sentinel: relVel is not touched
    RunState direct = s;
    ComputeForces(s, 60);
    NewtonAll(4, kSlots, direct.posX.data(), direct.posY.data(), direct.posZ.data(),
              direct.bodyGM.data(), direct.bodyDist.data(), direct.force.pairAccX.data(),
              direct.force.pairAccY.data(), direct.force.pairAccZ.data(), direct.accX.data(),
              direct.accY.data(), direct.accZ.data());
    ExpectSameAccelerations(s, direct);
    EXPECT_EQ(s.force.pairAccX(3, 2), direct.force.pairAccX(3, 2));
    EXPECT_EQ(s.force.relVelX[2], 123);
    EXPECT_EQ(s.bodyDist(2, 3), s.bodyDist(3, 2));
    EXPECT_EQ(s.bodyDist(2, 2), 0);
}

// relVel = vel + (hSub/2) acc - baryVel where the stepper's velocities are
// half-kicked (the leapfrog and its compositions), vel - baryVel otherwise.
TEST(ComputeForces, RelativeVelocitiesTakeTheHalfKickOfHalfKickedSteppers) {
    struct Case {
        bool halfKicked;
        double hSub;
    };
    for (const Case& c : {Case{true, 3600}, Case{true, -81.07}, Case{true, 0}, Case{false, 3600}}) {
        RunState s = FourBodies();
        s.relkorr = true;
        s.steps.halfKicked = c.halfKicked;
        ComputeForces(s, c.hSub);

        RunState newton = FourBodies();
        ComputeForces(newton, 0);  // the accelerations the half kick uses
        const double kick = c.halfKicked ? c.hSub / 2 : 0;
        for (int i = 1; i <= s.antp; ++i) {
            EXPECT_EQ(s.force.relVelX[i], s.velX[i] + kick * newton.accX[i] - s.baryVelX) << i << " " << c.hSub;
            EXPECT_EQ(s.force.relVelY[i], s.velY[i] + kick * newton.accY[i] - s.baryVelY) << i << " " << c.hSub;
            EXPECT_EQ(s.force.relVelZ[i], s.velZ[i] + kick * newton.accZ[i] - s.baryVelZ) << i << " " << c.hSub;
        }
    }
}

TEST(ComputeForces, RelativityOnlyAddsThePostNewtonianTerms) {
    RunState s = FourBodies();
    s.relkorr = true;
    RunState newton = FourBodies();
    ComputeForces(s, 0);
    ComputeForces(newton, 0);
    for (int i = 1; i <= s.antp; ++i) {
        const double size = std::abs(newton.accX[i]) + std::abs(newton.accY[i]);
        EXPECT_NE(s.accX[i], newton.accX[i]) << i;
        // The correction is of the order of v^2/c^2 and GM/(c^2 r).
        EXPECT_NEAR(s.accX[i], newton.accX[i], 1e-6 * size) << i;
        EXPECT_NEAR(s.accY[i], newton.accY[i], 1e-6 * size) << i;
    }
    // The pair tables keep the Newtonian pulls.
    EXPECT_EQ(s.force.pairAccX(2, 1), newton.force.pairAccX(2, 1));
}

TEST(EnergySums, OneBodyHasNoEnergyAndTwoUnitBodiesTheGivenPotential) {
    RunState one;
    one.antp = 1;
    one.bodyGM[1] = 5;
    one.massFraction[1] = 1;
    one.velX[1] = 3, one.velY[1] = -4;
    EXPECT_EQ(PotentialEnergy(one), 0);
    EXPECT_FALSE(std::signbit(PotentialEnergy(one)));
    EXPECT_EQ(KineticEnergy(one), 0);
    EXPECT_EQ(one.baryVelX, 3);

    RunState two;
    two.antp = 2;
    two.bodyGM[1] = two.bodyGM[2] = 1;
    two.bodyDist(1, 2) = two.bodyDist(2, 1) = 1;
    EXPECT_EQ(PotentialEnergy(two), -1 / 6.67259e-17);
}

TEST(EnergySums, KineticEnergyIsTakenAboutTheBarycentre) {
    // Two bodies of equal GM moving apart symmetrically about a barycentre
    // that itself moves: only the motion relative to it counts.
    RunState s;
    s.antp = 2;
    s.bodyGM[1] = s.bodyGM[2] = 2.0e5;
    s.massFraction[1] = s.massFraction[2] = 0.5;
    s.posX[2] = 1.0e6;
    s.bodyDist(1, 2) = s.bodyDist(2, 1) = 1.0e6;
    s.velX[1] = 7 - 3, s.velX[2] = 7 + 3;
    s.velY[1] = s.velY[2] = -2;
    const double kinetic = KineticEnergy(s);
    EXPECT_DOUBLE_EQ(s.baryVelX, 7);
    EXPECT_DOUBLE_EQ(s.baryVelY, -2);
    EXPECT_DOUBLE_EQ(s.baryPosX, 0.5e6);
    EXPECT_DOUBLE_EQ(kinetic, 2 * 0.5 * 9 * 2.0e5 / kG);
}

// The two sums are consistent: under Newtonian motion their total stays
// constant. Sun, Earth, Moon and Jupiter for a year of one-hour steps.
TEST(EnergySums, TotalIsConservedByNewtonianMotion) {
    RunState s = FourBodies();
    s.metod = "YO6";
    s.loop.stepSeconds = 3600;
    LoadCoefYO6(s);
    for (int i = 1; i <= s.antp; ++i) s.sumGM += s.bodyGM[i];
    for (int i = 1; i <= s.antp; ++i) s.massFraction[i] = s.bodyGM[i] / s.sumGM;
    ComputeForces(s, 0);
    const double kinetic0 = KineticEnergy(s), total0 = kinetic0 + PotentialEnergy(s);
    double worst = 0;
    for (int k = 0; k < 8766; ++k) {
        StepYO6(s);
        worst = std::max(worst, std::abs(KineticEnergy(s) + PotentialEnergy(s) - total0));
    }
    EXPECT_LT(worst, 1e-12 * kinetic0);
}

}  // namespace
