// HermiteState: the jerks of the fourth-order Hermite stepper.
//
// Owned by ComputeJerks and StepHE4 (dynamics/Hermite.h). Overwritten by
// every ComputeJerks call; between steps they belong to the predicted state
// of the last step.
#pragma once

#include "state/BodyTable.h"

struct HermiteState {
    // Time derivative of each body's acceleration, bodies 1..antp, km/s^3,
    // integration frame: the sum of row i of the pair tables below.
    // Default 0.
    PerBody<double> jerkX{}, jerkY{}, jerkZ{};

    // Jerk of body i caused by body j, (i, j) for 1 <= i != j <= antp,
    // km/s^3: the time derivative of the pull in pairAccX..pairAccZ
    // (Newtonian plus figure terms) along the current relative motion.
    // Default 0.
    BodyTable pairJerkX{}, pairJerkY{}, pairJerkZ{};
};
