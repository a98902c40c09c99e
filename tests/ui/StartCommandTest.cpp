// The start command "Starta" on the default data: direction, step count,
// output schedule, the refusals before anything is prepared, the end that
// allows no direction, and the "Synka UT-ET" pre-run.
#include "ui/StartCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astro/Frames.h"
#include "dynamics/CompositionSteppers.h"
#include "state/ProgramEnd.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/RecordingDesk.h"
#include "text/OutputFiles.h"

namespace {

// The settings these tests count steps with: the one-step method YO6 at
// 60 s, then the test's own edits.
std::vector<std::string> SixtySecondSteps(const std::vector<std::string>& iniEdits) {
    std::vector<std::string> edits{"metod=YO6", "t=60"};
    edits.insert(edits.end(), iniEdits.begin(), iniEdits.end());
    return edits;
}

// A program started on a copy of the default data, its dialog loaded.
struct Program {
    explicit Program(const std::vector<std::string>& iniEdits = {}) : dir(SixtySecondSteps(iniEdits)) {
        s->desk = &desk;
        LoadDialog(dir, *s, d);
        d.Box("chkSkrivKoord") = false;
    }
    DefaultDataCopy dir;
    RecordingDesk desk;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
    DialogChoices d;
};

}  // namespace

TEST(FormLoad, PresetsTheDialogFromTheSettings) {
    Program p;
    EXPECT_EQ(p.d.txtStart, "2006-09-01");
    EXPECT_EQ(p.d.txtIntervall, "10");
    EXPECT_EQ(p.d.cboIntervall, "Dagar");
    EXPECT_EQ(p.d.typ, 'H');
    EXPECT_FALSE(p.d.optEkv);
    EXPECT_TRUE(p.d.Box("chkPlanetd") && p.d.Box("chkMånd") && p.d.Box("chkSkrivMåndata"));
    EXPECT_FALSE(p.d.Box("chkSkrivBanelem") || p.d.Box("chkLångtid") || p.d.Box("chkOppKonj") || p.d.Box("chkSynkaUTET"));
}

