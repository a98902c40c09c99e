// The leapfrog and Yoshida compositions: the coefficient sets, the order of
// the force evaluations within a step, and time reversal.
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <string>
#include <vector>

#include "KeplerOrbit.h"
#include "PolynomialMotion.h"
#include "dynamics/CompositionSteppers.h"
#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace {

// The sets as Yoshida (1990) prints them, to the last digit: 2^(1/3) by
// std::pow and the middle stages from the others must reproduce them exactly.
TEST(CompositionSteppers, CoefficientSetsReproduceThePublishedValues) {
    RunState s;
    LoadCoefYO4(s);
    EXPECT_EQ(s.steps.compCoef[1], 1.3512071919596578);
    EXPECT_EQ(s.steps.compCoef[2], -1.7024143839193153);
    LoadCoefYO6(s);
    EXPECT_EQ(s.steps.compCoef[3], -1.17767998417887);
    EXPECT_EQ(s.steps.compCoef[4], 1.3151863206839063);
    LoadCoefYO8(s);
    EXPECT_EQ(s.steps.compCoef[7], -1.61582374150097);
    EXPECT_EQ(s.steps.compCoef[8], -1.7808286265894524);
    // A smaller set leaves the entries beyond it as they were.
    LoadCoefYO4(s);
    EXPECT_EQ(s.steps.compCoef[3], 0.157739928123617);
    EXPECT_EQ(s.steps.compCoef[8], -1.7808286265894524);
}

// Each stage drifts by its own length, then evaluates with hSub = that
// length and subStepOffset = the offset of the positions it evaluates (the
// clock body has drifted exactly as far); the offsets end at one step, and
// subStepOffset is 0 again after the step. The stages are their
// coefficients' share of the step but the middle one, which makes them add
// up to the step to within half a unit in its last place (each rounded on
// its own, YO8's fall 7.6e-13 s short of 600 s).
TEST(CompositionSteppers, EvaluatesAtTheStageOffsetsInOrder) {
    struct Case {
        const char* code;
        std::vector<int> stages;  // entries of compCoef, in order
    };
    const std::vector<Case> cases{
        {"YO4", {1, 2, 1}},
        {"YO6", {1, 2, 3, 4, 3, 2, 1}},
        {"YO8", {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    const double h = 600;
    for (const Case& c : cases) {
        RunState s;
        polynomial::Start(s, c.code, h);
        polynomial::Log log;
        polynomial::Record(s, log);
        StepByMethod(s);
        ASSERT_EQ(log.size(), c.stages.size()) << c.code;
        long double total = 0;
        for (std::size_t k = 0; k < log.size(); ++k) {
            total += log[k].hSub;
            if (k != log.size() / 2) {
                EXPECT_EQ(log[k].hSub, s.steps.compCoef[c.stages[k]] * h) << c.code << " stage " << k;
            }
            EXPECT_NEAR(log[k].clock, log[k].subStepOffset, 1e-9) << c.code << " stage " << k;
        }
        EXPECT_NEAR(log.back().subStepOffset, h, 1e-9) << c.code;
        EXPECT_LE(std::fabs(static_cast<double>(total - h)), 1.2e-13) << c.code;
        EXPECT_EQ(s.force.subStepOffset, 0) << c.code;
        if (std::string(c.code) == "YO4") {
            EXPECT_NEAR(log[0].subStepOffset, 1.3512071919596578 * h, 1e-9);
            EXPECT_NEAR(log[1].subStepOffset, -0.3512071919596578 * h, 1e-9);
        }
    }
}

// The leapfrog evaluates once, with hSub = the step, and leaves
// subStepOffset alone.
TEST(CompositionSteppers, LeapfrogEvaluatesOnceAfterTheWholeDrift) {
    RunState s;
    polynomial::Start(s, "LF", 600);
    polynomial::Log log;
    polynomial::Record(s, log);
    StepByMethod(s);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hSub, 600);
    EXPECT_EQ(log[0].clock, 600);
    EXPECT_EQ(log[0].subStepOffset, 0);
}

// The compositions are symmetric: n steps back after n steps forward return
// to the start, to rounding (positions of 1e8 km to 1e-5 km).
TEST(CompositionSteppers, ABackwardRunUndoesAForwardOne) {
    for (const char* code : {"LF", "YO4", "YO6", "YO8"}) {
        RunState s = kepler::AtPericentre(code, kepler::Period() / 50);
        const RunState start = s;
        for (int k = 0; k < 20; ++k) StepByMethod(s);
        EXPECT_GT(std::abs(s.posY[2] - start.posY[2]), 1e7) << code;
        s.loop.stepSeconds = -s.loop.stepSeconds;
        for (int k = 0; k < 20; ++k) StepByMethod(s);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_NEAR(s.posX[i], start.posX[i], 1e-5) << code << " body " << i;
            EXPECT_NEAR(s.posY[i], start.posY[i], 1e-5) << code << " body " << i;
            EXPECT_NEAR(s.posZ[i], start.posZ[i], 1e-5) << code << " body " << i;
            EXPECT_NEAR(s.velX[i], start.velX[i], 1e-12) << code << " body " << i;
            EXPECT_NEAR(s.velY[i], start.velY[i], 1e-12) << code << " body " << i;
            EXPECT_NEAR(s.velZ[i], start.velZ[i], 1e-12) << code << " body " << i;
        }
    }
}

}  // namespace
