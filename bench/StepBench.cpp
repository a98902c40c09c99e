// Steps per second of every method on the bundled default bodies (all 14 of
// data/Tav.ini at its epoch, relativity and figures on, the bundled step
// and compensated sums), after
// the method's start-up, with the force evaluations each step makes and the
// ratio of a step's time to the time of its force evaluations (timed inside
// the same run, so the ratio holds on a busy machine): a step should cost its
// evaluations plus little more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dynamics/Forces.h"
#include "dynamics/StepMethods.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "state/RunState.h"

namespace {

// The default run prepared for the method as "Starta" prepares it, forwards.
std::unique_ptr<RunState> Prepared(const std::string& method) {
    auto s = std::make_unique<RunState>();
    ReadSettings(*s, TAV_SOURCE_DIR "/data/Tav.ini");
    s->datapath = TAV_SOURCE_DIR "/data/";
    s->relkorr = true;
    s->figurkorr = true;
    s->metod = method;
    if (!PrepareRun(*s)) throw std::runtime_error("the default data could not be prepared");
    PrepareIntegrator(*s, s->stepSeconds, s->metod);
    return s;
}

using Clock = std::chrono::steady_clock;

void BM_Step(benchmark::State& state, std::string_view method) {
    const std::unique_ptr<RunState> s = Prepared(std::string(method));
    for (int k = 0; k < 8; ++k) StepByMethod(*s);  // past every start-up
    long evaluations = 0;
    Clock::duration forceTime{};
    s->steps.forceField = [&](RunState& r, double hSub) {
        const Clock::time_point start = Clock::now();
        ComputeForces(r, hSub);
        forceTime += Clock::now() - start;
        ++evaluations;
    };
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        StepByMethod(*s);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> total = Clock::now() - start;
    const double steps = static_cast<double>(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["evals/step"] = static_cast<double>(evaluations) / steps;
    state.counters["step/evals"] = total / std::chrono::duration<double>(forceTime);
}

// The yardstick: one evaluation of the full force model at the same state.
void BM_ForceEvaluation(benchmark::State& state) {
    const std::unique_ptr<RunState> s = Prepared("YO6");
    for (auto _ : state) {
        ComputeForces(*s, 0);
        benchmark::ClobberMemory();
    }
    state.counters["evals/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ForceEvaluation);

// One case per method of the table that starts under its own code ("GJ8S"
// runs start as "GJ8", whose case covers them).
const bool kStepCases = [] {
    for (const StepMethod& m : StepMethods())
        if (m.startsAs.empty())
            benchmark::RegisterBenchmark(("BM_Step/" + std::string(m.code)).c_str(), BM_Step, m.code);
    return true;
}();

}  // namespace
