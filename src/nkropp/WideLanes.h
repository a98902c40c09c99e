// The vector lanes of the code that works several bodies or pairs side by
// side, and whether the processor (and the system, which saves its
// registers) has AVX, for the code built twice, with two lanes for the
// baseline processor and with four for AVX (GaussJackson8Sums.h,
// PairLoop.h; the steppers' two lanes, dynamics/StateAxes.h).
//
// Each lane does the very IEEE operations of one body's (or pair's) scalar
// formula. Four lanes do the same additions, multiplications, divisions and
// square roots as two, each rounded to nearest, and nothing fuses into a
// multiply-add (the build contracts nothing, and the AVX files enable no
// fused instruction), so the choice changes the speed, never a bit.
#pragma once

#include <cstdint>
#include <cstring>

// Two doubles (one SSE2 register) and four (one AVX register), GCC's
// vector extension. Only the files built for AVX use Lanes4, so no inline
// function instantiated for it is ever compiled for the baseline, or the
// other way round.
using Lanes2 = double __attribute__((vector_size(16)));
using Lanes4 = double __attribute__((vector_size(32)));

// The lanes of V: 1 for a double.
template <class V>
inline constexpr int kLaneCount = static_cast<int>(sizeof(V) / sizeof(double));

// Elements i .. i + kLaneCount<V> - 1 of an array as the lanes of V; where
// fewer are bodies (the last group), the lanes beyond read the elements
// that follow and are never stored.
template <class V>
inline V LoadLanes(const double* x, int32_t i) {
    V v;
    std::memcpy(&v, x + i, sizeof v);
    return v;
}

// The first Lanes lanes of v stored at elements i ..: the whole vector, or
// the bodies of the last group lane by lane.
template <int Lanes, class V>
inline void StoreLanes(double* x, int32_t i, V v) {
    static_assert(Lanes <= kLaneCount<V>);
    if constexpr (Lanes == kLaneCount<V>) {
        std::memcpy(x + i, &v, sizeof v);
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < Lanes; ++k) x[i + k] = v[k];
    }
}

// Bodies 1..n two at a time, the last alone when n is odd:
// body(i, Lanes2{}) or body(i, 0.0).
template <class Body>
inline void EveryTwoBodies(int32_t n, Body body) {
    int32_t i = 1;
    for (; i < n; i += 2) body(i, Lanes2{});
    if (i == n) body(i, 0.0);
}

inline bool HasAvx() {
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
#else
    return false;
#endif
}
