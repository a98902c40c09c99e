#include "ui/FactorRun.h"

#include <algorithm>
#include <cmath>

#include "astro/Angles.h"
#include "dynamics/StepMethods.h"
#include "run/RunIntegration.h"

static_assert(kOptimisationFactors[9] <= 9.1e-11 && kOptimisationFactors[9] + 1e-12 > 9.1e-11,
              "the counting loop from 8.2e-11 to 9.1e-11 runs ten times");

FactorScores ScoreFactor(RunState& s, double f, std::int64_t intervalSteps,
                         const std::function<void()>& afterInterval) {
    FactorScores scores{.factor = f};
    s.velX[kMars] = s.velX[kMars] * (1 + f);
    s.velY[kMars] = s.velY[kMars] * (1 + f);
    s.velZ[kMars] = s.velZ[kMars] * (1 + f);
    const int firstCallExtra = FindStepMethod(s.metod)->firstCallSteps - 1;
    for (std::size_t k = 1; k <= s.opt.reference.size(); ++k) {
        s.stepCount = k == 1 ? intervalSteps - firstCallExtra : intervalSteps;
        RunIntegration(s, s.stepCount);
        if (s.loop.runFailed || s.desk->StopRequested()) return scores;
        if (s.elapsedDays != 0) {
            const auto& [x, y, z] = s.opt.reference[k - 1];
            const double dx = x - s.posX[kMars];
            const double dy = y - s.posY[kMars];
            const double dz = z - s.posZ[kMars];
            const double d2 = dx * dx + dy * dy + dz * dz;
            double dLon = Atan2Deg(y, x) - Atan2Deg(s.posY[kMars], s.posX[kMars]);
            if (dLon > 180) dLon = dLon - 360;
            if (dLon < -180) dLon = dLon + 360;
            scores.distanceSum = scores.distanceSum + d2;
            scores.longitudeSum = scores.longitudeSum + dLon * dLon;
            scores.maxDistance = std::max(scores.maxDistance, std::sqrt(d2));
            scores.maxLongitude = std::max(scores.maxLongitude, std::fabs(dLon));
        }
        if (afterInterval) afterInterval();
    }
    scores.complete = true;
    return scores;
}
