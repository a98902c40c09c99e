// GJ8P, GJ8C: predictor and corrector of the eighth-order Gauss-Jackson
// method in summed ordinate form (Berry & Healy 2004).
//
// Per body i = 1..n and axis, with f_k the acceleration at window point
// k = -4..4 (row (oldest + k + 4) mod 9 of the window's ring, body i at
// element i of the row), s and S the first and second sums and a, b the
// rows of GaussJackson8Coefficients.h:
//   predictor: S <- S + s + f_4/2;
//              v = h (s + f_4/2 + sum_k b(5, k) f_k), x = h^2 (S + sum_k a(5, k) f_k);
//   corrector: the new acceleration over the oldest row, which becomes the
//              newest point; s <- s + (f_3 + f_4)/2;
//              v = h (s + sum_k b(4, k) f_k), x = h^2 (S + sum_k a(4, k) f_k).
// The weighted sums run k = -4..4 from 0; the velocity and position sums of
// a body share the loads of its window and run side by side. GJ8PK and
// GJ8CK keep s and S as compensated sums (CompensatedSum.h) with carries c
// and C: S + C += (s + (c + f_4/2)), v = h (s + ((f_4/2 + sum) + c)),
// x = h^2 (S + (sum + C)); s + c += (f_3 + f_4)/2; and the rest of each
// position, h^2 (S + (sum + C)) - x to about twice double precision.
//
// Bodies are taken two at a time, a body a lane: a window point's row holds
// the bodies side by side, so each lane pair is one load, and every lane
// does the very operations of one body's scalar formula.
#include <array>
#include <cstring>

#include "CompensatedSum.h"
#include "GaussJackson8Coefficients.h"
#include "nkropp.h"

