// Whether the processor (and the system, which saves its registers) has
// AVX, for the code built twice, with two lanes for the baseline processor
// and with four for AVX (GaussJackson8Sums.h, PairLoop.h).
//
// Four lanes do the same IEEE additions, multiplications, divisions and
// square roots as two, each rounded to nearest, and nothing fuses into a
// multiply-add (the build contracts nothing, and the AVX files enable no
// fused instruction), so the choice changes the speed, never a bit.
#pragma once

inline bool HasAvx() {
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
#else
    return false;
#endif
}
