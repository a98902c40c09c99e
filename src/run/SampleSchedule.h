// The schedule of the coordinate samples. Sample k (k = 1, 2, ...) falls
// due at model time outputStartDay + k * outputInterval and is written at
// the first step on or after that time: exactly at it where the interval is
// a whole number of steps, forward and backward, for every method. The
// steps are counted as whole numbers from the state's own moment, and a
// time within a millisecond after a step counts as falling on it (the
// resolution of a Julian Date's text and of the interval's units), so no
// accumulated rounding of the clock ever moves a sample.
//
// When several sample times fall within one step (an interval shorter than
// the step), that step writes one sample, and the next is the first due
// after it: one sample per step.
#pragma once

#include "state/RunState.h"

// Starts the schedule at the current model time (elapsedDays) from
// outputStartDay and outputInterval (signed as the run) in steps of the
// integration in progress (loop.stepSeconds, as PrepareIntegrator set it).
void StartSampleSchedule(RunState& s);

// The step just made (stepsMade) is that of the next sample.
bool SampleDue(const RunState& s);

// After a sample: the next sample is the first whose step lies beyond the
// current one.
void AdvanceSampleSchedule(RunState& s);