namespace {

constexpr int kPoints = 9;

// The two weighted sums of a window point side by side, velocity row first:
// w[m] = {b(j, k), a(j, k)}, column m = k + 4.
using RowPair = std::array<std::array<double, 2>, kPoints>;

constexpr RowPair CoefficientRows(int row) {
    RowPair w{};
    for (int m = 0; m < kPoints; ++m)
        w[m] = {GjCoefficient(kSummedAdamsB[row][m]), GjCoefficient(kGaussJacksonA[row][m])};
    return w;
}

// Rows of the newest window point (j = 4) and of the point beyond (j = 5).
constexpr RowPair kRows4 = CoefficientRows(8), kRows5 = CoefficientRows(9);

// Two doubles worked lane by lane (one SSE2 register): each lane does the
// very IEEE operations of the scalar code, so the bits are those of two
// scalar sums.
using Lanes = double __attribute__((vector_size(16)));

// Bodies i (double) or i and i + 1 (Lanes, a body a lane): loading and
// storing one value of each from a per-body array.
inline double Load(const double* x, int32_t i, double) { return x[i]; }
inline Lanes Load(const double* x, int32_t i, Lanes) {
    Lanes v;
    std::memcpy(&v, x + i, sizeof v);
    return v;
}
inline void Store(double* x, int32_t i, double v) { x[i] = v; }
inline void Store(double* x, int32_t i, Lanes v) { std::memcpy(x + i, &v, sizeof v); }

// The rows of one axis's window in the order of its points, k = -4..4.
struct Window {
    std::array<const double*, kPoints> point;
};

Window WindowFrom(const double* ring, int32_t N, int32_t oldest) {
    Window w{};
    for (int m = 0; m < kPoints; ++m) w.point[m] = ring + N * ((oldest + m) % kPoints);
    return w;
}

// The weighted sums of body i, or of bodies i and i + 1 side by side:
// {sum_k b(j, k) f_k, sum_k a(j, k) f_k}, each from 0, k = -4..4 in order.
template <class V>
std::array<V, 2> Weighted(const RowPair& w, const Window& f, int32_t i) {
    V sumB{}, sumA{};
#pragma GCC unroll 9
    for (int m = 0; m < kPoints; ++m) {
        const V fm = Load(f.point[m], i, V{});
        sumB += w[m][0] * fm;
        sumA += w[m][1] * fm;
    }
    return {sumB, sumA};
}

// What the predictor reads and writes on one axis, and what the corrector
// does; posRest and the carries only with compensated sums.
struct PredictorAxis {
    double *pos, *posRest, *vel;
    const double *sum1, *carry1;
    double *sum2, *carry2;
    Window f;
};

struct CorrectorAxis {
    double *pos, *posRest, *vel;
    double *sum1, *carry1;
    const double *sum2, *carry2;
    Window f;
};

// The predictor and corrector of body i, or of bodies i and i + 1 side by
// side (V = Lanes), on one axis.
template <class V>
void Predict(int32_t i, double h, double h2, const PredictorAxis& q) {
    const std::array<V, 2> w = Weighted<V>(kRows5, q.f, i);
    const V newest = Load(q.f.point[kPoints - 1], i, V{});
    const V s1 = Load(q.sum1, i, V{});
    const V s2 = Load(q.sum2, i, V{}) + s1 + newest / 2;
    Store(q.vel, i, h * (s1 + newest / 2 + w[0]));
    Store(q.pos, i, h2 * (s2 + w[1]));
    Store(q.sum2, i, s2);
}

template <class V>
void Correct(int32_t i, double h, double h2, const CorrectorAxis& q) {
    const std::array<V, 2> w = Weighted<V>(kRows4, q.f, i);
    const V s1 =
        Load(q.sum1, i, V{}) + (Load(q.f.point[kPoints - 2], i, V{}) + Load(q.f.point[kPoints - 1], i, V{})) / 2;
    Store(q.vel, i, h * (s1 + w[0]));
    Store(q.pos, i, h2 * (Load(q.sum2, i, V{}) + w[1]));
    Store(q.sum1, i, s1);
}

// The compensated predictor and corrector: the first and second sums with
// their carries, which enter the state, and each position's rest.
template <class V>
void PredictCompensated(int32_t i, double h, const SplitFactor& h2, const PredictorAxis& q) {
    const std::array<V, 2> w = Weighted<V>(kRows5, q.f, i);
    const V newest = Load(q.f.point[kPoints - 1], i, V{});
    const V s1 = Load(q.sum1, i, V{}), c1 = Load(q.carry1, i, V{});
    V s2 = Load(q.sum2, i, V{}), c2 = Load(q.carry2, i, V{});
    CompensatedAdd(s2, c2, s1 + (c1 + newest / 2));
    Store(q.vel, i, h * (s1 + ((newest / 2 + w[0]) + c1)));
    V rest;
    Store(q.pos, i, ScaledSum(h2, s2, w[1] + c2, rest));
    Store(q.posRest, i, rest);
    Store(q.sum2, i, s2);
    Store(q.carry2, i, c2);
}

template <class V>
void CorrectCompensated(int32_t i, double h, const SplitFactor& h2, const CorrectorAxis& q) {
    const std::array<V, 2> w = Weighted<V>(kRows4, q.f, i);
    V s1 = Load(q.sum1, i, V{}), c1 = Load(q.carry1, i, V{});
    CompensatedAdd(s1, c1, (Load(q.f.point[kPoints - 2], i, V{}) + Load(q.f.point[kPoints - 1], i, V{})) / 2);
    Store(q.vel, i, h * (s1 + (w[0] + c1)));
    V rest;
    Store(q.pos, i, ScaledSum(h2, Load(q.sum2, i, V{}), w[1] + Load(q.carry2, i, V{}), rest));
    Store(q.posRest, i, rest);
    Store(q.sum1, i, s1);
    Store(q.carry1, i, c1);
}

// Bodies 1..n two at a time, the last alone when n is odd, the three axes
// of a body in one pass: their chains of dependent operations are
// independent and overlap in the processor.
template <class Axis, class Body>
void EveryBody(int32_t n, const std::array<Axis, 3>& axes, Body body) {
    int32_t i = 1;
    for (; i < n; i += 2)
        for (const Axis& q : axes) body(i, q, Lanes{});
    if (i == n)
        for (const Axis& q : axes) body(i, q, 0.0);
}

// The predictor; with Compensated the first and second sums are compensated
// sums with their carries, which enter the state too.
template <bool Compensated>
void PredictAll(int32_t n, double h, double h2, const std::array<PredictorAxis, 3>& axes) {
    const SplitFactor h2Split(h2);
    EveryBody(n, axes, [&](int32_t i, const PredictorAxis& q, auto v) {
        using V = decltype(v);
        if constexpr (Compensated)
            PredictCompensated<V>(i, h, h2Split, q);
        else
            Predict<V>(i, h, h2, q);
    });
}

template <bool Compensated>
void CorrectAll(int32_t n, double h, double h2, const std::array<CorrectorAxis, 3>& axes) {
    const SplitFactor h2Split(h2);
    EveryBody(n, axes, [&](int32_t i, const CorrectorAxis& q, auto v) {
        using V = decltype(v);
        if constexpr (Compensated)
            CorrectCompensated<V>(i, h, h2Split, q);
        else
            Correct<V>(i, h, h2, q);
    });
}

// The corrector's window: the new accelerations of bodies 1..n over the
// oldest row, the window then starting one row on.
Window MovedWindow(int32_t n, int32_t N, int32_t oldest, double* ring, const double* acc) {
    std::memcpy(ring + N * oldest + 1, acc + 1, sizeof(double) * static_cast<std::size_t>(n));
    return WindowFrom(ring, N, (oldest + 1) % kPoints);
}

}  // namespace

