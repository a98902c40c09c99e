// Run initialisation: the relativistic pair table, the calibrated velocity
// tuning, the geometry after reading and the per-run schedules and sums.
#include "run/PrepareRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "datafiles/PlanetPos.h"
#include "run/ReadSettings.h"
#include "support/DefaultData.h"
#include "support/RecordingDesk.h"

namespace {

// A state of ten bodies with distinct, unremarkable positions and velocities.
std::unique_ptr<RunState> TenBodies() {
    auto s = std::make_unique<RunState>();
    s->antp = 10;
    for (int i = 1; i <= 10; ++i) {
        s->bodyGM[i] = 1000.0 * i;
        s->posX[i] = 1e7 * i;
        s->posY[i] = -3e6 * i + 1e5;
        s->posZ[i] = 2e5 * i;
        s->velX[i] = 1.5 + i;
        s->velY[i] = -20.0 / i;
        s->velZ[i] = 0.25 * i;
        s->bodyDist(i, 1) = s->bodyDist(1, i) = std::hypot(s->posX[i], s->posY[i], s->posZ[i]);
    }
    s->bodyGM[2] = 398600.4;
    s->bodyGM[3] = 4902.8;
    return s;
}

std::array<double, 3> Velocity(const RunState& s, int i) { return {s.velX[i], s.velY[i], s.velZ[i]}; }

// A program that has read the default settings (from dir) and points its
// data directory there.
std::unique_ptr<RunState> DefaultSettings(const DefaultDataCopy& dir, RecordingDesk& desk) {
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    ReadSettings(*s, dir.settingsFile());
    s->datapath = dir.prefix();
    return s;
}

}  // namespace

TEST(FillRelativisticPairs, IncludesExactlyTheListedPairs) {
    RunState s;
    s.relPair(0, 1) = 1;  // stale entries are cleared
    FillRelativisticPairs(s);
    EXPECT_EQ(s.relPair(2, 1), 1);
    EXPECT_EQ(s.relPair(1, 1), 0);
    EXPECT_EQ(s.relPair(5, 2), 0);  // the Earth's term on Mercury is left out
    EXPECT_EQ(s.relPair(2, 5), 1);  // Mercury's on the Earth is summed
    EXPECT_EQ(s.relPair(0, 1), 0);
    EXPECT_EQ(s.relPair(1, 12), 1);
    EXPECT_EQ(s.relPair(2, 12), 0);
    int count = 0;
    for (int i = 0; i <= kMaxBodies; ++i)
        for (int j = 0; j <= kMaxBodies; ++j) count += s.relPair(i, j);
    // Sources 1..14: 13 + 12 + 2 + 13 + 11 + 12 + 5 + 10 + 3 + 2 + 0 + 1 + 1 + 0.
    EXPECT_EQ(count, 85);
    for (int j : {11, 14})
        for (int i = 0; i <= kMaxBodies; ++i) EXPECT_EQ(s.relPair(i, j), 0) << i << "," << j;
}

TEST(TuneInitialVelocities, ScalesTheEarthMoonBarycentreAndTheRelativeVelocity) {
    auto s = TenBodies();
    const double f3 = s->bodyGM[3] / (s->bodyGM[2] + s->bodyGM[3]);
    const auto v2 = Velocity(*s, 2), v3 = Velocity(*s, 3), v7 = Velocity(*s, 7);
    TuneInitialVelocities(*s);
    const auto w2 = Velocity(*s, 2), w3 = Velocity(*s, 3), w7 = Velocity(*s, 7);
    for (std::size_t c = 0; c < 3; ++c) {
        const double before = v2[c] + f3 * (v3[c] - v2[c]);
        const double after = w2[c] + f3 * (w3[c] - w2[c]);
        EXPECT_NEAR(after / before - 1, 1.6e-11, 1e-14) << c;
        EXPECT_NEAR((w3[c] - w2[c]) / (v3[c] - v2[c]) - 1, 3.135e-8, 2e-14) << c;
        EXPECT_EQ(w7[c], v7[c] * 1.000000000078) << c;
    }
    // Saturn: the factor, then a radial term of -6e-11 km/s along its position.
    auto fresh = TenBodies();
    const double expected = fresh->velX[8] * 1.000000000102 + -6e-11 * fresh->posX[8] / fresh->bodyDist(8, 1);
    EXPECT_EQ(s->velX[8], expected);
}

// Regression: with fewer than ten bodies the tuning divided by distances of
// bodies that are not there and wrote velocities into empty slots.
TEST(TuneInitialVelocities, TouchesOnlyBodiesThatAreIntegrated) {
    auto s = TenBodies();
    s->antp = 2;
    const auto before = *s;
    TuneInitialVelocities(*s);
    for (int i = 1; i <= kMaxBodies; ++i) {
        EXPECT_EQ(s->velX[i], before.velX[i]) << i;
        EXPECT_EQ(s->velY[i], before.velY[i]) << i;
        EXPECT_EQ(s->velZ[i], before.velZ[i]) << i;
    }
    s->antp = 8;
    TuneInitialVelocities(*s);
    EXPECT_NE(s->velX[8], before.velX[8]);
    EXPECT_EQ(s->velX[9], before.velX[9]);
    EXPECT_TRUE(std::isfinite(s->velX[8]));
}

