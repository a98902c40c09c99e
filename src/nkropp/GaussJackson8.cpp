// GJ8P, GJ8C: predictor and corrector of the eighth-order Gauss-Jackson
// method in summed ordinate form (Berry & Healy 2004).
//
// Per body i = 1..n and axis, with f_k the acceleration at window point
// k = -4..4 (history slot k + 4, element slot + 10*i), s and S the first and
// second sums and a, b the rows of GaussJackson8Coefficients.h:
//   predictor: S <- S + s + f_4/2;
//              v = h (s + f_4/2 + sum_k b(5, k) f_k), x = h^2 (S + sum_k a(5, k) f_k);
//   corrector: shift the window one slot into the past, the new acceleration
//              in slot 8; s <- s + (f_3 + f_4)/2;
//              v = h (s + sum_k b(4, k) f_k), x = h^2 (S + sum_k a(4, k) f_k).
// The weighted sums run k = -4..4 from 0; the velocity and position sums of
// a body share the loads of its window and run side by side. GJ8PK and
// GJ8CK keep s and S as compensated sums (CompensatedSum.h) with carries c
// and C: S + C += (s + (c + f_4/2)), v = h (s + ((f_4/2 + sum) + c)),
// x = h^2 (S + (sum + C)); s + c += (f_3 + f_4)/2; and the rest of each
// position, h^2 (S + (sum + C)) - x to about twice double precision.
#include <array>

#include "CompensatedSum.h"
#include "GaussJackson8Coefficients.h"
#include "nkropp.h"

