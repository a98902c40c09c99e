// Newtonian point-mass attraction of all bodies on all bodies.
#include <cmath>

#include "nkropp.h"

namespace {

// The pair loop of NewtonAll and NewtonAcc: the same operations in the same
// order, so both give the same accelerations bit for bit; with Tables false
// the pair tables are neither read nor written. With Carries each
// difference takes in the positions' carries, (x_j - x_i) + (c_j - c_i).
template <bool Tables, bool Carries>
void PairLoop(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
              const double* carryX, const double* carryY, const double* carryZ,
              const double* bodyGM, double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ,
              double* accX, double* accY, double* accZ) {
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ii = i + N * i;
        bodyDist[ii] = 0;
        if constexpr (Tables) {
            pairAccX[ii] = 0;
            pairAccY[ii] = 0;
            pairAccZ[ii] = 0;
        }
        accX[i] = 0;
        accY[i] = 0;
        accZ[i] = 0;
    }
    for (int32_t i = 1; i < n; ++i) {
        const double xi = posX[i], yi = posY[i], zi = posZ[i];
        const double gmI = bodyGM[i];
        double sumX = accX[i], sumY = accY[i], sumZ = accZ[i];
        for (int32_t j = i + 1; j <= n; ++j) {
            double dx = posX[j] - xi;
            double dy = posY[j] - yi;
            double dz = posZ[j] - zi;
            if constexpr (Carries) {
                dx = dx + (carryX[j] - carryX[i]);
                dy = dy + (carryY[j] - carryY[i]);
                dz = dz + (carryZ[j] - carryZ[i]);
            }
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double q = 1.0 / ((r * r) * r);
            const double qj = bodyGM[j] * q;  // pull of j on i per km
            const double qi = gmI * q;        // pull of i on j per km
            const int32_t ij = i + N * j, ji = j + N * i;
            bodyDist[ij] = r;
            bodyDist[ji] = r;
            const double ax = qj * dx, ay = qj * dy, az = qj * dz;
            const double bx = -(qi * dx), by = -(qi * dy), bz = -(qi * dz);
            if constexpr (Tables) {
                pairAccX[ij] = ax;
                pairAccY[ij] = ay;
                pairAccZ[ij] = az;
                pairAccX[ji] = bx;
                pairAccY[ji] = by;
                pairAccZ[ji] = bz;
            }
            sumX += ax;
            sumY += ay;
            sumZ += az;
            accX[j] += bx;
            accY[j] += by;
            accZ[j] += bz;
        }
        accX[i] = sumX;
        accY[i] = sumY;
        accZ[i] = sumZ;
    }
}

}  // namespace

extern "C" {

void NewtonAll(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ,
               double* accX, double* accY, double* accZ) {
    PairLoop<true, false>(n, N, posX, posY, posZ, nullptr, nullptr, nullptr, bodyGM, bodyDist, pairAccX, pairAccY,
                          pairAccZ, accX, accY, accZ);
}

void NewtonAcc(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist, double* accX, double* accY, double* accZ) {
    PairLoop<false, false>(n, N, posX, posY, posZ, nullptr, nullptr, nullptr, bodyGM, bodyDist, nullptr, nullptr,
                           nullptr, accX, accY, accZ);
}

void NewtonAllK(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ, const double* bodyGM,
                double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ, double* accX,
                double* accY, double* accZ) {
    PairLoop<true, true>(n, N, posX, posY, posZ, carryX, carryY, carryZ, bodyGM, bodyDist, pairAccX, pairAccY,
                         pairAccZ, accX, accY, accZ);
}

void NewtonAccK(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ, const double* bodyGM,
                double* bodyDist, double* accX, double* accY, double* accZ) {
    PairLoop<false, true>(n, N, posX, posY, posZ, carryX, carryY, carryZ, bodyGM, bodyDist, nullptr, nullptr,
                          nullptr, accX, accY, accZ);
}

}  // extern "C"
