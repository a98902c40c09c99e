// The main loop: the clock and its whole-day snap, the heliocentric state
// between steps, the end-of-run actions, the snapshot after an element
// line, and the ways a run stops early.
#include "run/RunIntegration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/SampleSchedule.h"
#include "support/DefaultData.h"
#include "support/RecordingDesk.h"
#include "run/SolarSystemPicture.h"
#include "text/OutputFiles.h"

namespace {

// The default data prepared for a run of steps of stepSeconds from the
// epoch with the one-step method YO6, every output and tracker off unless a
// test turns it on.
struct PreparedRun {
    explicit PreparedRun(double stepSeconds) : dir({"antp=3", "metod=YO6"}) {
        s->desk = &desk;
        ReadSettings(*s, dir.settingsFile());
        s->datapath = dir.prefix();
        s->eber = s->berplanetdata = s->bermåndata = s->skrivmåndata = s->skrivkoord = false;
        EXPECT_TRUE(PrepareRun(*s));
        s->stepSeconds = stepSeconds;
        PrepareIntegrator(*s, s->stepSeconds, s->metod);
        SizeSolarSystemPicture(*s, 600);
    }
    DefaultDataCopy dir;
    RecordingDesk desk;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
};

}  // namespace

TEST(AdvanceClock, SnapsToWholeDaysOnlyWhenTheStepIsLongEnough) {
    RunState s;
    s.loop.stepSeconds = 3600;
    for (int i = 0; i < 24; ++i) AdvanceClock(s);
    EXPECT_EQ(s.elapsedDays, 1);  // 24 additions of 1/24 fall short of 1 without the snap
    s.loop.stepSeconds = -3600;
    for (int i = 0; i < 48; ++i) AdvanceClock(s);
    EXPECT_EQ(s.elapsedDays, -1);
    // Regression: a step of 0.05 s (5.8e-7 days) was snapped back to the
    // whole day it had just left, so the clock never moved.
    RunState fine;
    fine.loop.stepSeconds = 0.05;
    for (int i = 0; i < 10; ++i) AdvanceClock(fine);
    EXPECT_NEAR(fine.elapsedDays, 0.5 / 86400, 1e-15);
}

TEST(RunIntegration, LeavesTheSunAtRestAtTheOriginAfterEveryStep) {
    PreparedRun run(3600);
    RunState& s = *run.s;
    for (int step = 1; step <= 24; ++step) {
        s.stepCount = 1;
        RunIntegration(s, s.stepCount);
        for (double v : {s.posX[1], s.posY[1], s.posZ[1], s.velX[1], s.velY[1], s.velZ[1], s.accX[1], s.accY[1],
                         s.accZ[1]})
            ASSERT_EQ(v, 0) << "step " << step;
        EXPECT_EQ(s.loop.prevMoonGeoZ, s.posZ[3] - s.posZ[2]);
    }
    EXPECT_EQ(s.elapsedDays, 1);
    EXPECT_EQ(s.nextDisplayDay, 6);  // due at day 1, then five days on
    EXPECT_FALSE(s.loop.runFailed);
}

// Without relativity the loop leaves the barycentre to its first reader:
// the apparent place read after the run is that of the barycentre of the
// end state, as when the loop computes it after every step.
TEST(RunIntegration, TheBarycentreAReaderGetsAfterANewtonianRunIsThatOfTheEndState) {
    PreparedRun run(3600);
    RunState& s = *run.s;
    s.relkorr = false;
    s.stepCount = 48;
    RunIntegration(s, s.stepCount);
    EXPECT_TRUE(s.baryDeferred);
    RunState eager = s;
    ComputeBarycentre(eager);
    double ra = 0, dec = 0, eagerRa = 0, eagerDec = 0;
    ApparentRaDec(s, kMoon, s.elapsedDays, ra, dec);
    ApparentRaDec(eager, kMoon, eager.elapsedDays, eagerRa, eagerDec);
    EXPECT_EQ(ra, eagerRa);
    EXPECT_EQ(dec, eagerDec);
    EXPECT_EQ(s.baryVelX, eager.baryVelX);
    EXPECT_FALSE(s.baryDeferred);
}

