// The main integration loop.
#pragma once

#include <chrono>
#include <cstdint>

#include "state/RunState.h"

// The most steps a run can make: beyond 2^53 a double no longer counts
// steps one by one.
inline constexpr double kMaxSteps = 9007199254740992.0;

// Makes `steps` steps of loop.stepSeconds with the method set up for the
// integration (PrepareIntegrator; steps.runMethod). After each
// step the state is re-centred on the Sun, elapsedDays advances (snapped to
// a whole day when within 1e-6 days of one) and the enabled trackers and
// writers run in their fixed order; the 10-day frame refresh, the window
// figures and the coordinate samples (run/SampleSchedule.h, in whole steps)
// keep their schedules, which work alike forward and backward. A start-up
// whose first call makes several steps (Gauss-Jackson: four) has every
// finder and writer run on each of them, with the start-up's own state of
// that step, before the step the call ends at. After the last step: the run time in
// "Körtid" (txtTimer) and the picture, or in a long-term run the snapshot
// of the end state (with orbital elements also after each element line). The front end's output
// files are closed at the end of the run, an early end included.
//
// The run ends early, after the current step and with the same end-of-run
// actions, when an append has failed (stopAfterStep) or when the user asks
// to stop (Desk::StopRequested): that step is the run's last, and the window
// shows its figures. A state of a body that is no longer finite ends the run
// at once, keeping the last finite figures (a message gives the model date;
// loop.runFailed is set).
void RunIntegration(RunState& s, std::int64_t steps);

// The main loop's clock: elapsedDays advanced by loop.stepSeconds/86400
// and, when that lands within 1e-6 days of a whole day, snapped to it
// (halves to even), so that accumulated rounding does not drift the
// schedules. Steps
// of 0.1728 s or less (|loop.stepSeconds|/86400 <= 2e-6) are never snapped:
// their whole advance would be undone.
void AdvanceClock(RunState& s);

// A model time (days) snapped as the clock snaps it after a step of
// loop.stepSeconds.
double SnappedToWholeDay(const RunState& s, double day);

// "Körtid" (txtTimer): the wall-clock seconds since start, in single
// precision with at most 7 significant digits.
void ShowRunTime(RunState& s, std::chrono::steady_clock::time_point start);
