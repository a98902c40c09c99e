// ComputeFigureForces: which bodies the figure terms reach, the balance of
// momentum, and the tide's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "astro/DateText.h"
#include "astro/Frames.h"
#include "dynamics/FigureForces.h"
#include "dynamics/Forces.h"
#include "state/RunState.h"

namespace {

constexpr double kTideStrength = 9.58453e18;  // km^5
constexpr double kTideLag = 0.04365;

// Ten bodies in the standard order with rounded values of 2006-09-01, the
// figure coefficients of the bundled data, and the orientation table seeded
// as at run start and refreshed once.
RunState TenBodies(int n) {
    RunState s;
    s.antp = n;
    s.starttid = kJ2000DateValue + 2434.5;
    s.prectid = 25772;
    s.koffunodma = -0.0529920038651306, s.koffunodmb = 356.035506633035;
    s.koffrotma = 13.1763582229988, s.koffrotmb = 76.1605499668512;
    const double gm[11] = {0,        1.32712440018e11, 3.986004418e5, 4.9028e3,
                           1.26686534e8, 2.2032e4, 3.24859e5, 4.282837e4,
                           3.7931187e7, 5.793939e6, 6.836529e6};
    const double pos[11][3] = {{0, 0, 0},
                               {0, 0, 0},
                               {1.426e8, -5.05e7, 2.1e3},
                               {1.426e8 + 3.2e5, -5.05e7 - 2.1e5, 3.1e4},
                               {-5.4e8, -5.9e8, 1.46e7},
                               {-5.1e7, -4.2e7, 1.3e6},
                               {8.9e7, 5.6e7, -4.4e6},
                               {-2.3e8, 6.8e7, 7.1e6},
                               {-1.1e9, 9.2e8, 2.8e7},
                               {2.9e9, -7.6e8, -4.0e7},
                               {2.5e9, -3.7e9, 1.9e7}};
    const double vel[11][3] = {{0, 0, 0},         {0, 0, 0},        {9.7, 28.0, -0.001},
                               {10.3, 28.8, 0.05}, {9.5, -8.0, -0.2}, {22.4, -36.6, -5.0},
                               {-18.4, 29.0, 1.5}, {-5.4, -20.6, -0.3}, {-7.0, -8.0, 0.4},
                               {1.7, 6.3, 0.0},    {4.4, 3.0, -0.2}};
    for (int i = 1; i <= 10; ++i) {
        s.bodyGM[i] = gm[i];
        s.posX[i] = pos[i][0], s.posY[i] = pos[i][1], s.posZ[i] = pos[i][2];
        s.velX[i] = vel[i][0], s.velY[i] = vel[i][1], s.velZ[i] = vel[i][2];
    }
    s.bodyRadius(kSun, 1) = 696000, s.bodyJ2[kSun] = 2e-7;
    s.bodyRadius(kEarth, 1) = 6378.137;
    s.bodyJ2[kEarth] = 0.001082626, s.bodyJ3[kEarth] = -2.533e-06, s.bodyJ4[kEarth] = -1.616e-06;
    s.bodyRadius(kMoon, 1) = 1737.4;
    s.bodyJ2[kMoon] = 0.00020431200665465293, s.bodyC22[kMoon] = 2.251782439166225e-05;
    SeedOrientationTable(s);
    UpdateEclipticPlane(s);
    s.elapsedDays = 12.25;
    s.figurkorr = true;
    return s;
}

// The figure and tide terms alone: the distances of a Newtonian evaluation,
// then ComputeFigureForces on cleared accelerations and pair tables.
RunState FigureTermsOnly(RunState s) {
    s.figurkorr = false;
    ComputeForces(s, 0);
    s.accX = s.accY = s.accZ = PerBody<double>{};
    s.force.pairAccX = s.force.pairAccY = s.force.pairAccZ = BodyTable{};
    ComputeFigureForces(s);
    return s;
}

std::set<int> Touched(const RunState& s) {
    std::set<int> touched;
    for (int i = 1; i <= kMaxBodies; ++i) {
        if (s.accX[i] != 0 || s.accY[i] != 0 || s.accZ[i] != 0) touched.insert(i);
    }
    return touched;
}

struct ReachCase {
    int n;
    std::set<int> touched;
};

class FigureForcesReach : public testing::TestWithParam<ReachCase> {};

TEST_P(FigureForcesReach, TouchOnlyTheListedBodiesAndBalanceMomentum) {
    const ReachCase c = GetParam();
    const RunState s = FigureTermsOnly(TenBodies(c.n));
    EXPECT_EQ(Touched(s), c.touched);

    // Every figure term and the tide come with their reaction.
    double px = 0, py = 0, pz = 0, size = 0;
    for (int i = 1; i <= c.n; ++i) {
        ASSERT_TRUE(std::isfinite(s.accX[i]) && std::isfinite(s.accY[i]) && std::isfinite(s.accZ[i]));
        px += s.bodyGM[i] * s.accX[i];
        py += s.bodyGM[i] * s.accY[i];
        pz += s.bodyGM[i] * s.accZ[i];
        size = std::max(size, s.bodyGM[i] * std::hypot(s.accX[i], s.accY[i], s.accZ[i]));
    }
    EXPECT_NEAR(px, 0, 1e-14 * size);
    EXPECT_NEAR(py, 0, 1e-14 * size);
    EXPECT_NEAR(pz, 0, 1e-14 * size);
}

INSTANTIATE_TEST_SUITE_P(BodyCounts, FigureForcesReach,
                         testing::Values(ReachCase{1, {}}, ReachCase{2, {1, 2}},
                                         ReachCase{3, {1, 2, 3}}, ReachCase{5, {1, 2, 3, 4, 5}},
                                         ReachCase{10, {1, 2, 3, 4, 5, 6, 7}}),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                             return std::to_string(info.param.n) + "Bodies";
                         });

