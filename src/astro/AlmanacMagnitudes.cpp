// The almanacs' magnitude laws of the Moon and the planets.
#include "astro/AlmanacMagnitudes.h"

#include <cmath>
#include <limits>

#include "nkropp.h"

#include "astro/Angles.h"
#include "astro/Constants.h"
#include "astro/Vec3.h"

namespace {

constexpr double kMoonMeanDistance = 384400;  // km

// Unit vector of the pole (ra, dec) of the J2000 equator on the
// integration frame's axes.
Vec3 PoleDirection(const RunState& s, double ra, double dec) {
    Vec3 p{CosDeg(dec) * CosDeg(ra), CosDeg(dec) * SinDeg(ra), SinDeg(dec)};
    RotX(s.sinTilt[0], s.cosTilt[0], p.y, p.z, &p.y, &p.z);
    return p;
}

// |latitude| in degrees of the point of the body's surface below the
// direction from the body towards `other`, for a body of pole `pole`.
double SubPointLatitude(const RunState& s, int body, int other, const Vec3& pole) {
    const double x = s.posX[other] - s.posX[body], y = s.posY[other] - s.posY[body],
                 z = s.posZ[other] - s.posZ[body];
    const double length = std::sqrt(x * x + y * y + z * z);
    return std::fabs(AsinDeg((x * pole.x + y * pole.y + z * pole.z) / length));
}

double Saturn(const RunState& s, double alpha) {
    const double t = (s.epochJD + s.elapsedDays - 2451545) / 36525;
    const Vec3 pole = PoleDirection(s, 40.589 - 0.036 * t, 83.537 - 0.004 * t);
    const double sinTilt = SinDeg(SubPointLatitude(s, kSaturn, kEarth, pole));
    return -8.914 - 1.825 * sinTilt + 0.026 * alpha - 0.378 * sinTilt * std::exp(-2.25 * alpha);
}

double Uranus(const RunState& s, double alpha) {
    const Vec3 pole = PoleDirection(s, 257.311, -15.175);
    const double meanLatitude =
        (SubPointLatitude(s, kUranus, kEarth, pole) + SubPointLatitude(s, kUranus, kSun, pole)) / 2;
    return -7.110 - 8.4e-4 * meanLatitude + 6.587e-3 * alpha + 1.045e-4 * alpha * alpha;
}

// V(1, alpha) of a planet: its magnitude at 1 AU from the Sun and the Earth.
double PlanetAtUnitDistance(const RunState& s, int body, double a) {
    const double a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
    switch (body) {
    case kMercury:
        return -0.613 + 6.3280e-2 * a - 1.6336e-3 * a2 + 3.3644e-5 * a3 - 3.4265e-7 * a4 + 1.6893e-9 * a4 * a -
               3.0334e-12 * a4 * a2;
    case kVenus:
        if (a <= 163.7) return -4.384 - 1.044e-3 * a + 3.687e-4 * a2 - 2.814e-6 * a3 + 8.938e-9 * a4;
        return 236.05828 - 2.81914 * a + 8.39034e-3 * a2;
    case kMars:
        if (a <= 50) return -1.601 + 2.267e-2 * a - 1.302e-4 * a2;
        return -0.367 - 2.573e-2 * a + 3.445e-4 * a2;
    case kJupiter: {
        if (a <= 12) return -9.395 - 3.7e-4 * a + 6.16e-4 * a2;
        const double f = a / 180;
        return -9.428 - 2.5 * Log10(1 - 1.507 * f - 0.363 * f * f - 0.062 * f * f * f + 2.809 * f * f * f * f -
                                    1.876 * f * f * f * f * f);
    }
    case kSaturn: return Saturn(s, a);
    case kUranus: return Uranus(s, a);
    case kNeptune: return -7.00 + 7.944e-3 * a + 9.617e-5 * a2;
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

double AlmanacMagnitude(const RunState& s, int body, double alpha) {
    if (body == kMoon)
        return -12.73 + 0.026 * alpha + 4e-9 * (alpha * alpha) * (alpha * alpha) +
               5 * Log10((s.bodyDist(kSun, kMoon) / kAU) * (s.bodyDist(kEarth, kMoon) / kMoonMeanDistance));
    return 5 * Log10((s.bodyDist(kSun, body) / kAU) * (s.bodyDist(kEarth, body) / kAU)) +
           PlanetAtUnitDistance(s, body, alpha);
}
