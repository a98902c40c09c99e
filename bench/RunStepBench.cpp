// What the main loop adds to a step: for every method, 11 and 14 bodies of
// the bundled data, Newtonian or the full model (relativity and figures), a
// run of the main loop with every output and finder off against the same
// method's steps called alone, from the same prepared state. Both are timed
// in turns inside one case, so a busy machine slows them alike; run/step is
// the time of a loop step over the time of a bare step (target <= 1.1).
//
// What the compensated sums cost (BM_Kompsumma): for every method at 14
// bodies, Newtonian and the full model, steps with kompsumma on against the
// same steps with it off, timed in turns in the thread's processor time (a
// busy machine's preemptions left out); komp/plain is the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dynamics/StepMethods.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/RunIntegration.h"
#include "state/RunState.h"

namespace {

enum class Model { Newton, Full };

// The default data's first n bodies, prepared for the method as "Starta"
// prepares a forward run of 3600 s steps, every output and finder off.
std::unique_ptr<RunState> Prepared(std::string_view method, int n, Model model, bool kompsumma = true) {
    auto s = std::make_unique<RunState>();
    ReadSettings(*s, TAV_SOURCE_DIR "/data/Tav.ini");
    s->datapath = TAV_SOURCE_DIR "/data/";
    s->antp = n;
    s->metod = std::string(method);
    s->stepSeconds = 3600;
    s->relkorr = s->figurkorr = model == Model::Full;
    s->kompsumma = kompsumma;
    s->eber = s->berplanetdata = s->bermåndata = s->skrivmåndata = s->skrivkoord = false;
    s->optimiseRun = true;  // no picture at the end of each loop call
    if (!PrepareRun(*s)) throw std::runtime_error("the default data could not be prepared");
    NormaliseMethodCode(*s);
    PrepareIntegrator(*s, s->stepSeconds, s->metod);
    s->outputStartDay = 0;
    return s;
}

using Clock = std::chrono::steady_clock;

void BM_RunStep(benchmark::State& state, std::string_view method, int n, Model model) {
    const std::unique_ptr<RunState> run = Prepared(method, n, model);
    const std::unique_ptr<RunState> bare = Prepared(method, n, model);
    // Past every start-up, in both.
    run->stepCount = 8;
    RunIntegration(*run, run->stepCount);
    for (int k = 0; k < 8; ++k) StepByMethod(*bare);

    constexpr int kBatch = 500;
    Clock::duration runTime{}, bareTime{};
    for (auto _ : state) {
        run->stepCount = kBatch;
        const Clock::time_point t0 = Clock::now();
        RunIntegration(*run, run->stepCount);
        const Clock::time_point t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) StepByMethod(*bare);
        benchmark::ClobberMemory();
        const Clock::time_point t2 = Clock::now();
        runTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double steps = static_cast<double>(state.iterations()) * kBatch;
    state.counters["run_steps/s"] = steps / std::chrono::duration<double>(runTime).count();
    state.counters["run/step"] = std::chrono::duration<double>(runTime) / std::chrono::duration<double>(bareTime);
}

// The floor of a step: a minimal symmetric O(n^2) pair loop over the same
// bodies (one square root and one division a pair, the sums in locals, no
// tables), as few operations as Newton's law needs.
void MinimalPairLoop(const RunState& s, PerBody<double>& ax, PerBody<double>& ay, PerBody<double>& az) {
    const int n = s.antp;
    for (int i = 1; i <= n; ++i) ax[i] = ay[i] = az[i] = 0;
    for (int i = 1; i < n; ++i) {
        const double xi = s.posX[i], yi = s.posY[i], zi = s.posZ[i], gmI = s.bodyGM[i];
        double sx = 0, sy = 0, sz = 0;
        for (int j = i + 1; j <= n; ++j) {
            const double dx = s.posX[j] - xi, dy = s.posY[j] - yi, dz = s.posZ[j] - zi;
            const double r2 = dx * dx + dy * dy + dz * dz;
            const double q = 1.0 / (r2 * std::sqrt(r2));
            const double qj = s.bodyGM[j] * q, qi = gmI * q;
            sx += qj * dx, sy += qj * dy, sz += qj * dz;
            ax[j] -= qi * dx, ay[j] -= qi * dy, az[j] -= qi * dz;
        }
        ax[i] += sx, ay[i] += sy, az[i] += sz;
    }
    benchmark::DoNotOptimize(ax.data());
    benchmark::ClobberMemory();
}

// A Newtonian step of the method against that floor, timed in turns
// (step/pairs, target <= 2 for Gauss-Jackson); kompsumma as the default
// data has it, or off.
void BM_StepOverPairLoop(benchmark::State& state, std::string_view method, int n, bool compensated) {
    const std::unique_ptr<RunState> s = Prepared(method, n, Model::Newton);
    s->kompsumma = compensated;
    for (int k = 0; k < 8; ++k) StepByMethod(*s);  // past every start-up
    PerBody<double> ax{}, ay{}, az{};
    constexpr int kBatch = 500;
    Clock::duration stepTime{}, loopTime{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) StepByMethod(*s);
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) MinimalPairLoop(*s, ax, ay, az);
        const Clock::time_point t2 = Clock::now();
        stepTime += t1 - t0;
        loopTime += t2 - t1;
    }
    state.counters["step/pairs"] = std::chrono::duration<double>(stepTime) / std::chrono::duration<double>(loopTime);
    state.counters["pair_ns"] = 1e9 * std::chrono::duration<double>(loopTime).count() /
                                (static_cast<double>(state.iterations()) * kBatch * n * (n - 1) / 2);
}