TEST(FigureForces, FigureTermsAreAddedToThePairTablesOfTheirPairs) {
    const RunState s = FigureTermsOnly(TenBodies(10));
    for (int i = 1; i <= 10; ++i) {
        double rowX = 0;
        for (int j = 1; j <= 10; ++j) rowX += s.force.pairAccX(i, j);
        EXPECT_DOUBLE_EQ(rowX, s.accX[i]) << i;
    }
    EXPECT_NE(s.force.pairAccX(7, 1), 0);  // the Sun's figure on Mars
    EXPECT_NE(s.force.pairAccX(1, 7), 0);  // and its reaction
    EXPECT_EQ(s.force.pairAccX(7, 3), 0);  // the Moon's figure acts on the Earth only
    EXPECT_EQ(s.force.pairAccX(8, 1), 0);  // Saturn gets no figure term
}

// A step that reads no pair table: without relativity the evaluation
// leaves the tables as they were and gives the same accelerations bit for
// bit; with relativity, whose term reads them, it fills them as ever.
TEST(FigureForces, AnEvaluationWhosePairTablesAreUnreadGivesTheSameAccelerations) {
    for (const bool relkorr : {false, true}) {
        RunState filled = TenBodies(10);
        filled.relkorr = relkorr;
        for (int i = 1; i <= 10; ++i)
            for (int j = 1; j <= 10; ++j) filled.relPair(i, j) = i != j;
        RunState unread = filled;
        unread.force.pairAccX(7, 1) = 123;  // a sentinel
        unread.force.pairTablesUnread = true;
        ComputeForces(filled, 0);
        ComputeForces(unread, 0);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(unread.accX[i], filled.accX[i]) << i << " " << relkorr;
            EXPECT_EQ(unread.accY[i], filled.accY[i]) << i << " " << relkorr;
            EXPECT_EQ(unread.accZ[i], filled.accZ[i]) << i << " " << relkorr;
        }
        EXPECT_EQ(unread.force.pairAccX(7, 1), relkorr ? filled.force.pairAccX(7, 1) : 123) << relkorr;
    }
}

