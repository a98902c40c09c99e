#include "dynamics/Multistep.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dynamics/CompositionSteppers.h"
#include "dynamics/ForceEvaluation.h"
#include "dynamics/StateAxes.h"

namespace {

using History = std::array<PerBody<double>, 8>;

// d[m][i], m = 1..3 or 1..7: h^m times the m-th time derivative of body i's
// acceleration at the point of slot 0 (d[0] unused). Formed for all bodies of
// one axis at a time: the loops over the bodies have no dependences, so the
// compiler can vectorise them, and each body's value is the same expression.
using Derivatives = std::array<PerBody<double>, 8>;

// One-sided differences over the 8 points: the coefficients of A0..A7 of
// each derivative estimate d1..d7, and the divisor of each row.
constexpr std::array<std::array<double, 8>, 7> kDifferences8{{
    {1089, -2940, 4410, -4900, 3675, -1764, 490, -60},
    {938, -4014, 7911, -9490, 7380, -3618, 1019, -126},
    {967, -5104, 11787, -15560, 12725, -6432, 1849, -232},
    {56, -333, 852, -1219, 1056, -555, 164, -21},
    {46, -295, 810, -1235, 1130, -621, 190, -25},
    {4, -27, 78, -125, 120, -69, 22, -3},
    {1, -7, 21, -35, 35, -21, 7, -1},
}};
constexpr std::array<double, 7> kDivisors8{420, 180, 120, 6, 6, 1, 1};

void Derivatives4(const History& a, int n, Derivatives& d) {
    EveryTwoBodies(n, [&](int i, auto v) {
        using V = decltype(v);
        const V a0 = LoadBodies<V>(a[0], i), a1 = LoadBodies<V>(a[1], i), a2 = LoadBodies<V>(a[2], i), a3 = LoadBodies<V>(a[3], i);
        StoreBodies(d[1], i, (11.0 / 6.0) * a0 - 3 * a1 + 1.5 * a2 - a3 / 3);
        StoreBodies(d[2], i, 2 * a0 - 5 * a1 + 4 * a2 - a3);
        StoreBodies(d[3], i, a0 - 3 * a1 + 3 * a2 - a3);
    });
}

// Each row summed from 0 over A0..A7 in order; the seven sums of a body run
// side by side, so each of its history values is loaded once, two bodies
// at a time.
void Derivatives8(const History& a, int n, Derivatives& d) {
    EveryTwoBodies(n, [&](int i, auto v) {
        using V = decltype(v);
        V sum[7]{};
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const V ak = LoadBodies<V>(a[k], i);
#pragma GCC unroll 7
            for (int m = 0; m < 7; ++m) sum[m] += kDifferences8[m][k] * ak;
        }
#pragma GCC unroll 7
        for (int m = 1; m <= 7; ++m) StoreBodies(d[m], i, sum[m - 1] / kDivisors8[m - 1]);
    });
}

// One axis of the state and of the history.
struct Axis : StateAxis {
    History& hist;
};

std::array<Axis, 3> Axes(RunState& s) {
    const std::array<StateAxis, 3> q = StateAxes(s);
    return {{{q[0], s.ms.accHistX}, {q[1], s.ms.accHistY}, {q[2], s.ms.accHistZ}}};
}

// The Taylor series forwards from the point of slot 0, position first with
// the old velocity.
void Predict4(RunState& s) {
    const int n = s.antp;
    const double h = s.loop.stepSeconds, h2 = s.loop.stepPow2;
    Derivatives d;
    for (const Axis& q : Axes(s)) {
        const PerBody<double>& a0 = q.hist[0];
        Derivatives4(q.hist, n, d);
        EveryTwoBodies(n, [&](int i, auto v) {
            using V = decltype(v);
            const auto at = [i](const PerBody<double>& x) { return LoadBodies<V>(x, i); };
            AddUpdateAt(s.kompsumma, q.pos, q.posCarry, i,
                        h * at(q.vel) + h2 * (at(a0) / 2 + at(d[1]) / 6 + at(d[2]) / 24));
            AddUpdateAt(s.kompsumma, q.vel, q.velCarry, i,
                        h * at(a0) + h * (at(d[1]) / 2 + at(d[2]) / 6 + at(d[3]) / 24));
        });
    }
}

// True when the stored estimates belong to the current history of n bodies:
// the same bits give the same estimates.
bool EstimatesCurrent(RunState& s, int n) {
    if (s.ms.estimateBodies != n) return false;
    const std::array<Axis, 3> axes = Axes(s);
    for (int c = 0; c < 3; ++c) {
        if (std::memcmp(&axes[c].hist, &s.ms.estimatedFrom[c], sizeof(History)) != 0) return false;
    }
    return true;
}

