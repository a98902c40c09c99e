// The force evaluation every stepper calls.
#pragma once

#include "dynamics/Forces.h"
#include "state/RunState.h"

// ComputeForces(s, hSub), unless a test or a benchmark has put a force field
// of its own in s.steps.forceField (the program never does).
inline void EvaluateForces(RunState& s, double hSub) {
    if (s.steps.forceField)
        s.steps.forceField(s, hSub);
    else
        ComputeForces(s, hSub);
}

// The forces of a state predicted one step ahead (the Hermite, multistep and
// Gauss-Jackson steppers): the evaluation's time is that of the predicted
// state, loop.stepSeconds after elapsedDays, so that the Moon's figure turns
// with it.
inline void EvaluatePredictedForces(RunState& s) {
    s.force.subStepOffset = s.loop.stepSeconds;
    EvaluateForces(s, 0);
    s.force.subStepOffset = 0;
}
