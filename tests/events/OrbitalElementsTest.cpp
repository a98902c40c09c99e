// Mean orbital elements: the angle wrap of batches and of the ring, the
// invariable plane against the published one, the schedules on the
// decimal-year text, and short runs with the schedules shrunk.
#include "events/OrbitalElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "datafiles/PlanetPos.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/RecordingDesk.h"
#include "support/TabFields.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/StartCommand.h"

namespace {

constexpr double kAU = 149597870.7;  // km

// The ring average of one column of body 2 whose slots 1.. hold these values.
double RingMean(int column, const std::vector<double>& slots) {
    auto s = std::make_unique<RunState>();
    for (std::size_t n = 0; n < slots.size(); ++n)
        s->elemRing[2][static_cast<std::size_t>(column)][n + 1] = slots[n];
    return AverageElementRing(*s, 2)[static_cast<std::size_t>(column)];
}

TEST(AverageElementRing, AnglesAcrossZeroStayNextToTheFirstSlot) {
    struct Case {
        std::vector<double> slots;
        double mean;
    };
    const std::vector<Case> angles{
        {{358, 2}, 360},               // 2 counts as 362; exactly 360 stays
        {{359, 3}, 1},                 // 361 is written less 360
        {{2, 358}, 0},                 // 358 counts as -2
        {{10, 350, 340}, 1060.0 / 3},  // -6.67 is written plus 360
        {{89, 271}, 0},
        {{100, 300}, 200},             // no wrap away from 0/360
        {{0, 350, 10}, 0},             // an empty slot 1 still decides the wrap; zeros are left out
        {{361, 1}, 1},                 // an unwrapped batch mean above 360
        {{}, 0},
    };
    for (const int column : {4, 6, 8})
        for (const Case& c : angles) EXPECT_NEAR(RingMean(column, c.slots), c.mean, 1e-12) << column;
    EXPECT_EQ(RingMean(1, {1, 0, 3}), 2);    // zeros are left out of every column
    EXPECT_EQ(RingMean(5, {358, 2}), 180);   // an inclination is no angle to wrap
    EXPECT_EQ(RingMean(2, {0, 0, 0}), 0);    // "Lillaxel"
}

// A system of the Sun, a light body 2 on a circular orbit of inclination
// 10 degrees and a chosen node, and a heavy body 4 in the ecliptic that
// fixes the invariable plane near the ecliptic.
std::unique_ptr<RunState> CircularOrbit(double nodeDeg) {
    auto s = std::make_unique<RunState>();
    s->antp = 4;
    s->bodyGM[1] = 132712440018.0;
    s->bodyGM[2] = 1e-6;
    s->bodyGM[4] = 126712764.8;
    const double sum = s->bodyGM[1] + s->bodyGM[2] + s->bodyGM[4];
    for (const int i : {1, 2, 4}) s->massFraction[i] = s->bodyGM[i] / sum;
    const double r = 1.5e8, v = std::sqrt((s->bodyGM[1] + s->bodyGM[2]) / r), incl = 10;
    s->posX[2] = r * CosDeg(nodeDeg);
    s->posY[2] = r * SinDeg(nodeDeg);
    s->velX[2] = -v * CosDeg(incl) * SinDeg(nodeDeg);
    s->velY[2] = v * CosDeg(incl) * CosDeg(nodeDeg);
    s->velZ[2] = v * SinDeg(incl);
    s->bodyDist(2, 1) = r;
    s->posX[4] = 7.8e8;
    s->velY[4] = 13.06;
    return s;
}

TEST(AverageElementBatch, ANodeAcrossZeroAveragesTo360Not180) {
    auto s = CircularOrbit(359);
    s->antep = 2;
    s->elemSchedule(2, 1) = 1;
    SampleOrbitalElements(*s, 2);
    const auto second = CircularOrbit(1);
    for (const auto f : {&RunState::posX, &RunState::posY, &RunState::velX, &RunState::velY, &RunState::velZ})
        ((*s).*f)[2] = ((*second).*f)[2];
    s->elemSchedule(2, 1) = 2;
    SampleOrbitalElements(*s, 2);
    EXPECT_NEAR(s->elements.elemSamples[2][2][6], 361, 1e-9);  // unwrapped against sample 1
    AverageElementBatch(*s, 2);
    const auto& ring = s->elemRing[2];
    EXPECT_EQ(ring[0][0], 1);
    EXPECT_NEAR(ring[6][1], 360, 1e-9);    // node
    EXPECT_NEAR(ring[8][1], 360, 1e-6);    // node on the invariable plane, near the ecliptic here
    EXPECT_NEAR(ring[5][1], 10, 1e-9);     // inclination
    EXPECT_NEAR(ring[1][1], 1.5e8, 1e-3);  // a circle's semi-major axis is its radius
    EXPECT_EQ(ring[2][1], 0);
    EXPECT_NEAR(ring[9][1], ring[1][1] * (1 - ring[3][1]), 1e-6);
    EXPECT_NEAR(ring[10][1], ring[1][1] * (1 + ring[3][1]), 1e-6);
}

TEST(AverageElementBatch, TheRingPositionRunsFrom1To19AndRoundAgain) {
    RunState s;
    s.antep = 1;
    for (int batch = 1; batch <= 21; ++batch) {
        s.elements.elemSamples[3][1][1] = batch;
        AverageElementBatch(s, 3);
        EXPECT_EQ(s.elemRing[3][0][0], (batch - 1) % 19 + 1);
    }
    EXPECT_EQ(s.elemRing[3][1][2], 21);  // batch 21 replaced batch 2
    EXPECT_EQ(s.elemRing[3][1][20], 0);  // slot 20 is never used
}

// The plane perpendicular to the total angular momentum of the default
// data's 14 bodies, against Souami & Souchay (2012, A&A 543, A133): 1°34'43.3"
// to the J2000 ecliptic, ascending node at 107°34'56".
TEST(ComputeInvariablePlane, TheDefaultDataGiveThePublishedPlane) {
    DefaultDataCopy dir;
    RecordingDesk desk;
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    ReadSettings(*s, dir.settingsFile());
    s->datapath = dir.prefix();
    ASSERT_TRUE(PrepareRun(*s));
    s->stepSeconds = 600;
    PrepareIntegrator(*s, s->stepSeconds, s->metod);
    ComputeInvariablePlane(*s);
    const auto& n = s->osc.invariablePlane;
    EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1, 1e-15);
    EXPECT_NEAR(AcosDeg(n[2]), 1 + 34 / 60.0 + 43.3 / 3600, 2e-4);
    EXPECT_NEAR(Atan2Deg(n[0], -n[1]), 107 + 34 / 60.0 + 56 / 3600.0, 0.01);
}

