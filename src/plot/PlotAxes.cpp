#include "plot/PlotAxes.h"

#include <algorithm>
#include <cmath>

#include "text/NumberText.h"

namespace {

// The tick step of 1, 2 or 5 times a power of ten nearest to span / wanted.
double NiceStep(double span, int wanted) {
    const double raw = span / std::max(wanted, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    const double nice = m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10;
    return nice * power;
}

// A tick's text: the value rounded to the step's decimals, so that
// 0.30000000000000004 reads 0,3.
std::string TickText(double value, double step) {
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    return NumText(RoundHalfEven(std::fabs(value) < step * 1e-6 ? 0.0 : value, decimals));
}

// The power of ten an axis' ticks share: that of its largest value, when
// the ticks would otherwise need an exponent or many digits.
int SharedExponent(double low, double high) {
    const double largest = std::max(std::fabs(low), std::fabs(high));
    if (largest == 0 || (largest >= 1e-3 && largest < 1e7)) return 0;
    return static_cast<int>(std::floor(std::log10(largest)));
}

std::string PowerText(int p) {
    const int size = std::abs(p);
    return "1E" + std::string(p < 0 ? "-" : "+") + (size < 10 ? "0" : "") + std::to_string(size);
}

}  // namespace

Axis LinearAxis(double low, double high, int wanted, bool exact) {
    if (low > high) std::swap(low, high);
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.01;
        low -= pad;
        high += pad;
    }
    const double step = NiceStep(high - low, wanted);
    Axis axis;
    axis.low = exact ? low : std::floor(low / step) * step;
    axis.high = exact ? high : std::ceil(high / step) * step;
    axis.exponent = SharedExponent(axis.low, axis.high);
    const double scale = std::pow(10.0, -axis.exponent);
    const double first = std::ceil(axis.low / step - 1e-9), last = std::floor(axis.high / step + 1e-9);
    for (double k = first; k <= last; ++k) {
        const double v = k * step;
        axis.ticks.push_back({v, TickText(v * scale, step * scale)});
    }
    return axis;
}

Axis LogAxis(double low, double high) {
    if (low > high) std::swap(low, high);
    int first = static_cast<int>(std::floor(std::log10(low)));
    int last = static_cast<int>(std::ceil(std::log10(high)));
    if (last == first) ++last;
    Axis axis;
    axis.logScale = true;
    axis.low = std::pow(10.0, first);
    axis.high = std::pow(10.0, last);
    const int every = last - first > 12 ? 3 : last - first > 8 ? 2 : 1;
    for (int p = first; p <= last; p += every) {
        const double v = std::pow(10.0, p);
        axis.ticks.push_back({v, p >= -3 && p <= 6 ? NumText(v) : PowerText(p)});
    }
    return axis;
}

std::string ExponentText(const Axis& axis) {
    return axis.exponent == 0 ? std::string() : " (×" + PowerText(axis.exponent) + ")";
}

bool WantsLogScale(double low, double high) { return low > 0 && high / low > 100; }

double AxisFraction(const Axis& axis, double v) {
    if (axis.logScale) return (std::log10(v) - std::log10(axis.low)) / (std::log10(axis.high) - std::log10(axis.low));
    return (v - axis.low) / (axis.high - axis.low);
}
