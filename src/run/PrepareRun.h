// Run initialisation: the two procedures between the start command and the
// first step of the main loop.
#pragma once

#include <string_view>

#include "state/RunState.h"

// Prepares what does not depend on the direction of the run: elapsedDays 0
// and deltaTSeconds at the epoch, the initial state (heliocentric) from the
// snapshot in a long-term run (långtidber), which also gives elapsedDays
// and antp, or else, and when there is no snapshot, from the reference
// files; the Gauss-Jackson body count, the mutual distances, the calibrated
// tuning of the initial velocities (relkorr, figurkorr and hastkorr on, and
// only for a state from the reference files), the orientation table, the
// observer's site, the relativistic pair table and, when findOccultations
// is on, the star catalogue and the limb profile (PrepareOccultationSearch).
// A missing reference file ends the program (ProgramEnd). False, with the
// reader's message shown, when the snapshot exists but cannot be read (the
// state is left as it was): the run must not start. A catalogue or limb
// file that cannot be read whole has said so, and the run goes on with what
// was read.
[[nodiscard]] bool PrepareRun(RunState& s);

// Prepares one call of the main loop that starts an integration with steps
// of stepSeconds (signed: the direction of integration) by the method of
// code metod, after the direction of the run is fixed: the loop's step
// (loop.stepSeconds) and its powers, the 10-day refresh and display
// schedules, sumGM and the mass fractions, the barycentre and the first
// forces, the method set-up, the seeds of every tracker that compares one
// step with the next and, in a long-term run with orbital elements, the
// element schedule. sumGM is summed afresh each time, so a second call (the
// "Synka UT-ET" pre-run, with its own step and method) gives the same mass
// fractions. A run that resumes the snapshot's continuation block
// (continuation.resume) then takes up what the block carries in place of
// the barycentre, forces, frames, refresh schedule, lunar node samples and
// method start just prepared.
void PrepareIntegrator(RunState& s, double stepSeconds, std::string_view metod);

// Part of PrepareRun: the program's own calibration of the initial
// velocities against the long-term behaviour of the full force model. Each
// part touches only bodies that are integrated: the Earth-Moon terms need
// antp >= 3, the factor of body b needs b <= antp.
void TuneInitialVelocities(RunState& s);

// Part of PrepareRun: relPair(i, j) = 1 for the pairs whose relativistic
// acceleration of body i by body j is summed; every other entry 0.
void FillRelativisticPairs(RunState& s);
