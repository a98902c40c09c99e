// The axes of a plot: ranges rounded out to tick values that read well.
#pragma once

#include <string>
#include <vector>

struct AxisTick {
    double value = 0;  // in the axis' unit (for a logarithmic axis the value itself, not its logarithm)
    std::string text;  // decimal comma, as every text of the program
};

struct Axis {
    double low = 0;   // the axis' ends (for a logarithmic axis the values, both above 0)
    double high = 1;
    bool logScale = false;
    int exponent = 0;             // a linear axis' tick texts are the values divided by 10^exponent
    std::vector<AxisTick> ticks;  // ascending, within [low, high]
};

// A linear axis over [low, high] with about `wanted` ticks a step of 1, 2 or
// 5 times a power of ten apart; the ends are rounded out to ticks unless
// `exact` keeps them (a time axis, which should end where its data ends).
// An empty span (low == high) is widened about its value. Ticks of very
// small or very large values share one power of ten (`exponent`), so that
// they read "2,5" on an axis labelled "×1E-09".
Axis LinearAxis(double low, double high, int wanted = 6, bool exact = false);

// The text an axis' label ends with for its shared power of ten:
// " (×1E-09)", or nothing.
std::string ExponentText(const Axis& axis);

// A logarithmic axis over [low, high] (both above 0): the ends rounded out
// to powers of ten, a tick at each power (every second or third power over
// many decades).
Axis LogAxis(double low, double high);

// Whether values from low to high (both above 0) span enough decades that a
// logarithmic axis reads better than a linear one: more than two.
bool WantsLogScale(double low, double high);

// The position of v on the axis, 0 at low and 1 at high.
double AxisFraction(const Axis& axis, double v);
