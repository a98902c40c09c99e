/*
 * The handler only records the signal's number and writes a wake byte; the text and exit status
 * are made later, outside it, from that number.
 */
#include "ui/StopSignals.h"

#include <unistd.h>

#include <csignal>

#include "astro/DateText.h"
#include "state/RunState.h"

namespace {

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t wakeDescriptor = -1;

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

extern "C" void OnStopSignal(int signal) {
    if (received == 0) received = signal;
    for (const int s : kStopSignals) std::signal(s, SIG_DFL);
    if (wakeDescriptor >= 0) {
        const char byte = 1;
        // write may be called in a signal handler; should it fail, received is already set.
        [[maybe_unused]] const ssize_t written = write(wakeDescriptor, &byte, 1);
    }
}

}  // namespace

void InstallStopSignals(int wakeFd) {
    // Cleared before the handlers go in, so a signal arriving during the loop is kept.
    received = 0;
    wakeDescriptor = wakeFd;
    for (const int s : kStopSignals) std::signal(s, OnStopSignal);
}

void RestoreStopSignals() {
    for (const int s : kStopSignals) std::signal(s, SIG_DFL);
    // received stays, so StopSignalExitStatus still answers afterwards.
    wakeDescriptor = -1;
}

int StopSignal() { return received; }

int StopSignalExitStatus() { return received == 0 ? 0 : 128 + received; }

std::string StoppedText(const RunState& s) {
    return "tav: avbrutet vid " + FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI", "CT") + " (CT)\n";
}