void Predict8(RunState& s) {
    const int n = s.antp;
    const double h = s.loop.stepSeconds;
    const std::array<Axis, 3> axes = Axes(s);
    const bool stored = EstimatesCurrent(s, n);
    Derivatives formed;
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        const PerBody<double>& a0 = q.hist[0];
        if (!stored) Derivatives8(q.hist, n, formed);
        const Derivatives& d = stored ? s.ms.estimates8[c] : formed;
        EveryTwoBodies(n, [&](int i, auto v) {
            using V = decltype(v);
            const auto at = [i](const PerBody<double>& x) { return LoadBodies<V>(x, i); };
            AddUpdateAt(s.kompsumma, q.pos, q.posCarry, i,
                        h * (at(q.vel) + (h / 2) * ((((((at(d[6]) / 8 + at(d[5])) / 7 + at(d[4])) / 6 + at(d[3])) / 5 +
                                                      at(d[2])) / 4 + at(d[1])) / 3 + at(a0))));
            AddUpdateAt(s.kompsumma, q.vel, q.velCarry, i,
                        h * (((((((at(d[7]) / 8 + at(d[6])) / 7 + at(d[5])) / 6 + at(d[4])) / 5 + at(d[3])) / 4 +
                               at(d[2])) / 3 + at(d[1])) / 2 + at(a0)));
        });
    }
}

// value = start + increment, with kompsumma as the compensated sum of the
// start value, its carry and the increment; of body i, or of bodies i and
// i + 1 side by side.
template <class V>
void FromStart(bool compensated, PerBody<double>& value, PerBody<double>& carry, int i, V startValue, V startCarry,
               V increment) {
    if (compensated) {
        V c = startCarry;
        CompensatedAdd(startValue, c, increment);
        StoreBodies(carry, i, c);
    } else {
        startValue = startValue + increment;
    }
    StoreBodies(value, i, startValue);
}

// The same for an increment written in two terms: (start + first) + rest as
// written, or start + (first + rest) compensated.
template <class V>
void FromStart(bool compensated, PerBody<double>& value, PerBody<double>& carry, int i, V startValue, V startCarry,
               V first, V rest) {
    if (compensated)
        FromStart<V>(true, value, carry, i, startValue, startCarry, first + rest);
    else
        StoreBodies(value, i, startValue + first + rest);
}

// The Taylor series backwards from the new point of slot 0, velocity first,
// from the state (xn, vn) at the start of the step and, with kompsumma, the
// carries it had then (SaveState).
void Correct4(RunState& s, const SavedState& start) {
    const int n = s.antp;
    const double h = s.loop.stepSeconds, h2 = s.loop.stepPow2;
    const std::array<Axis, 3> axes = Axes(s);
    Derivatives d;
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        const PerBody<double>& a0 = q.hist[0];
        const PerBody<double>&xn = start.pos[c], &vn = start.vel[c];
        Derivatives4(q.hist, n, d);
        EveryTwoBodies(n, [&](int i, auto v) {
            using V = decltype(v);
            const auto at = [i](const PerBody<double>& x) { return LoadBodies<V>(x, i); };
            FromStart<V>(s.kompsumma, q.vel, q.velCarry, i, at(vn), at(start.velCarry[c]), h * at(a0),
                         h * (-at(d[1]) / 2 + at(d[2]) / 6 - at(d[3]) / 24));
            FromStart<V>(s.kompsumma, q.pos, q.posCarry, i, at(xn), at(start.posCarry[c]), h * at(q.vel),
                         h2 * (-at(a0) / 2 + at(d[1]) / 6 - at(d[2]) / 24));
        });
    }
}