TEST(FigureForces, MoonsSpinAngleFollowsTheSubStepTime) {
    RunState s = TenBodies(3);
    s.force.subStepOffset = 43200;
    ComputeFigureForces(s);
    RunState expected = TenBodies(3);
    UpdateLunarOrientation(expected, 12.75);
    EXPECT_EQ(s.lunarSpinAngle, expected.lunarSpinAngle);
}

// Regression: the Moon's figure was turned about the node the last 10-day
// refresh left in the table, so the same state at the same time drew other
// forces in a forward and in a backward run.
TEST(FigureForces, TheMoonsFigureIsThatOfTheEvaluationsOwnTime) {
    RunState fresh = TenBodies(3), stale = TenBodies(3);
    stale.spinNodeDeg[kMoon] = 100;
    stale.sinSpinNode[kMoon] = 0.98, stale.cosSpinNode[kMoon] = -0.17;
    stale.lunarSpinAngle = 5;
    const RunState a = FigureTermsOnly(fresh), b = FigureTermsOnly(stale);
    ASSERT_NE(a.accX[kMoon], 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(b.accX[i], a.accX[i]) << i;
        EXPECT_EQ(b.accY[i], a.accY[i]) << i;
        EXPECT_EQ(b.accZ[i], a.accZ[i]) << i;
    }
}

// With no figure coefficients only the tide acts: a pull of GM_Moon K / d^7
// toward the Earth, a torque GM_Moon K delta rho^2 / d^8 about the Earth's
// pole (rho the Moon's distance from that axis), and the opposite push on
// the Earth. Its torque is proportional to delta: with delta = 0 the Moon's
// angular momentum about the Earth would not change.
TEST(FigureForces, TideActsAlongTheLaggedEarthMoonLine) {
    RunState withoutFigures = TenBodies(4);
    withoutFigures.bodyJ2 = withoutFigures.bodyJ3 = withoutFigures.bodyJ4 = PerBody<double>{};
    withoutFigures.bodyC22 = withoutFigures.bodyS22 = PerBody<double>{};
    const RunState s = FigureTermsOnly(withoutFigures);
    EXPECT_EQ(Touched(s), (std::set<int>{2, 3}));

    const double t[3] = {s.accX[3], s.accY[3], s.accZ[3]};
    const double r[3] = {s.posX[3] - s.posX[2], s.posY[3] - s.posY[2], s.posZ[3] - s.posZ[2]};
    const double d = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const double strength = s.bodyGM[3] * kTideStrength / std::pow(d, 7);
    EXPECT_NEAR((t[0] * r[0] + t[1] * r[1] + t[2] * r[2]) / d, -strength, 1e-12 * strength);

    double pole[3] = {0, 0, 1};
    BodyEquatorToIntegrationFrame(s, kEarth, pole[0], pole[1], pole[2]);
    const double torque = (r[1] * t[2] - r[2] * t[1]) * pole[0]
                          + (r[2] * t[0] - r[0] * t[2]) * pole[1]
                          + (r[0] * t[1] - r[1] * t[0]) * pole[2];
    const double height = r[0] * pole[0] + r[1] * pole[1] + r[2] * pole[2];
    const double expected = strength * kTideLag * (d * d - height * height) / d;
    EXPECT_NEAR(torque, expected, 1e-10 * expected);

    const double earth[3] = {s.accX[2], s.accY[2], s.accZ[2]};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(s.bodyGM[3] * t[c] + s.bodyGM[2] * earth[c], 0, 1e-15 * s.bodyGM[3] * strength);
    }
    EXPECT_EQ(s.force.pairAccX(3, 2), t[0]);
    EXPECT_EQ(s.force.pairAccX(2, 3), earth[0]);
}

}  // namespace
