// Motion under an acceleration that is a polynomial in time, for the stepper
// tests: a test-only force field (installed through s.steps.forceField),
// its closed-form solution and a log of the evaluations a step makes.
//
// Body 1 is a clock: it starts at x = 0 with velocity 1 km/s along x and
// feels no force, which every method integrates exactly, so its x is the time
// in seconds. Body 2 feels P(t) along x, P(t)/2 along y and -P(t) along z,
// with P(t) = sum_k (-1)^k t^k / (k + 1) up to the degree under test, and
// nothing else. Its exact motion is x0 + v0 t + the second integral of its
// acceleration.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dynamics/StepMethods.h"
#include "state/RunState.h"

namespace polynomial {

inline double Coefficient(int k) { return (k % 2 == 0 ? 1.0 : -1.0) / (k + 1); }

inline double P(int degree, double t) {
    double sum = 0;
    for (int k = degree; k >= 0; --k) sum = sum * t + Coefficient(k);
    return sum;
}

// The first and second integrals of P, each 0 at t = 0.
inline double FirstIntegral(int degree, double t) {
    double sum = 0;
    for (int k = 0; k <= degree; ++k) sum += Coefficient(k) * std::pow(t, k + 1) / (k + 1);
    return sum;
}
inline double SecondIntegral(int degree, double t) {
    double sum = 0;
    for (int k = 0; k <= degree; ++k) sum += Coefficient(k) * std::pow(t, k + 2) / ((k + 1) * (k + 2));
    return sum;
}

inline constexpr std::array<double, 3> kAxisFactor{1, 0.5, -1};
inline constexpr std::array<double, 3> kX0{1, 2, 3}, kV0{0.5, -0.25, 1};

// The field of P of this degree, installed as the steppers' force field.
inline void InstallField(RunState& s, int degree) {
    s.steps.forceField = [degree](RunState& s, double) {
        const double p = P(degree, s.posX[1]);
        s.accX[1] = s.accY[1] = s.accZ[1] = 0;
        s.accX[2] = kAxisFactor[0] * p;
        s.accY[2] = kAxisFactor[1] * p;
        s.accZ[2] = kAxisFactor[2] * p;
        // The Hermite jerks read the distance; the pair tables stay 0.
        s.bodyDist(1, 2) = s.bodyDist(2, 1) = 1;
    };
}

// What one force evaluation saw.
struct Evaluation {
    double hSub, subStepOffset, stepSeconds, clock, elapsedDays;
    bool halfKicked;
    std::string metod;
};
using Log = std::vector<Evaluation>;

// From now on every evaluation of the installed field is noted in log.
inline void Record(RunState& s, Log& log) {
    s.steps.forceField = [field = s.steps.forceField, &log](RunState& s, double hSub) {
        log.push_back({hSub, s.force.subStepOffset, s.loop.stepSeconds, s.posX[1], s.elapsedDays, s.steps.halfKicked,
                       s.metod});
        field(s, hSub);
    };
}

// The clock and body 2 at t = 0 under the field of this degree, with the
// step powers and the method's set-up as the run initialisation makes them.
// A configured "GJ8S" is normalised as the start command does.
inline void Start(RunState& s, const std::string& code, double h, int degree = 0) {
    s.antp = 2;
    s.gj.bodyCount = 2;
    s.metod = code;
    NormaliseMethodCode(s);
    s.loop.stepSeconds = h;
    s.loop.stepPow2 = h * h;
    s.loop.stepPow3 = s.loop.stepPow2 * h;
    InstallField(s, degree);
    s.velX[1] = 1;
    s.posX[2] = kX0[0], s.posY[2] = kX0[1], s.posZ[2] = kX0[2];
    s.velX[2] = kV0[0], s.velY[2] = kV0[1], s.velZ[2] = kV0[2];
    s.steps.forceField(s, 0);
    SetUpMethod(s, s.metod);
}

// Largest errors of body 2's position and velocity at time t under the
// field of this degree, relative to the size of the motion.
struct Errors {
    double position = 0, velocity = 0;
};

inline Errors ErrorsAt(const RunState& s, double t, int degree) {
    const std::array<double, 3> x{s.posX[2], s.posY[2], s.posZ[2]}, v{s.velX[2], s.velY[2], s.velZ[2]};
    const double second = SecondIntegral(degree, t), first = FirstIntegral(degree, t);
    const double scaleX = 1 + std::abs(second), scaleV = 1 + std::abs(first);
    Errors e;
    for (int c = 0; c < 3; ++c) {
        const double exactX = kX0[c] + kV0[c] * t + kAxisFactor[c] * second;
        const double exactV = kV0[c] + kAxisFactor[c] * first;
        e.position = std::max(e.position, std::abs(x[c] - exactX) / scaleX);
        e.velocity = std::max(e.velocity, std::abs(v[c] - exactV) / scaleV);
    }
    return e;
}

}  // namespace polynomial
