// The sums of the Gauss-Jackson predictor and corrector (GaussJackson8.cpp)
// of a group of bodies side by side, one body a lane of a vector V (double,
// or GCC's vector extension of 2 or 4 doubles), each lane doing the very
// IEEE operations of one body's scalar formula in the same order: the bits
// do not depend on the width of V.
//
// Built twice: for the baseline processor (GaussJackson8.cpp, 2 lanes and
// 1) and for processors with AVX (GaussJackson8Avx.cpp, 4 lanes), which
// instantiates these templates with its own vector type only.
#pragma once

#include <cstdint>

#include "CompensatedSum.h"
#include "GaussJackson8Coefficients.h"
#include "WideLanes.h"

inline constexpr int kGjPoints = 9;

// The two weighted sums of one row of the tables, velocity and position:
// b[m] = b(j, k), a[m] = a(j, k), column m = k + 4.
struct GjRowPair {
    double b[kGjPoints], a[kGjPoints];
};

constexpr GjRowPair GjCoefficientRows(int row) {
    GjRowPair w{};
    for (int m = 0; m < kGjPoints; ++m) {
        w.b[m] = GjCoefficient(kSummedAdamsB[row][m]);
        w.a[m] = GjCoefficient(kGaussJacksonA[row][m]);
    }
    return w;
}

// Rows of the newest window point (j = 4) and of the point beyond (j = 5).
inline constexpr GjRowPair kGjRows4 = GjCoefficientRows(8), kGjRows5 = GjCoefficientRows(9);

// The rows of one axis's window in the order of its points, k = -4..4, each
// holding bodies 1..20 side by side.
struct GjWindow {
    const double* point[kGjPoints];
};

// What the predictor reads and writes on one axis, and what the corrector
// does; posRest and the carries only with compensated sums.
struct GjPredictorAxis {
    double *pos, *posRest, *vel;
    const double *sum1, *carry1;
    double *sum2, *carry2;
    GjWindow f;
};

struct GjCorrectorAxis {
    double *pos, *posRest, *vel;
    double *sum1, *carry1;
    const double *sum2, *carry2;
    GjWindow f;
};

// {sum_k b(j, k) f_k, sum_k a(j, k) f_k} of the group, each from 0, k = -4..4
// in order; the two sums share the loads of the window.
template <class V>
struct GjWeighted {
    V b, a;
};

template <class V>
GjWeighted<V> GjWeightedSums(const GjRowPair& w, const GjWindow& f, int32_t i) {
    V sumB{}, sumA{};
#pragma GCC unroll 9
    for (int m = 0; m < kGjPoints; ++m) {
        const V fm = LoadLanes<V>(f.point[m], i);
        sumB += w.b[m] * fm;
        sumA += w.a[m] * fm;
    }
    return {sumB, sumA};
}

// The predictor and corrector of the group on one axis, inlined always so
// that the three axes of a group run interleaved.
template <class V, int Lanes>
void GjPredict(int32_t i, double h, double h2, const GjPredictorAxis& q) {
    const GjWeighted<V> w = GjWeightedSums<V>(kGjRows5, q.f, i);
    const V newest = LoadLanes<V>(q.f.point[kGjPoints - 1], i);
    const V s1 = LoadLanes<V>(q.sum1, i);
    const V s2 = LoadLanes<V>(q.sum2, i) + s1 + newest / 2;
    StoreLanes<Lanes>(q.vel, i, h * (s1 + newest / 2 + w.b));
    StoreLanes<Lanes>(q.pos, i, h2 * (s2 + w.a));
    StoreLanes<Lanes>(q.sum2, i, s2);
}

template <class V, int Lanes>
void GjCorrect(int32_t i, double h, double h2, const GjCorrectorAxis& q) {
    const GjWeighted<V> w = GjWeightedSums<V>(kGjRows4, q.f, i);
    const V s1 = LoadLanes<V>(q.sum1, i) +
                 (LoadLanes<V>(q.f.point[kGjPoints - 2], i) + LoadLanes<V>(q.f.point[kGjPoints - 1], i)) / 2;
    StoreLanes<Lanes>(q.vel, i, h * (s1 + w.b));
    StoreLanes<Lanes>(q.pos, i, h2 * (LoadLanes<V>(q.sum2, i) + w.a));
    StoreLanes<Lanes>(q.sum1, i, s1);
}

