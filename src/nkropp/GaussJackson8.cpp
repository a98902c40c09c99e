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
// A window point's row holds the bodies side by side, so a group of bodies
// is one load: two at a time here (SSE2), four on a processor with AVX
// (GaussJackson8Sums.h).
#include <cstring>

#include "GaussJackson8Sums.h"
#include "WideLanes.h"
#include "nkropp.h"

namespace {

GjWindow WindowFrom(const double* ring, int32_t N, int32_t oldest) {
    GjWindow w{};
    for (int m = 0; m < kGjPoints; ++m) w.point[m] = ring + N * ((oldest + m) % kGjPoints);
    return w;
}

// The corrector's window: the new accelerations of bodies 1..n over the
// oldest row, the window then starting one row on.
GjWindow MovedWindow(int32_t n, int32_t N, int32_t oldest, double* ring, const double* acc) {
    std::memcpy(ring + N * oldest + 1, acc + 1, sizeof(double) * static_cast<std::size_t>(n));
    return WindowFrom(ring, N, (oldest + 1) % kGjPoints);
}

void PredictAll(int32_t n, bool compensated, double h, double h2, const GjPredictorAxis (&axes)[3]) {
    const SplitFactor h2Split(h2);
    if (HasAvx()) return GjPredictAvx(n, compensated, h2Split, h, axes);
    GjPredictBaseline(n, compensated, h2Split, h, axes);
}

void CorrectAll(int32_t n, bool compensated, double h, double h2, const GjCorrectorAxis (&axes)[3]) {
    const SplitFactor h2Split(h2);
    if (HasAvx()) return GjCorrectAvx(n, compensated, h2Split, h, axes);
    GjCorrectBaseline(n, compensated, h2Split, h, axes);
}

}  // namespace

void GjPredictBaseline(int32_t n, bool compensated, const SplitFactor& h2, double h,
                       const GjPredictorAxis (&axes)[3]) {
    EveryTwoBodies(n, [&](int32_t i, auto v) {
        using V = decltype(v);
        GjPredictGroup<V, kLaneCount<V>>(i, compensated, h2, h, axes);
    });
}

void GjCorrectBaseline(int32_t n, bool compensated, const SplitFactor& h2, double h,
                       const GjCorrectorAxis (&axes)[3]) {
    EveryTwoBodies(n, [&](int32_t i, auto v) {
        using V = decltype(v);
        GjCorrectGroup<V, kLaneCount<V>>(i, compensated, h2, h, axes);
    });
}

extern "C" {

void GJ8P(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ, const double* sum1X, const double* sum1Y, const double* sum1Z,
          double* sum2X, double* sum2Y, double* sum2Z, const double* accWinX, const double* accWinY,
          const double* accWinZ) {
    PredictAll(n, false, h, h2,
               {{posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, WindowFrom(accWinX, N, oldest)},
                {posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, WindowFrom(accWinY, N, oldest)},
                {posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, WindowFrom(accWinZ, N, oldest)}});
}

void GJ8C(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
          double* velX, double* velY, double* velZ, double* sum1X, double* sum1Y, double* sum1Z,
          const double* sum2X, const double* sum2Y, const double* sum2Z, double* accWinX, double* accWinY,
          double* accWinZ, const double* accX, const double* accY, const double* accZ) {
    CorrectAll(n, false, h, h2,
               {{posX, nullptr, velX, sum1X, nullptr, sum2X, nullptr, MovedWindow(n, N, oldest, accWinX, accX)},
                {posY, nullptr, velY, sum1Y, nullptr, sum2Y, nullptr, MovedWindow(n, N, oldest, accWinY, accY)},
                {posZ, nullptr, velZ, sum1Z, nullptr, sum2Z, nullptr, MovedWindow(n, N, oldest, accWinZ, accZ)}});
}

void GJ8PK(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ, double* velX, double* velY, double* velZ,
           const double* sum1X, const double* sum1Y, const double* sum1Z, const double* carry1X,
           const double* carry1Y, const double* carry1Z, double* sum2X, double* sum2Y, double* sum2Z,
           double* carry2X, double* carry2Y, double* carry2Z, const double* accWinX, const double* accWinY,
           const double* accWinZ) {
    PredictAll(n, true, h, h2,
               {{posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, WindowFrom(accWinX, N, oldest)},
                {posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, WindowFrom(accWinY, N, oldest)},
                {posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, WindowFrom(accWinZ, N, oldest)}});
}

void GJ8CK(int32_t n, int32_t N, int32_t oldest, double h, double h2, double* posX, double* posY, double* posZ,
           double* posRestX, double* posRestY, double* posRestZ, double* velX, double* velY, double* velZ,
           double* sum1X, double* sum1Y, double* sum1Z, double* carry1X, double* carry1Y, double* carry1Z,
           const double* sum2X, const double* sum2Y, const double* sum2Z, const double* carry2X,
           const double* carry2Y, const double* carry2Z, double* accWinX, double* accWinY, double* accWinZ,
           const double* accX, const double* accY, const double* accZ) {
    CorrectAll(n, true, h, h2,
               {{posX, posRestX, velX, sum1X, carry1X, sum2X, carry2X, MovedWindow(n, N, oldest, accWinX, accX)},
                {posY, posRestY, velY, sum1Y, carry1Y, sum2Y, carry2Y, MovedWindow(n, N, oldest, accWinY, accY)},
                {posZ, posRestZ, velZ, sum1Z, carry1Z, sum2Z, carry2Z, MovedWindow(n, N, oldest, accWinZ, accZ)}});
}

}  // extern "C"
