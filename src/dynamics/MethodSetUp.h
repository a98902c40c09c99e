// What a step method needs before the first step of a run.
#pragma once

#include "state/RunState.h"

// Called once per run after the first force evaluation; compares metod
// exactly (case-sensitive):
//   "YO4", "YO6", "YO8"              the composition set of that name;
//   "MS4", "MS4C", "MS8", "MS8C"     the YO6 set (their start-up), startupCount 0;
//   "GJ8"                            the YO6 set, the Gauss-Jackson tables, startupCount 0;
//   any other code                   nothing.
// stepPow2 and stepPow3 are the run initialisation's.
void SetUpMethod(RunState& s);

// Fills gjCoefA and gjCoefB with the eighth-order Gauss-Jackson and
// summed-Adams ordinate coefficients, each the double nearest to its exact
// ratio.
void LoadCoefGJ8(RunState& s);
