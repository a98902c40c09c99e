#include "dynamics/Hermite.h"

#include <array>

#include "dynamics/ForceEvaluation.h"

namespace {

// One axis of the state and of the jerks.
struct Axis {
    PerBody<double>& pos;
    PerBody<double>& vel;
    PerBody<double>& acc;
    PerBody<double>& jerk;
};

std::array<Axis, 3> Axes(RunState& s) {
    HermiteState& he = s.hermite;
    return {{{s.posX, s.velX, s.accX, he.jerkX},
             {s.posY, s.velY, s.accY, he.jerkY},
             {s.posZ, s.velZ, s.accZ, he.jerkZ}}};
}

// x0, v0, a0, j0 of one axis at the start of the step.
struct StartValues {
    PerBody<double> x{}, v{}, a{}, j{};
};

}  // namespace

// Each pair once: dx, dv, r^3 and alpha serve both bodies (the reversed pair
// has -dx, -dv and the same alpha, exactly), and each body's sum receives its
// terms in increasing j, as a loop over j for each i would add them.
void ComputeJerks(RunState& s) {
    const int n = s.antp;
    HermiteState& he = s.hermite;
    const ForceTables& f = s.force;
    for (int i = 1; i <= n; ++i) he.jerkX[i] = he.jerkY[i] = he.jerkZ[i] = 0;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double r = s.bodyDist(i, j);
            const double r3 = (r * r) * r;
            const double dx = s.posX[j] - s.posX[i], dy = s.posY[j] - s.posY[i], dz = s.posZ[j] - s.posZ[i];
            const double dvx = s.velX[j] - s.velX[i], dvy = s.velY[j] - s.velY[i], dvz = s.velZ[j] - s.velZ[i];
            const double alpha = 3 * (dx * dvx + dy * dvy + dz * dvz) / (r * r);
            he.pairJerkX(i, j) = s.bodyGM[j] * dvx / r3 - alpha * f.pairAccX(i, j);
            he.pairJerkY(i, j) = s.bodyGM[j] * dvy / r3 - alpha * f.pairAccY(i, j);
            he.pairJerkZ(i, j) = s.bodyGM[j] * dvz / r3 - alpha * f.pairAccZ(i, j);
            he.pairJerkX(j, i) = s.bodyGM[i] * -dvx / r3 - alpha * f.pairAccX(j, i);
            he.pairJerkY(j, i) = s.bodyGM[i] * -dvy / r3 - alpha * f.pairAccY(j, i);
            he.pairJerkZ(j, i) = s.bodyGM[i] * -dvz / r3 - alpha * f.pairAccZ(j, i);
            he.jerkX[i] += he.pairJerkX(i, j);
            he.jerkY[i] += he.pairJerkY(i, j);
            he.jerkZ[i] += he.pairJerkZ(i, j);
            he.jerkX[j] += he.pairJerkX(j, i);
            he.jerkY[j] += he.pairJerkY(j, i);
            he.jerkZ[j] += he.pairJerkZ(j, i);
        }
    }
}

void StepHE4(RunState& s) {
    const int n = s.antp;
    const double h = s.stepSeconds, h2 = s.stepPow2, h3 = s.stepPow3;
    const std::array<Axis, 3> axes = Axes(s);
    std::array<StartValues, 3> start;

    EvaluateForces(s, 0);
    ComputeJerks(s);
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        StartValues& q0 = start[c];
        q0.x = q.pos;
        q0.v = q.vel;
        q0.a = q.acc;
        q0.j = q.jerk;
        for (int i = 1; i <= n; ++i) {
            q.pos[i] = h * q0.v[i] + q0.x[i] + h2 * q0.a[i] / 2 + h3 * q0.j[i] / 6;
            q.vel[i] = h * q0.a[i] + q0.v[i] + h2 * q0.j[i] / 2;
        }
    }

    EvaluateForces(s, 0);
    ComputeJerks(s);
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        const StartValues& q0 = start[c];
        for (int i = 1; i <= n; ++i) {
            q.vel[i] = (q0.a[i] + q.acc[i]) * h / 2 + q0.v[i] + (q0.j[i] - q.jerk[i]) * h2 / 12;
            q.pos[i] = (q0.v[i] + q.vel[i]) * h / 2 + q0.x[i] + (q0.a[i] - q.acc[i]) * h2 / 12;
        }
    }
}
