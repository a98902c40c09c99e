#include "ui/FactorScan.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/RunChoices.h"

namespace {

// A factor run beside others leaves out the choices whose files every
// factor would append to, and those whose only product is the window's
// figures, which its silent desk would not show (kRunChoices: InTrial).
// None of them changes the orbit. (No factor writes the snapshot of a
// long-term run: the scan's runs are trials.)
bool LeftOutSideBySide(const RunChoice& c) {
    return IsSwitch(c) && (c.trial == InTrial::Writes || c.trial == InTrial::WindowOnly);
}

// A factor's own copy of the prepared state for a thread: none of the
// outputs above.
void LeaveOutOutputs(RunState& s) {
    for (const RunChoice& c : kRunChoices)
        if (LeftOutSideBySide(c)) s.*c.on = false;
}

struct Message {
    std::string title, text;
    MessageIcon icon;
};

// The desk of a factor on a thread of its own: shows nothing, keeps its
// messages for the scan to show, and asks its run to stop when the scan
// does.
class FactorDesk final : public Desk {
public:
    explicit FactorDesk(std::function<bool()> stop) : stop_(std::move(stop)) {}
    void ProcessEvents() override {}
    void ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) override {
        messages.push_back({std::string(title), std::string(text), icon});
    }
    void SetBusy(bool) override {}
    void SetField(std::string_view, std::string_view) override {}
    std::string PlanetFieldText() override { return {}; }
    void DrawPicture(const std::vector<Disc>&) override {}
    bool StopRequested() override { return stop_(); }
    void ShowScanProgress(int, int, double) override {}

    std::vector<Message> messages;

private:
    std::function<bool()> stop_;
};

// What a factor's thread hands back.
struct FactorOutcome {
    FactorScores scores;
    bool failed = false;            // its run failed (a state no longer finite, an exception)
    std::exception_ptr error;       // an exception its run threw
    std::vector<Message> messages;  // what its run said
};

// The cores this process may run on.
int AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// How often the main thread looks after the window while the factors run.
constexpr auto kLookAfterDesk = std::chrono::milliseconds(20);

}  // namespace

int ScanThreads(const RunState& s, std::size_t factors) {
    const int wanted = s.opt.threads > 0 ? s.opt.threads : AvailableCores();
    return std::min(wanted, static_cast<int>(factors));
}

bool ScanOneAfterAnother(RunState& s, std::span<const double> factors, std::int64_t intervalSteps,
                         const ScanHooks& hooks) {
    const auto prepared = std::make_unique<RunState>(s);
    std::int64_t intervalsDone = 0;
    bool complete = true;
    for (std::size_t i = 0; i < factors.size() && complete; ++i) {
        if (i > 0) s = *prepared;
        const FactorScores scores = ScoreFactor(s, factors[i], intervalSteps, [&] { hooks.progress(++intervalsDone); });
        complete = scores.complete && hooks.factorDone(scores);
    }
    // The outcome outlives the restored state.
    const bool failed = s.loop.runFailed || s.appendFailed;
    s = *prepared;
    s.loop.runFailed = failed;
    return complete;
}

bool ScanSideBySide(RunState& s, std::span<const double> factors, std::int64_t intervalSteps, int threads,
                    const ScanHooks& hooks) {
    const std::size_t n = factors.size();
    // The threads copy from a state of their own, so that the main thread
    // may go on using s (its desk, its lines) meanwhile.
    const auto prepared = std::make_unique<const RunState>(s);
    std::atomic<std::size_t> next{0};         // the next factor to start
    std::atomic<std::size_t> firstFailed{n};  // the first factor whose run failed; those after it stop
    std::atomic<std::int64_t> intervalsDone{0};
    std::mutex mutex;
    std::condition_variable outcomeReady;
    std::vector<std::optional<FactorOutcome>> outcomes(n);  // guarded by mutex

    // A thread is asked to stop when its jthread is destroyed, at the end of
    // the scan however it ends.
    const auto work = [&](std::stop_token scanEnded) {
        const auto stopping = [&](std::size_t i) { return scanEnded.stop_requested() || i > firstFailed.load(); };
        for (std::size_t i = next++; i < n && !stopping(i); i = next++) {
            FactorOutcome outcome;
            try {
                FactorDesk desk([&, i] { return stopping(i); });
                // The state's two pointers become the factor's own; the force
                // seam (which the program leaves empty) is copied with its target.
                const auto run = std::make_unique<RunState>(*prepared);
                run->desk = &desk;
                run->outputFiles = nullptr;
                LeaveOutOutputs(*run);
                outcome.scores = ScoreFactor(*run, factors[i], intervalSteps, [&] { ++intervalsDone; });
                outcome.failed = run->loop.runFailed;
                outcome.messages = std::move(desk.messages);
            } catch (...) {
                outcome.error = std::current_exception();
                outcome.failed = true;
            }
            for (std::size_t first = firstFailed.load(); outcome.failed && i < first;)
                if (firstFailed.compare_exchange_weak(first, i)) break;
            {
                const std::lock_guard lock(mutex);
                outcomes[i] = std::move(outcome);
            }
            outcomeReady.notify_one();
        }
    };

    s.desk->SetBusy(true);
    s.loop.runInProgress = true;
    bool complete = true;
    std::exception_ptr error;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back(work);
        for (std::size_t done = 0; done < n && complete;) {
            s.desk->ProcessEvents();
            if (s.desk->StopRequested()) {
                complete = false;
                break;
            }
            std::vector<FactorOutcome> ready;  // the outcomes from `done` on that are in
            {
                std::unique_lock lock(mutex);
                outcomeReady.wait_for(lock, kLookAfterDesk, [&] { return outcomes[done].has_value(); });
                for (std::size_t i = done; i < n && outcomes[i]; ++i) ready.push_back(std::move(*outcomes[i]));
            }
            for (const FactorOutcome& outcome : ready) {
                for (const Message& m : outcome.messages) s.desk->ShowMessage(m.title, m.text, m.icon);
                error = outcome.error;
                s.loop.runFailed = s.loop.runFailed || outcome.failed;
                complete = outcome.scores.complete && !outcome.failed && hooks.factorDone(outcome.scores);
                if (!complete) break;
                ++done;
            }
            hooks.progress(intervalsDone.load());
        }
        // Leaving the scope asks the threads to stop (a factor still running
        // ends after its step) and joins them.
    }
    s.loop.runInProgress = false;
    s.desk->SetBusy(false);
    if (error) std::rethrow_exception(error);
    return complete;
}

std::string OutputsLeftOutSideBySide(const RunState& s) {
    std::vector<std::string_view> named;
    for (const RunChoice& c : kRunChoices)
        if (LeftOutSideBySide(c) && !c.leftOutAs.empty() && s.*c.on) named.push_back(c.leftOutAs);
    std::string text;
    for (std::size_t k = 0; k < named.size(); ++k) {
        if (k > 0) text += ", ";
        text += named[k];
    }
    return text;
}
