#include "astro/MeanLunarLaws.h"

#include <cmath>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525;

// a reduced to [0, 360).
double FullTurn(double a) { return a - 360 * std::floor(a / 360); }

}  // namespace

LunarLaws MeanLunarLaws(double epochJD) {
    const double t = (epochJD - kJ2000) / kDaysPerCentury;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // Mean longitude L' and mean ascending node Omega, equinox of date, and
    // their derivatives by T (degrees per century).
    const double meanLongitude = 218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 - t4 / 65194000;
    const double node = 125.0445479 - 1934.1362891 * t + 0.0020754 * t2 + t3 / 467441 - t4 / 60616000;
    const double meanLongitudeRate = 481267.88123421 - 2 * 0.0015786 * t + 3 * t2 / 538841 - 4 * t3 / 65194000;
    const double nodeRate = -1934.1362891 + 2 * 0.0020754 * t + 3 * t2 / 467441 - 4 * t3 / 60616000;
    // The general precession since J2000 and its rate, degrees.
    const double precession = (5028.796195 * t + 1.1054348 * t2) / 3600;
    const double precessionRate = (5028.796195 + 2 * 1.1054348 * t) / 3600;
    return {
        .koffunodma = (nodeRate - precessionRate) / kDaysPerCentury,
        .koffunodmb = FullTurn(node - precession),
        .koffrotma = (meanLongitudeRate - precessionRate) / kDaysPerCentury,
        .koffrotmb = FullTurn(meanLongitude - precession + 180),
    };
}
