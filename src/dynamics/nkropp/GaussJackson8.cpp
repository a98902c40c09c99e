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
// The weighted sums run k = -4..4 from 0.
#include <array>

#include "dynamics/nkropp/GaussJackson8Coefficients.h"
#include "dynamics/nkropp/nkropp.h"

namespace {

constexpr int kSlotsPerBody = 10;
constexpr int kNewest = 8;

using Row = std::array<double, 9>;

constexpr Row CoefficientRow(const GjRatio (&table)[10][9], int row) {
    Row r{};
    for (int m = 0; m < 9; ++m) r[m] = GjCoefficient(table[row][m]);
    return r;
}

// Rows of the newest window point (j = 4) and of the point beyond (j = 5).
constexpr Row kA4 = CoefficientRow(kGaussJacksonA, 8), kB4 = CoefficientRow(kSummedAdamsB, 8);
constexpr Row kA5 = CoefficientRow(kGaussJacksonA, 9), kB5 = CoefficientRow(kSummedAdamsB, 9);

double Weighted(const Row& w, const double* f) {
    double sum = 0;
    for (int m = 0; m < 9; ++m) sum += w[m] * f[m];
    return sum;
}

void PredictAxis(int32_t n, double h, double h2, double* pos, double* vel, const double* sum1,
                 double* sum2, const double* hist) {
    for (int32_t i = 1; i <= n; ++i) {
        const double* f = hist + kSlotsPerBody * i;
        sum2[i] = sum2[i] + sum1[i] + f[kNewest] / 2;
        vel[i] = h * (sum1[i] + f[kNewest] / 2 + Weighted(kB5, f));
        pos[i] = h2 * (sum2[i] + Weighted(kA5, f));
    }
}

void CorrectAxis(int32_t n, double h, double h2, double* pos, double* vel, double* sum1,
                 const double* sum2, double* hist, const double* acc) {
    for (int32_t i = 1; i <= n; ++i) {
        double* f = hist + kSlotsPerBody * i;
        for (int m = 0; m < kNewest; ++m) f[m] = f[m + 1];
        f[kNewest] = acc[i];
        sum1[i] = sum1[i] + (f[kNewest - 1] + f[kNewest]) / 2;
        vel[i] = h * (sum1[i] + Weighted(kB4, f));
        pos[i] = h2 * (sum2[i] + Weighted(kA4, f));
    }
}

}  // namespace

extern "C" {

void GJ8P(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* velX,
          double* velY, double* velZ, const double* sum1X, const double* sum1Y, const double* sum1Z,
          double* sum2X, double* sum2Y, double* sum2Z, const double* accHistX, const double* accHistY,
          const double* accHistZ) {
    PredictAxis(n, h, h2, posX, velX, sum1X, sum2X, accHistX);
    PredictAxis(n, h, h2, posY, velY, sum1Y, sum2Y, accHistY);
    PredictAxis(n, h, h2, posZ, velZ, sum1Z, sum2Z, accHistZ);
}

void GJ8C(int32_t n, double h, double h2, double* posX, double* posY, double* posZ, double* velX,
          double* velY, double* velZ, double* sum1X, double* sum1Y, double* sum1Z, const double* sum2X,
          const double* sum2Y, const double* sum2Z, double* accHistX, double* accHistY, double* accHistZ,
          const double* accX, const double* accY, const double* accZ) {
    CorrectAxis(n, h, h2, posX, velX, sum1X, sum2X, accHistX, accX);
    CorrectAxis(n, h, h2, posY, velY, sum1Y, sum2Y, accHistY, accY);
    CorrectAxis(n, h, h2, posZ, velZ, sum1Z, sum2Z, accHistZ, accZ);
}

}  // extern "C"
