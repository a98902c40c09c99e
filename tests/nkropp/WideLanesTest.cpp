// The force library's four-lane code (the processors with AVX) gives the
// bits of the baseline's two lanes, for every body count: the Gauss-Jackson
// sums four bodies at a time, with compensated sums and without, writing no
// slot beyond the last body, and the pair loop four pairs at a time, with
// and without the pair tables and the carries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "GaussJackson8Sums.h"
#include "PairLoop.h"

#include "state/BodyTable.h"

namespace {

bool HasNoAvx() {
#if defined(__x86_64__)
    // The builtin asks the processor the test runs on, not the one it was compiled on. On other
    // architectures the answer is fixed, and the tests that ask skip themselves.
    return !__builtin_cpu_supports("avx");
#else
    return true;
#endif
}

// Values of many magnitudes and signs whose products and sums round.
struct Values {
    // The state of the sequence, kept in [0, 1) after the first call; the same start gives the
    // same values again.
    double x;
    // From 0.3 the first step is 0.3 * 7919 + 0.123456789 = 2375.823456789. The fraction is kept
    // in x and 0.323456789 is returned, so results lie from -0.5 up to but not including 0.5.
    double operator()() {
        x = std::fmod(x * 7919.0 + 0.123456789, 1.0);
        return x - 0.5;
    }
};

// Every array of one axis, filled with such values; the window's rows
// point into ring.
struct AxisArrays {
    PerBody<double> pos{}, posRest{}, vel{}, sum1{}, carry1{}, sum2{}, carry2{};
    std::array<double, kGjPoints * kSlots> ring{};

    explicit AxisArrays(int seed) {
        Values next{0.1 + 0.01 * seed};
        // One generator runs through all seven arrays and then the ring, so changing this order
        // changes every value but not the agreement the test asks for.
        for (PerBody<double>* a : {&pos, &posRest, &vel, &sum1, &carry1, &sum2, &carry2})
            for (double& v : *a) v = next() * 1e3;
        // Carries of ordinary size would not act as rounding remainders, so they are brought down
        // to at most 5e-14 beside sums of up to 500.
        for (int i = 0; i < kSlots; ++i) carry1[i] *= 1e-16, carry2[i] *= 1e-16;
        for (double& f : ring) f = next() * 1e-6;
    }

