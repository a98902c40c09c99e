#include "dynamics/GaussJackson.h"

#include <array>

#include "GaussJackson8Coefficients.h"
#include "nkropp.h"

#include "dynamics/CompositionSteppers.h"
#include "dynamics/ForceEvaluation.h"
#include "dynamics/StateAxes.h"

namespace {

constexpr int kCentre = 4;  // slot of window point j = 0

// One axis of the state, the window and the sums.
struct Axis : StateAxis {
    WindowHistory& posHist;
    WindowHistory& velHist;
    AccelerationWindow& accHist;
    WindowHistory& posRestHist;
    PerBody<double>& sum1;
    PerBody<double>& sum2;
    PerBody<double>& carry1;
    PerBody<double>& carry2;
};

std::array<Axis, 3> Axes(RunState& s) {
    const std::array<StateAxis, 3> q = StateAxes(s);
    GaussJacksonState& g = s.gj;
    return {{{q[0], g.gjPosHistX, g.gjVelHistX, g.gjAccHistX, g.gjPosRestHistX, g.gjSum1X, g.gjSum2X, g.gjCarry1X,
              g.gjCarry2X},
             {q[1], g.gjPosHistY, g.gjVelHistY, g.gjAccHistY, g.gjPosRestHistY, g.gjSum1Y, g.gjSum2Y, g.gjCarry1Y,
              g.gjCarry2Y},
             {q[2], g.gjPosHistZ, g.gjVelHistZ, g.gjAccHistZ, g.gjPosRestHistZ, g.gjSum1Z, g.gjSum2Z, g.gjCarry1Z,
              g.gjCarry2Z}}};
}

void RestoreCarries(RunState& s, const SavedState& saved) {
    const std::array<Axis, 3> axes = Axes(s);
    for (int c = 0; c < 3; ++c) {
        axes[c].posCarry = saved.posCarry[c];
        axes[c].velCarry = saved.velCarry[c];
    }
}

// Positions, velocities and accelerations of every body into a window slot.
void StoreState(RunState& s, int slot) {
    for (const Axis& q : Axes(s)) {
        for (int i = 1; i <= s.gj.bodyCount; ++i) {
            q.posHist(slot, i) = q.pos[i];
            q.velHist(slot, i) = q.vel[i];
            q.accHist(slot, i) = q.acc[i];
        }
    }
}

void RestoreState(RunState& s, int slot) {
    for (const Axis& q : Axes(s)) {
        for (int i = 1; i <= s.gj.bodyCount; ++i) {
            q.pos[i] = q.posHist(slot, i);
            q.vel[i] = q.velHist(slot, i);
            q.acc[i] = q.accHist(slot, i);
        }
    }
}

// sum_k w(j, k) f_k over the window of body i, k = -4..4 in order.
double Weighted(const std::array<double, 9>& w, const AccelerationWindow& f, int i) {
    double sum = 0;
    for (int m = 0; m < 9; ++m) sum += w[m] * f(m, i);
    return sum;
}

// q / d and the rest of that quotient, q + rest = (x + carry) / d to about
// twice double precision: the remainder x - q d is found exactly.
double Quotient(double x, double carry, double d, double& rest) {
    const double q = x / d;
    double productError;
    const double p = TwoProduct(q, d, productError);
    rest = (((x - p) - productError) + carry) / d;
    return q;
}

// One pass of the start-up formulas for body i on one axis: the constants
// C1, C2 that put the centre point at its stored state, the sums backwards
// and forwards from it, and the position and velocity of every other point.
// The sums are left at their values for j = 4. With Compensated (kompsumma)
// the constants take in the centre state's carries, the sums are
// compensated sums whose carries are kept, and each point's position keeps
// its rounding in posRestHist for the forces there.
template <bool Compensated>
void SolveWindow(RunState& s, const Axis& q, int i) {
    const GaussJacksonState& g = s.gj;
    const double h = s.loop.stepSeconds, h2 = s.loop.stepPow2;
    const AccelerationWindow& f = q.accHist;
    double carry1 = 0, carry2 = 0;
    const auto pointState = [&](int j, double sum1, double sum2) {
        const int slot = j + kCentre;
        if constexpr (Compensated) {
            q.velHist(slot, i) = h * (sum1 + (Weighted(g.gjCoefB[slot], f, i) + carry1));
            q.posHist(slot, i) =
                ScaledSum(SplitFactor(h2), sum2, Weighted(g.gjCoefA[slot], f, i) + carry2, q.posRestHist(slot, i));
        } else {
            q.velHist(slot, i) = h * (sum1 + Weighted(g.gjCoefB[slot], f, i));
            q.posHist(slot, i) = h2 * (sum2 + Weighted(g.gjCoefA[slot], f, i));
        }
    };
    double c1, c2, rest1 = 0, rest2 = 0;
    if constexpr (Compensated) {
        double e1, e2;
        c1 = TwoSum(Quotient(q.velHist(kCentre, i), q.velCarry[i], h, rest1), -Weighted(g.gjCoefB[kCentre], f, i), e1);
        c2 = TwoSum(Quotient(q.posHist(kCentre, i), q.posCarry[i], h2, rest2), -Weighted(g.gjCoefA[kCentre], f, i),
                    e2);
        rest1 += e1;
        rest2 += e2;
    } else {
        c1 = q.velHist(kCentre, i) / h - Weighted(g.gjCoefB[kCentre], f, i);
        c2 = q.posHist(kCentre, i) / h2 - Weighted(g.gjCoefA[kCentre], f, i);
    }

    for (const int direction : {-1, 1}) {
        double sum1 = c1, sum2 = c2;
        carry1 = rest1;
        carry2 = rest2;
        for (int j = direction; j * direction <= 4; j += direction) {
            // The point passed and the point reached.
            const double fFrom = f(j - direction + kCentre, i), fTo = f(j + kCentre, i);
            const double d = direction;
            if constexpr (Compensated) {
                CompensatedAdd(sum2, carry2, d * sum1 + (d * carry1 + fFrom / 2));
                CompensatedAdd(sum1, carry1, d * ((fTo + fFrom) / 2));
            } else if (direction < 0) {
                sum2 = sum2 - sum1 + fFrom / 2;
                sum1 = sum1 - (fTo + fFrom) / 2;
            } else {
                sum2 = sum2 + sum1 + fFrom / 2;
                sum1 = sum1 + (fFrom + fTo) / 2;
            }
            pointState(j, sum1, sum2);
        }
        if (direction > 0) {
            q.sum1[i] = sum1;
            q.sum2[i] = sum2;
        }
    }
    q.carry1[i] = carry1;
    q.carry2[i] = carry2;
}

// The Sun's velocity in the frame of the sums at the newest window point,
// before the main loop re-centres the state on the Sun.
void KeepSunVelocity(RunState& s) {
    s.gj.gjSunVelX = s.velX[kSun];
    s.gj.gjSunVelY = s.velY[kSun];
    s.gj.gjSunVelZ = s.velZ[kSun];
}

void StartUp(RunState& s) {
    const int n = s.gj.bodyCount;
    const std::array<Axis, 3> axes = Axes(s);
    // Every evaluation of the start-up, the composition steps' and the
    // window's, sees the velocities as half-kicked.
    bool& halfKicked = s.steps.halfKicked;
    const bool ownHalfKicked = halfKicked;
    halfKicked = true;
    const double t0 = s.elapsedDays, h = s.loop.stepSeconds;

    StoreState(s, kCentre);
    const SavedState centre = SaveState(s);
    for (int j = -1; j >= -4; --j) {
        StepYO6By(s, -h);
        s.elapsedDays += -h / 86400;
        StoreState(s, j + kCentre);
    }
    RestoreState(s, kCentre);
    RestoreCarries(s, centre);  // the window slot holds the rest
    s.elapsedDays = t0;
    EvaluateForces(s, 0);
    for (int j = 1; j <= 4; ++j) {
        StepYO6(s);
        s.elapsedDays += h / 86400;
        StoreState(s, j + kCentre);
    }

    const bool compensated = s.kompsumma;
    for (int pass = 1; pass <= 5; ++pass) {
        for (const Axis& q : axes) {
            for (int i = 1; i <= n; ++i) {
                if (compensated)
                    SolveWindow<true>(s, q, i);
                else
                    SolveWindow<false>(s, q, i);
            }
        }
        s.elapsedDays = t0 - (4 * h) / 86400;
        for (int j = -4; j <= 4; ++j) {
            if (j != 0) {
                const int slot = j + kCentre;
                for (const Axis& q : axes) {
                    for (int i = 1; i <= n; ++i) {
                        q.pos[i] = q.posHist(slot, i);
                        q.vel[i] = q.velHist(slot, i);
                        if (compensated) q.posCarry[i] = q.posRestHist(slot, i);
                    }
                }
                EvaluateForces(s, 0);
                for (const Axis& q : axes) {
                    for (int i = 1; i <= n; ++i) q.accHist(slot, i) = q.acc[i];
                }
            }
            s.elapsedDays += h / 86400;
        }
    }

    halfKicked = ownHalfKicked;
    // The state is the sums' at point 4: with kompsumma its positions keep
    // their rounding for the forces of the next step.
    ClearStateCarries(s);
    if (compensated)
        for (const Axis& q : axes)
            for (int i = 1; i <= n; ++i) q.posCarry[i] = q.posRestHist(kCentre + 4, i);
    KeepSunVelocity(s);
    s.metod = "GJ8S";
    ++s.gj.startupCount;
    s.elapsedDays = t0 + (3 * h) / 86400;
}

// The window points j = -4..4 in their slots 0..8.
constexpr int kWindowPoints = 9;

constexpr ContinuationLine kWindowLines[] = {
    {"Fönster", 1, false, ContinuationRows::Bodies,
     [](RunState& s, int i, ContinuationFields& f) {
         GaussJacksonState& g = s.gj;
         for (int slot = 0; slot < kWindowPoints; ++slot) {
             Carry(f, g.gjAccHistX(slot, i));
             Carry(f, g.gjAccHistY(slot, i));
             Carry(f, g.gjAccHistZ(slot, i));
         }
     }},
    {"Summor", 1, false, ContinuationRows::Bodies,
     [](RunState& s, int i, ContinuationFields& f) {
         GaussJacksonState& g = s.gj;
         CarryXyz(f, g.gjSum1X, g.gjSum1Y, g.gjSum1Z, i);
         CarryXyz(f, g.gjSum2X, g.gjSum2Y, g.gjSum2Z, i);
     }},
    {"Summarest", 1, true, ContinuationRows::Bodies,
     [](RunState& s, int i, ContinuationFields& f) {
         GaussJacksonState& g = s.gj;
         CarryXyz(f, g.gjCarry1X, g.gjCarry1Y, g.gjCarry1Z, i);
         CarryXyz(f, g.gjCarry2X, g.gjCarry2Y, g.gjCarry2Z, i);
     }},
    {"Solhastighet", 1, false, ContinuationRows::One,
     [](RunState& s, int, ContinuationFields& f) {
         GaussJacksonState& g = s.gj;
         for (double* x : {&g.gjSunVelX, &g.gjSunVelY, &g.gjSunVelZ}) Carry(f, *x);
     }},
};

}  // namespace

