// Newtonian point-mass attraction of all bodies on all bodies: the pair
// loop (PairLoop.h) two pairs at a time, or four on a processor with AVX
// when no pair table is written.
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "PairLoop.h"
#include "WideLanes.h"
#include "nkropp.h"

namespace {

// Four pairs at a time only without the pair tables: with them each lane's
// scattered table elements cost more than the wider lanes save (measured:
// ComputeForces of 11 bodies with the tables 15 % slower on four lanes).
void PairLoop(const PairLoopArrays& a) {
    if (HasAvx() && a.pairAccX == nullptr)
        NewtonPairsAvx(a);
    else
        NewtonPairsBaseline(a);
}

}  // namespace

template <>
[[gnu::always_inline]] inline Lanes2 LaneSqrt(Lanes2 x) {
#ifdef __SSE2__
    return reinterpret_cast<Lanes2>(_mm_sqrt_pd(reinterpret_cast<__m128d>(x)));
#else
    return Lanes2{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

void NewtonPairsBaseline(const PairLoopArrays& a) { PairRowsOf<Lanes2>(a); }

extern "C" {

void NewtonAll(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ,
               double* accX, double* accY, double* accZ) {
    PairLoop({n, N, posX, posY, posZ, nullptr, nullptr, nullptr, bodyGM, bodyDist, pairAccX, pairAccY, pairAccZ, accX,
              accY, accZ});
}

void NewtonAcc(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
               const double* bodyGM, double* bodyDist, double* accX, double* accY, double* accZ) {
    PairLoop({n, N, posX, posY, posZ, nullptr, nullptr, nullptr, bodyGM, bodyDist, nullptr, nullptr, nullptr, accX,
              accY, accZ});
}

void NewtonAllK(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ, const double* bodyGM,
                double* bodyDist, double* pairAccX, double* pairAccY, double* pairAccZ, double* accX,
                double* accY, double* accZ) {
    PairLoop({n, N, posX, posY, posZ, carryX, carryY, carryZ, bodyGM, bodyDist, pairAccX, pairAccY, pairAccZ, accX,
              accY, accZ});
}

void NewtonAccK(int32_t n, int32_t N, const double* posX, const double* posY, const double* posZ,
                const double* carryX, const double* carryY, const double* carryZ, const double* bodyGM,
                double* bodyDist, double* accX, double* accY, double* accZ) {
    PairLoop({n, N, posX, posY, posZ, carryX, carryY, carryZ, bodyGM, bodyDist, nullptr, nullptr, nullptr, accX,
              accY, accZ});
}

}  // extern "C"