TEST(RunIntegration, ZeroStepsStillShowTheRunTimeAndDrawThePicture) {
    PreparedRun run(60);
    run.s->stepCount = 0;
    RunIntegration(*run.s, run.s->stepCount);
    EXPECT_EQ(run.s->elapsedDays, 0);
    // The run time is a single-precision number: at most 7 significant digits.
    const std::string timer = run.desk.fields.at("txtTimer");
    const std::string mantissa = timer.substr(0, timer.find('E'));
    const std::size_t first = mantissa.find_first_of("123456789");
    ASSERT_NE(first, std::string::npos) << timer;
    EXPECT_LE(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first), mantissa.end(), ::isdigit), 7)
        << timer;
    EXPECT_EQ(run.desk.fields.count("txtTid"), 0u);  // no step, no last step
    EXPECT_FALSE(run.desk.discs.empty());
    EXPECT_FALSE(run.desk.busy);
}

TEST(RunIntegration, BackwardRunRefreshesTheFramesEveryTenDaysAsAForwardRunDoes) {
    PreparedRun run(-3600);
    run.s->stepCount = 240;  // reaches day -10 with the last step
    RunIntegration(*run.s, run.s->stepCount);
    EXPECT_EQ(run.s->elapsedDays, -10);
    EXPECT_EQ(run.s->nextRefreshDay, -10);
    run.s->stepCount = 1;
    RunIntegration(*run.s, run.s->stepCount);
    EXPECT_EQ(run.s->nextRefreshDay, -20);
    EXPECT_EQ(run.desk.fields.at("txtTid"), "2006-08-21 23:00");  // the last step shows the figures
}

TEST(RunIntegration, StopRequestEndsTheRunBetweenSteps) {
    PreparedRun run(60);
    run.desk.stopRequested = true;
    run.s->stepCount = 100;
    RunIntegration(*run.s, run.s->stepCount);
    EXPECT_EQ(run.s->elapsedDays, 60.0 / 86400);
    EXPECT_EQ(run.desk.fields.count("txtTimer"), 1u);  // the end-of-run actions still happen
    EXPECT_FALSE(run.desk.discs.empty());
    EXPECT_FALSE(run.s->loop.runFailed);
}

// Regression: a state that had become NaN went on being integrated and
// written as numbers that are not numbers.
TEST(RunIntegration, NonFiniteStateStopsTheRunWithItsDate) {
    PreparedRun run(3600);
    run.s->stepCount = 10;
    run.s->posX[3] = std::numeric_limits<double>::quiet_NaN();
    RunIntegration(*run.s, run.s->stepCount);
    EXPECT_TRUE(run.s->loop.runFailed);
    EXPECT_EQ(run.s->elapsedDays, 1.0 / 24);
    ASSERT_EQ(run.desk.messages.size(), 1u);
    EXPECT_NE(run.desk.messages[0].text.find("2006-09-01 01:00"), std::string::npos) << run.desk.messages[0].text;
    // The first body and its first quantity that are not finite are named:
    // through the forces the Moon's NaN reaches the Earth in the step.
    EXPECT_EQ(run.desk.messages[0].text.rfind("Kropp 2 (Earth): läget X (posX) är inte längre ändligt", 0), 0u)
        << run.desk.messages[0].text;
}

