// The eighth-order Gauss-Jackson method in summed ordinate form: method
// codes "GJ8" (start-up, then stepping) and "GJ8S" (stepping).
//
// Positions come from second sums and velocities from first sums of the
// accelerations at nine equally spaced points, with the ordinate tables
// gjCoefA and gjCoefB (LoadCoefGJ8). The bodies are 1..gj.bodyCount.
//
// Notes:
// 1. The start-up (the first StepGJ8 call of a run, t0 = elapsedDays on
//    entry, h = loop.stepSeconds) builds the window j = -4..4 around the
//    current state with StepYO6 steps (needs the YO6 set loaded): four
//    steps of -h, against the direction of the run, then four of h. It then fixes the
//    sums and refines the window by five passes of the start-up formulas,
//    re-evaluating the forces at every point but the centre, each at
//    elapsedDays = t0 + j h/86400. All its evaluations see the velocities as
//    half-kicked (steps.halfKicked). It leaves the state at point j = 4,
//    metod = "GJ8S", startupCount incremented and elapsedDays = t0 + 3h/86400:
//    with the main loop's own advance, the first call moves the run by four
//    steps (the start command takes 3 steps off a "GJ8" run).
// 2. Every later step is GJ8P, the forces at the predicted state (at its own
//    time), GJ8C: one evaluation per step. The sums are never re-centred,
//    so every step's state is computed in the frame of the start epoch; the
//    main loop's re-centring changes only the values seen between steps.
//    The relativistic term takes that state's velocities about the
//    barycentre velocity of the same frame: the one the main loop computed
//    after the last step plus the Sun's velocity in the frame of the sums
//    then (gjSunVelX..Z, force.frameVelX..Z).
// 3. With kompsumma the sums are compensated sums (GJ8PK, GJ8CK), the
//    start-up's too, which takes in the carries of the state it starts from
//    and keeps its sums' carries; each position computed from the sums
//    keeps its rounding as its carry (steps.posCarryX..Z, the start-up's
//    window points in gjPosRestHistX..Z), which the forces take into the
//    pair differences; the velocities carry none.
// 4. Exact, to rounding, for accelerations that are polynomials in time of
//    degree up to 8.
//
// Reference: Berry & Healy 2004, Implementation of Gauss-Jackson integration
// for orbit propagation, J. Astronaut. Sci. 52, 331.
#pragma once

#include "state/ContinuationLines.h"
#include "state/RunState.h"

// What a run of "GJ8" remembers between steps, as the snapshot's
// continuation block carries it: the window's accelerations, the sums, with
// kompsumma their carries, and the Sun's velocity in the frame of the sums.
// The start-up's switch of metod to "GJ8S" and its count are the block's
// "Metod" line.
ContinuationLines GaussJacksonMemory();

// Before the first step of a run: the YO6 set of the start-up steps, the
// ordinate tables (LoadCoefGJ8) and startupCount 0.
void SetUpGaussJackson(RunState& s);

// Fills gjCoefA and gjCoefB with the eighth-order Gauss-Jackson and
// summed-Adams ordinate coefficients, each the double nearest to its exact
// ratio.
void LoadCoefGJ8(RunState& s);

// With startupCount 0 the start-up, otherwise one predict-evaluate-correct
// step.
void StepGJ8(RunState& s);

// After the start-up: the state of its window point j (1..3, the steps its
// first call makes before the one it ends at), positions, velocities and
// accelerations of bodies 1..bodyCount in the frame of the sums (not
// re-centred), so that the main loop's finders can see those steps too.
void LoadStartUpPoint(RunState& s, int j);

// One predict-evaluate-correct step; needs the window, the sums and the
// tables of a start-up made in the same run.
void StepGJ8S(RunState& s);