// The decimal year of the "YYYY.0000" text at a model day.
std::string YearText(const RunState& s, double day) { return FormatDayOffset(s, day, "YYYY.0000", "ET"); }

// The initial schedule of a long-term run sits on the boundaries of the
// year text: batches half an interval into an ellipsper period, lines at the
// end of an ellipsskriv period.
TEST(SeedElementSchedule, BatchesAndLinesStartOnTheBoundariesOfTheYearText) {
    struct Case {
        double day, step;
        const char* batchBoundary;  // the period the first batch starts in
        const char* firstLine;
    };
    // The year text of day 0 is 2006,4137.
    const std::vector<Case> cases{
        {0, 600, "2007,0000", "2010,0000"},        // forward from the epoch: the next whole period
        {0, -600, "2006,0000", "1990,0000"},       // backward: the floored boundary lies ahead
        {8615.9, 600, "2030,0000", "2040,0000"},   // resumed just after 2030,0000
        {-2000, -600, "2000,0000", "1990,0000"},   // resumed backward at 2000,938
    };
    for (const Case& c : cases) {
        RunState s;
        s.antp = 3;
        s.ellipsper = 1;
        s.ellipsskriv = 10;
        s.elapsedDays = c.day;
        s.loop.stepSeconds = c.step;
        for (int b = 1; b <= 3; ++b) s.elemSchedule(b, 2) = 36.525 * b;
        SeedElementSchedule(s);
        const double direction = c.step > 0 ? 1 : -1;
        for (int b = 1; b <= 3; ++b) {
            EXPECT_EQ(YearText(s, s.elemSchedule(b, 3) - direction * 36.525 * b / 2), c.batchBoundary) << c.day;
            EXPECT_EQ(YearText(s, s.elemSchedule(b, 4)), c.firstLine) << c.day;
        }
    }
}