// The compensated predictor and corrector: the first and second sums with
// their carries, which enter the state, and each position's rest.
template <class V, int Lanes>
void GjPredictCompensated(int32_t i, double h, const SplitFactor& h2, const GjPredictorAxis& q) {
    const GjWeighted<V> w = GjWeightedSums<V>(kGjRows5, q.f, i);
    const V newest = LoadLanes<V>(q.f.point[kGjPoints - 1], i);
    const V s1 = LoadLanes<V>(q.sum1, i), c1 = LoadLanes<V>(q.carry1, i);
    V s2 = LoadLanes<V>(q.sum2, i), c2 = LoadLanes<V>(q.carry2, i);
    CompensatedAdd(s2, c2, s1 + (c1 + newest / 2));
    StoreLanes<Lanes>(q.vel, i, h * (s1 + ((newest / 2 + w.b) + c1)));
    V rest;
    StoreLanes<Lanes>(q.pos, i, ScaledSum(h2, s2, w.a + c2, rest));
    StoreLanes<Lanes>(q.posRest, i, rest);
    StoreLanes<Lanes>(q.sum2, i, s2);
    StoreLanes<Lanes>(q.carry2, i, c2);
}

template <class V, int Lanes>
void GjCorrectCompensated(int32_t i, double h, const SplitFactor& h2, const GjCorrectorAxis& q) {
    const GjWeighted<V> w = GjWeightedSums<V>(kGjRows4, q.f, i);
    V s1 = LoadLanes<V>(q.sum1, i), c1 = LoadLanes<V>(q.carry1, i);
    CompensatedAdd(s1, c1, (LoadLanes<V>(q.f.point[kGjPoints - 2], i) + LoadLanes<V>(q.f.point[kGjPoints - 1], i)) / 2);
    StoreLanes<Lanes>(q.vel, i, h * (s1 + (w.b + c1)));
    V rest;
    StoreLanes<Lanes>(q.pos, i, ScaledSum(h2, LoadLanes<V>(q.sum2, i), w.a + LoadLanes<V>(q.carry2, i), rest));
    StoreLanes<Lanes>(q.posRest, i, rest);
    StoreLanes<Lanes>(q.sum1, i, s1);
    StoreLanes<Lanes>(q.carry1, i, c1);
}

// The group of bodies i .. i + Lanes - 1 of every axis, the three axes in
// one pass: their chains of dependent operations are independent and
// overlap in the processor. With compensated the sums are compensated
// sums.
template <class V, int Lanes>
void GjPredictGroup(int32_t i, bool compensated, const SplitFactor& h2, double h,
                    const GjPredictorAxis (&axes)[3]) {
    for (const GjPredictorAxis& q : axes) {
        if (compensated)
            GjPredictCompensated<V, Lanes>(i, h, h2, q);
        else
            GjPredict<V, Lanes>(i, h, h2.value, q);
    }
}

template <class V, int Lanes>
void GjCorrectGroup(int32_t i, bool compensated, const SplitFactor& h2, double h,
                    const GjCorrectorAxis (&axes)[3]) {
    for (const GjCorrectorAxis& q : axes) {
        if (compensated)
            GjCorrectCompensated<V, Lanes>(i, h, h2, q);
        else
            GjCorrect<V, Lanes>(i, h, h2.value, q);
    }
}

// The predictor and corrector of bodies 1..n, two at a time for the
// baseline processor (GaussJackson8.cpp), four at a time for processors
// with AVX (GaussJackson8Avx.cpp), with the same bits. The four-lane
// version reads up to slot 20 of each array (its last group's lanes beyond
// the last body) and writes no slot beyond the last body.
void GjPredictBaseline(int32_t n, bool compensated, const SplitFactor& h2, double h,
                       const GjPredictorAxis (&axes)[3]);
void GjCorrectBaseline(int32_t n, bool compensated, const SplitFactor& h2, double h,
                       const GjCorrectorAxis (&axes)[3]);
void GjPredictAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjPredictorAxis (&axes)[3]);
void GjCorrectAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjCorrectorAxis (&axes)[3]);