    GjWindow Window() const {
        GjWindow w{};
        // The rotation by three rows makes the window start inside the ring, so the sums must
        // follow the row pointers and not the memory order.
        for (int m = 0; m < kGjPoints; ++m) w.point[m] = ring.data() + kSlots * ((m + 3) % kGjPoints);
        return w;
    }
    GjPredictorAxis Predictor() {
        return {pos.data(), posRest.data(), vel.data(), sum1.data(), carry1.data(), sum2.data(), carry2.data(),
                Window()};
    }
    GjCorrectorAxis Corrector() {
        return {pos.data(), posRest.data(), vel.data(), sum1.data(), carry1.data(), sum2.data(), carry2.data(),
                Window()};
    }
    bool operator==(const AxisArrays& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

struct ThreeAxes {
    std::vector<AxisArrays> axes{AxisArrays(1), AxisArrays(2), AxisArrays(3)};

    void Predict(int n, bool compensated, bool fourLanes) {
        const GjPredictorAxis q[3] = {axes[0].Predictor(), axes[1].Predictor(), axes[2].Predictor()};
        // The step is 3600, so the factor handed over in split form is its square, 12960000; the
        // two must agree.
        const SplitFactor h2(3600.0 * 3600.0);
        if (fourLanes)
            GjPredictAvx(n, compensated, h2, 3600, q);
        else
            GjPredictBaseline(n, compensated, h2, 3600, q);
    }
    void Correct(int n, bool compensated, bool fourLanes) {
        const GjCorrectorAxis q[3] = {axes[0].Corrector(), axes[1].Corrector(), axes[2].Corrector()};
        const SplitFactor h2(3600.0 * 3600.0);
        if (fourLanes)
            GjCorrectAvx(n, compensated, h2, 3600, q);
        else
            GjCorrectBaseline(n, compensated, h2, 3600, q);
    }
};

TEST(WideLanes, TheGaussJacksonSumsOfFourBodiesAtATimeHaveTheBitsOfTwoAndTouchNoSlotBeyondTheLast) {
    // Running AVX instructions on a processor without them would kill the whole test program, so
    // this must come before the first four-lane call.
    if (HasNoAvx()) GTEST_SKIP() << "the processor has no AVX";
    for (const bool compensated : {false, true}) {
        // Running through every count gives full groups of four and each possible remainder, such
        // as n = 5 with one body left over.
        for (int n = 1; n <= kMaxBodies; ++n) {
            ThreeAxes two, four;
            const ThreeAxes untouched;
            two.Predict(n, compensated, false);
            four.Predict(n, compensated, true);
            two.Correct(n, compensated, false);
            four.Correct(n, compensated, true);
            for (int c = 0; c < 3; ++c) {
                // This covers the whole object, unused slots and ring included, but it only shows
                // that the two agree with each other.
                EXPECT_TRUE(four.axes[c] == two.axes[c]) << "n = " << n << ", kompsumma " << compensated;
                const AxisArrays& a = four.axes[c];
                const AxisArrays& u = untouched.axes[c];
                for (int i = n + 1; i < kSlots; ++i)
                    for (const auto& [written, before] : {std::pair{&a.pos, &u.pos}, {&a.posRest, &u.posRest},
                                                          {&a.vel, &u.vel}, {&a.sum1, &u.sum1},
                                                          {&a.carry1, &u.carry1}, {&a.sum2, &u.sum2},
                                                          {&a.carry2, &u.carry2}})
                        EXPECT_EQ((*written)[i], (*before)[i]) << "n = " << n << ", slot " << i;
            }
            // Guards against a pass where neither version computed anything.
            EXPECT_NE(two.axes[0].pos[n], untouched.axes[0].pos[n]);
        }
    }
}

// Bodies spread over a solar system's distances, their carries, and every
// output of the pair loop, stale values in the tables included.
struct PairInputs {
    // Slot 0 stays zero in these arrays, since bodies are numbered from 1.
    PerBody<double> x{}, y{}, z{}, cx{}, cy{}, cz{}, gm{};
    BodyTable dist{}, pax{}, pay{}, paz{};
    PerBody<double> ax{}, ay{}, az{};

    PairInputs() {
        Values next{0.3};
        for (int i = 1; i < kSlots; ++i) {
            // The carries match the last bit of the coordinates: a double near 5e8 has steps of
            // about 6e-8, and cx reaches 5e-8. Larger carries would be plain shifts of the bodies.
            x[i] = next() * 1e9, y[i] = next() * 1e9, z[i] = next() * 1e8;
            cx[i] = next() * 1e-7, cy[i] = next() * 1e-7, cz[i] = next() * 1e-8;
            // Adding 0.5 moves the value into [0, 1), so no gm is negative.
            gm[i] = (next() + 0.5) * 1e5;
        }
        // Both objects start from the same stale cells. A cell that only one version writes
        // therefore shows up as a difference, unless it happens to get its old value.
        for (BodyTable* t : {&dist, &pax, &pay, &paz})
            for (double& v : t->cell) v = next();
    }

    void Run(int n, bool tables, bool carries, bool fourLanes) {
        // Null pointers stand for what the run goes without, and the three carries, like the three
        // tables, are given or left out together. The distances and the summed accelerations are
        // passed in every run.
        const PairLoopArrays a{n,
                               kSlots,
                               x.data(),
                               y.data(),
                               z.data(),
                               carries ? cx.data() : nullptr,
                               carries ? cy.data() : nullptr,
                               carries ? cz.data() : nullptr,
                               gm.data(),
                               dist.data(),
                               tables ? pax.data() : nullptr,
                               tables ? pay.data() : nullptr,
                               tables ? paz.data() : nullptr,
                               ax.data(),
                               ay.data(),
                               az.data()};
        if (fourLanes)
            NewtonPairsAvx(a);
        else
            NewtonPairsBaseline(a);
    }
    // The inputs are compared as well, so a version that changed a position or a carry on its own
    // would be caught.
    bool operator==(const PairInputs& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

TEST(WideLanes, ThePairLoopOfFourPairsAtATimeHasTheBitsOfTwo) {
    if (HasNoAvx()) GTEST_SKIP() << "the processor has no AVX";
    for (const bool tables : {false, true}) {
        for (const bool carries : {false, true}) {
            for (int n = 1; n <= kMaxBodies; ++n) {
                PairInputs two, four;
                two.Run(n, tables, carries, false);
                four.Run(n, tables, carries, true);
                EXPECT_TRUE(four == two) << "n = " << n << ", tables " << tables << ", carries " << carries;
                // One body has no partner and may keep its zero acceleration. From two bodies on,
                // ax[n], which starts at zero, must have been written.
                EXPECT_TRUE(n == 1 || two.ax[n] != 0) << n;
            }
        }
    }
}

}  // namespace
