#include "dynamics/CompositionSteppers.h"

#include <array>
#include <cmath>
#include <span>

#include "dynamics/ForceEvaluation.h"
#include "dynamics/StateAxes.h"

namespace {

// Stage sequences: entries of compCoef, outermost stage first.
constexpr std::array<int, 3> kStagesYO4{1, 2, 1};
constexpr std::array<int, 7> kStagesYO6{1, 2, 3, 4, 3, 2, 1};
constexpr std::array<int, 15> kStagesYO8{1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1};

// Yoshida's sixth-order solution A, w3, w2, w1 (entries 1..3); the middle
// stage w0 = 1 - 2 (w1 + w2 + w3) is entry 4.
constexpr std::array<double, 3> kYoshida6A{0.78451361047756, 0.235573213359357, -1.17767998417887};

// Yoshida's eighth-order solution A, w7, w6, ..., w1 (entries 1..7); the
// middle stage w0 = 1 - 2 (w1 + ... + w7) is entry 8.
constexpr std::array<double, 7> kYoshida8A{1.04242620869991,  1.82020630970714,  0.157739928123617,
                                           2.44002732616735,  -0.0071698941970812, -2.44699182370524,
                                           -1.61582374150097};

// Entries 1..k from the table, then the middle stage from them: 1 - 2 times
// their sum, summed in index order so the stages add up to one step.
void LoadWithMiddleStage(RunState& s, std::span<const double> outer) {
    std::array<double, 9>& c = s.steps.compCoef;
    double sum = 0;
    for (std::size_t k = 0; k < outer.size(); ++k) {
        c[k + 1] = outer[k];
        sum = sum + outer[k];
    }
    c[outer.size() + 1] = 1 - 2 * sum;
}

// The sub-steps of one step, stage by stage: compCoef(k) h, but the middle
// one h less the sum of the others (each addition's exact error gathered
// in a carry), so that they add up to the step. Each rounded on its own, YO8's fall short of it by about 10^-15 h,
// a drift of the model time against the clock's.
std::array<double, kStagesYO8.size()> SubSteps(const RunState& s, std::span<const int> stages, double h) {
    std::array<double, kStagesYO8.size()> tau{};
    const std::size_t middle = stages.size() / 2;
    double sum = 0, carry = 0;
    for (std::size_t m = 0; m < stages.size(); ++m) {
        if (m == middle) continue;
        tau[m] = s.steps.compCoef[static_cast<std::size_t>(stages[m])] * h;
        double e;
        sum = TwoSum(sum, tau[m], e);
        carry += e;
    }
    double e;
    const double rest = TwoSum(h, -sum, e);  // rest + e = h - sum exactly
    tau[middle] = rest + (e - carry);
    return tau;
}

// The stages in order, each a leapfrog sub-step of tau (SubSteps) whose
// force evaluation sees subStepOffset at the positions it evaluates.
void Compose(RunState& s, std::span<const int> stages, double h) {
    const std::array<double, kStagesYO8.size()> subSteps = SubSteps(s, stages, h);
    double& offset = s.force.subStepOffset;
    offset = 0;
    for (std::size_t m = 0; m < stages.size(); ++m) {
        const double tau = subSteps[m];
        KickDrift(s, tau);
        offset += tau;
        EvaluateForces(s, tau);
        Kick(s, tau);
    }
    offset = 0;
}

constexpr ContinuationLine kStartAccelerationLines[] = {
    {"Solacceleration", 3, false, ContinuationRows::One,
     [](RunState& s, int, ContinuationFields& f) {
         StepperState& c = s.steps;
         for (double* x : {&c.sunAccX, &c.sunAccY, &c.sunAccZ}) Carry(f, *x);
     }},
};

}  // namespace

ContinuationLines StartAccelerationMemory() { return kStartAccelerationLines; }

void KickDrift(RunState& s, double tau) {
    const bool compensated = s.kompsumma;
    const std::array<StateAxis, 3> axes = StateAxes(s);
    EveryTwoBodies(s.antp, [&](int i, auto v) {
        using V = decltype(v);
        for (const StateAxis& q : axes) {
            AddUpdateAt(compensated, q.vel, q.velCarry, i, (tau / 2) * LoadBodies<V>(q.acc, i));
            AddUpdateAt(compensated, q.pos, q.posCarry, i, tau * LoadBodies<V>(q.vel, i));
        }
    });
}

void Kick(RunState& s, double tau) {
    const bool compensated = s.kompsumma;
    const std::array<StateAxis, 3> axes = StateAxes(s);
    EveryTwoBodies(s.antp, [&](int i, auto v) {
        using V = decltype(v);
        for (const StateAxis& q : axes)
            AddUpdateAt(compensated, q.vel, q.velCarry, i, (tau / 2) * LoadBodies<V>(q.acc, i));
    });
}

void StepLF(RunState& s) {
    const double tau = s.loop.stepSeconds;
    KickDrift(s, tau);
    EvaluateForces(s, tau);
    Kick(s, tau);
}

void StepYO4(RunState& s) { Compose(s, kStagesYO4, s.loop.stepSeconds); }
void StepYO6(RunState& s) { Compose(s, kStagesYO6, s.loop.stepSeconds); }
void StepYO8(RunState& s) { Compose(s, kStagesYO8, s.loop.stepSeconds); }
void StepYO6By(RunState& s, double h) { Compose(s, kStagesYO6, h); }

void LoadCoefYO4(RunState& s) {
    // The triple jump: w1 = 1 / (2 - 2^(1/3)), w0 = -2^(1/3) / (2 - 2^(1/3)).
    const double cubeRoot2 = std::pow(2.0, 1.0 / 3.0);
    s.steps.compCoef[1] = 1 / (2 - cubeRoot2);
    s.steps.compCoef[2] = -cubeRoot2 / (2 - cubeRoot2);
}

void LoadCoefYO6(RunState& s) { LoadWithMiddleStage(s, kYoshida6A); }
void LoadCoefYO8(RunState& s) { LoadWithMiddleStage(s, kYoshida8A); }
