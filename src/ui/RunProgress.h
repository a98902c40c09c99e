// The progress of a run, or of an optimisation's scan, as a line of text:
// the terminal's status line and the window's status bar show the same.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "state/RunState.h"

class RunProgress {
public:
    using Clock = std::chrono::steady_clock;

    explicit RunProgress(const RunState& state) : state_(state) {}

    // A run begins (the desk's busy pointer goes on): its loop.runSteps steps
    // are counted from now. During a scan the scan's count goes on.
    void RunStarted(Clock::time_point now);
    // One step made (the desk is given its events once per step).
    void StepDone() { ++stepsDone_; }
    // The scan at factor `factor` of `factors`, `share` (0..1) of it done;
    // `factors` 0 when it has ended: its line then says it is done until
    // the next run begins.
    void ScanAt(int factor, int factors, double share, Clock::time_point now);
    bool Scanning() const { return !scan_.empty() && !scanEnded_; }

    // "Tid 2006-09-12 00:00   45,0 %  1234 steg/s  kvar 0:00:12" for a run (model
    // time, share of the steps made, steps a second, wall time left), or
    // "Optimering 3/10   45,0 %  kvar 0:01:10" during a scan.
    std::string Text(Clock::time_point now) const;

private:
    const RunState& state_;
    Clock::time_point runStart_{};
    std::int64_t runSteps_ = 0, stepsDone_ = 0;
    std::string scan_;  // "Optimering 3/10" while a scan goes on or after it, else empty
    double scanShare_ = 0;
    bool scanEnded_ = false;
    Clock::time_point scanStart_{}, scanEnd_{};
};
