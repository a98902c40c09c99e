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

Lanes Sqrt(Lanes x) {
#ifdef __SSE2__
    return reinterpret_cast<Lanes>(_mm_sqrt_pd(reinterpret_cast<__m128d>(x)));
#else
    return Lanes{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

Lanes Load(const double* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

void Store(double* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }

// Pairs (i, j) and (i, j + 1), a pair a lane: the differences, the
// distances and 1/r^3 = 1 / ((r r) r).
struct TwoPairs {
    Lanes dx, dy, dz, r, q;
};

// With Carries each difference takes in the positions' carries,
// (x_j - x_i) + (c_j - c_i). The lane of j + 1 reads body next, which is
// j + 1 or, beyond the last body, j again.
// Inlined always: a call would pass the five vectors through memory.
template <bool Carries>
[[gnu::always_inline]] inline TwoPairs PairsOf(int32_t i, int32_t j, int32_t next, const double* posX,
                                               const double* posY, const double* posZ, const double* carryX,
                                               const double* carryY, const double* carryZ) {
    TwoPairs p;
    p.dx = Lanes{posX[j], posX[next]} - posX[i];
    p.dy = Lanes{posY[j], posY[next]} - posY[i];
    p.dz = Lanes{posZ[j], posZ[next]} - posZ[i];
    if constexpr (Carries) {
        p.dx = p.dx + (Lanes{carryX[j], carryX[next]} - carryX[i]);
        p.dy = p.dy + (Lanes{carryY[j], carryY[next]} - carryY[i]);
        p.dz = p.dz + (Lanes{carryZ[j], carryZ[next]} - carryZ[i]);
    }
    p.r = Sqrt(p.dx * p.dx + p.dy * p.dy + p.dz * p.dz);
    p.q = 1.0 / ((p.r * p.r) * p.r);
    return p;
}

// The pull of j on i, (GM_j q) d, and of i on j, -((GM_i q) d), of one
// axis, for the lanes' two pairs.
struct Pulls {
    Lanes onI, onJ;
};

[[gnu::always_inline]] inline Pulls PullsOf(Lanes gmJ, double gmI, Lanes q, Lanes d) {
    return {(gmJ * q) * d, -((gmI * q) * d)};
}

// The pair loop of NewtonAll and NewtonAcc: the same operations in the same
// order, so both give the same accelerations bit for bit; with Tables false
// the pair tables are neither read nor written. Row i takes its pairs
// j > i two at a time (the square roots and divisions, the slow part, side
// by side); the pulls on i are added in the order of j, and each j's
// accelerations receive the pull of i, so every sum runs as in the scalar
// loop over i, then j.
template <bool Tables, bool Carries>
void PairLoop(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
              const double* carryX, const double* carryY, const double* carryZ, const double* bodyGM,
              double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ, double* accX, double* accY,
              double* accZ) {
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
        const double gmI = bodyGM[i];
        double sumX = accX[i], sumY = accY[i], sumZ = accZ[i];
        // lanes = 2: pairs (i, j) and (i, j + 1); lanes = 1: (i, j) alone,
        // the last of the row.
        const auto pairs = [&](int32_t j, int lanes) {
            const int32_t next = lanes == 2 ? j + 1 : j;
            const TwoPairs p = PairsOf<Carries>(i, j, next, posX, posY, posZ, carryX, carryY, carryZ);
            const Lanes gmJ{bodyGM[j], bodyGM[next]};
            const Pulls x = PullsOf(gmJ, gmI, p.q, p.dx), y = PullsOf(gmJ, gmI, p.q, p.dy),
                        z = PullsOf(gmJ, gmI, p.q, p.dz);
            for (int k = 0; k < lanes; ++k) {
                const int32_t jk = j + k, ij = i + N * jk, ji = jk + N * i;
                bodyDist[ij] = bodyDist[ji] = p.r[k];
                if constexpr (Tables) {
                    pairAccX[ij] = x.onI[k], pairAccY[ij] = y.onI[k], pairAccZ[ij] = z.onI[k];
                    pairAccX[ji] = x.onJ[k], pairAccY[ji] = y.onJ[k], pairAccZ[ji] = z.onJ[k];
                }
                sumX += x.onI[k], sumY += y.onI[k], sumZ += z.onI[k];
            }
            if (lanes == 2) {
                Store(accX + j, Load(accX + j) + x.onJ);
                Store(accY + j, Load(accY + j) + y.onJ);
                Store(accZ + j, Load(accZ + j) + z.onJ);
            } else {
                accX[j] += x.onJ[0], accY[j] += y.onJ[0], accZ[j] += z.onJ[0];
            }
        };
        int32_t j = i + 1;
        for (; j < n; j += 2) pairs(j, 2);
        if (j == n) pairs(j, 1);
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
