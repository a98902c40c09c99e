// The multistep steppers' start-up: how the composition steps' evaluations
// see the velocities, the half steps of "MS8C", and the history it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeplerOrbit.h"
#include "PolynomialMotion.h"
#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace {

struct StartUpCase {
    const char* code;
    std::vector<bool> halfKickedSeen;  // by the evaluations of each start-up call
    std::size_t evaluationsPerCall;
};

// Half-kicked velocities only around the composition steps the method makes
// as YO6 steps, and the method's own code throughout, so that the main loop
// keeps dispatching it; then one evaluation per multistep step.
TEST(Multistep, StartUpRunsTheCompositionStepsAsWritten) {
    const std::vector<StartUpCase> cases{
        {"MS4", {true, false, false}, 7},
        {"MS4C", {false, false, false}, 7},
        {"MS8", std::vector<bool>(7, true), 7},
        {"MS8C", std::vector<bool>(7, true), 14},
    };
    for (const StartUpCase& c : cases) {
        RunState s;
        polynomial::Start(s, c.code, 60);
        polynomial::Log log;
        polynomial::Record(s, log);
        for (std::size_t call = 0; call <= c.halfKickedSeen.size(); ++call) {
            log.clear();
            StepByMethod(s);
            EXPECT_EQ(s.metod, c.code) << c.code << " call " << call;
            const bool startUp = call < c.halfKickedSeen.size();
            ASSERT_EQ(log.size(), startUp ? c.evaluationsPerCall : 1) << c.code << " call " << call;
            for (const polynomial::Evaluation& e : log) {
                EXPECT_EQ(e.halfKicked, startUp && c.halfKickedSeen[call]) << c.code << " call " << call;
                EXPECT_EQ(e.metod, c.code) << c.code << " call " << call;
            }
            EXPECT_EQ(s.gj.startupCount, std::min<int>(call + 1, c.halfKickedSeen.size())) << c.code;
        }
    }
}

// Each start-up call of "MS8C" is two half steps reaching one full step,
// which loop.stepSeconds, the run's step, never shows.
TEST(Multistep, Ms8cStartUpTakesTwoHalfSteps) {
    const double h = 0.1;  // not a power of two
    RunState s;
    polynomial::Start(s, "MS8C", h);
    polynomial::Log log;
    polynomial::Record(s, log);
    for (int call = 1; call <= 7; ++call) {
        log.clear();
        StepByMethod(s);
        ASSERT_EQ(log.size(), 14u);
        for (std::size_t half = 0; half < 2; ++half) {
            double stages = 0;
            for (std::size_t k = 7 * half; k < 7 * half + 7; ++k) stages += log[k].hSub;
            EXPECT_NEAR(stages, h / 2, 1e-15) << "call " << call << " half " << half;
        }
        for (const polynomial::Evaluation& e : log) EXPECT_EQ(e.stepSeconds, h);
        EXPECT_NEAR(log[6].clock, (call - 0.5) * h, 1e-15);
        EXPECT_NEAR(s.posX[1], call * h, 1e-15);
    }
}

// From a cold start the composition steps fill the history in time order:
// the run stays exact for polynomial accelerations up to the lower of the
// two exactness degrees (YO6: positions up to 4; 4-point multistep: 2).
TEST(Multistep, StartUpFillsTheHistoryInTimeOrder) {
    struct Case {
        const char* code;
        int degree;
    };
    for (const Case& c : {Case{"MS4", 2}, Case{"MS4C", 2}, Case{"MS8", 4}, Case{"MS8C", 4}}) {
        RunState s;
        const double h = 0.25;
        polynomial::Start(s, c.code, h, c.degree);
        const int calls = 12;
        for (int k = 0; k < calls; ++k) StepByMethod(s);
        const polynomial::Errors e = polynomial::ErrorsAt(s, calls * h, c.degree);
        EXPECT_LT(e.position, 1e-13) << c.code;
        EXPECT_LT(e.velocity, 1e-13) << c.code;
    }
}

// A run of start-up steps only is YO6, bit for bit, where the relativistic
// term sees the velocities as half-kicked; "MS4" makes its later start-up
// steps without, so with relativity its state differs.
TEST(Multistep, StartUpStepsAreYo6StepsWhereTheCodeIsYo6) {
    struct Case {
        const char* code;
        int steps;
        bool relkorr;
        bool sameAsYo6;
    };
    for (const Case& c : {Case{"MS8", 7, true, true}, Case{"MS4", 3, false, true}, Case{"MS4", 3, true, false},
                          Case{"MS4C", 3, false, true}}) {
        const auto run = [&](const char* code) {
            RunState s = kepler::AtPericentre(code, 3600);
            s.relkorr = c.relkorr;
            s.relPair(1, 2) = s.relPair(2, 1) = 1;
            for (int k = 0; k < c.steps; ++k) StepByMethod(s);
            return s;
        };
        const RunState ms = run(c.code), yo6 = run("YO6");
        const bool same = ms.posX == yo6.posX && ms.posY == yo6.posY && ms.posZ == yo6.posZ &&
                          ms.velX == yo6.velX && ms.velY == yo6.velY && ms.velZ == yo6.velZ;
        EXPECT_EQ(same, c.sameAsYo6) << c.code << " relkorr " << c.relkorr;
    }
}

// "MS8C" keeps the corrector's derivative estimates for the next predictor.
// Taken or not, they must not show: with the history as the corrector left
// it (estimates taken) and with one old value changed in between (estimates
// formed afresh), a step gives the bits of a step with nothing stored.
TEST(Multistep, Ms8cStoredEstimatesServeOnlyTheirOwnHistory) {
    for (const double change : {1.0, 1.5}) {
        RunState kept = kepler::AtPericentre("MS8C", 3600);
        for (int k = 0; k < 10; ++k) StepByMethod(kept);
        kept.ms.accHistX[5][2] *= change;
        RunState fresh = kept;
        fresh.ms.estimateBodies = 0;  // nothing stored
        StepByMethod(kept);
        StepByMethod(fresh);
        const bool same = kept.posX == fresh.posX && kept.posY == fresh.posY && kept.posZ == fresh.posZ &&
                          kept.velX == fresh.velX && kept.velY == fresh.velY && kept.velZ == fresh.velZ;
        EXPECT_TRUE(same) << "history value scaled by " << change;
    }
}

}  // namespace
