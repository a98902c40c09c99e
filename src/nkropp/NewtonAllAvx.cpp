// The pair loop four pairs at a time, built for processors with AVX
// (-mavx); NewtonAll.cpp calls it only on one. Each lane does the
// operations of one pair of the scalar loop (PairLoop.h), so the bits are
// those of the baseline build.
//
// Everything this file instantiates takes its own 4-lane vector type: an
// inline function or template instance it shared with the baseline code
// would be emitted here as AVX code too, and the linker could keep this
// copy for every caller, on processors without AVX as well.
#if defined(__x86_64__)

#include <immintrin.h>

#include "PairLoop.h"

template <>
[[gnu::always_inline]] inline Lanes4 LaneSqrt(Lanes4 x) {
    return reinterpret_cast<Lanes4>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(x)));
}

void NewtonPairsAvx(const PairLoopArrays& a) { PairRowsOf<Lanes4>(a); }

#else  // no AVX elsewhere: never called, defined for the linker

#include "PairLoop.h"

void NewtonPairsAvx(const PairLoopArrays& a) { NewtonPairsBaseline(a); }

#endif
