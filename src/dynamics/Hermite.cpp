#include "dynamics/Hermite.h"

#include <array>

#include "dynamics/ForceEvaluation.h"
#include "dynamics/StateAxes.h"

namespace {

// One axis of the state and of the jerks.
struct Axis : StateAxis {
    PerBody<double>& jerk;
};

std::array<Axis, 3> Axes(RunState& s) {
    const std::array<StateAxis, 3> q = StateAxes(s);
    HermiteState& he = s.hermite;
    return {{{q[0], he.jerkX}, {q[1], he.jerkY}, {q[2], he.jerkZ}}};
}

// x0, v0, a0, j0 of one axis at the start of the step.
struct StartValues {
    PerBody<double> x{}, v{}, a{}, j{};
};

}  // namespace

// Each pair once: dx, dv, r^3 and alpha serve both bodies (the reversed pair
// has -dx, -dv and the same alpha, exactly), and each body's sum receives its
// terms in increasing j, as a loop over j for each i would add them. Row i
// of the upper triangle is split in two: the pull of i on every j > i runs
// down column i of the tables, contiguous and with no dependences between
// its iterations, so the compiler does two pairs at a time; the pull of
// each j on i then runs along row i and into body i's sum.
void ComputeJerks(RunState& s) {
    const int n = s.antp;
    HermiteState& he = s.hermite;
    const ForceTables& f = s.force;
    for (int i = 1; i <= n; ++i) he.jerkX[i] = he.jerkY[i] = he.jerkZ[i] = 0;
    for (int i = 1; i < n; ++i) {
        const double xi = s.posX[i], yi = s.posY[i], zi = s.posZ[i];
        const double vxi = s.velX[i], vyi = s.velY[i], vzi = s.velZ[i];
        const double gmI = s.bodyGM[i];
        // Column i of the tables, (j, i) at [j]; bodyDist(j, i) is the very
        // double of bodyDist(i, j), both halves being written from one square
        // root.
        const double* dist = &s.bodyDist(0, i);
        const double *accX = &f.pairAccX(0, i), *accY = &f.pairAccY(0, i), *accZ = &f.pairAccZ(0, i);
        double *jerkX = &he.pairJerkX(0, i), *jerkY = &he.pairJerkY(0, i), *jerkZ = &he.pairJerkZ(0, i);
        // The terms of the pull of j on i, for row i.
        PerBody<double> pullX, pullY, pullZ, alpha;
        for (int j = i + 1; j <= n; ++j) {
            const double r = dist[j];
            const double r3 = (r * r) * r;
            const double dx = s.posX[j] - xi, dy = s.posY[j] - yi, dz = s.posZ[j] - zi;
            const double dvx = s.velX[j] - vxi, dvy = s.velY[j] - vyi, dvz = s.velZ[j] - vzi;
            alpha[j] = 3 * (dx * dvx + dy * dvy + dz * dvz) / (r * r);
            pullX[j] = s.bodyGM[j] * dvx / r3;
            pullY[j] = s.bodyGM[j] * dvy / r3;
            pullZ[j] = s.bodyGM[j] * dvz / r3;
            jerkX[j] = gmI * -dvx / r3 - alpha[j] * accX[j];
            jerkY[j] = gmI * -dvy / r3 - alpha[j] * accY[j];
            jerkZ[j] = gmI * -dvz / r3 - alpha[j] * accZ[j];
            he.jerkX[j] += jerkX[j];
            he.jerkY[j] += jerkY[j];
            he.jerkZ[j] += jerkZ[j];
        }
        double sumX = he.jerkX[i], sumY = he.jerkY[i], sumZ = he.jerkZ[i];
        for (int j = i + 1; j <= n; ++j) {
            sumX += he.pairJerkX(i, j) = pullX[j] - alpha[j] * f.pairAccX(i, j);
            sumY += he.pairJerkY(i, j) = pullY[j] - alpha[j] * f.pairAccY(i, j);
            sumZ += he.pairJerkZ(i, j) = pullZ[j] - alpha[j] * f.pairAccZ(i, j);
        }
        he.jerkX[i] = sumX;
        he.jerkY[i] = sumY;
        he.jerkZ[i] = sumZ;
    }
}

void StepHE4(RunState& s) {
    const int n = s.antp;
    const double h = s.loop.stepSeconds, h2 = s.loop.stepPow2, h3 = s.loop.stepPow3;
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

    EvaluatePredictedForces(s);
    ComputeJerks(s);
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        const StartValues& q0 = start[c];
        if (s.kompsumma) {
            // The increments added to the start values as compensated sums.
            for (int i = 1; i <= n; ++i) {
                q.vel[i] = q0.v[i];
                CompensatedAdd(q.vel[i], q.velCarry[i],
                               (q0.a[i] + q.acc[i]) * h / 2 + (q0.j[i] - q.jerk[i]) * h2 / 12);
                q.pos[i] = q0.x[i];
                CompensatedAdd(q.pos[i], q.posCarry[i],
                               (q0.v[i] + q.vel[i]) * h / 2 + (q0.a[i] - q.acc[i]) * h2 / 12);
            }
        } else {
            for (int i = 1; i <= n; ++i) {
                q.vel[i] = (q0.a[i] + q.acc[i]) * h / 2 + q0.v[i] + (q0.j[i] - q.jerk[i]) * h2 / 12;
                q.pos[i] = (q0.v[i] + q.vel[i]) * h / 2 + q0.x[i] + (q0.a[i] - q.acc[i]) * h2 / 12;
            }
        }
    }
}
