// The cost of the snapshot of a long-term run with its continuation block,
// for the bundled 14 bodies with GJ8 and compensated sums a hundred steps
// into a run: written (a temporary file, synced, renamed over the old one)
// and read back with its block, with the node passages of a fresh run and
// with the most a block holds (1999, just before the refit of the Moon's
// laws). A long run writes it at its end and after each element line.
#include <benchmark/benchmark.h>

#include <memory>

#include "datafiles/PlanetPos.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/RunIntegration.h"
#include "support/DefaultData.h"

namespace {

struct LongRunState {
    explicit LongRunState(int nodePassages) {
        ReadSettings(*s, dir.settingsFile());
        s->datapath = dir.prefix();
        s->eber = s->berplanetdata = s->bermåndata = s->skrivmåndata = s->skrivkoord = false;
        if (!PrepareRun(*s)) return;
        PrepareIntegrator(*s, s->stepSeconds, s->metod);
        s->stepCount = 100;
        RunIntegration(*s, s->stepCount);
        LunarLawSamples& t = s->lunarLaws;
        t.lunarNodeSampleCount = nodePassages;
        for (int r = 0; r <= nodePassages; ++r)
            for (int c = 1; c <= 3; ++c) t.lunarNodeSamples[r][c] = 27.212220817 * r + 1.0 / (c + r);
    }
    DefaultDataCopy dir;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
};

void BM_SkrivPlanetPos(benchmark::State& state) {
    LongRunState run(static_cast<int>(state.range(0)));
    for (auto _ : state) SkrivPlanetPos(*run.s);
}

void BM_LäsPlanetPos(benchmark::State& state) {
    LongRunState run(static_cast<int>(state.range(0)));
    SkrivPlanetPos(*run.s);
    RunState fresh;
    for (auto _ : state) {
        fresh.antp = 14;
        fresh.datapath = run.s->datapath;
        benchmark::DoNotOptimize(LäsPlanetPos(fresh));
    }
}

}  // namespace

BENCHMARK(BM_SkrivPlanetPos)->Arg(1)->Arg(1999)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LäsPlanetPos)->Arg(1)->Arg(1999)->Unit(benchmark::kMillisecond)->UseRealTime();
