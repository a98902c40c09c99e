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

// How many lanes of a group are bodies, as a type.
template <int Lanes>
struct LaneCount {
    static constexpr int value = Lanes;
};

// Bodies 1..n four at a time; the last group has the bodies that are left.
template <class Group>
void EveryGroup(int32_t n, Group group) {
    int32_t i = 1;
    for (; i + 3 <= n; i += 4) group(i, LaneCount<4>{});
    switch (n - i + 1) {
        case 3: return group(i, LaneCount<3>{});
        case 2: return group(i, LaneCount<2>{});
        case 1: return group(i, LaneCount<1>{});
        default: return;
    }
}

}  // namespace

void GjPredictAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjPredictorAxis (&axes)[3]) {
    EveryGroup(n, [&](int32_t i, auto lanes) {
        GjPredictGroup<Lanes4, decltype(lanes)::value>(i, compensated, h2, h, axes);
    });
}

void GjCorrectAvx(int32_t n, bool compensated, const SplitFactor& h2, double h, const GjCorrectorAxis (&axes)[3]) {
    EveryGroup(n, [&](int32_t i, auto lanes) {
        GjCorrectGroup<Lanes4, decltype(lanes)::value>(i, compensated, h2, h, axes);
    });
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