namespace {

constexpr int kSlotsPerBody = 10;
constexpr int kNewest = 8;

// The two weighted sums of a window point side by side, velocity row first:
// w[m] = {b(j, k), a(j, k)}, column m = k + 4.
using RowPair = std::array<std::array<double, 2>, 9>;

constexpr RowPair CoefficientRows(int row) {
    RowPair w{};
    for (int m = 0; m < 9; ++m) w[m] = {GjCoefficient(kSummedAdamsB[row][m]), GjCoefficient(kGaussJacksonA[row][m])};
    return w;
}

// Rows of the newest window point (j = 4) and of the point beyond (j = 5).
constexpr RowPair kRows4 = CoefficientRows(8), kRows5 = CoefficientRows(9);

// Two doubles worked lane by lane (one SSE2 register): each lane does the
// very IEEE operations of the scalar code, so the bits are those of two
// scalar sums.
using Lanes = double __attribute__((vector_size(16)));

// {sum_k b(j, k) f_k, sum_k a(j, k) f_k}, each from 0 with k = -4..4 in
// order, the two sums in the two lanes.
std::array<double, 2> Weighted(const RowPair& w, const double* f) {
    Lanes sum{0, 0};
#pragma GCC unroll 9
    for (int m = 0; m < 9; ++m) sum += Lanes{w[m][0], w[m][1]} * f[m];
    return {sum[0], sum[1]};
}

// Bodies i (double) or i and i + 1 (Lanes, a body a lane): loading and
// storing one value of each from a per-body array.
inline double Load(const double* x, int32_t i, double) { return x[i]; }
inline Lanes Load(const double* x, int32_t i, Lanes) { return Lanes{x[i], x[i + 1]}; }
inline void Store(double* x, int32_t i, double v) { x[i] = v; }
inline void Store(double* x, int32_t i, Lanes v) {
    x[i] = v[0];
    x[i + 1] = v[1];
}

// Window slot m of body i, or of bodies i and i + 1.
inline double Slot(const double* hist, int32_t i, int m, double) { return hist[m + kSlotsPerBody * i]; }
inline Lanes Slot(const double* hist, int32_t i, int m, Lanes) {
    return Lanes{hist[m + kSlotsPerBody * i], hist[m + kSlotsPerBody * (i + 1)]};
}

// The weighted sums of the compensated steppers, of one body or two side by
// side: {sum_k b(j, k) f_k, sum_k a(j, k) f_k}, each from 0, k = -4..4 in
// order.
template <class V>
std::array<V, 2> WeightedOf(const RowPair& w, const double* hist, int32_t i) {
    V sumB{}, sumA{};
#pragma GCC unroll 9
    for (int m = 0; m < 9; ++m) {
        const V f = Slot(hist, i, m, V{});
        sumB += w[m][0] * f;
        sumA += w[m][1] * f;
    }
    return {sumB, sumA};
}

// The compensated predictor and corrector of body i, or of bodies i and
// i + 1 side by side (V = Lanes): the first and second sums with their
// carries, which enter the state, and each position's rest.
template <class V>
void PredictCompensated(int32_t i, double h, const SplitFactor& h2, double* pos, double* posRest, double* vel,
                        const double* sum1, const double* carry1, double* sum2, double* carry2,
                        const double* hist) {
    const std::array<V, 2> w = WeightedOf<V>(kRows5, hist, i);
    const V newest = Slot(hist, i, kNewest, V{});
    const V s1 = Load(sum1, i, V{}), c1 = Load(carry1, i, V{});
    V s2 = Load(sum2, i, V{}), c2 = Load(carry2, i, V{});
    CompensatedAdd(s2, c2, s1 + (c1 + newest / 2));
    Store(vel, i, h * (s1 + ((newest / 2 + w[0]) + c1)));
    V rest;
    Store(pos, i, ScaledSum(h2, s2, w[1] + c2, rest));
    Store(posRest, i, rest);
    Store(sum2, i, s2);
    Store(carry2, i, c2);
}

template <class V>
void CorrectCompensated(int32_t i, double h, const SplitFactor& h2, double* pos, double* posRest, double* vel,
                        double* sum1, double* carry1, const double* sum2, const double* carry2,
                        const double* hist) {
    const std::array<V, 2> w = WeightedOf<V>(kRows4, hist, i);
    V s1 = Load(sum1, i, V{}), c1 = Load(carry1, i, V{});
    CompensatedAdd(s1, c1, (Slot(hist, i, kNewest - 1, V{}) + Slot(hist, i, kNewest, V{})) / 2);
    Store(vel, i, h * (s1 + (w[0] + c1)));
    V rest;
    Store(pos, i, ScaledSum(h2, Load(sum2, i, V{}), w[1] + Load(carry2, i, V{}), rest));
    Store(posRest, i, rest);
    Store(sum1, i, s1);
    Store(carry1, i, c1);
}

// The window of body i shifted one slot into the past, the new
// acceleration in the newest slot.
void ShiftWindow(double* hist, int32_t i, double acc) {
    double* f = hist + kSlotsPerBody * i;
    for (int m = 0; m < kNewest; ++m) f[m] = f[m + 1];
    f[kNewest] = acc;
}

// The predictor and the corrector of one axis; with Compensated the first
// and second sums are compensated sums with their carries, which enter the
// state too, two bodies at a time.
template <bool Compensated>
void PredictAxis(int32_t n, double h, double h2, double* pos, double* posRest, double* vel, const double* sum1,
                 const double* carry1, double* sum2, double* carry2, const double* hist) {
    if constexpr (Compensated) {
        const SplitFactor h2Split(h2);
        int32_t i = 1;
        for (; i < n; i += 2)
            PredictCompensated<Lanes>(i, h, h2Split, pos, posRest, vel, sum1, carry1, sum2, carry2, hist);
        if (i == n) PredictCompensated<double>(i, h, h2Split, pos, posRest, vel, sum1, carry1, sum2, carry2, hist);
    } else {
        for (int32_t i = 1; i <= n; ++i) {
            const double* f = hist + kSlotsPerBody * i;
            const std::array<double, 2> w = Weighted(kRows5, f);
            sum2[i] = sum2[i] + sum1[i] + f[kNewest] / 2;
            vel[i] = h * (sum1[i] + f[kNewest] / 2 + w[0]);
            pos[i] = h2 * (sum2[i] + w[1]);
        }
    }
}

template <bool Compensated>
void CorrectAxis(int32_t n, double h, double h2, double* pos, double* posRest, double* vel, double* sum1,
                 double* carry1, const double* sum2, const double* carry2, double* hist, const double* acc) {
    for (int32_t i = 1; i <= n; ++i) ShiftWindow(hist, i, acc[i]);
    if constexpr (Compensated) {
        const SplitFactor h2Split(h2);
        int32_t i = 1;
        for (; i < n; i += 2)
            CorrectCompensated<Lanes>(i, h, h2Split, pos, posRest, vel, sum1, carry1, sum2, carry2, hist);
        if (i == n) CorrectCompensated<double>(i, h, h2Split, pos, posRest, vel, sum1, carry1, sum2, carry2, hist);
    } else {
        for (int32_t i = 1; i <= n; ++i) {
            const double* f = hist + kSlotsPerBody * i;
            const std::array<double, 2> w = Weighted(kRows4, f);
            sum1[i] = sum1[i] + (f[kNewest - 1] + f[kNewest]) / 2;
            vel[i] = h * (sum1[i] + w[0]);
            pos[i] = h2 * (sum2[i] + w[1]);
        }
    }
}

}  // namespace

