// The Gauss-Jackson sums four bodies at a time (the processors with AVX)
// give the bits of the baseline's two at a time, for every body count, with
// compensated sums and without, and write no slot beyond the last body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "GaussJackson8Sums.h"

#include "state/BodyTable.h"

namespace {

// Every array of one axis, filled with values of many magnitudes and signs
// whose products and sums round; the window's rows point into ring.
struct AxisArrays {
    PerBody<double> pos{}, posRest{}, vel{}, sum1{}, carry1{}, sum2{}, carry2{};
    // The ring holds kGjPoints rows of kSlots doubles, one row for each point of the window.
    std::array<double, kGjPoints * kSlots> ring{};

    explicit AxisArrays(int seed) {
        // The sequence depends on the seed alone, so equal seeds give equal arrays, which the
        // comparisons below rest on. Seed 1 starts at 0.11: 0.11 * 7919 + 0.123456789 =
        // 871.213456789, whose fraction less 0.5 is -0.286543211.
        double x = 0.1 + 0.01 * seed;
        const auto next = [&x] {
            x = std::fmod(x * 7919.0 + 0.123456789, 1.0);
            return x - 0.5;
        };
        for (PerBody<double>* a : {&pos, &posRest, &vel, &sum1, &carry1, &sum2, &carry2})
            for (double& v : *a) v = next() * 1e3;
        // A carry has to be of the size a sum's rounding loses. After both scalings it is at most
        // 5e-14, near the last bit of a sum of some hundreds.
        for (int i = 0; i < kSlots; ++i) carry1[i] *= 1e-16, carry2[i] *= 1e-16;
        for (double& f : ring) f = next() * 1e-6;
    }

    GjWindow Window() const {
        GjWindow w{};
        // Point 0 is row 3 and the last points wrap round to row 0, so code that walked the ring
        // in memory order would read the wrong rows.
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
    // Comparing bytes is stricter than comparing doubles: 0.0 and -0.0 differ here. It takes in
    // the ring and the unused slots too.
    bool operator==(const AxisArrays& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

struct ThreeAxes {
    std::vector<AxisArrays> axes{AxisArrays(1), AxisArrays(2), AxisArrays(3)};

    void Predict(int n, bool compensated, bool fourLanes) {
        // The views point into axes and are built anew at each call, so a copied or moved
        // ThreeAxes never works on another one's arrays.
        const GjPredictorAxis q[3] = {axes[0].Predictor(), axes[1].Predictor(), axes[2].Predictor()};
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

TEST(GaussJackson8Lanes, FourBodiesAtATimeGiveTheBitsOfTwoAndTouchNoSlotBeyondTheLast) {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("avx")) GTEST_SKIP() << "the processor has no AVX";
    for (const bool compensated : {false, true}) {
        for (int n = 1; n <= kMaxBodies; ++n) {
            ThreeAxes two, four;
            const ThreeAxes untouched;
            two.Predict(n, compensated, false);
            four.Predict(n, compensated, true);
            // The corrector continues on what the predictor left, so both objects must go through
            // the same calls in the same order.
            two.Correct(n, compensated, false);
            four.Correct(n, compensated, true);
            for (int c = 0; c < 3; ++c) {
                EXPECT_TRUE(four.axes[c] == two.axes[c]) << "n = " << n << ", kompsumma " << compensated;
                const AxisArrays& a = four.axes[c];
                const AxisArrays& u = untouched.axes[c];
                // Bodies are numbered from 1, so n + 1 is the first slot past the last body.
                // Equality of the two results would miss a stray write made by both, hence the
                // comparison with untouched.
                for (int i = n + 1; i < kSlots; ++i)
                    for (const auto& [written, before] : {std::pair{&a.pos, &u.pos}, {&a.posRest, &u.posRest},
                                                          {&a.vel, &u.vel}, {&a.sum1, &u.sum1},
                                                          {&a.carry1, &u.carry1}, {&a.sum2, &u.sum2},
                                                          {&a.carry2, &u.carry2}})
                        EXPECT_EQ((*written)[i], (*before)[i]) << "n = " << n << ", slot " << i;
            }
            // Two functions that did nothing would also agree, so the last body must have moved.
            EXPECT_NE(two.axes[0].pos[n], untouched.axes[0].pos[n]);
        }
    }
#else
    GTEST_SKIP() << "only x86-64 has the four-lane sums";
#endif
}

}  // namespace
