// The optimisation's scan of ten factors on the bundled data (14 bodies,
// "YO6", relativity and figures on) at 600 s against the first 12 bundled
// reference positions of Mars (120 days): the factors one after another,
// and side by side on 2, 5 and 10 threads, every output off. Wall time, so
// the ratio of two rows is what running the factors at once gains on this
// machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "text/TextFile.h"
#include "ui/StartCommand.h"

namespace {

void BM_OptimisationScan(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const DefaultDataCopy dir({"t=600"});
        const std::filesystem::path reference = dir.path() / "OptRef/mar1.txt";
        const std::vector<std::string> lines = ReadTextLines(reference.string());
        std::ofstream out(reference, std::ios::binary);
        for (std::size_t k = 0; k < 12; ++k) out << lines[k] << "\n";
        out.close();
        auto s = std::make_unique<RunState>();
        DialogChoices d;
        LoadDialog(dir, *s, d);
        s->opt.threads = static_cast<int>(state.range(0));
        d.txtSlut = "2007-09-01";
        // The same work either way: no outputs, which side by side are off.
        s->eber = false;
        d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
        d.Box("chkOptimera") = true;
        state.ResumeTiming();
        if (cmdStart_Click(*s, d) != StartResult::Ran || s->loop.runFailed) state.SkipWithError("the scan failed");
    }
}
BENCHMARK(BM_OptimisationScan)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
