/*
 * Derives a status line, with an estimate of the wall time left, from a step count or a scan's
 * share. RunStarted sets the baseline that steps are counted against, and Text works out rates and
 * shares only when called. Once ScanAt has set scan_, the scan's line takes precedence until
 * RunStarted is called outside a scan.
 */
#include "ui/RunProgress.h"

#include <cstdio>

#include "astro/DateText.h"
#include "text/NumberText.h"

namespace {

std::string WallClock(double seconds) {
    // Rounds to the nearest second, so 59.6 gives 0:01:00; hours are not wrapped into days.
    const auto total = static_cast<long long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// A share in per cent with one decimal, right-aligned in five places.
std::string Percent(double share) {
    std::string text = FormatPattern(100 * share, "0.0");
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    return text + " %";
}

}  // namespace

void RunProgress::RunStarted(Clock::time_point now) {
    if (Scanning()) return;
    scan_.clear();
    runStart_ = now;
    runSteps_ = state_.loop.runSteps;
    stepsDone_ = 0;
}

void RunProgress::ScanAt(int factor, int factors, double share, Clock::time_point now) {
    if (factors == 0) {
        if (!scan_.empty()) scanShare_ = 1;
        scanEnded_ = true;
        scanEnd_ = now;
        return;
    }
    // Must come before the assignments below, which make Scanning() true: only a scan's first call
    // sets its start.
    if (!Scanning()) scanStart_ = now;
    scanEnded_ = false;
    scan_ = "Optimering " + std::to_string(factor) + "/" + std::to_string(factors);
    scanShare_ = share;
}

std::string RunProgress::Text(Clock::time_point now) const {
    if (!scan_.empty()) {
        const double wall = std::chrono::duration<double>((scanEnded_ ? scanEnd_ : now) - scanStart_).count();
        // A quarter done after 30 s leaves 30 * 0.75 / 0.25 = 90 s, shown as 0:01:30.
        const std::string left = scanShare_ > 0 ? WallClock(wall * (1 - scanShare_) / scanShare_) : "-";
        return scan_ + "  " + Percent(scanShare_) + "  kvar " + left;
    }
    const double wall = std::chrono::duration<double>(now - runStart_).count();
    const double rate = wall > 0 ? static_cast<double>(stepsDone_) / wall : 0;
    // A total of zero, or one already reached, counts as fully done, which also avoids dividing by
    // zero.
    const double share =
        runSteps_ > stepsDone_ ? static_cast<double>(stepsDone_) / static_cast<double>(runSteps_) : 1;
    const std::int64_t stepsLeft = runSteps_ > stepsDone_ ? runSteps_ - stepsDone_ : 0;
    const std::string left = rate > 0 ? WallClock(static_cast<double>(stepsLeft) / rate) : "-";
    char steps[32];
    std::snprintf(steps, sizeof steps, "%.0f steg/s", rate);
    return "Tid " + FormatDayOffset(state_, state_.elapsedDays, "YYYY-MM-DD HH:MI", "CT") + "  " + Percent(share) +
           "  " + steps + "  kvar " + left;
}
