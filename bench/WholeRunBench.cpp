// The whole default run: ten model years (2006-09-01 to 2016-09-01) of the
// bundled default data (14 bodies, "GJ8", 3600 s, relativity, figures and
// compensated sums on), started as "Starta" starts it, once with the
// outputs and trackers the default settings switch on and once with every
// output off. Reports model years per wall-clock minute and steps per
// second; the difference between the two is what the outputs and trackers
// cost, and one case times the two in turns and reports their ratio. Two
// more cases run the default outputs with every event finder on (Moon data
// and files with the eclipse searches, oppositions and elongations) and
// with them all off, and two run five years at 600 s with "Banelement" for
// every body and without. Two more time the event finders on apparent
// places (skenbar) against their geometric conventions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "text/OutputFiles.h"
#include "ui/StartCommand.h"

namespace {

// Changes the dialog's choices before the start.
using Choose = void (*)(RunState& s, DialogChoices& d);

struct Timed {
    double seconds = 0;       // wall clock of cmdStart_Click
    std::int64_t steps = 0;   // steps of the run
    double years = 0;         // model years of the run
};

// One run of the default data to 2016-09-01 with the choices, in a fresh
// copy of the data; only the start command is timed.
Timed TimedRun(benchmark::State& state, Choose choose) {
    const DefaultDataCopy dir;
    auto s = std::make_unique<RunState>();
    OutputFiles files;  // the front end's writer
    s->outputFiles = &files;
    DialogChoices d;
    LoadDialog(dir, *s, d);
    d.txtSlut = "2016-09-01";
    choose(*s, d);
    const auto start = std::chrono::steady_clock::now();
    if (cmdStart_Click(*s, d) != StartResult::Ran) state.SkipWithError("the run was refused");
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), s->stepCount, static_cast<double>(s->stepCount) * std::fabs(s->stepSeconds) / (86400 * 365.25)};
}

void WholeRun(benchmark::State& state, Choose choose) {
    Timed total;
    for (auto _ : state) {
        const Timed run = TimedRun(state, choose);
        state.SetIterationTime(run.seconds);
        total.seconds += run.seconds;
        total.steps += run.steps;
        total.years += run.years;
    }
    state.counters["model_years_per_minute"] = total.years / (total.seconds / 60);
    state.counters["steps_per_second"] = static_cast<double>(total.steps) / total.seconds;
}

void DefaultChoices(RunState&, DialogChoices&) {}

void NoOutputs(RunState& s, DialogChoices& d) {
    s.eber = false;
    d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
}

void EventFinders(DialogChoices& d, bool on) { d.Box("chkMånd") = d.Box("chkSkrivMåndata") = d.Box("chkOppKonj") = on; }
void FindersOn(RunState&, DialogChoices& d) { EventFinders(d, true); }
void FindersOff(RunState&, DialogChoices& d) { EventFinders(d, false); }

// Five model years at 600 s (2006-09-01 to 2011-09-01), the default
// outputs, with and without "Banelement" for every body.
void FiveYears(RunState& s, DialogChoices& d) {
    s.stepSeconds = 600;
    d.txtSlut = "2011-09-01";
}
void ElementsOn(RunState& s, DialogChoices& d) {
    FiveYears(s, d);
    d.Box("chkSkrivBanelem") = true;
    d.chkPlanetB[0] = true;
    chkPlanetB_Click(s, d, 0);
}

// Ten years of 11 bodies, Newtonian, "GJ8" at 7200 s (a fast run), with a
// coordinate line a day for every body, and the same run without them: the
// difference is what the output files cost.
void FastTenYears(RunState& s, DialogChoices& d) {
    NoOutputs(s, d);
    s.antp = 11;
    s.metod = "GJ8";
    s.stepSeconds = 7200;
    s.relkorr = s.figurkorr = false;
    d.txtSlut = "2016-09-01";
}
void FastTenYearsDailyLines(RunState& s, DialogChoices& d) {
    FastTenYears(s, d);
    d.Box("chkSkrivKoord") = true;
    d.chkPlanetAlla = true;
    chkPlanetAlla_Click(s, d);
    d.txtIntervall = std::string(1, '1');  // one day
}

// The default run with the event finders on apparent places (skenbar, as
// the bundled settings have it) against their geometric conventions, run
// in turns: the cost of the apparent places (target: at most 1.1); and
// the same with every event finder on.
void Geometric(RunState& s, DialogChoices&) { s.skenbar = false; }
void FindersOnGeometric(RunState& s, DialogChoices& d) {
    FindersOn(s, d);
    s.skenbar = false;
}

// Two choices run in turns: the ratio of their times, as the counter `name`.
void Share(benchmark::State& state, Choose with, Choose without, const char* name) {
    double a = 0, b = 0;
    for (auto _ : state) {
        const double x = TimedRun(state, with).seconds, y = TimedRun(state, without).seconds;
        a += x;
        b += y;
        state.SetIterationTime(x + y);
    }
    state.counters[name] = a / b;
}
void BM_WholeRunSkenbarShare(benchmark::State& state) {
    Share(state, DefaultChoices, Geometric, "skenbar/geometric");
}
void BM_WholeRunFindersSkenbarShare(benchmark::State& state) {
    Share(state, FindersOn, FindersOnGeometric, "skenbar/geometric");
}

// The default settings' outputs and trackers against none, run in turns:
// their cost as a share of the run (target: at most 1.1).
void BM_WholeRunDefaultOutputsShare(benchmark::State& state) {
    Share(state, DefaultChoices, NoOutputs, "outputs/none");
}

void BM_WholeRunDefaultOutputs(benchmark::State& state) { WholeRun(state, DefaultChoices); }
void BM_WholeRunNoOutputs(benchmark::State& state) { WholeRun(state, NoOutputs); }
void BM_WholeRunFindersOn(benchmark::State& state) { WholeRun(state, FindersOn); }
void BM_WholeRunFindersOff(benchmark::State& state) { WholeRun(state, FindersOff); }
void BM_WholeRunElementsOn(benchmark::State& state) { WholeRun(state, ElementsOn); }
void BM_WholeRunElementsOff(benchmark::State& state) { WholeRun(state, FiveYears); }
void BM_WholeRunFastTenYears(benchmark::State& state) { WholeRun(state, FastTenYears); }
void BM_WholeRunFastTenYearsDailyLines(benchmark::State& state) { WholeRun(state, FastTenYearsDailyLines); }

}  // namespace

BENCHMARK(BM_WholeRunDefaultOutputsShare)->Iterations(5)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunSkenbarShare)->Iterations(5)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunFindersSkenbarShare)->Iterations(5)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunDefaultOutputs)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunNoOutputs)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunFindersOn)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunFindersOff)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunElementsOn)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunElementsOff)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunFastTenYears)->Iterations(3)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_WholeRunFastTenYearsDailyLines)->Iterations(3)->Unit(benchmark::kSecond)->UseManualTime();
