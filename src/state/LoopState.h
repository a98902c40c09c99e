// LoopState: what the main loop remembers from one step to the next.
//
// Owned by the main loop (run/RunIntegration.h) and the run initialisation
// (run/PrepareRun.h, PrepareIntegrator); read by the steppers and every
// finder and writer inside the loop (stepSeconds and its powers), by the
// trackers that compare the state after a step with the state before it
// (revolutions, the sidereal month, the lunar node samples) and by the
// progress line (runSteps). trialRun is set by the runs that are trials
// (ui/Optimera.h, ui/StartCommand.h) and read by SkrivPlanetPos.
#pragma once

#include <cstdint>

#include "state/BodyTable.h"

struct LoopState {
    // The step of the integration in progress, s, signed: its sign is the
    // direction of integration. The step PrepareIntegrator was given (the
    // run's stepSeconds, or the "Synka UT-ET" pre-run's 63.862 s forward),
    // kept until it is given another. Every stepper, clock, schedule and
    // finder of the main loop reads this one. Default 0.
    double stepSeconds = 0;
    // Its square and cube (s^2, s^3), set with it by PrepareIntegrator for
    // the Hermite, multistep and Gauss-Jackson formulas. Default 0.
    double stepPow2 = 0, stepPow3 = 0;

    // The steps of the main loop's call in progress (RunIntegration's
    // count). Default 0.
    std::int64_t runSteps = 0;

    // posY(i) of bodies 2..antp before the current step (heliocentric), km.
    // Written by RunIntegration at the start of every step; read by the
    // revolution and sidereal-month trackers. Default 0.
    PerBody<double> prevPosY{};

    // The Moon's geocentric position (pos(3) - pos(2)) after the previous
    // step, km, integration frame. Seeded by PrepareIntegrator, advanced by
    // RunIntegration after the lunar node sample; RecordLunarNodeSample reads
    // prevMoonGeoZ. Default 0.
    double prevMoonGeoX = 0, prevMoonGeoY = 0, prevMoonGeoZ = 0;

    // True while RunIntegration is making its steps: a "Nästa" pressed
    // meanwhile is ignored (no run nests inside another). Default false.
    bool runInProgress = false;

    // True when the last call of RunIntegration stopped on a fault: a failed
    // append or a state that was no longer finite. Default false.
    bool runFailed = false;

    // True while the main loop makes trial runs, whose states are no link of
    // a long-term chain: the factors of the optimisation (set around the
    // scan by Optimera) and the "Synka UT-ET" pre-run (set around it by the
    // start command). SkrivPlanetPos writes nothing then, so that the
    // snapshot stays the state of the chain's last real link. Default false.
    bool trialRun = false;
};
