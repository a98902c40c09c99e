// Force evaluations per second for the bundled default bodies (the first 11
// or all 14 of data/Tav.ini at its epoch) with each force switch, and a bare
// symmetric pairwise loop over the same bodies as the floor, and the two
// ratios between them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "astro/Frames.h"
#include "datafiles/InitialStates.h"
#include "dynamics/Forces.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "state/RunState.h"

namespace {

enum class Model { Newton, NewtonRelativity, Full };

// The default run's state at its epoch, as the run initialisation leaves it
// (without the velocity tuning, which does not change the cost).
RunState DefaultBodies(int n, Model model) {
    RunState s;
    ReadSettings(s, TAV_SOURCE_DIR "/data/Tav.ini");
    s.datapath = TAV_SOURCE_DIR "/data/";
    LäsInitdata(s);
    s.antp = n;
    s.relkorr = model != Model::Newton;
    s.figurkorr = model == Model::Full;
    SeedOrientationTable(s);
    UpdateEclipticPlane(s);
    FillRelativisticPairs(s);
    s.sumGM = 0;
    for (int i = 1; i <= n; ++i) s.sumGM += s.bodyGM[i];
    for (int i = 1; i <= n; ++i) s.massFraction[i] = s.bodyGM[i] / s.sumGM;
    ComputeForces(s, 0);  // distances for the barycentre
    ComputeBarycentre(s);
    return s;
}

void BM_ComputeForces(benchmark::State& state, Model model) {
    RunState s = DefaultBodies(static_cast<int>(state.range(0)), model);
    for (auto _ : state) {
        ComputeForces(s, 30);
        benchmark::DoNotOptimize(s.accX.data());
        benchmark::ClobberMemory();
    }
    state.counters["evals/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// The floor: accelerations only, each pair once, one square root and one
// division per pair, no tables.
void BarePairLoop(RunState& s) {
    const int n = s.antp;
    for (int i = 1; i <= n; ++i) s.accX[i] = s.accY[i] = s.accZ[i] = 0;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double dx = s.posX[j] - s.posX[i];
            const double dy = s.posY[j] - s.posY[i];
            const double dz = s.posZ[j] - s.posZ[i];
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double q = 1.0 / ((r * r) * r);
            const double qj = s.bodyGM[j] * q, qi = s.bodyGM[i] * q;
            s.accX[i] += qj * dx, s.accY[i] += qj * dy, s.accZ[i] += qj * dz;
            s.accX[j] -= qi * dx, s.accY[j] -= qi * dy, s.accZ[j] -= qi * dz;
        }
    }
    benchmark::DoNotOptimize(s.accX.data());
    benchmark::ClobberMemory();
}

void BM_BarePairLoop(benchmark::State& state) {
    RunState s = DefaultBodies(static_cast<int>(state.range(0)), Model::Newton);
    for (auto _ : state) BarePairLoop(s);
    state.counters["evals/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// The two ratios the force model is held to: Newton-only ComputeForces
// against the bare loop (target <= 1.5) and the full model against
// Newton-only (target <= 4). The three are timed in turns inside one run,
// so a busy machine slows them alike.
void BM_ForceRatios(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RunState bare = DefaultBodies(n, Model::Newton);
    RunState newton = DefaultBodies(n, Model::Newton);
    RunState full = DefaultBodies(n, Model::Full);
    using Clock = std::chrono::steady_clock;
    Clock::duration tBare{}, tNewton{}, tFull{};
    constexpr int kBatch = 200;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) BarePairLoop(bare);
        auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            ComputeForces(newton, 30);
            benchmark::DoNotOptimize(newton.accX.data());
        }
        auto t2 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            ComputeForces(full, 30);
            benchmark::DoNotOptimize(full.accX.data());
        }
        auto t3 = Clock::now();
        tBare += t1 - t0, tNewton += t2 - t1, tFull += t3 - t2;
    }
    state.counters["newton/bare"] = std::chrono::duration<double>(tNewton) / std::chrono::duration<double>(tBare);
    state.counters["full/newton"] = std::chrono::duration<double>(tFull) / std::chrono::duration<double>(tNewton);
}

}  // namespace

BENCHMARK(BM_BarePairLoop)->Arg(11)->Arg(14);
BENCHMARK_CAPTURE(BM_ComputeForces, Newton, Model::Newton)->Arg(11)->Arg(14);
BENCHMARK_CAPTURE(BM_ComputeForces, NewtonRelativity, Model::NewtonRelativity)->Arg(11)->Arg(14);
BENCHMARK_CAPTURE(BM_ComputeForces, Full, Model::Full)->Arg(11)->Arg(14);
BENCHMARK(BM_ForceRatios)->Arg(14);
