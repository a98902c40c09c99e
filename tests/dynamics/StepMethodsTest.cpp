// The table of step methods against what its steppers do: every code starts
// a run and runs it, the start-ups last the steps the table gives, and the
// stepper is chosen by the upper-cased code.
#include "dynamics/StepMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PolynomialMotion.h"
#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/RecordingDesk.h"
#include "ui/StartCommand.h"

namespace {

// The Earth after ten minutes of the default data from a fresh start, with
// the method of this code, through "Starta".
struct TenMinutes {
    std::vector<RecordedMessage> messages;
    double elapsedDays = 0;
    double earthX = 0, earthY = 0, earthZ = 0;
};

TenMinutes RunTenMinutes(std::string_view code) {
    LoadedDialog program({"metod=" + std::string(code), "t=60"});
    auto& [dir, desk, s, d] = program;
    d.Box("chkSkrivKoord") = false;
    d.txtSlut = "2006-09-01 00:10";
    EXPECT_FALSE(StartRefusal(*s, d)) << code;
    EXPECT_EQ(cmdStart_Click(*s, d), StartResult::Ran) << code;
    return {desk.messages, s->elapsedDays, s->posX[kEarth], s->posY[kEarth], s->posZ[kEarth]};
}

// Each code once, in upper case as metod holds it after reading; a code that
// starts as another names one that starts by itself.
TEST(StepMethods, CodesAreUniqueUpperCaseAndStartable) {
    std::set<std::string_view> codes;
    for (const StepMethod& m : StepMethods()) {
        EXPECT_TRUE(codes.insert(m.code).second) << m.code;
        EXPECT_EQ(UpperCaseCode(m.code), m.code);
        EXPECT_EQ(FindStepMethod(m.code), &m);
        if (m.startsAs.empty()) continue;
        const StepMethod* start = FindStepMethod(m.startsAs);
        ASSERT_NE(start, nullptr) << m.code;
        EXPECT_TRUE(start->startsAs.empty()) << m.code;
    }
}

TEST(StepMethods, EveryCodeStartsARunAndAgreesWithYo6) {
    const TenMinutes yo6 = RunTenMinutes("YO6");
    for (const StepMethod& m : StepMethods()) {
        const TenMinutes run = RunTenMinutes(m.code);
        EXPECT_TRUE(run.messages.empty()) << m.code << ": " << run.messages.at(0).text;
        EXPECT_NEAR(run.elapsedDays, 10.0 / 1440, 1e-12) << m.code;
        // Ten 60-second steps of any method put the Earth within a metre.
        EXPECT_NEAR(run.earthX, yo6.earthX, 1e-3) << m.code;
        EXPECT_NEAR(run.earthY, yo6.earthY, 1e-3) << m.code;
        EXPECT_NEAR(run.earthZ, yo6.earthZ, 1e-3) << m.code;
    }
}

// The first call advances the run by firstCallSteps steps; a start-up runs
// composition steps (several evaluations a call) until startUpSteps steps
// are made, and the method's own steps take one evaluation each after it.
TEST(StepMethods, StartUpsLastTheStepsTheTableGives) {
    const double h = 0.5;
    for (const StepMethod& configured : StepMethods()) {
        RunState s;
        polynomial::Start(s, std::string(configured.code), h);
        const StepMethod& m = *FindStepMethod(s.metod);
        polynomial::Log log;
        polynomial::Record(s, log);
        StepByMethod(s);
        EXPECT_NEAR(s.posX[1], m.firstCallSteps * h, 1e-12) << configured.code;
        if (m.startUpSteps == 0) continue;
        while (s.posX[1] < m.startUpSteps * h - 1e-9) {
            log.clear();
            StepByMethod(s);
            EXPECT_GT(log.size(), 1u) << configured.code << " at " << s.posX[1];
        }
        EXPECT_NEAR(s.posX[1], m.startUpSteps * h, 1e-12) << configured.code;
        log.clear();
        StepByMethod(s);
        EXPECT_EQ(log.size(), 1u) << configured.code;
    }
}

// The stepper is chosen by the upper-cased code, read at every call, and its
// evaluations see the velocities as its entry says; a code not in the table
// makes no step.
TEST(StepMethods, StepByMethodDispatchesTheUpperCasedCode) {
    struct Case {
        const char* code;
        std::size_t evaluations;
        bool halfKicked;
    };
    for (const Case& c : {Case{"lf", 1, true}, Case{"Yo4", 3, true}, Case{"yo8", 15, true}, Case{"he4", 2, false},
                          Case{"XX", 0, false}, Case{"", 0, false}}) {
        RunState s;
        polynomial::Start(s, c.code, 60);
        polynomial::Log log;
        polynomial::Record(s, log);
        const RunState before = s;
        StepByMethod(s);
        ASSERT_EQ(log.size(), c.evaluations) << c.code;
        for (const polynomial::Evaluation& e : log) EXPECT_EQ(e.halfKicked, c.halfKicked) << c.code;
        EXPECT_EQ(s.metod, c.code);
        if (c.evaluations == 0) {
            EXPECT_EQ(s.posX, before.posX) << c.code;
        }
    }
}

TEST(StepMethods, ConfiguredGj8sStartsUpAsGj8) {
    for (const auto& [code, normalised] : std::vector<std::pair<std::string, std::string>>{
             {"GJ8S", "GJ8"}, {"GJ8", "GJ8"}, {"MS8", "MS8"}, {"XX", "XX"}}) {
        RunState s;
        s.metod = code;
        NormaliseMethodCode(s);
        EXPECT_EQ(s.metod, normalised);
    }
}

}  // namespace
