// The method set-up and the choice of the stepper by method code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PolynomialMotion.h"
#include "dynamics/CompositionSteppers.h"
#include "dynamics/MethodSetUp.h"
#include "dynamics/Steppers.h"
#include "state/RunState.h"

namespace {

// What SetUpMethod loads, compared exactly with the code: a marker in
// compCoef and the counter shows what was left alone.
TEST(MethodSetUp, PreparesWhatTheCodeNeeds) {
    struct Case {
        const char* code;
        const char* set;  // composition set loaded, or "" for none
        bool tables;      // Gauss-Jackson tables loaded
        bool resetsCount;
    };
    const std::vector<Case> cases{
        {"YO4", "YO4", false, false}, {"YO6", "YO6", false, false}, {"YO8", "YO8", false, false},
        {"MS4", "YO6", false, true},  {"MS4C", "YO6", false, true}, {"MS8", "YO6", false, true},
        {"MS8C", "YO6", false, true}, {"GJ8", "YO6", true, true},   {"LF", "", false, false},
        {"HE4", "", false, false},    {"GJ8S", "", false, false},   {"yo4", "", false, false},
    };
    for (const Case& c : cases) {
        RunState s;
        s.metod = c.code;
        s.steps.compCoef.fill(99);
        s.gj.startupCount = 5;
        SetUpMethod(s);
        RunState expected;
        expected.steps.compCoef.fill(99);
        const std::string set = c.set;
        if (set == "YO4") LoadCoefYO4(expected);
        if (set == "YO6") LoadCoefYO6(expected);
        if (set == "YO8") LoadCoefYO8(expected);
        EXPECT_EQ(s.steps.compCoef, expected.steps.compCoef) << c.code;
        EXPECT_EQ(s.gj.gjCoefA[9][8] != 0, c.tables) << c.code;
        EXPECT_EQ(s.gj.gjCoefB[0][0] != 0, c.tables) << c.code;
        EXPECT_EQ(s.gj.startupCount, c.resetsCount ? 0 : 5) << c.code;
    }
}

// The stepper is chosen by the upper-cased code, read at every call; a code
// not in the table makes no step.
TEST(MethodSetUp, StepByMethodDispatchesTheUpperCasedCode) {
    struct Case {
        const char* code;
        std::size_t evaluations;
    };
    for (const Case& c : {Case{"lf", 1}, Case{"Yo4", 3}, Case{"yo8", 15}, Case{"he4", 2}, Case{"XX", 0},
                          Case{"", 0}}) {
        RunState s;
        polynomial::Start(s, c.code, 60);
        LoadCoefYO8(s);
        s.steps.forceField = polynomial::RecordingField;
        const RunState before = s;
        polynomial::gLog.clear();
        StepByMethod(s);
        EXPECT_EQ(polynomial::gLog.size(), c.evaluations) << c.code;
        EXPECT_EQ(s.metod, c.code);
        if (c.evaluations == 0) {
            EXPECT_EQ(s.posX, before.posX) << c.code;
        }
    }
}

TEST(MethodSetUp, ConfiguredGj8sStartsUpAsGj8) {
    for (const auto& [code, normalised] : std::vector<std::pair<std::string, std::string>>{
             {"GJ8S", "GJ8"}, {"GJ8", "GJ8"}, {"MS8", "MS8"}}) {
        RunState s;
        s.metod = code;
        NormaliseMethodCode(s);
        EXPECT_EQ(s.metod, normalised);
    }
}

}  // namespace
