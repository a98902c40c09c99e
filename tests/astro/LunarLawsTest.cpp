// The Moon's node samples and the refit of its laws, on orbits whose node
// and longitude are known at every ascending-node passage.
#include "astro/LunarLaws.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Constants.h"

namespace {


// The Moon z km above the ecliptic just past (or below, before) its
// ascending node of longitude nodeDeg, on an orbit inclined 5 degrees.
void MoonAtNode(RunState& s, double nodeDeg, double z) {
    const double r = 384400, v = 1.02, incl = DegToRad(5);
    const double n = DegToRad(nodeDeg);
    s.posX[2] = kAU, s.posY[2] = 0, s.posZ[2] = 0;
    s.velX[2] = s.velY[2] = s.velZ[2] = 0;
    s.posX[3] = kAU + r * std::cos(n), s.posY[3] = r * std::sin(n), s.posZ[3] = z;
    s.velX[3] = -v * std::sin(n) * std::cos(incl), s.velY[3] = v * std::cos(n) * std::cos(incl);
    s.velZ[3] = v * std::sin(incl);
    s.bodyDist(3, 2) = s.bodyDist(2, 3) = std::hypot(r, z);
}

RunState MoonState(double stepSeconds) {
    RunState s;
    s.antp = 3;
    s.loop.stepSeconds = stepSeconds;
    s.bodyGM[1] = 1.32712440018e11, s.bodyGM[2] = 398600.4415, s.bodyGM[3] = 4902.8;
    return s;
}

struct PassageCase {
    const char* what;
    double step, zBefore, zNow;
    int antp;
    bool recorded;
};

TEST(LunarLaws, ASampleIsRecordedAtAnAscendingPassageInTheRunsDirection) {
    const PassageCase cases[] = {
        {"forward, rising", 60, -1, 1, 3, true},   {"forward, falling", 60, 1, -1, 3, false},
        {"backward, falling", -60, 1, -1, 3, true}, {"backward, rising", -60, -1, 1, 3, false},
        {"two bodies", 60, -1, 1, 2, false},
    };
    for (const PassageCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunState s = MoonState(c.step);
        MoonAtNode(s, 40, c.zNow);
        SeedLunarNodeSamples(s);
        s.antp = c.antp;
        s.elapsedDays = 5;
        s.loop.prevMoonGeoZ = c.zBefore;
        RecordLunarNodeSample(s);
        EXPECT_EQ(s.lunarLaws.lunarNodeSampleCount, c.recorded ? 2 : 1);
        if (c.recorded) {
            EXPECT_EQ(s.lunarLaws.lunarNodeSamples[2][1], 5);
        }
    }
}

TEST(LunarLaws, RefitAfter2000PassagesRecoversTheRatesOfARegressingOrbit) {
    // A node regressing at the settings' rate, sampled once per draconic
    // month; at each passage the Moon's longitude is its node, so the
    // longitude column grows by 360 degrees plus the node's step.
    const double rate = -0.0529920038651306, month = 27.212220817, node0 = 3;
    RunState s = MoonState(60);
    s.koffunodma = -0.05, s.koffunodmb = 356;
    s.koffrotma = 13.17, s.koffrotmb = 10;
    // A millimetre above the ecliptic: the osculating node is node0 itself.
    MoonAtNode(s, node0, 1e-6);
    SeedLunarNodeSamples(s);
    for (int n = 1; n < 2000; ++n) {
        s.elapsedDays = n * month;
        MoonAtNode(s, ReduceTo360(node0 + rate * s.elapsedDays), 1e-6);
        s.loop.prevMoonGeoZ = -1;
        RecordLunarNodeSample(s);
        if (n < 1999) {
            ASSERT_EQ(s.lunarLaws.lunarNodeSampleCount, n + 1);
        }
    }

    const double slope = (360 + rate * month) / month;  // the longitude column's rate
    EXPECT_NEAR(s.koffunodma, (rate + -0.05) / 2, 1e-9);
    EXPECT_NEAR(s.koffrotma, (slope + 13.17) / 4 + 13.17 / 2, 1e-9);
    // Intercepts: node0 against 356 across the turn; the meridian, half a
    // turn from the mean longitude node0, against 10.
    EXPECT_NEAR(s.koffunodmb, ((356 - 360) + node0) / 2, 1e-6);
    EXPECT_NEAR(s.koffrotmb, (node0 + 180 + 10) / 2, 1e-6);
    // The table restarts from its last row.
    const LunarLawSamples& t = s.lunarLaws;
    EXPECT_EQ(t.lunarNodeSampleCount, 0);
    EXPECT_EQ(t.lunarNodeSamples[0], t.lunarNodeSamples[2000]);
    EXPECT_NEAR(t.lunarNodeSamples[2000][2], node0 + rate * 1999 * month, 1e-6);  // continuous, no wraps
}

struct InterceptCase {
    double fitted, old, blended;
};

TEST(LunarLaws, InterceptsAreAveragedAcrossTheNearerTurn) {
    const InterceptCase cases[] = {
        {100, 76, 88}, {5, 356, 0.5}, {350, 10, 360}, {-10, 340, 345},
    };
    for (const InterceptCase& c : cases) {
        SCOPED_TRACE(c.fitted);
        RunState s = MoonState(60);
        LunarLawSamples& t = s.lunarLaws;
        t.lunarNodeSampleCount = 2000;
        for (int r = 1; r <= 2000; ++r) {
            const double day = 27.2 * r;
            t.lunarNodeSamples[static_cast<std::size_t>(r)] = {0, day, c.fitted - 0.05 * day, c.fitted + 13.2 * day};
        }
        // The rotation law counts the meridian, half a turn from the fitted
        // mean longitude.
        s.koffunodma = -0.06, s.koffunodmb = c.old, s.koffrotma = 13.1, s.koffrotmb = ReduceTo360(c.old + 180);
        RefitLunarLaws(s);
        EXPECT_NEAR(s.koffunodma, (-0.05 + -0.06) / 2, 1e-9);
        EXPECT_NEAR(s.koffrotma, (13.2 + 13.1) / 4 + 13.1 / 2, 1e-9);
        EXPECT_NEAR(s.koffunodmb, c.blended, 1e-6);
        EXPECT_NEAR(s.koffrotmb, ReduceTo360(c.blended + 180), 1e-6);
    }
}

TEST(LunarLaws, RefitDoesNotTurnTheMoonsLongAxisAwayFromTheEarth) {
    // Passages of a Moon on the bundled mean laws: at each the longitude is
    // the mean longitude L' = koffrotmb - 180 + koffrotma t, so a refit must
    // leave the rotation law where it is. Blending L' itself with koffrotmb
    // turned the long axis 90 degrees (76.16 became 166.16).
    RunState s = MoonState(60);
    const double rate = 13.1763582229988, meridian0 = 76.1605499668512;
    LunarLawSamples& t = s.lunarLaws;
    t.lunarNodeSampleCount = 2000;
    for (int r = 1; r <= 2000; ++r) {
        const double day = 27.212220817 * r;
        t.lunarNodeSamples[static_cast<std::size_t>(r)] = {0, day, 356.0355 - 0.053 * day,
                                                            meridian0 - 180 + rate * day};
    }
    s.koffunodma = -0.053, s.koffunodmb = 356.0355, s.koffrotma = rate, s.koffrotmb = meridian0;
    RefitLunarLaws(s);
    EXPECT_NEAR(s.koffrotma, rate, 1e-12);
    EXPECT_NEAR(s.koffrotmb, meridian0, 1e-6);
}

}  // namespace
