// SampleSchedule: when the coordinate samples are written, counted in whole
// steps so that no rounding of the model clock moves a sample to the next
// step.
//
// Set by StartSampleSchedule (run/SampleSchedule.h), called by the start
// command and by the tests that write coordinates; advanced by the main loop
// (RunIntegration), which counts its steps in stepsMade. Persists between
// runs of one program start, so that "Nästa" goes on with the same grid.
#pragma once

#include <cstdint>

struct SampleSchedule {
    // Steps the main loop has made since the schedule was started, the
    // extra steps of a start-up's first call included.
    std::int64_t stepsMade = 0;
    // Model time the schedule was started at: the state's own moment, from
    // which the steps are counted, days.
    double originDay = 0;
    // Number k of the next sample: it is due at outputStartDay +
    // k * outputInterval (k = 1, 2, ...).
    std::int64_t nextSample = 1;
    // The step count (stepsMade) at which that sample is written: the first
    // step on or after its time. A whole number.
    double nextSampleStep = 0;
};
