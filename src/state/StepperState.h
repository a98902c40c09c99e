// StepperState: what the composition steppers keep between runs, the one
// seam through which every stepper evaluates forces, and the carries of the
// compensated updates of the state.
//
// Owned by the composition steppers (dynamics/CompositionSteppers.h:
// LoadCoefYO4, LoadCoefYO6, LoadCoefYO8, which write compCoef, and StepYO4,
// StepYO6, StepYO8, which read it) and the table of step methods
// (dynamics/StepMethods.h: SetUpMethod, which writes runMethod and memory,
// StepWith). halfKicked is set by
// StepWith and the start-ups and read by ComputeForces; forceField is
// read by every stepper through EvaluateForces (dynamics/ForceEvaluation.h);
// the carries are kept by every stepper's updates and the re-centring on the
// Sun (astro/Frames.h, ReCentreOnSun), which also keeps sunAccX..Z.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "state/BodyTable.h"
#include "state/ContinuationLines.h"

struct RunState;

struct StepperState {
    // Composition coefficients of the current method, entries 1..8 (entry 0
    // unused), dimensionless fractions of the step (loop.stepSeconds).
    // Loaded once per run by SetUpMethod with the YO4, YO6 or YO8 set;
    // entries not in the set keep what an earlier run left. Default 0
    // (every stage of length 0).
    std::array<double, 9> compCoef{};

    // True while the force evaluations of the running step see velocities
    // half a kick behind the positions (the leapfrog and its compositions):
    // ComputeForces then gives the relativistic term the velocities advanced
    // by half of hSub. Set from the method's entry by StepWith before
    // every step, and by the multistep and Gauss-Jackson start-ups around
    // their composition steps. Default false.
    bool halfKicked = false;

    // The force evaluation the steppers call: empty means ComputeForces, the
    // program's force model, and nothing in the program sets it. Tests and
    // benchmarks put a force field of their own here (a polynomial
    // acceleration, a timer around ComputeForces), carrying what it needs
    // with it, to check the steppers against closed-form motion. Default
    // empty.
    std::function<void(RunState& s, double hSub)> forceField;

    // The method SetUpMethod set up for the current run: its code as metod
    // held it then ("GJ8" for a run chosen as GJ8 or GJ8S, which becomes
    // "GJ8S" after its start-up), and the lines of the snapshot's
    // continuation block that carry what it remembers between steps (the
    // method's StepMethod::memory). The block says it belongs to this
    // method and carries that memory. Default empty: no method set up.
    std::string runMethod;
    ContinuationLines memory;

    // With kompsumma, the rounding that the compensated updates of each
    // body's position (km) and velocity (km/s) have carried: the state is
    // posX + posCarryX, and so on; the force evaluation takes the position
    // carries into the pair differences. Written by the steppers that
    // advance the state by updates, by Gauss-Jackson (the rounding of the
    // positions it computes from its sums; its velocities carry 0) and by
    // the main loop's re-centring;
    // cleared when a state is loaded (PrepareRun) and restored from the
    // snapshot's continuation block (PrepareIntegrator). Default 0.
    PerBody<double> posCarryX{}, posCarryY{}, posCarryZ{};
    PerBody<double> velCarryX{}, velCarryY{}, velCarryZ{};

    // The Sun's acceleration (km/s^2) that the main loop's re-centring took
    // out of every body's, leaving the accelerations heliocentric for what
    // reads them between steps; the next step puts it back first
    // (RestoreSunAcceleration), so that its first kick and the relativistic
    // term's velocities are in one frame. Written by ReCentreOnSun (astro/
    // Frames.h), cleared by the run initialisation (PrepareRun), carried by
    // the snapshot's continuation block. Default 0.
    double sunAccX = 0, sunAccY = 0, sunAccZ = 0;
};
