// Delta T by the Espenak-Meeus polynomials, written term by term as
// published so that each coefficient can be checked against the source.
#include "astro/DeltaT.h"

#include <array>

#include "state/RunState.h"

namespace {

// Whole-second Delta T from each start year on, 1972 to 2012: TT - UTC after
// each leap second.
struct LeapStep {
    double fromYear;
    double deltaT;
};
constexpr std::array<LeapStep, 25> kLeapSteps{{
    {1972, 42.18},   {1972.5, 43.18}, {1973, 44.18},   {1974, 45.18},   {1975, 46.18},
    {1976, 47.18},   {1977, 48.18},   {1978, 49.18},   {1979, 50.18},   {1980, 51.18},
    {1981.5, 52.18}, {1982.5, 53.18}, {1983.5, 54.18}, {1985.5, 55.18}, {1988, 56.18},
    {1990, 57.18},   {1991, 58.18},   {1992.5, 59.18}, {1993.5, 60.18}, {1994.5, 61.18},
    {1996, 62.18},   {1997.5, 63.18}, {1999, 64.18},   {2006, 65.18},   {2009, 66.18},
}};

double LeapStepDeltaT(double y) {
    double deltaT = kLeapSteps.front().deltaT;
    for (const LeapStep& step : kLeapSteps)
        if (y >= step.fromYear) deltaT = step.deltaT;
    return deltaT;
}

// The long-term parabola of Morrison and Stephenson.
double LongTerm(double y) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
}

}  // namespace

double DeltaTForYear(double y) {
    if (y < -500) return LongTerm(y);
    if (y < -499) return 17203.7;  // the parabola's value at -500, held for one year
    if (y < 500) {
        const double u = y / 100;
        return 10583.6 - 1014.41 * u + 33.78311 * u * u - 5.952053 * u * u * u -
               0.1798452 * u * u * u * u + 0.022174192 * u * u * u * u * u +
               0.0090316521 * u * u * u * u * u * u;
    }
    if (y < 1600) {
        const double u = (y - 1000) / 100;
        return 1574.2 - 556.01 * u + 71.23472 * u * u + 0.319781 * u * u * u -
               0.8503463 * u * u * u * u - 0.005050998 * u * u * u * u * u +
               0.0083572073 * u * u * u * u * u * u;
    }
    if (y < 1700) {
        const double u = y - 1600;
        return 120 - 0.9808 * u - 0.01532 * u * u + u * u * u / 7129;
    }
    if (y < 1800) {
        const double u = y - 1700;
        return 8.83 + 0.1603 * u - 0.0059285 * u * u + 0.00013336 * u * u * u -
               u * u * u * u / 1174000;
    }
    if (y < 1860) {
        const double u = y - 1800;
        return 13.72 - 0.332447 * u + 0.0068612 * u * u + 0.0041116 * u * u * u -
               0.00037436 * u * u * u * u + 0.0000121272 * u * u * u * u * u -
               0.0000001699 * u * u * u * u * u * u + 0.000000000875 * u * u * u * u * u * u * u;
    }
    if (y < 1900) {
        const double u = y - 1860;
        return 7.62 + 0.5737 * u - 0.251754 * u * u + 0.01680668 * u * u * u -
               0.0004473624 * u * u * u * u + u * u * u * u * u / 233174;
    }
    if (y < 1920) {
        const double u = y - 1900;
        return -2.79 + 1.494119 * u - 0.0598939 * u * u + 0.0061966 * u * u * u -
               0.000197 * u * u * u * u;
    }
    if (y < 1941) {
        const double u = y - 1920;
        return 21.20 + 0.84493 * u - 0.0761 * u * u + 0.0020936 * u * u * u;
    }
    if (y < 1961) {
        const double u = y - 1950;
        return 29.07 + 0.407 * u - u * u / 233 + u * u * u / 2547;
    }
    if (y < 1972) {
        const double u = y - 1975;
        return 45.45 + 1.067 * u - u * u / 260 - u * u * u / 718;
    }
    if (y < 2012) return LeapStepDeltaT(y);
    if (y < 2050) {
        const double u = y - 2000;
        return 62.92 + 0.32217 * u + 0.005589 * u * u;
    }
    if (y < 2150) return LongTerm(y) - 0.5628 * (2150 - y);
    return LongTerm(y);
}

double ComputeDeltaT(const RunState& s, double days) {
    return DeltaTForYear((s.epochJD + days - 1721057.5) / 365.2425);
}