extern "C" {

void GJ8P(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* velX,
          double* velY, double* velZ, const double* sum1X, const double* sum1Y, const double* sum1Z,
          double* sum2X, double* sum2Y, double* sum2Z, const double* accHistX, const double* accHistY,
          const double* accHistZ) {
    PredictAxis<false>(n, h, h2, posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, accHistX);
    PredictAxis<false>(n, h, h2, posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, accHistY);
    PredictAxis<false>(n, h, h2, posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, accHistZ);
}

void GJ8C(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* velX,
          double* velY, double* velZ, double* sum1X, double* sum1Y, double* sum1Z, const double* sum2X,
          const double* sum2Y, const double* sum2Z, double* accHistX, double* accHistY, double* accHistZ,
          const double* accX, const double* accY, const double* accZ) {
    CorrectAxis<false>(n, h, h2, posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, accHistX, accX);
    CorrectAxis<false>(n, h, h2, posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, accHistY, accY);
    CorrectAxis<false>(n, h, h2, posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, accHistZ, accZ);
}

void GJ8PK(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* posRestX,
           double* posRestY, double* posRestZ, double* velX,
           double* velY, double* velZ, const double* sum1X, const double* sum1Y, const double* sum1Z,
           const double* carry1X, const double* carry1Y, const double* carry1Z, double* sum2X, double* sum2Y,
           double* sum2Z, double* carry2X, double* carry2Y, double* carry2Z, const double* accHistX,
           const double* accHistY, const double* accHistZ) {
    PredictAxis<true>(n, h, h2, posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, accHistX);
    PredictAxis<true>(n, h, h2, posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, accHistY);
    PredictAxis<true>(n, h, h2, posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, accHistZ);
}

void GJ8CK(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* posRestX,
           double* posRestY, double* posRestZ, double* velX,
           double* velY, double* velZ, double* sum1X, double* sum1Y, double* sum1Z, double* carry1X,
           double* carry1Y, double* carry1Z, const double* sum2X, const double* sum2Y, const double* sum2Z,
           const double* carry2X, const double* carry2Y, const double* carry2Z, double* accHistX,
           double* accHistY, double* accHistZ, const double* accX, const double* accY, const double* accZ) {
    CorrectAxis<true>(n, h, h2, posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, accHistX, accX);
    CorrectAxis<true>(n, h, h2, posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, accHistY, accY);
    CorrectAxis<true>(n, h, h2, posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, accHistZ, accZ);
}

}  // extern "C"
