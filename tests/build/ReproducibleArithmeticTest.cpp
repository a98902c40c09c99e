// The build keeps every product and sum rounded as written: no contraction
// of a*b + c into one fused multiply-add, which would change the last bits
// of every step and make results depend on the machine. Checked in the
// program's own code and in the force library's, on every component each
// update writes, with operands whose product rounds: x = 1 + 2^-27 gives
// x*x = 1 + 2^-26 + 2^-54, rounded to 1 + 2^-26, so x*x - (1 + 2^-26) is 0
// when rounded as written and +-2^-54 when fused, whichever product a
// compiler fuses.
//
// The same file is built a second time with the covered sources compiled
// for x86-64-v3, whose fused multiply-add instruction a compiler may use
// only where contraction is allowed (tav_reproducibility_v3). That build
// runs only on a processor that has the instructions and skips otherwise.
#include <gtest/gtest.h>

#include "nkropp.h"

#include "dynamics/CompositionSteppers.h"
#include "state/RunState.h"

namespace {

constexpr double kX = 1 + 0x1p-27;
constexpr double kRoundedSquare = 1 + 0x1p-26;

// In the x86-64-v3 build the covered code uses instructions a processor
// may not have: it runs only where it has them.
void SkipWithoutX86_64V3() {
#ifdef TAV_X86_64_V3
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("fma") || !__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi2"))
        GTEST_SKIP() << "the processor has no FMA, AVX2 or BMI2 instructions: code built for x86-64-v3 cannot run "
                        "here";
#endif
}

// velX += (tau / 2) accX with tau / 2 = accX = x, from -(1 + 2^-26); y and z
// alike; three bodies, two of them side by side in the kick's lanes.
TEST(ReproducibleArithmetic, TheKicksProductsAreRoundedBeforeTheyAreAdded) {
    SkipWithoutX86_64V3();
    RunState s;
    s.antp = 3;
    for (int i = 1; i <= 3; ++i) {
        for (PerBody<double>* a : {&s.accX, &s.accY, &s.accZ}) (*a)[i] = kX;
        for (PerBody<double>* v : {&s.velX, &s.velY, &s.velZ}) (*v)[i] = -kRoundedSquare;
    }
    Kick(s, 2 * kX);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.velX[i], 0) << "contracted: " << s.velX[i];
        EXPECT_EQ(s.velY[i], 0) << "contracted: " << s.velY[i];
        EXPECT_EQ(s.velZ[i], 0) << "contracted: " << s.velZ[i];
    }
}

// posX += tau velX with tau = velX = x, from -(1 + 2^-26), after a kick of
// no acceleration; y and z alike; three bodies as above.
TEST(ReproducibleArithmetic, TheDriftsProductsAreRoundedBeforeTheyAreAdded) {
    SkipWithoutX86_64V3();
    RunState s;
    s.antp = 3;
    for (int i = 1; i <= 3; ++i) {
        for (PerBody<double>* v : {&s.velX, &s.velY, &s.velZ}) (*v)[i] = kX;
        for (PerBody<double>* p : {&s.posX, &s.posY, &s.posZ}) (*p)[i] = -kRoundedSquare;
    }
    KickDrift(s, kX);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.posX[i], 0) << "contracted: " << s.posX[i];
        EXPECT_EQ(s.posY[i], 0) << "contracted: " << s.posY[i];
        EXPECT_EQ(s.posZ[i], 0) << "contracted: " << s.posZ[i];
    }
}

// The plane turn a' = c a - s b, b' = s a + c b: every operand x makes
// a' = x*x - x*x; c = -x makes b' = x*x - x*x.
TEST(ReproducibleArithmetic, TheForceLibrarysProductsAreRoundedBeforeTheyAreAdded) {
    SkipWithoutX86_64V3();
    double a = 1, b = 1;
    RotX(kX, kX, kX, kX, &a, &b);
    EXPECT_EQ(a, 0) << "contracted: " << a;
    RotX(kX, -kX, kX, kX, &a, &b);
    EXPECT_EQ(b, 0) << "contracted: " << b;
}

}  // namespace