// The estimates about the new point are kept for the next predictor, which
// would form the very same from the unchanged history.
void Correct8(RunState& s, const SavedState& start) {
    const int n = s.antp;
    const double h = s.loop.stepSeconds;
    const std::array<Axis, 3> axes = Axes(s);
    MultistepState& ms = s.ms;
    for (int c = 0; c < 3; ++c) {
        const Axis& q = axes[c];
        const PerBody<double>& a0 = q.hist[0];
        const PerBody<double>&xn = start.pos[c], &vn = start.vel[c];
        Derivatives& d = ms.estimates8[c];
        Derivatives8(q.hist, n, d);
        ms.estimatedFrom[c] = q.hist;
        EveryTwoBodies(n, [&](int i, auto v) {
            using V = decltype(v);
            const auto at = [i](const PerBody<double>& x) { return LoadBodies<V>(x, i); };
            FromStart<V>(s.kompsumma, q.vel, q.velCarry, i, at(vn), at(start.velCarry[c]),
                         h * (((((((at(d[6]) - at(d[7]) / 8) / 7 - at(d[5])) / 6 + at(d[4])) / 5 - at(d[3])) / 4 +
                                at(d[2])) / 3 - at(d[1])) / 2 + at(a0)));
            FromStart<V>(s.kompsumma, q.pos, q.posCarry, i, at(xn), at(start.posCarry[c]),
                         h * (at(q.vel) + (h / 2) * ((((((at(d[5]) - at(d[6]) / 8) / 7 - at(d[4])) / 6 + at(d[3])) / 5 -
                                                       at(d[2])) / 4 + at(d[1])) / 3 - at(a0))));
        });
    }
    ms.estimateBodies = n;
}

// Copy accX..accZ into a history slot.
void Record(RunState& s, int slot) {
    for (const Axis& q : Axes(s)) q.hist[slot] = q.acc;
}

// Forces at the predicted state; the history moves one slot into the past
// and the new accelerations take slot 0.
void EvaluateAndShift(RunState& s, int oldest) {
    EvaluatePredictedForces(s);
    for (const Axis& q : Axes(s)) {
        const auto first = q.hist.begin();
        std::copy_backward(first, first + oldest, first + oldest + 1);
    }
    Record(s, 0);
}

// How a method makes its start-up steps.
struct StartUp {
    int oldest;            // oldest history slot: 3 or 7
    bool firstHalfKicked;  // the first start-up step's evaluations see half-kicked velocities
    bool restHalfKicked;   // so do the later start-up steps'
    bool halfSteps;        // each start-up step is two half steps
};

constexpr StartUp kStartMS4{3, true, false, false};
constexpr StartUp kStartMS4C{3, false, false, false};
constexpr StartUp kStartMS8{7, true, true, false};
constexpr StartUp kStartMS8C{7, true, true, true};

// True when this call made a start-up step, which fills the next history
// slot towards slot 0 with the accelerations at the end of the step.
bool StartUpStep(RunState& s, const StartUp& m) {
    int& count = s.gj.startupCount;
    if (count >= m.oldest) return false;
    if (count == 0) Record(s, m.oldest);
    ++count;
    bool& halfKicked = s.steps.halfKicked;
    const bool ownHalfKicked = halfKicked;
    halfKicked = count == 1 ? m.firstHalfKicked : m.restHalfKicked;
    if (m.halfSteps) {
        // Each half step at its own time: the second starts half a step on.
        const double half = s.loop.stepSeconds / 2, t = s.elapsedDays;
        StepYO6By(s, half);
        s.elapsedDays = t + half / 86400;
        StepYO6By(s, half);
        s.elapsedDays = t;
    } else {
        StepYO6(s);
    }
    halfKicked = ownHalfKicked;
    Record(s, m.oldest - count);
    return true;
}

constexpr ContinuationLine kHistoryLines[] = {
    {"Historik", 1, false, ContinuationRows::Bodies,
     [](RunState& s, int i, ContinuationFields& f) {
         MultistepState& m = s.ms;
         for (std::size_t slot = 0; slot < m.accHistX.size(); ++slot)
             CarryXyz(f, m.accHistX[slot], m.accHistY[slot], m.accHistZ[slot], i);
     }},
};

}  // namespace

ContinuationLines MultistepMemory() { return kHistoryLines; }

void SetUpMultistep(RunState& s) {
    LoadCoefYO6(s);
    s.gj.startupCount = 0;
}

void StepMS4(RunState& s) {
    if (StartUpStep(s, kStartMS4)) return;
    Predict4(s);
    EvaluateAndShift(s, 3);
}

void StepMS4C(RunState& s) {
    if (StartUpStep(s, kStartMS4C)) return;
    const SavedState start = SaveState(s);
    Predict4(s);
    EvaluateAndShift(s, 3);
    Correct4(s, start);
}

void StepMS8(RunState& s) {
    if (StartUpStep(s, kStartMS8)) return;
    Predict8(s);
    EvaluateAndShift(s, 7);
}

void StepMS8C(RunState& s) {
    if (StartUpStep(s, kStartMS8C)) return;
    const SavedState start = SaveState(s);
    Predict8(s);
    EvaluateAndShift(s, 7);
    Correct8(s, start);
}
