// Newtonian point-mass attraction of all bodies on all bodies.
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "nkropp.h"

namespace {

// Two doubles worked lane by lane (one SSE2 register): each lane does the
// very IEEE operations of the scalar formula, so the bits are those of two
// pairs computed one after the other.
using Lanes = double __attribute__((vector_size(16)));

// Bodies 1..20 and one slot beyond the last.
constexpr int kRowSlots = 22;

Lanes Sqrt(Lanes x) {
#ifdef __SSE2__
    return reinterpret_cast<Lanes>(_mm_sqrt_pd(reinterpret_cast<__m128d>(x)));
#else
    return Lanes{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

void Store(double* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }

// The pair loop of NewtonAll and NewtonAcc: the same operations in the same
// order, so both give the same accelerations bit for bit; with Tables false
// the pair tables are neither read nor written. With Carries each
// difference takes in the positions' carries, (x_j - x_i) + (c_j - c_i).
// Each row i first finds the differences, distances and 1/r^3 of all its
// pairs j > i, two pairs at a time (the square roots and divisions, the
// slow part, side by side), then adds the pulls in the order of j.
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
    // Row i's pairs, indexed by j (one slot spare for the last lane).
    double dxs[kRowSlots], dys[kRowSlots], dzs[kRowSlots], rs[kRowSlots], qs[kRowSlots];
    for (int32_t i = 1; i < n; ++i) {
        const double xi = posX[i], yi = posY[i], zi = posZ[i];
        for (int32_t j = i + 1; j <= n; j += 2) {
            // The lane beyond the last body reads body j again.
            const int32_t next = j < n ? j + 1 : j;
            Lanes dx = Lanes{posX[j], posX[next]} - xi;
            Lanes dy = Lanes{posY[j], posY[next]} - yi;
            Lanes dz = Lanes{posZ[j], posZ[next]} - zi;
            if constexpr (Carries) {
                dx = dx + (Lanes{carryX[j], carryX[next]} - carryX[i]);
                dy = dy + (Lanes{carryY[j], carryY[next]} - carryY[i]);
                dz = dz + (Lanes{carryZ[j], carryZ[next]} - carryZ[i]);
            }
            const Lanes r = Sqrt(dx * dx + dy * dy + dz * dz);
            Store(dxs + j, dx);
            Store(dys + j, dy);
            Store(dzs + j, dz);
            Store(rs + j, r);
            Store(qs + j, 1.0 / ((r * r) * r));
        }
        const double gmI = bodyGM[i];
        double sumX = accX[i], sumY = accY[i], sumZ = accZ[i];
        for (int32_t j = i + 1; j <= n; ++j) {
            const double dx = dxs[j], dy = dys[j], dz = dzs[j], q = qs[j];
            const double qj = bodyGM[j] * q;  // pull of j on i per km
            const double qi = gmI * q;        // pull of i on j per km
            const int32_t ij = i + N * j, ji = j + N * i;
            bodyDist[ij] = rs[j];
            bodyDist[ji] = rs[j];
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
