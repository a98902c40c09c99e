// StepperState: what the composition steppers keep between runs, and the
// one seam through which every stepper evaluates forces.
//
// Owned by the composition steppers (dynamics/CompositionSteppers.h:
// LoadCoefYO4, LoadCoefYO6, LoadCoefYO8, which write compCoef, and StepYO4,
// StepYO6, StepYO8, which read it) and the method set-up
// (dynamics/MethodSetUp.h). forceField is read by every stepper through
// EvaluateForces (dynamics/ForceEvaluation.h).
#pragma once

#include <array>

struct RunState;

struct StepperState {
    // Composition coefficients of the current method, entries 1..8 (entry 0
    // unused), dimensionless fractions of stepSeconds. Loaded once per run
    // by SetUpMethod with the YO4, YO6 or YO8 set; entries not in the set
    // keep what an earlier run left. Default 0 (every stage of length 0).
    std::array<double, 9> compCoef{};

    // The force evaluation the steppers call: null means ComputeForces, the
    // program's force model, and nothing in the program sets it. Tests put a
    // force field of their own here (a constant or polynomial acceleration)
    // to check the steppers against closed-form motion. Default null.
    void (*forceField)(RunState& s, double hSub) = nullptr;
};
