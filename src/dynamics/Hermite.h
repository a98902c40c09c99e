// The fourth-order Hermite predictor-corrector: method code "HE4".
//
// Reference: Makino & Aarseth 1992, On a Hermite integrator with
// Ahmad-Cohen scheme for gravitational many-body problems, PASJ 44, 141.
#pragma once

#include "state/RunState.h"

// Fills jerkX..jerkZ (km/s^3) and the pair jerk tables of bodies 1..antp from
// the current positions and velocities and the pair accelerations of the
// force evaluation just made at those positions:
//   pairJerk(i, j) = GM_j dv / r^3 - 3 (dx . dv) / r^2 pairAcc(i, j),
// dx = pos(j) - pos(i), dv = vel(j) - vel(i), r = bodyDist(i, j).
// The pair accelerations include figure terms; the post-Newtonian
// correction has no jerk.
void ComputeJerks(RunState& s);

// One step of loop.stepSeconds (h): forces and jerks at the start, a Taylor
// prediction to the end, forces and jerks there, and the Hermite correction
//   v1 = (a0 + a1) h/2 + v0 + (j0 - j1) h^2/12,
//   x1 = (v0 + v1) h/2 + x0 + (a0 - a1) h^2/12.
// Two force evaluations, the second at the predicted state's own time; the
// accelerations left belong to the predicted state. With kompsumma the
// corrected velocity and position are compensated sums of v0, x0 and the
// rest. Uses loop.stepPow2 and loop.stepPow3.
void StepHE4(RunState& s);