// The tuning needs relkorr, figurkorr and hastkorr; the bundled settings
// turn it off.
TEST(PrepareRun, ReadsTheStateAndTunesOnlyWithTheFullForceModelAndHastkorr) {
    DefaultDataCopy dir({"hastkorr=j"}), plainDir({"figurkorr=n", "hastkorr=j"}), bundledDir;
    RecordingDesk desk;
    auto tuned = DefaultSettings(dir, desk);
    ASSERT_TRUE(PrepareRun(*tuned));
    auto plain = DefaultSettings(plainDir, desk);
    ASSERT_TRUE(PrepareRun(*plain));
    auto bundled = DefaultSettings(bundledDir, desk);
    ASSERT_TRUE(PrepareRun(*bundled));
    ASSERT_TRUE(plain->relkorr && !plain->figurkorr);
    ASSERT_TRUE(bundled->relkorr && bundled->figurkorr && !bundled->hastkorr);
    // As read: the Earth's velocity relative to the Sun in the two files.
    EXPECT_DOUBLE_EQ(plain->velX[2], 1.048817326895502E+01 - -7.965477010339495E-03);
    EXPECT_NE(tuned->velX[2], plain->velX[2]);
    EXPECT_EQ(tuned->posX[2], plain->posX[2]);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(bundled->velX[i], plain->velX[i]) << i;
    EXPECT_EQ(plain->bodyDist(3, 2), std::hypot(plain->posX[3] - plain->posX[2], plain->posY[3] - plain->posY[2],
                                                plain->posZ[3] - plain->posZ[2]));
    EXPECT_EQ(plain->bodyDist(1, 1), 0);
    EXPECT_EQ(plain->bodyDist(2, 3), plain->bodyDist(3, 2));
    EXPECT_EQ(plain->gj.bodyCount, 14);
    EXPECT_EQ(plain->relPair(2, 1), 1);
    EXPECT_GT(plain->obsRhoCos, 3000);  // Stockholm's distance from the Earth's axis, km
    EXPECT_EQ(plain->elapsedDays, 0);
    EXPECT_GT(plain->deltaTSeconds, 60);
}

// Regression: every link of a chain tuned the velocities again, so a chain
// of runs drifted away from one run of the same length.
TEST(PrepareRun, AStateResumedFromTheSnapshotIsNotTunedAgain) {
    DefaultDataCopy dir({"hastkorr=j"});
    RecordingDesk desk;
    auto first = DefaultSettings(dir, desk);
    first->långtidber = true;
    ASSERT_TRUE(PrepareRun(*first));  // no snapshot yet: the reference files, tuned
    auto untuned = DefaultSettings(dir, desk);
    untuned->figurkorr = false;
    ASSERT_TRUE(PrepareRun(*untuned));
    EXPECT_NE(first->velX[7], untuned->velX[7]);
    EXPECT_EQ(first->elapsedDays, 0);

    first->elapsedDays = 365.25;
    SkrivPlanetPos(*first);
    auto resumed = DefaultSettings(dir, desk);
    resumed->långtidber = true;
    ASSERT_TRUE(PrepareRun(*resumed));
    EXPECT_TRUE(desk.messages.empty());
    EXPECT_EQ(resumed->elapsedDays, 365.25);
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(Velocity(*resumed, i), Velocity(*first, i)) << i;
        EXPECT_EQ(resumed->posZ[i], first->posZ[i]) << i;
    }
    EXPECT_EQ(resumed->bodyDist(3, 2), first->bodyDist(3, 2));
}

// Regression: an unreadable snapshot let the run go on half-loaded, with
// bodies at the Sun, and the end of the run then overwrote the snapshot.
TEST(PrepareRun, AnUnreadableSnapshotStopsThePreparation) {
    DefaultDataCopy dir;
    RecordingDesk desk;
    std::ofstream(dir.path() / "PlanetPos.txt") << " 10 \r\n 14 \r\n0;0;0\r\n";
    auto s = DefaultSettings(dir, desk);
    s->långtidber = true;
    EXPECT_FALSE(PrepareRun(*s));
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].title, "LäsPlanetPos");
    EXPECT_EQ(s->posX[2], 0);  // nothing was read, not even the reference files
}

TEST(PrepareIntegrator, StartsTheSchedulesInTheDirectionOfTheRun) {
    DefaultDataCopy dir;
    RecordingDesk desk;
    auto s = DefaultSettings(dir, desk);
    ASSERT_TRUE(PrepareRun(*s));
    s->stepSeconds = -60;
    PrepareIntegrator(*s, s->stepSeconds, s->metod);
    EXPECT_EQ(s->nextRefreshDay, -10);
    EXPECT_EQ(s->nextDisplayDay, -1);
    EXPECT_EQ(s->loop.stepPow2, 3600);
    EXPECT_EQ(s->loop.stepPow3, -216000);
    EXPECT_EQ(s->loop.prevMoonGeoZ, s->posZ[3] - s->posZ[2]);
    double sum = 0;
    for (int i = 1; i <= s->antp; ++i) sum += s->bodyGM[i];
    EXPECT_EQ(s->sumGM, sum);
    PrepareIntegrator(*s, s->stepSeconds, s->metod);  // the second call of a "Synka UT-ET" start
    EXPECT_EQ(s->sumGM, sum);
    EXPECT_EQ(s->massFraction[1], s->bodyGM[1] / sum);
    EXPECT_NE(s->accX[2], 0);  // the first forces
}
