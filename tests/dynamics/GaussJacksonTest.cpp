// The Gauss-Jackson start-up and its tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GaussJackson8Coefficients.h"

#include "PolynomialMotion.h"
#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace {

// The first call leaves the method code, the counter and the clock for the
// main loop to add its step: t0 + 3h, so the run has advanced four steps.
TEST(GaussJackson, StartUpLeavesTheRunThreeStepsOnBeforeTheLoopsOwn) {
    const double h = 0.25, t0Days = 12.5;
    RunState s;
    polynomial::Start(s, "GJ8", h);
    s.elapsedDays = t0Days;
    StepByMethod(s);
    EXPECT_EQ(s.metod, "GJ8S");
    EXPECT_EQ(s.gj.startupCount, 1);
    EXPECT_EQ(s.elapsedDays, t0Days + (3 * h) / 86400);
    EXPECT_NEAR(s.posX[1], 4 * h, 1e-15);  // the clock stands at window point 4
}

// The window's evaluations: four YO6 steps away from the epoch in the
// direction opposite to the run, four in its direction, then five passes over
// the eight points around the centre, each seen at elapsedDays = t0 + j h.
// Every one sees the velocities as half-kicked, under the method's own code
// and the run's own step: the backward steps are steps of -h, loop.stepSeconds
// is never turned round.
TEST(GaussJackson, StartUpBuildsTheWindowAgainstTheRunFirst) {
    for (const double h : {0.25, -0.25}) {
        RunState s;
        polynomial::Start(s, "GJ8", h);
        polynomial::Log log;
        polynomial::Record(s, log);
        StepByMethod(s);
        ASSERT_EQ(log.size(), 4 * 7 + 1 + 4 * 7 + 5 * 8u) << h;
        for (int step = 0; step < 4; ++step) {
            double stages = 0;
            for (int k = 7 * step; k < 7 * step + 7; ++k) stages += log[k].hSub;
            EXPECT_NEAR(stages, -h, 1e-15) << "step " << step;
        }
        for (const polynomial::Evaluation& e : log) {
            EXPECT_TRUE(e.halfKicked);
            EXPECT_EQ(e.metod, "GJ8");
            EXPECT_EQ(e.stepSeconds, h);
        }
        EXPECT_FALSE(s.steps.halfKicked);
        EXPECT_LT(log[27].clock * h, 0) << "four steps against the run";
        EXPECT_NEAR(log[28].clock, 0, 1e-15) << "the centre again";
        EXPECT_NEAR(log[56].clock, 4 * h, 1e-15);
        for (int pass = 0; pass < 5; ++pass) {
            int k = 57 + 8 * pass;
            for (int j = -4; j <= 4; ++j) {
                if (j == 0) continue;
                EXPECT_NEAR(log[k].clock, j * h, 1e-15) << "pass " << pass << " point " << j;
                EXPECT_NEAR(log[k].elapsedDays, j * h / 86400, 1e-18) << "pass " << pass << " point " << j;
                EXPECT_EQ(log[k].hSub, 0);
                ++k;
            }
        }
    }
}

// A backward run is as exact as a forward one for accelerations of degree 8.
TEST(GaussJackson, IntegratesBackwardsExactlyForDegreeEight) {
    const double h = -0.25;
    RunState s;
    polynomial::Start(s, "GJ8", h, 8);
    for (int k = 0; k < 9; ++k) StepByMethod(s);
    const double t = 12 * h;
    ASSERT_NEAR(s.posX[1], t, 1e-13);
    const polynomial::Errors e = polynomial::ErrorsAt(s, t, 8);
    EXPECT_LT(e.position, 1e-13);
    EXPECT_LT(e.velocity, 1e-13);
}

// The properties of the ordinate tables: a(-j, -k) = a(j, k) and
// b(-j, -k) = -b(j, k) on the window rows, every row of a sums to 1/12, the
// window rows of b to 0 and its predictor row to 1/2, and b(0, 0) is 0.
TEST(GaussJackson, TablesHaveTheirSymmetriesAndRowSums) {
    RunState s;
    s.metod = "GJ8";
    SetUpMethod(s, s.metod);
    const auto& a = s.gj.gjCoefA;
    const auto& b = s.gj.gjCoefB;
    for (int r = 0; r <= 8; ++r) {
        for (int m = 0; m <= 8; ++m) {
            EXPECT_EQ(a[8 - r][8 - m], a[r][m]) << r << ", " << m;
            EXPECT_EQ(b[8 - r][8 - m], -b[r][m]) << r << ", " << m;
        }
    }
    for (int r = 0; r <= 9; ++r) {
        long double sumA = 0, sumB = 0;
        for (int m = 0; m <= 8; ++m) {
            sumA += static_cast<long double>(kGaussJacksonA[r][m].num) / kGaussJacksonA[r][m].den;
            sumB += static_cast<long double>(kSummedAdamsB[r][m].num) / kSummedAdamsB[r][m].den;
        }
        EXPECT_NEAR(static_cast<double>(sumA), 1.0 / 12, 1e-15) << "row " << r;
        EXPECT_NEAR(static_cast<double>(sumB), r == 9 ? 0.5 : 0, 1e-15) << "row " << r;
    }
    EXPECT_EQ(b[4][4], 0);
    EXPECT_EQ(std::signbit(b[4][4]), false);
}

}  // namespace
