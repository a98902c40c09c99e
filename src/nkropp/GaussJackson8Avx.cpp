// The Gauss-Jackson predictor and corrector of four bodies side by side,
// built for processors with AVX (-mavx); GaussJackson8.cpp calls it only on
// one. Each lane does the operations of one body's scalar formula
// (GaussJackson8Sums.h), so the bits are those of the baseline build.
//
// Everything this file instantiates takes its own 4-lane vector type: an
// inline function or template instance it shared with the baseline code
// would be emitted here as AVX code too, and the linker could keep this
// copy for every caller, on processors without AVX as well.
#if defined(__x86_64__)

#include "GaussJackson8Sums.h"

namespace {

using Lanes4 = double __attribute__((vector_size(32)));

// Bodies 1..n four at a time; the last group has the bodies that are left.
template <class Group>
void EveryGroup(int32_t n, Group group) {
    for (int32_t i = 1; i <= n; i += 4) group(i, n - i + 1 < 4 ? n - i + 1 : 4);
}

}  // namespace

void GjPredictAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjPredictorAxis (&axes)[3]) {
    EveryGroup(n, [&](int32_t i, int lanes) { GjPredictGroup<Lanes4>(i, lanes, compensated, h2, h, axes); });
}

void GjCorrectAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjCorrectorAxis (&axes)[3]) {
    EveryGroup(n, [&](int32_t i, int lanes) { GjCorrectGroup<Lanes4>(i, lanes, compensated, h2, h, axes); });
}

#else  // no AVX elsewhere: never called, defined for the linker

#include "GaussJackson8Sums.h"

void GjPredictAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjPredictorAxis (&axes)[3]) {
    GjPredictBaseline(n, compensated, h2, h, axes);
}

void GjCorrectAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjCorrectorAxis (&axes)[3]) {
    GjCorrectBaseline(n, compensated, h2, h, axes);
}

#endif
