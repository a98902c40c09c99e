// What the occultation search costs: runs of the bundled default data from
// 2006-09-01 with every other output off, with "Ockultationer" off and on
// in turns within one benchmark, so that both see the same machine; the
// counter on_over_off is the ratio of their wall times. Cases: the Bright
// Star Catalogue and the SKY2000 fixtures to magnitude 6.5, each with "YO6"
// at 60 s (a model quarter) and with the bundled default method and step
// (ten model years). And the loading of each catalogue alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "astro/Frames.h"
#include "datafiles/StarCatalogue.h"
#include "datafiles/StarTables.h"
#include "run/ReadSettings.h"
#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "ui/StartCommand.h"

namespace {

// Wall-clock seconds of one run of the default data to `end`, with the
// settings edits and every output but the occultations off.
double Run(const std::vector<std::string>& edits, bool occultations, const char* end) {
    const DefaultDataCopy dir(edits);
    auto s = std::make_unique<RunState>();
    DialogChoices d;
    LoadDialog(dir, *s, d);
    s->eber = false;
    d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
    d.Box("chkOckult") = occultations;
    d.txtSlut = end;
    const auto start = std::chrono::steady_clock::now();
    if (cmdStart_Click(*s, d) != StartResult::Ran) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run's method and length: "YO6" at 60 s for a quarter, or the bundled
// method and step for ten years.
struct Span {
    std::vector<std::string> edits;
    const char* end;
    double years;
};
const Span kYO6Quarter{{"metod=YO6", "t=60"}, "2006-12-01", 91 / 365.25};
const Span kDefaultTenYears{{}, "2016-09-01", 3653 / 365.25};

void OccultationCost(benchmark::State& state, const Span& span, const char* catalogue) {
    std::vector<std::string> edits = span.edits;
    edits.push_back(std::string("stjärnkatalog=") + catalogue);
    edits.push_back("stjärnminmag=6,5");
    double off = 0, on = 0;
    for (auto _ : state) {
        const double a = Run(edits, false, span.end), b = Run(edits, true, span.end);
        if (a < 0 || b < 0) state.SkipWithError("the run was refused");
        off += a;
        on += b;
    }
    const double years = static_cast<double>(state.iterations()) * span.years;
    state.counters["on_over_off"] = on / off;
    state.counters["model_years_per_minute_on"] = years / (on / 60);
    state.counters["model_years_per_minute_off"] = years / (off / 60);
}

void BM_OccultationsBscYO6(benchmark::State& state) { OccultationCost(state, kYO6Quarter, "BSC"); }
void BM_OccultationsBscDefaultMethod(benchmark::State& state) { OccultationCost(state, kDefaultTenYears, "BSC"); }
void BM_OccultationsSkymapYO6(benchmark::State& state) { OccultationCost(state, kYO6Quarter, "SKYMAP"); }
void BM_OccultationsSkymapDefaultMethod(benchmark::State& state) {
    OccultationCost(state, kDefaultTenYears, "SKYMAP");
}

// LäsStjärndata alone, to magnitude 6.5.
void CatalogueLoad(benchmark::State& state, const char* catalogue) {
    const DefaultDataCopy dir;
    RunState s;
    ReadSettings(s, dir.settingsFile());
    s.datapath = dir.prefix();
    s.stjärnkatalog = catalogue;
    s.stjärnminmag = 6.5;
    SeedOrientationTable(s);
    for (auto _ : state) {
        ClearStarTables(s);
        LäsStjärndata(s);
    }
    state.counters["stars"] = s.stars.starCount;
}

void BM_LoadBsc(benchmark::State& state) { CatalogueLoad(state, "BSC"); }
void BM_LoadSkymap(benchmark::State& state) { CatalogueLoad(state, "SKYMAP"); }

}  // namespace

BENCHMARK(BM_OccultationsBscYO6)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OccultationsBscDefaultMethod)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OccultationsSkymapYO6)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_OccultationsSkymapDefaultMethod)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LoadBsc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSkymap)->Unit(benchmark::kMillisecond);
