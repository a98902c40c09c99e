// The choice of the stepper by method code.
#pragma once

#include "state/RunState.h"

// One step with the stepper that the upper-cased metod selects:
//   "LF" StepLF, "YO4" StepYO4, "YO6" StepYO6, "YO8" StepYO8, "HE4" StepHE4,
//   "MS4" StepMS4, "MS4C" StepMS4C, "MS8" StepMS8, "MS8C" StepMS8C,
//   "GJ8" StepGJ8, "GJ8S" StepGJ8S.
// The code is read anew at every call (the Gauss-Jackson start-up changes
// it); a code not in the list selects no stepper and the state is left as
// it is.
void StepByMethod(RunState& s);

// A configured "GJ8S" becomes "GJ8": the stepping code needs the window of a
// start-up made in the same run, and only "GJ8" makes one. Called by the start
// command before its step-count correction, so that the correction and the
// set-up of "GJ8" both apply. Other codes are left as they are.
void NormaliseMethodCode(RunState& s);