const bool kStepOverPairLoopCases = [] {
    for (const std::string_view method : {"GJ8", "MS8C", "YO8", "LF"})
        for (const int n : {11, 14})
            for (const bool compensated : {true, false})
                benchmark::RegisterBenchmark(("BM_StepOverPairLoop/" + std::string(method) + "/" + std::to_string(n) +
                                              (compensated ? "/kompsumma" : "/plain"))
                                                 .c_str(),
                                             BM_StepOverPairLoop, method, n, compensated);
    return true;
}();

// The processor time of the calling thread, s.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_Kompsumma(benchmark::State& state, std::string_view method, Model model) {
    const std::unique_ptr<RunState> komp = Prepared(method, 14, model, true);
    const std::unique_ptr<RunState> plain = Prepared(method, 14, model, false);
    for (int k = 0; k < 8; ++k) {  // past every start-up
        StepByMethod(*komp);
        StepByMethod(*plain);
    }
    constexpr int kBatch = 500;
    double kompTime = 0, plainTime = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        for (int k = 0; k < kBatch; ++k) StepByMethod(*komp);
        benchmark::ClobberMemory();
        const double t1 = ThreadSeconds();
        for (int k = 0; k < kBatch; ++k) StepByMethod(*plain);
        benchmark::ClobberMemory();
        const double t2 = ThreadSeconds();
        kompTime += t1 - t0;
        plainTime += t2 - t1;
    }
    state.counters["komp/plain"] = kompTime / plainTime;
}

const bool kRunStepCases = [] {
    for (const StepMethod& m : StepMethods()) {
        if (!m.startsAs.empty()) continue;  // "GJ8S" runs start as "GJ8"
        for (const int n : {11, 14})
            for (const auto& [model, name] : {std::pair{Model::Newton, "Newton"}, std::pair{Model::Full, "Full"}})
                benchmark::RegisterBenchmark(
                    ("BM_RunStep/" + std::string(m.code) + "/" + std::to_string(n) + "/" + name).c_str(),
                    BM_RunStep, m.code, n, model);
        for (const auto& [model, name] : {std::pair{Model::Newton, "Newton"}, std::pair{Model::Full, "Full"}})
            benchmark::RegisterBenchmark(("BM_Kompsumma/" + std::string(m.code) + "/14/" + name).c_str(),
                                         BM_Kompsumma, m.code, model);
    }
    return true;
}();

}  // namespace
