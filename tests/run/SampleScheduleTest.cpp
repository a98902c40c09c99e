// The coordinate schedule: every sample at the first step on or after its
// time, exactly on it where the interval is a whole number of steps, for
// every unit, method and direction, the steps inside the Gauss-Jackson
// start-up's first call included.
#include "run/SampleSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "dynamics/StepMethods.h"
#include "support/LoadedDialog.h"
#include "support/TabFields.h"
#include "text/NumberText.h"
#include "ui/StartCommand.h"

namespace {

constexpr double kEpochJD = 2453979.5;  // 2006-09-01, the default data's epoch

struct Grid {
    const char* unit;
    const char* interval;
    std::int64_t intervalSeconds;
    std::int64_t stepSeconds;
    const char* forwardEnd;
    const char* backwardEnd;
};

// Regressions: with hours and years a sample that fell on a step was often
// written at the next one (6 h: 1169 of 2924 rows an hour late), since the
// schedule compared accumulated model time; and GJ8's first call made four
// steps, so the samples due in its first three were never written.
const Grid kGrids[] = {
    {"Timmar", "1", 3600, 3600, "2006-09-03", "2006-08-30"},
    {"Timmar", "6", 21600, 3600, "2006-09-03", "2006-08-30"},
    {"Timmar", "2,5", 9000, 3600, "2006-09-03", "2006-08-30"},  // not a whole number of steps
    {"Dagar", "1", 86400, 3600, "2006-09-05", "2006-08-28"},
    {"Dagar", "1,3", 112320, 3600, "2006-09-05", "2006-08-28"},
    {"År", "1", 31557600, 21600, "2008-09-01", "2004-09-01"},
    {"År", "0,3", 9467280, 21600, "2008-09-01", "2004-09-01"},
};

}  // namespace

TEST(SampleSchedule, EverySampleAtTheFirstStepOnOrAfterItsTime) {
    for (const Grid& g : kGrids) {
        for (const StepMethod& m : StepMethods()) {
            for (const bool backward : {false, true}) {
                const std::string what = std::string(m.code) + " " + g.interval + " " + g.unit +
                                         (backward ? " bakåt" : " framåt");
                SCOPED_TRACE(what);
                LoadedDialog p({"antp=3", "metod=" + std::string(m.code), "t=" + std::to_string(g.stepSeconds)});
                p.d.txtSlut = backward ? g.backwardEnd : g.forwardEnd;
                p.d.txtIntervall = g.interval;
                p.d.cboIntervall = g.unit;
                p.d.Box("chkSkrivKoord") = true;
                p.d.chkPlanet = {};
                p.d.chkPlanet[2] = true;
                p.d.typ = 'H';
                ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
                const std::int64_t runSteps =
                    RoundToInteger(std::fabs(p.s->elapsedDays) * 86400 / static_cast<double>(g.stepSeconds));
                const std::vector<Fields> rows = TabFileLines((p.dir.path() / "PosJor.txt").string());
                std::vector<double> expected;
                for (std::int64_t k = 1;; ++k) {
                    const std::int64_t step = (k * g.intervalSeconds + g.stepSeconds - 1) / g.stepSeconds;
                    if (step > runSteps) break;
                    const double days = static_cast<double>(step * g.stepSeconds) / 86400;
                    expected.push_back(kEpochJD + (backward ? -days : days));
                }
                ASSERT_EQ(rows.size(), expected.size());
                for (std::size_t n = 0; n < rows.size(); ++n)
                    ASSERT_NEAR(ParseNumber(rows[n][0]), expected[n], 1e-6) << "rad " << n + 1;
            }
        }
    }
}

// Regression: an interval shorter than the step was quietly turned into
// one sample per step. It still is, but the start says so, once.
TEST(SampleSchedule, AnIntervalShorterThanTheStepGivesOneSamplePerStepAndIsSaidOnce) {
    LoadedDialog p({"antp=3", "t=3600"});
    p.d.txtSlut = "2006-09-02";
    p.d.txtIntervall = "0,4";
    p.d.cboIntervall = "Timmar";
    p.d.Box("chkSkrivKoord") = true;
    p.d.chkPlanet = {};
    p.d.chkPlanet[2] = true;
    ASSERT_EQ(cmdStart_Click(*p.s, p.d), StartResult::Ran);
    EXPECT_EQ(TabFileLines((p.dir.path() / "PosJor.txt").string()).size(), 24u);
    int said = 0;
    for (const auto& m : p.desk.messages) {
        if (m.text.find("kortare än steget") == std::string::npos) continue;
        ++said;
        EXPECT_EQ(m.text, "Intervallet 0,4 timmar är kortare än steget t = 3600 s: koordinaterna skrivs en gång per "
                          "steg.");
    }
    EXPECT_EQ(said, 1);
}