TEST(FormLoad, ValjAllaTicksTheIntegratedBodiesAndLeavesTheBarycentre) {
    RunState s;
    s.antp = 11;
    DialogChoices d;
    d.chkPlanetAlla = true;
    chkPlanetAlla_Click(s, d);
    EXPECT_FALSE(d.chkPlanet[0]);
    for (int i = 1; i <= 11; ++i) EXPECT_TRUE(d.chkPlanet[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(d.chkPlanet[12]);
    d.chkPlanetB[0] = true;
    chkPlanetB_Click(s, d, 0);
    EXPECT_FALSE(d.chkPlanetB[1]);
    EXPECT_TRUE(d.chkPlanetB[2] && d.chkPlanetB[11]);
    EXPECT_FALSE(d.chkPlanetB[12]);
}

TEST(StartCommand, FixesDirectionStepCountAndOutputInterval) {
    struct Case {
        std::string metod, end, interval, unit;
        std::int64_t stepCount;
        double stepSeconds, outputInterval;
    };
    const std::vector<Case> cases{
        {"YO6", "2006-09-02", "10", "Dagar", 1440, 60, 10},
        {"YO6", "2006-08-31", "10", "Dagar", 1440, -60, -10},
        {"GJ8", "2006-09-02", "10", "Dagar", 1437, 60, 10},
        {"GJ8S", "2006-09-02", "10", "Dagar", 1437, 60, 10},  // taken as "GJ8": the start-up still runs
        {"YO6", "2006-09-02", "6", "Timmar", 1440, 60, 0.25},
        {"YO6", "2006-08-31", "6", "Timmar", 1440, -60, -0.25},
        {"YO6", "2006-09-02", "1", "År", 1440, 60, 365.25},
    };
    for (const Case& c : cases) {
        Program p({"metod=" + c.metod, "antp=3"});
        p.d.txtSlut = c.end;
        p.d.txtIntervall = c.interval;
        p.d.cboIntervall = c.unit;
        ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran) << c.metod << " " << c.end;
        EXPECT_EQ(p.s->stepCount, c.stepCount) << c.metod << " " << c.end;
        EXPECT_EQ(p.s->stepSeconds, c.stepSeconds) << c.end;
        EXPECT_EQ(p.s->outputInterval, c.outputInterval) << c.interval << " " << c.unit;
        EXPECT_EQ(p.s->outputStartDay, 0);
        // The first sample one interval on, counted in whole steps.
        EXPECT_EQ(p.s->sampleSchedule.nextSampleStep,
                  static_cast<double>(p.s->sampleSchedule.nextSample) * c.outputInterval * 86400 / c.stepSeconds);
        EXPECT_EQ(p.s->elapsedDays, c.stepSeconds > 0 ? 1 : -1) << c.metod;
    }
}

TEST(StartCommand, EmptyEndDateMeansTheFirstOf2001) {
    Program p({"antp=3", "t=3600"});
    p.d.txtSlut.clear();
    ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
    EXPECT_EQ(p.d.txtSlut, "2001-01-01");
    EXPECT_LT(p.s->stepSeconds, 0);
    EXPECT_EQ(p.s->stepCount, 2069 * 24);  // 2006-09-01 back to 2001-01-01, hourly
}

TEST(StartCommand, StartDateBehindTheStateStartsTheOutputAtTheState) {
    Program p({"antp=3"});
    p.d.txtStart = "2006-08-01";  // before the epoch, in a forward run
    p.d.txtSlut = "2006-09-02";
    ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
    EXPECT_EQ(p.s->outputStartDay, 0);
    EXPECT_EQ(p.s->sampleSchedule.nextSampleStep, 14400);  // ten days of one-minute steps

    Program later({"antp=3"});
    later.d.txtStart = "2006-09-05";  // ahead of the state: outputs wait for it
    later.d.txtSlut = "2006-08-30";
    ASSERT_EQ(cmdStart_Click(*later.s, later.d), StartResult::Ran);
    EXPECT_EQ(later.s->outputStartDay, 0);  // a backward run: the start date is behind it

    Program forward({"antp=3"});
    forward.d.txtStart = "2006-09-05";
    forward.d.txtSlut = "2006-09-06";
    ASSERT_EQ(cmdStart_Click(*forward.s, forward.d), StartResult::Ran);
    EXPECT_EQ(forward.s->outputStartDay, 4);
}

TEST(StartCommand, EndDateEqualToTheReferenceEndsTheProgram) {
    Program p({"antp=3"});
    p.d.txtSlut = "2006-09-01";
    try {
        cmdStart_Click(*p.s, p.d);
        FAIL() << "the program did not end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, kInputRefused);
    }
    ASSERT_EQ(p.desk.messages.size(), 1u);
    EXPECT_EQ(p.desk.messages[0].title, "Varning");
    EXPECT_EQ(p.desk.messages[0].text, "Felaktig start eller sluttid, programmet avslutas.");
}

TEST(StartCommand, GaussJacksonRunShorterThanItsStartUpIsRefused) {
    Program p({"antp=3", "metod=GJ8"});
    p.d.txtSlut = "2006-09-01 00:03";  // three steps of 60 s
    EXPECT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Refused);
    ASSERT_EQ(p.desk.messages.size(), 1u);
    EXPECT_EQ(p.desk.messages[0].title, "Varning");
    EXPECT_EQ(p.s->elapsedDays, 0);
}

