// Multistep Taylor steppers on a history of accelerations: method codes
// "MS4", "MS4C", "MS8" and "MS8C".
//
// The time derivatives of each body's acceleration at the newest step point
// are estimated by one-sided finite differences over the last 4 or 8 points
// (the history slots of MultistepState), and position and velocity advance by
// the Taylor series in the step h = loop.stepSeconds. "MS4" and "MS8" predict
// only; "MS4C" and "MS8C" then evaluate the forces at the predicted state,
// re-estimate the derivatives about the new point and redo the step as the
// Taylor series taken backwards from it (predict-evaluate-correct). One
// force evaluation per step.
//
// Notes:
// 1. The first 3 (4-point) or 7 (8-point) calls of a run fill the history
//    with steps of StepYO6 (two half steps each for "MS8C"), which needs the
//    YO6 coefficient set loaded. The force evaluations of those composition
//    steps see the velocities as half-kicked (steps.halfKicked) for "MS4"
//    (first call only), "MS8" and "MS8C" (every call), and as they stand for
//    "MS4C"; metod keeps the method's own code throughout.
// 2. The estimates are exact for accelerations that are polynomials in time
//    of degree up to 3 or 7: the predictor and the corrector then give exact
//    velocities up to those degrees and exact positions up to 2 or 6.
// 3. The history holds accelerations as the force model produced them; the
//    main loop's re-centring shifts every body alike and so leaves the
//    relative motion unaffected.
// 4. The forces of the predicted state are evaluated at its own time, one
//    step on (the Moon's figure turns with it); each half step of the "MS8C"
//    start-up at its own time. With kompsumma the final position and
//    velocity of each step are compensated sums of the step's start and its
//    increment.
#pragma once

#include "state/ContinuationLines.h"
#include "state/RunState.h"

// What the four methods remember between steps, as the snapshot's
// continuation block carries it: the acceleration history, every slot of
// it (a run with fewer filled has startupCount to say so).
ContinuationLines MultistepMemory();

// Before the first step of a run: the YO6 set of the start-up steps, and
// startupCount 0 (the history is empty).
void SetUpMultistep(RunState& s);

void StepMS4(RunState& s);
void StepMS4C(RunState& s);
void StepMS8(RunState& s);
void StepMS8C(RunState& s);
