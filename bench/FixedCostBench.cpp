// A run's fixed cost: the whole process of "tav --batch" (start, loading,
// reading the settings and the initial states, preparing, the start-up,
// writing, ending) for a one-day run of the bundled data, against the
// 10-year run of 11 bodies with GJ8 at 10800 s that it should stay within a
// tenth of (and within 2 ms). Each process is timed from its start to its
// end, as a user waits for it; the two run in turns. Pin it as the
// measurements are made: taskset -c 0,1 build/tav_bench --benchmark_filter=FixedCost
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/DefaultData.h"

extern char** environ;

namespace {

// Wall-clock seconds of one run of the program in dir, its output thrown
// away (successive runs append to the files: the notice on that too).
double TimedProcess(const DefaultDataCopy& dir, std::vector<std::string> args) {
    args.insert(args.begin(), TAV_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? wall.count() : -1;
}

const std::vector<std::string> kOneDay{"--batch", "--slutdatum", "2006-09-02"};

void BM_FixedCostOneDayRun(benchmark::State& state) {
    const DefaultDataCopy dir;
    for (auto _ : state) {
        const double seconds = TimedProcess(dir, kOneDay);
        if (seconds < 0) state.SkipWithError("the one-day run failed");
        state.SetIterationTime(seconds);
    }
}

void BM_FixedCostShareOfTenYears(benchmark::State& state) {
    const DefaultDataCopy oneDay, tenYears({"antp=11", "t=10800", "relkorr=n", "figurkorr=n"});
    const std::vector<std::string> tenYearArgs{"--batch", "--slutdatum", "2016-09-01", "--planetdata", "nej",
                                               "--måndata", "nej", "--skriv-måndata", "nej"};
    double day = 0, years = 0;
    for (auto _ : state) {
        const double a = TimedProcess(oneDay, kOneDay), b = TimedProcess(tenYears, tenYearArgs);
        if (a < 0 || b < 0) state.SkipWithError("a run failed");
        day += a;
        years += b;
        state.SetIterationTime(a + b);
    }
    state.counters["day_ms"] = 1000 * day / static_cast<double>(state.iterations());
    state.counters["day/ten_years"] = day / years;
}

}  // namespace

BENCHMARK(BM_FixedCostOneDayRun)->Iterations(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FixedCostShareOfTenYears)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
