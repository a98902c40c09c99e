// The leapfrog and Yoshida's symmetric compositions of it: method codes
// "LF", "YO4", "YO6" and "YO8".
//
// Each stepper advances posX..velZ and accX..accZ of bodies 1..antp (body 1
// included) by one step of loop.stepSeconds (s; negative integrates
// backwards), km and km/s in the integration frame. The accelerations on
// entry must be those of the current positions; on return they are those
// of the new ones.
//
// Notes:
// 1. "LF" is kick-drift-kick (velocity Verlet), second order, one force
//    evaluation per step.
// 2. "YO4" is the triple jump (fourth order, 3 evaluations), "YO6" and "YO8"
//    Yoshida's solutions A of the sixth (7 stages) and eighth order (15
//    stages). Each stage is a full leapfrog sub-step with its own two half
//    kicks and its own force evaluation; adjacent half kicks are not merged.
//    A stage's sub-step is its coefficient times the step, but the middle
//    stage's is the step less the compensated sum of the others, so that
//    the sub-steps add up to the step.
// 3. During a composition step subStepOffset (s) follows the positions being
//    evaluated; it is 0 before and after the step.
//
// Reference: Yoshida 1990, Construction of higher order symplectic
// integrators, Phys. Lett. A 150, 262.
#pragma once

#include "state/ContinuationLines.h"
#include "state/RunState.h"

// What the steppers that start a step from the state's accelerations (the
// leapfrog, its compositions, the Hermite stepper) need beyond the state, as
// the snapshot's continuation block carries it: the Sun's acceleration that
// the re-centring took out of them (steps.sunAccX..Z).
ContinuationLines StartAccelerationMemory();

// Bodies i = 1..antp: velX(i) += (tau/2) accX(i), then posX(i) += tau velX(i)
// with the new velocity; y and z alike. tau in seconds. With kompsumma both
// are compensated sums (AddUpdate). Two bodies at a time, each with the
// operations of its own scalar formula.
void KickDrift(RunState& s, double tau);

// Bodies i = 1..antp: velX(i) += (tau/2) accX(i); y and z alike.
void Kick(RunState& s, double tau);

void StepLF(RunState& s);
void StepYO4(RunState& s);
void StepYO6(RunState& s);
void StepYO8(RunState& s);

// One "YO6" step of h seconds instead of loop.stepSeconds: the steps of the
// multistep and Gauss-Jackson start-ups, backwards or by half steps, and
// the "Synka UT-ET" pre-run's.
void StepYO6By(RunState& s, double h);

// Write the named coefficient set into compCoef (entries 1..2, 1..4 or
// 1..8); other entries keep their values.
void LoadCoefYO4(RunState& s);
void LoadCoefYO6(RunState& s);
void LoadCoefYO8(RunState& s);