ContinuationLines GaussJacksonMemory() { return kWindowLines; }

void SetUpGaussJackson(RunState& s) {
    LoadCoefYO6(s);
    LoadCoefGJ8(s);
    s.gj.startupCount = 0;
}

void LoadCoefGJ8(RunState& s) {
    for (int r = 0; r < 10; ++r) {
        for (int m = 0; m < 9; ++m) {
            s.gj.gjCoefA[r][m] = GjCoefficient(kGaussJacksonA[r][m]);
            s.gj.gjCoefB[r][m] = GjCoefficient(kSummedAdamsB[r][m]);
        }
    }
}

void StepGJ8(RunState& s) {
    if (s.gj.startupCount == 0)
        StartUp(s);
    else
        StepGJ8S(s);
}

void LoadStartUpPoint(RunState& s, int j) { RestoreState(s, j + kCentre); }

void StepGJ8S(RunState& s) {
    GaussJacksonState& g = s.gj;
    StepperState& c = s.steps;
    const int n = g.bodyCount;
    const int oldest = g.gjAccHistX.oldest;
    const double h = s.loop.stepSeconds, h2 = s.loop.stepPow2;
    if (s.kompsumma)
        GJ8PK(n, kSlots, oldest, h, h2, s.posX.data(), s.posY.data(), s.posZ.data(), c.posCarryX.data(),
              c.posCarryY.data(), c.posCarryZ.data(), s.velX.data(), s.velY.data(), s.velZ.data(),
              g.gjSum1X.data(), g.gjSum1Y.data(), g.gjSum1Z.data(), g.gjCarry1X.data(), g.gjCarry1Y.data(),
              g.gjCarry1Z.data(), g.gjSum2X.data(), g.gjSum2Y.data(), g.gjSum2Z.data(), g.gjCarry2X.data(),
              g.gjCarry2Y.data(), g.gjCarry2Z.data(), g.gjAccHistX.data(), g.gjAccHistY.data(),
              g.gjAccHistZ.data());
    else
        GJ8P(n, kSlots, oldest, h, h2, s.posX.data(), s.posY.data(), s.posZ.data(), s.velX.data(), s.velY.data(),
             s.velZ.data(), g.gjSum1X.data(), g.gjSum1Y.data(), g.gjSum1Z.data(), g.gjSum2X.data(),
             g.gjSum2Y.data(), g.gjSum2Z.data(), g.gjAccHistX.data(), g.gjAccHistY.data(), g.gjAccHistZ.data());
    // The predicted state lies in the frame of the sums, which moves with
    // the Sun's velocity there at the last step's end against the frame of
    // the barycentre velocity.
    s.force.frameVelX = g.gjSunVelX, s.force.frameVelY = g.gjSunVelY, s.force.frameVelZ = g.gjSunVelZ;
    EvaluatePredictedForces(s);
    s.force.frameVelX = s.force.frameVelY = s.force.frameVelZ = 0;
    if (s.kompsumma) {
        GJ8CK(n, kSlots, oldest, h, h2, s.posX.data(), s.posY.data(), s.posZ.data(), c.posCarryX.data(),
              c.posCarryY.data(), c.posCarryZ.data(), s.velX.data(), s.velY.data(), s.velZ.data(),
              g.gjSum1X.data(), g.gjSum1Y.data(), g.gjSum1Z.data(), g.gjCarry1X.data(), g.gjCarry1Y.data(),
              g.gjCarry1Z.data(), g.gjSum2X.data(), g.gjSum2Y.data(), g.gjSum2Z.data(), g.gjCarry2X.data(),
              g.gjCarry2Y.data(), g.gjCarry2Z.data(), g.gjAccHistX.data(), g.gjAccHistY.data(),
              g.gjAccHistZ.data(), s.accX.data(), s.accY.data(), s.accZ.data());
        // The state is its sums': its positions' carries are their
        // rounding, its velocities carry none.
        for (int i = 1; i <= n; ++i) c.velCarryX[i] = c.velCarryY[i] = c.velCarryZ[i] = 0;
    } else {
        GJ8C(n, kSlots, oldest, h, h2, s.posX.data(), s.posY.data(), s.posZ.data(), s.velX.data(), s.velY.data(),
             s.velZ.data(), g.gjSum1X.data(), g.gjSum1Y.data(), g.gjSum1Z.data(), g.gjSum2X.data(),
             g.gjSum2Y.data(), g.gjSum2Z.data(), g.gjAccHistX.data(), g.gjAccHistY.data(), g.gjAccHistZ.data(),
             s.accX.data(), s.accY.data(), s.accZ.data());
    }
    for (AccelerationWindow* w : {&g.gjAccHistX, &g.gjAccHistY, &g.gjAccHistZ}) w->Advance();
    KeepSunVelocity(s);
}