// Regression: a failed append was reported and the run went on without its
// output.
TEST(RunIntegration, FailedAppendStopsTheRunAfterTheCurrentStep) {
    PreparedRun run(3600);
    RunState& s = *run.s;
    std::filesystem::create_directory(run.dir.path() / "PosMån.txt");  // cannot be opened for appending
    s.skrivkoord = true;
    s.posType = "H";
    s.coordSys = "Ekl";
    s.bodySelect(3, 1) = true;
    s.outputInterval = 1;
    StartSampleSchedule(s);
    s.stepCount = 48;
    RunIntegration(s, s.stepCount);
    EXPECT_TRUE(s.loop.runFailed);
    EXPECT_EQ(s.elapsedDays, 1);  // the step of the first sample is the last
    ASSERT_EQ(run.desk.messages.size(), 1u);
    EXPECT_EQ(run.desk.messages[0].title, "Skrivfel");
    EXPECT_EQ(run.desk.fields.count("txtTimer"), 1u);
}

// Regression: with "Ekvatoriala" the coordinate writer refreshed the Earth's
// frame, which the figure forces then used, so the same run ended with the
// Moon 0.2 m apart in the two axes. Hourly samples fall off the 10-day
// refresh grid, where the two used to part.
TEST(RunIntegration, TheAxesOfTheCoordinateFilesNeverChangeTheOrbit) {
    const auto run = [](const char* coordSys) {
        auto prepared = std::make_unique<PreparedRun>(600);
        RunState& s = *prepared->s;
        s.skrivkoord = true;
        s.posType = "HGTS";
        s.coordSys = coordSys;
        s.bodySelect(3, 1) = true;
        s.outputInterval = 1.0 / 24;
        StartSampleSchedule(s);
        s.stepCount = 20 * 144;
        RunIntegration(s, s.stepCount);
        EXPECT_TRUE(prepared->desk.messages.empty());
        return prepared;
    };
    const auto ecliptic = run("Ekl"), equatorial = run("Ekv");
    const RunState &a = *ecliptic->s, &b = *equatorial->s;
    EXPECT_EQ(a.elapsedDays, 20);
    for (const auto& [x, y] : {std::pair{&a.posX, &b.posX}, {&a.posY, &b.posY}, {&a.posZ, &b.posZ},
                               {&a.velX, &b.velX}, {&a.velY, &b.velY}, {&a.velZ, &b.velZ}})
        EXPECT_EQ(*x, *y);
}

// Regression: a run stopped early (a failed append, a stop request) broke
// out of the loop before the last step's update of the window's figures, so
// "Tid" showed a date days before the stop.
TEST(RunIntegration, AnEarlyStopShowsTheFiguresOfTheStepItStopsAt) {
    for (const bool failedAppend : {true, false}) {
        PreparedRun run(3600);
        RunState& s = *run.s;
        s.berplanetdata = true;  // figures every five days
        s.stepCount = 30 * 24;
        if (failedAppend) {
            std::filesystem::create_directory(run.dir.path() / "PosMån.txt");
            s.skrivkoord = true;
            s.posType = "H";
            s.coordSys = "Ekl";
            s.bodySelect(3, 1) = true;
            s.outputInterval = 7;
            StartSampleSchedule(s);
        } else {
            run.desk.stopAfterEvents = 7 * 24;
        }
        RunIntegration(s, s.stepCount);
        EXPECT_EQ(s.elapsedDays, 7) << failedAppend;
        EXPECT_EQ(run.desk.fields.at("txtTid"), "2006-09-08 00:00") << failedAppend;
    }
}

namespace {

// A disk that fills up during the n-th write of a run: that write goes in
// half, the rest of the line fails with ENOSPC, and so does every later write.
struct DiskFullAtWrite {
    int n;
    int calls = 0;
    ssize_t operator()(int fd, const void* data, std::size_t size) {
        ++calls;
        if (calls < n) return ::write(fd, data, size);
        if (calls == n) return ::write(fd, data, size / 2);
        errno = ENOSPC;
        return -1;
    }
};

// Two days of hourly coordinates of the barycentre, the Earth and the Moon
// (three files), written through the writer given.
void RunTwoDaysOfCoordinates(PreparedRun& run, OutputFiles& files) {
    RunState& s = *run.s;
    s.outputFiles = &files;
    s.skrivkoord = true;
    s.posType = "H";
    s.coordSys = "Ekl";
    s.bodySelect(0, 1) = s.bodySelect(2, 1) = s.bodySelect(3, 1) = true;
    s.outputInterval = 1.0 / 24;
    StartSampleSchedule(s);
    s.stepCount = 48;
    RunIntegration(s, s.stepCount);
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end + 2 - at));
    return lines;
}

}  // namespace

