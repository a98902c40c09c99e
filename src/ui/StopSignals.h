// The signals that stop a run: Ctrl-C (SIGINT) and SIGTERM, in both front
// ends. The first of them asks the run to stop after its step, as "Slut"
// does (the lines written stay whole, a long-term run writes its
// snapshot); the handlers then step aside, so a second signal ends the
// program at once. The program then leaves with 128 + the signal's number:
// 130 after Ctrl-C, 143 after SIGTERM.
#pragma once

#include <string>

struct RunState;

// Installs the handlers and forgets any signal received before. When
// wakeFd is a descriptor (the write end of a pipe), the handler also
// writes one byte to it, so that a window system waiting for events wakes.
void InstallStopSignals(int wakeFd = -1);

// Gives both signals back their default action.
void RestoreStopSignals();

// The signal received since the handlers were installed, or 0.
int StopSignal();

// The exit status after the signal received: 128 + its number (0 when
// none was received).
int StopSignalExitStatus();

// "tav: avbrutet vid 2006-09-14 05:00 (CT)" and a line feed: where a
// stopped run is, said on standard error by both front ends.
std::string StoppedText(const RunState& s);