extern "C" {

void GJ8P(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ, const double* sum1X, const double* sum1Y, const double* sum1Z,
          double* sum2X, double* sum2Y, double* sum2Z, const double* accWinX, const double* accWinY,
          const double* accWinZ) {
    PredictAll<false>(n, h, h2,
                      {{{posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, WindowFrom(accWinX, N, oldest)},
                        {posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, WindowFrom(accWinY, N, oldest)},
                        {posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, WindowFrom(accWinZ, N, oldest)}}});
}

void GJ8C(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ, double* sum1X, double* sum1Y, double* sum1Z,
          const double* sum2X, const double* sum2Y, const double* sum2Z, double* accWinX, double* accWinY,
          double* accWinZ, const double* accX, const double* accY, const double* accZ) {
    CorrectAll<false>(
        n, h, h2,
        {{{posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, MovedWindow(n, N, oldest, accWinX, accX)},
          {posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, MovedWindow(n, N, oldest, accWinY, accY)},
          {posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, MovedWindow(n, N, oldest, accWinZ, accZ)}}});
}

void GJ8PK(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ, double* velX, double* velY, double* velZ,
           const double* sum1X, const double* sum1Y, const double* sum1Z, const double* carry1X,
           const double* carry1Y, const double* carry1Z, double* sum2X, double* sum2Y, double* sum2Z,
           double* carry2X, double* carry2Y, double* carry2Z, const double* accWinX, const double* accWinY,
           const double* accWinZ) {
    PredictAll<true>(n, h, h2,
                     {{{posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, WindowFrom(accWinX, N, oldest)},
                       {posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, WindowFrom(accWinY, N, oldest)},
                       {posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, WindowFrom(accWinZ, N, oldest)}}});
}

void GJ8CK(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ, double* velX, double* velY, double* velZ,
           double* sum1X, double* sum1Y, double* sum1Z, double* carry1X, double* carry1Y, double* carry1Z,
           const double* sum2X, const double* sum2Y, const double* sum2Z, const double* carry2X,
           const double* carry2Y, const double* carry2Z, double* accWinX, double* accWinY, double* accWinZ,
           const double* accX, const double* accY, const double* accZ) {
    CorrectAll<true>(
        n, h, h2,
        {{{posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, MovedWindow(n, N, oldest, accWinX, accX)},
          {posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, MovedWindow(n, N, oldest, accWinY, accY)},
          {posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, MovedWindow(n, N, oldest, accWinZ, accZ)}}});
}

}  // extern "C"
