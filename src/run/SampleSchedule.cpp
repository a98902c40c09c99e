#include "run/SampleSchedule.h"

#include <algorithm>
#include <cmath>

namespace {

// A sample time this close after a step (s) falls on the step.
constexpr double kTimeResolution = 1e-3;

// The step count at which sample k falls due: its time in steps from the
// schedule's origin, rounded up unless it lies within kTimeResolution of a
// whole step.
double DueStep(const RunState& s, double k) {
    const SampleSchedule& q = s.sampleSchedule;
    const double seconds = (s.outputStartDay - q.originDay) * 86400 + k * (s.outputInterval * 86400);
    const double steps = seconds / s.loop.stepSeconds;
    const double nearest = std::nearbyint(steps);
    if (std::fabs(steps - nearest) * std::fabs(s.loop.stepSeconds) <= kTimeResolution) return nearest;
    return std::ceil(steps);
}

}  // namespace

void StartSampleSchedule(RunState& s) {
    SampleSchedule& q = s.sampleSchedule;
    q.stepsMade = 0;
    q.originDay = s.elapsedDays;
    q.nextSample = 1;
    q.nextSampleStep = DueStep(s, 1);
}

bool SampleDue(const RunState& s) {
    return static_cast<double>(s.sampleSchedule.stepsMade) >= s.sampleSchedule.nextSampleStep;
}

void AdvanceSampleSchedule(RunState& s) {
    SampleSchedule& q = s.sampleSchedule;
    const double made = static_cast<double>(q.stepsMade);
    double k = static_cast<double>(q.nextSample) + 1;
    if (DueStep(s, k) <= made) {
        // Several sample times in one step: go straight to the first beyond it.
        const double interval = s.outputInterval * 86400 / s.loop.stepSeconds;  // steps, positive
        const double offset = (s.outputStartDay - q.originDay) * 86400 / s.loop.stepSeconds;
        k = std::max(k, std::floor((made - offset) / interval));
        while (DueStep(s, k) <= made) k = k + 1;
    }
    q.nextSample = static_cast<std::int64_t>(k);
    q.nextSampleStep = DueStep(s, k);
}
