// The default run of one model year (2006-09-01 to 2007-09-01, default
// data and outputs) started from the windows, with "Starta" in the settings
// dialog, against the same run started as "tav --batch" starts it, with the
// terminal front end's desk. The two alternate, one pair per iteration and
// each first every other time, so that a machine whose load drifts weighs
// on both alike; the counters give
// the median wall time of each and their ratio. The windows run on the
// platform QT_QPA_PLATFORM names (offscreen when it names none).
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "run/SolarSystemPicture.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "ui/StartCommand.h"
#include "ui/cli/ConsoleDesk.h"
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/WindowProgram.h"

namespace {

constexpr const char* kEnd = "2007-09-01";

// The one QApplication of the process. It lives until the process ends and
// is never destroyed: after main, Qt's own globals may already be gone.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "tav_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double BatchYear() {
    DefaultDataCopy dir;
    const auto s = std::make_unique<RunState>();
    ConsoleDesk desk(*s);
    s->desk = &desk;
    DialogChoices d;
    LoadDialog(dir, *s, d);
    d.txtSlut = kEnd;
    const auto start = std::chrono::steady_clock::now();
    cmdStart_Click(*s, d, [&s] { SizeSolarSystemPicture(*s, 1330); });
    return Seconds(std::chrono::steady_clock::now() - start);
}

double WindowsYear() {
    DefaultDataCopy dir;
    WindowProgram program(dir.settingsFile());
    program.State().datapath = dir.prefix();
    program.Show();
    program.Dialog().txtSlut->setText(kEnd);
    const auto start = std::chrono::steady_clock::now();
    program.Dialog().cmdStart->click();
    return Seconds(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x.size() % 2 == 1 ? x[x.size() / 2] : (x[x.size() / 2 - 1] + x[x.size() / 2]) / 2;
}

void BM_WholeRunWindowsAgainstBatch(benchmark::State& state) {
    EnsureApplication();
    std::vector<double> batch, windows;
    for (auto _ : state) {
        // Each goes first every other time.
        if (batch.size() % 2 == 0) batch.push_back(BatchYear());
        windows.push_back(WindowsYear());
        if (batch.size() < windows.size()) batch.push_back(BatchYear());
    }
    state.counters["batch_s"] = Median(batch);
    state.counters["windows_s"] = Median(windows);
    state.counters["windows_per_batch"] = Median(windows) / Median(batch);
}

}  // namespace

BENCHMARK(BM_WholeRunWindowsAgainstBatch)->Iterations(6)->Unit(benchmark::kSecond)->UseRealTime();