// The default data with the element schedules shrunk: batches of 4 samples
// over 1 day every 0,01 year, a line every 0,2 year once 19 batches exist,
// one-hour steps; only the Earth ticked under "Banelement".
struct ShrunkRun {
    explicit ShrunkRun(const std::string& endDate, std::vector<std::string> edits = {})
        : dir(WithShrunkSchedules(std::move(edits))) {
        s->desk = &desk;
        LoadDialog(dir, *s, d);
        d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
        d.Box("chkSkrivBanelem") = true;
        d.chkPlanetB[2] = true;
        d.txtSlut = endDate;
        EXPECT_EQ(cmdStart_Click(*s, d), StartResult::Ran);
    }
    static std::vector<std::string> WithShrunkSchedules(std::vector<std::string> edits) {
        edits.insert(edits.end(), {"t=3600", "antep=4", "ellipsper=0,01", "ellipsskriv=0,2", "ellipstid=1"});
        return edits;
    }
    std::vector<Fields> Lines() const { return TabFileLines((dir.path() / "Ellipsdata.txt").string()); }
    // The model time of the snapshot.
    double SnapshotDay() const { return ParseNumber(ReadTextLines((dir.path() / "PlanetPos.txt").string())[0]); }

    DefaultDataCopy dir;
    RecordingDesk desk;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
    DialogChoices d;
};

TEST(UpdateOrbitalElements, WritesOnceNineteenBatchesExistAndSavesTheSnapshotAfterEachLine) {
    ShrunkRun run("2007-05-01");
    const RunState& s = *run.s;
    const std::vector<Fields> lines = run.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Fields{"Namn", "Datum", "Storaxel", "Lillaxel", "Exc", "Long perh", "Inkl", "Upp nod",
                                "Inkl L", "Upp nod L", "Perih", "Aph"}));
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const Fields& f = lines[n];
        ASSERT_EQ(f.size(), 12u);
        EXPECT_EQ(f[0], "Earth");  // the Moon is not ticked
        EXPECT_EQ(f[3], "0");
        EXPECT_NEAR(ParseNumber(f[2]) / kAU, 1, 0.001);
        EXPECT_NEAR(ParseNumber(f[4]), 0.0167, 0.0005);
        EXPECT_NEAR(ParseNumber(f[8]), 1.5787, 0.005);  // the ecliptic on the invariable plane
        if (n > 1) {
            EXPECT_NEAR(ParseNumber(f[1]) - ParseNumber(lines[n - 1][1]), 0.2, 2e-4);
        }
    }
    // 19 batches of 0,01 year from 2006,41 are complete just before 2006,6;
    // the first line, at the next write time, is dated ten periods back.
    EXPECT_NEAR(ParseNumber(lines[1][1]), 2006.5, 2e-4);
    // The snapshot is the state of the last line.
    EXPECT_NEAR(ParseNumber(YearText(s, run.SnapshotDay())) - ParseNumber(lines.back()[1]), 0.1, 1e-4);
    // The Moon, not ticked, is sampled and averaged all the same.
    EXPECT_GT(s.elemRing[3][1][19], 0);
    EXPECT_NEAR(s.elemRing[3][1][1], 384400, 5000);
}

TEST(UpdateOrbitalElements, ABackwardRunDatesItsLinesTenPeriodsLater) {
    ShrunkRun run("2006-01-01", {"antp=3"});
    const std::vector<Fields> lines = run.Lines();
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t n = 2; n < lines.size(); ++n)
        EXPECT_NEAR(ParseNumber(lines[n][1]) - ParseNumber(lines[n - 1][1]), -0.2, 2e-4);
    EXPECT_NEAR(ParseNumber(lines.back()[1]) - ParseNumber(YearText(*run.s, run.SnapshotDay())), 0.1, 1e-4);
}

}  // namespace