// Regression: a full disk left part of the failing line in its file, and the
// other appends of that step each left part of theirs.
TEST(RunIntegration, AWriteFailureAnywhereLeavesOnlyWholeLinesWrittenBeforeIt) {
    const std::vector<std::string> names{"PosBC.txt", "PosJor.txt", "PosMån.txt"};
    std::map<std::string, std::string> whole;
    std::size_t totalLines = 0;
    {
        PreparedRun run(3600);
        OutputFiles files;
        RunTwoDaysOfCoordinates(run, files);
        ASSERT_FALSE(run.s->loop.runFailed);
        for (const std::string& name : names) {
            whole[name] = ReadAll(run.dir.path() / name);
            totalLines += LinesOf(whole[name]).size();
        }
    }
    ASSERT_GT(totalLines, 100u);  // about one line an hour in each file
    for (int n = 1; n <= static_cast<int>(totalLines); ++n) {
        PreparedRun run(3600);
        OutputFiles files;
        files.writeSome = DiskFullAtWrite{n};
        RunTwoDaysOfCoordinates(run, files);
        EXPECT_TRUE(run.s->loop.runFailed) << n;
        ASSERT_EQ(run.desk.messages.size(), 1u) << n;
        EXPECT_NE(run.desk.messages[0].text.find("Disken är full"), std::string::npos);
        std::size_t kept = 0;
        for (const std::string& name : names) {
            const std::string text = ReadAll(run.dir.path() / name);
            EXPECT_EQ(whole[name].compare(0, text.size(), text), 0) << name << " after failing write " << n;
            EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << name << " after failing write " << n;
            kept += LinesOf(text).size();
        }
        EXPECT_EQ(kept, static_cast<std::size_t>(n - 1)) << "lines kept when write " << n << " failed";
    }
}

// Regression: the element writer saved the snapshot in the middle of its
// step, before the step's lunar node sample, so a node passage in the step
// of an element line never reached the next run of the chain. One step that
// writes an element line and passes the Moon's node: the snapshot holds the
// passage.
TEST(RunIntegration, TheSnapshotOfAnElementLineHoldsTheWholeStep) {
    PreparedRun probe(3600);
    // The direction in which the Moon's geocentric z keeps its sign over the
    // step, seen as a passage from the other side.
    const bool above = probe.s->posZ[kMoon] > probe.s->posZ[kEarth];
    PreparedRun run(above ? 3600 : -3600);
    RunState& s = *run.s;
    s.långtidber = s.skrivbanelem = true;
    s.bodySelect(kEarth, 2) = true;
    s.elemRing[kEarth][1][kRingPositions] = 1;  // a full ring (column 1: the semi-major axis)
    const double never = s.stepSeconds > 0 ? 1e9 : -1e9;
    for (int b = kEarth; b <= kMoon; ++b) s.elemSchedule(b, 3) = s.elemSchedule(b, 4) = never;
    s.elemSchedule(kEarth, 4) = 0;  // its line is due at once
    s.loop.prevMoonGeoZ = above ? -1 : 1;
    const int samples = s.lunarLaws.lunarNodeSampleCount;
    s.stepCount = 1;
    RunIntegration(s, s.stepCount);
    ASSERT_EQ(s.lunarLaws.lunarNodeSampleCount, samples + 1);
    EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "Ellipsdata.txt"));
    const std::string snapshot = ReadAll(run.dir.path() / "PlanetPos.txt");
    EXPECT_NE(snapshot.find("\nNodpassager;" + std::to_string(samples + 1) + ";"), std::string::npos);
}