// The refusals that come after the preparation has loaded the state and
// negated the step of a backward run: each leaves the state as it was, so
// that a corrected second press runs backwards, as it should, and is not
// refused (or turned forwards) for a step whose sign is already changed.
TEST(StartCommand, RefusedStartLeavesTheRunStateAsItWasBeforeStarta) {
    struct Case {
        const char* what;
        std::string metod;
        const char* slut;
        bool lockHeld;
    };
    const Case cases[] = {
        {"too short for the Gauss-Jackson start-up", "GJ8", "2006-08-31 23:57", false},  // three steps
        {"a step longer than the run", "YO6", "2006-08-31 23:59:30", false},
        {"an output directory another run holds", "YO6", "2006-08-31", true},
    };
    for (const Case& c : cases) {
        Program p({"antp=3", "metod=" + c.metod});
        OutputFiles files;
        p.s->outputFiles = &files;
        auto other = std::make_unique<OutputFiles>();
        if (c.lockHeld) {
            ASSERT_EQ(other->Lock(p.dir.prefix()).error, 0);
        }
        const bool månd = p.s->bermåndata;
        p.d.Box("chkMånd") = !månd;
        p.d.txtSlut = c.slut;
        ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Refused) << c.what;
        EXPECT_EQ(p.s->stepSeconds, 60) << c.what;
        EXPECT_EQ(p.s->stepCount, 0) << c.what;
        EXPECT_EQ(p.s->bermåndata, månd) << c.what;
        EXPECT_EQ(p.s->posX[kEarth], 0) << c.what;  // no initial state loaded

        other.reset();
        p.d.txtSlut = "2006-08-31";
        ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran) << c.what;
        EXPECT_EQ(p.desk.messages.size(), 1u) << c.what;
        EXPECT_EQ(p.s->stepSeconds, -60) << c.what;
        EXPECT_EQ(p.s->elapsedDays, -1) << c.what;
    }
}

// Every check before the preparation names what it refuses, and nothing is
// read or prepared.
TEST(StartCommand, RefusesSettingsAndChoicesThatCannotRun) {
    struct Case {
        const char* what;
        void (*spoil)(RunState&, DialogChoices&);
        const char* named;
    };
    const std::vector<Case> cases{
        {"settings that failed to read", [](RunState& s, DialogChoices&) { s.settingsFault = "Tav.ini, rad 7"; },
         "(Tav.ini, rad 7)"},
        {"method", [](RunState& s, DialogChoices&) { s.metod = "yo6"; }, "\"yo6\""},
        {"start date", [](RunState&, DialogChoices& d) { d.txtStart = "1 september"; }, "\"1 september\""},
        {"end date", [](RunState&, DialogChoices& d) { d.txtSlut = "2006-09"; }, "\"2006-09\""},
        {"interval text", [](RunState&, DialogChoices& d) { d.txtIntervall = "tio"; }, "\"tio\""},
        {"interval 0", [](RunState&, DialogChoices& d) { d.txtIntervall = "0"; }, "\"0\""},
        {"interval negative", [](RunState&, DialogChoices& d) { d.txtIntervall = "-5"; }, "\"-5\""},
        {"datapath", [](RunState& s, DialogChoices&) { s.datapath += "saknas/"; }, "(datapath)"},
        {"antep 0", [](RunState& s, DialogChoices& d) { d.Box("chkSkrivBanelem") = true; s.antep = 0; }, "(antep)"},
        {"antep 49", [](RunState& s, DialogChoices& d) { d.Box("chkSkrivBanelem") = true; s.antep = 49; }, "(antep)"},
        {"ellipsper 0", [](RunState& s, DialogChoices& d) { d.Box("chkSkrivBanelem") = true; s.ellipsper = 0; }, "(ellipsper)"},
        {"ellipsskriv negative",
         [](RunState& s, DialogChoices& d) { d.Box("chkSkrivBanelem") = true; s.ellipsskriv = -10; }, "(ellipsskriv)"},
        {"ellipstid negative",
         [](RunState& s, DialogChoices& d) { d.Box("chkSkrivBanelem") = true; s.elemSchedule(7, 2) = -1; }, "[Planet7]"},
    };
    for (const Case& c : cases) {
        Program p;
        p.d.txtSlut = "2006-09-02";
        c.spoil(*p.s, p.d);
        EXPECT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Refused) << c.what;
        ASSERT_EQ(p.desk.messages.size(), 1u) << c.what;
        EXPECT_EQ(p.desk.messages[0].title, "Varning");
        EXPECT_NE(p.desk.messages[0].text.find(c.named), std::string::npos) << p.desk.messages[0].text;
        EXPECT_EQ(p.s->posX[2], 0) << c.what << ": the initial state was read";
    }
}

