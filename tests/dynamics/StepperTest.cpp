// Every stepper against closed-form motion: exactness for accelerations
// that are polynomials in time, and the measured order of convergence on a
// Kepler orbit. One table of methods drives both tests.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "KeplerOrbit.h"
#include "PolynomialMotion.h"
#include "dynamics/MethodSetUp.h"
#include "dynamics/Steppers.h"
#include "state/RunState.h"

namespace {

struct Method {
    const char* code;
    int order;            // global order of convergence
    int positionDegree;   // highest degree of a polynomial acceleration giving exact positions
    int velocityDegree;   // ... exact velocities
    int keplerSteps;      // steps per orbit of the coarser convergence run
    bool atLeastOrder;    // the error may fall faster than the order says
};

// The composition methods of order p are exact for positions up to degree
// p - 2 and velocities up to p - 1; the multistep estimates up to their
// difference orders (4-point: 2 and 3, 8-point: 6 and 7). HE4 sees no jerk
// from a field that is not a pairwise pull, and is then the trapezoidal rule
// with its end correction: exact up to degree 1. Gauss-Jackson is exact up
// to degree 8, two beyond what its order needs, and on the orbit its error
// falls by 2^10 to 2^12 per halving over the steps that rounding allows.
constexpr std::array<Method, 11> kMethods{{
    {"LF", 2, 0, 1, 100, false},
    {"YO4", 4, 2, 3, 100, false},
    {"YO6", 6, 4, 5, 100, false},
    {"YO8", 8, 6, 7, 100, false},
    {"HE4", 4, 1, 1, 200, false},
    {"MS4", 4, 2, 3, 400, false},
    {"MS4C", 4, 2, 3, 200, false},
    {"MS8", 8, 6, 7, 200, false},
    {"MS8C", 8, 6, 7, 200, false},
    {"GJ8", 8, 8, 8, 50, true},
    {"GJ8S", 8, 8, 8, 50, true},
}};

std::string MethodName(const testing::TestParamInfo<Method>& info) { return info.param.code; }

// ---- Polynomial accelerations -----------------------------------------------

constexpr double kH = 0.25;  // s
constexpr int kCalls = 11;

// kCalls steps from t = 0 under the polynomial field; returns the time the
// state has reached, in seconds.
double RunPolynomial(RunState& s, const std::string& code) {
    polynomial::Start(s, code, kH);
    if (code.starts_with("MS")) {
        // A full history of exact past accelerations: the multistep formulas
        // alone are under test here (their start-up is the sixth-order YO6).
        const int oldest = code.starts_with("MS4") ? 3 : 7;
        for (int slot = 0; slot <= oldest; ++slot) {
            const double p = polynomial::P(-slot * kH);
            s.ms.accHistX[slot][2] = polynomial::kAxisFactor[0] * p;
            s.ms.accHistY[slot][2] = polynomial::kAxisFactor[1] * p;
            s.ms.accHistZ[slot][2] = polynomial::kAxisFactor[2] * p;
        }
        s.gj.startupCount = oldest;
    }
    for (int k = 0; k < kCalls; ++k) StepByMethod(s);
    // The Gauss-Jackson start-up advances four steps in its first call.
    return (kCalls + (code.starts_with("GJ8") ? 3 : 0)) * kH;
}

class StepperTest : public testing::TestWithParam<Method> {};

TEST_P(StepperTest, ExactForPolynomialAccelerationsUpToItsDegree) {
    const Method& m = GetParam();
    for (int degree = 0; degree <= m.velocityDegree + 1; ++degree) {
        polynomial::gDegree = degree;
        RunState s;
        const double t = RunPolynomial(s, m.code);
        ASSERT_NEAR(s.posX[1], t, 1e-13) << "the clock";
        const polynomial::Errors e = polynomial::ErrorsAt(s, t);
        if (degree <= m.positionDegree)
            EXPECT_LT(e.position, 1e-13) << "degree " << degree;
        else
            EXPECT_GT(e.position, 1e-9) << "degree " << degree;
        if (degree <= m.velocityDegree)
            EXPECT_LT(e.velocity, 1e-13) << "degree " << degree;
        else
            EXPECT_GT(e.velocity, 1e-9) << "degree " << degree;
    }
}

// ---- Convergence on a Kepler orbit ----------------------------------------

// Error at the end of one orbit with n steps of the method.
double KeplerError(const std::string& code, int n) {
    const double h = kepler::Period() / n;
    RunState s = kepler::AtPericentre(code, h);
    const int calls = code.starts_with("GJ8") ? n - 3 : n;
    for (int k = 0; k < calls; ++k) StepByMethod(s);
    return kepler::PositionError(s, n * h);
}

TEST_P(StepperTest, ConvergesAtItsOrderOnAKeplerOrbit) {
    const Method& m = GetParam();
    const double coarse = KeplerError(m.code, m.keplerSteps);
    const double fine = KeplerError(m.code, 2 * m.keplerSteps);
    const double measured = std::log2(coarse / fine);
    if (m.atLeastOrder)
        EXPECT_GT(measured, m.order - 0.3) << "errors " << coarse << " and " << fine;
    else
        EXPECT_NEAR(measured, m.order, 0.3) << "errors " << coarse << " and " << fine;
}

INSTANTIATE_TEST_SUITE_P(AllMethods, StepperTest, testing::ValuesIn(kMethods), MethodName);

}  // namespace
