// ForceTables: the work tables of one force evaluation.
//
// Owned by the force model (ComputeForces, ComputeFigureForces in
// dynamics/Forces.h and dynamics/FigureForces.h); subStepOffset and
// frameVelX..Z are written by the steppers, pairTablesUnread by StepWith.
// Everything here is overwritten by the next evaluation, except where a
// field says otherwise. Tables are 21 x 21
// column-major (BodyTable), element (i, j) at i + 21*j, handed as they are to
// the force library with N = 21.
#pragma once

#include <array>

#include "state/BodyTable.h"

struct ForceTables {
    // Acceleration of body i caused by body j, km/s^2, integration frame:
    // the Newtonian pull GM_j (r_j - r_i) / r^3, plus the figure and tide
    // terms on the pairs that have them. Filled for 1 <= i != j <= antp by
    // ComputeForces (unless pairTablesUnread); read by the relativistic term
    // and the Hermite jerks. Default 0.
    BodyTable pairAccX{}, pairAccY{}, pairAccZ{};

    // True during a step whose method reads no pair table (every method but
    // the Hermite stepper): an evaluation without relativity then fills only
    // bodyDist and the accelerations and leaves the pair tables as they are,
    // since nothing reads them. Set and cleared around each step by StepWith
    // (dynamics/StepMethods.h). Default false: every evaluation fills them.
    bool pairTablesUnread = false;

    // Velocity of the frame of the evaluated state relative to the frame of
    // baryVelX..baryVelZ (the heliocentric frame of the last step's end),
    // km/s: 0 except during the Gauss-Jackson step's evaluation, whose state
    // lies in the frame of its sums. ComputeForces takes the relative
    // velocities about baryVel + frameVel, the barycentre in the state's own
    // frame. Written by StepGJ8S (dynamics/GaussJackson.h). Default 0.
    double frameVelX = 0, frameVelY = 0, frameVelZ = 0;

    // The post-Newtonian part of each body's acceleration in the last
    // evaluation with relativity (what EinsteinAll added), km/s^2. A
    // half-kicked evaluation takes it, beside the accelerations just
    // computed, to bring its velocities to the positions' time: those have no
    // post-Newtonian part yet, and without it the velocities the term sees
    // lag by half a kick of it, an error of the first order in the step.
    // Written by ComputeForces. Default 0.
    PerBody<double> relAccX{}, relAccY{}, relAccZ{};

    // Velocity of each body relative to the relativistic barycentre, km/s,
    // as handed to EinsteinAll; synchronised with the positions by half a
    // kick in the leapfrog family. Written by ComputeForces only when relkorr
    // is set. Default 0.
    PerBody<double> relVelX{}, relVelY{}, relVelZ{};

    // Seconds from the start of the current step to the positions being
    // evaluated: 0 except inside a composition step, whose stages advance
    // it, and during the evaluation of a state predicted one step ahead
    // (loop.stepSeconds). Written by the steppers, read by the figure forces
    // (the Moon's spin angle follows it). Default 0.
    double subStepOffset = 0;

    // ZonHarm's results for one figure term, elements 1..3 (x, y, z; element
    // 0 unused), km/s^2, integration frame: the reaction on the body whose
    // figure acts and the pull on the point mass. Scratch of
    // ComputeFigureForces. Default 0.
    std::array<double, 4> figureAccK{}, figureAccI{};
};