TEST(StartCommand, SynkaPreRunShiftsTheStateAndKeepsTheMassFractions) {
    Program synced({"antp=3"}), plain({"antp=3"});
    for (Program* p : {&synced, &plain}) p->d.txtSlut = "2006-09-01 00:01";
    synced.d.Box("chkSynkaUTET") = true;
    ASSERT_EQ(cmdStart_Click(*synced.s, synced.d), StartResult::Ran);
    ASSERT_EQ(cmdStart_Click(*plain.s, plain.d), StartResult::Ran);
    const RunState& s = *synced.s;
    EXPECT_TRUE(s.syncUtEt);
    EXPECT_EQ(s.metod, "YO6");
    EXPECT_EQ(s.stepSeconds, 60);
    EXPECT_EQ(s.elapsedDays, 60.0 / 86400);
    EXPECT_EQ(s.sumGM, s.bodyGM[1] + s.bodyGM[2] + s.bodyGM[3]);  // summed afresh, not twice
    EXPECT_EQ(s.massFraction[1], plain.s->massFraction[1]);
    // 63.862 s of extra motion: the Earth has moved about 30 km/s times that.
    const double shift = std::hypot(s.posX[2] - plain.s->posX[2], s.posY[2] - plain.s->posY[2]);
    EXPECT_NEAR(shift, 63.862 * std::hypot(s.velX[2], s.velY[2]), 1.0);
}

// The pre-run is an integration of its own, one "YO6" step of 63.862 s
// forward whichever the run's method, step and direction: the settings'
// step, method and count stay those of the run, during the pre-run too.
TEST(StartCommand, TheSynkaPreRunIsOneYO6StepOf63862SecondsBesideTheRunsOwnStep) {
    for (const double direction : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message() << "direction " << direction);
        Program p({"antp=3", "metod=LF"});
        p.d.txtSlut = direction > 0 ? "2006-09-02" : "2006-08-31";
        p.d.Box("chkSynkaUTET") = true;
        std::unique_ptr<RunState> before;
        p.desk.onEvents = [&] {
            if (!before) before = std::make_unique<RunState>(*p.s);
        };
        p.desk.stopAfterEvents = 1;  // "Slut" during the pre-run's one step
        ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
        ASSERT_EQ(p.desk.eventCalls, 1);
        for (const RunState* s : {before.get(), p.s.get()}) {
            EXPECT_EQ(s->stepSeconds, 60 * direction);
            EXPECT_EQ(s->metod, "LF");
            EXPECT_EQ(s->stepCount, 1440);
        }
        EXPECT_EQ(before->loop.stepSeconds, 63.862);
        EXPECT_EQ(before->elapsedDays, -63.862 / 86400);
        // From the state the pre-run's step began at: one YO6 step of
        // 63.862 s, evaluated as the loop evaluates a composition's forces,
        // then the state made heliocentric.
        RunState& expected = *before;
        expected.steps.halfKicked = true;
        expected.force.pairTablesUnread = true;
        StepYO6By(expected, 63.862);
        ReCentreOnSun(expected);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(p.s->posX[i], expected.posX[i]) << "body " << i;
            EXPECT_EQ(p.s->posY[i], expected.posY[i]) << "body " << i;
            EXPECT_EQ(p.s->posZ[i], expected.posZ[i]) << "body " << i;
            EXPECT_EQ(p.s->velX[i], expected.velX[i]) << "body " << i;
            EXPECT_EQ(p.s->velY[i], expected.velY[i]) << "body " << i;
            EXPECT_EQ(p.s->velZ[i], expected.velZ[i]) << "body " << i;
        }
    }
}

// The pre-run is no link of a chain: when the run after it did not get to
// its end, the pre-run's snapshot at day 0 made the next start shift the
// state a second time.
TEST(StartCommand, TheSynkaPreRunOfALongTermRunWritesNoSnapshot) {
    Program p;
    p.d.txtSlut = "2006-09-02";
    p.d.Box("chkLångtid") = true;
    p.d.Box("chkSynkaUTET") = true;
    p.desk.stopAfterEvents = 1;  // "Slut" during the pre-run's one step
    ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
    EXPECT_EQ(p.desk.eventCalls, 1);
    EXPECT_FALSE(std::filesystem::exists(p.dir.path() / "PlanetPos.txt"));
}
