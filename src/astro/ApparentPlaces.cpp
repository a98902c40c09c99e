// Apparent places, lit fraction and visual magnitude of the integrated
// bodies, and the short-range extrapolation of a position.
#include "astro/ApparentPlaces.h"

#include <algorithm>
#include <cmath>

#include "nkropp.h"

#include "astro/AlmanacMagnitudes.h"
#include "astro/Angles.h"
#include "astro/Barycentre.h"
#include "astro/Constants.h"
#include "astro/Observer.h"

namespace {

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Cosine of the phase angle (Sun-body-Earth) from the mutual distances.
double CosPhaseAngle(const RunState& s, int body) {
    const double r = s.bodyDist(kSun, body);       // Sun-body
    const double delta = s.bodyDist(kEarth, body);  // Earth-body
    const double sunEarth = s.bodyDist(kSun, kEarth);
    return (r * r + delta * delta - sunEarth * sunEarth) / (2 * r * delta);
}

// The IAU two-parameter law: reduced magnitude H, slope G, phase angle in
// degrees (at most 120).
double HGPhaseTerm(double phaseDeg, double slope) {
    const double alpha = std::min(phaseDeg, 120.0);
    const double t = TanDeg(alpha / 2);
    const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
    const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
    return -2.5 * Log10((1 - slope) * phi1 + slope * phi2);
}

// Phase term of the planets' magnitude laws (kBodyFacts); i in degrees.
double PlanetPhaseTerm(int body, double i) {
    const BodyFacts& b = kBodyFacts[body];
    const double t = i / 100;
    switch (b.phase) {
    case PhaseLaw::PerDegree: return b.c[0] * i;
    case PhaseLaw::Cubic: return b.c[0] * t + b.c[1] * (t * t) + b.c[2] * (t * t * t);
    case PhaseLaw::None:
    case PhaseLaw::HG: break;
    }
    return 0;
}

}  // namespace

Vec3 ExtrapolatePosition(const RunState& s, int body, double days) {
    const double dt = (days - s.elapsedDays) * 86400;
    const double dt2 = dt * dt;
    return {s.posX[body] + s.velX[body] * dt + s.accX[body] * dt2 / 2,
            s.posY[body] + s.velY[body] * dt + s.accY[body] * dt2 / 2,
            s.posZ[body] + s.velZ[body] * dt + s.accZ[body] * dt2 / 2};
}

bool HasObserverSite(const RunState& s) { return s.obslat != 0 && s.obslong != 0; }

void ApparentRaDec(RunState& s, int body, double days, double& ra, double& dec) {
    if (body == kEarth || body < 1 || body > s.antp) {
        ra = 0;
        dec = 0;
        return;
    }
    Vec3 site;
    if (HasObserverSite(s)) {
        ComputeObserverPosition(s, days);
        site = {s.obsX, s.obsY, s.obsZ};
    }
    RequireBarycentre(s);
    ApparentRaDecFrom(s, body, days, site, ra, dec);
}

void ApparentRaDecFrom(const RunState& s, int body, double days, const Vec3& site, double& ra, double& dec) {
    RaDecOfVector(ApparentVectorFrom(s, body, days, site), ra, dec);
}

Vec3 ApparentVectorFrom(const RunState& s, int body, double days, const Vec3& site) {
    Vec3 w = AstrometricVectorFrom(s, body, days, site);
    // J2000 ecliptic to J2000 equator.
    RotX(-s.sinTilt[0], s.cosTilt[0], w.y, w.z, &w.y, &w.z);
    return w;
}

Vec3 AstrometricVectorFrom(const RunState& s, int body, double days, const Vec3& site) {
    const double dt = (days - s.elapsedDays) * 86400;

    double x = s.posX[body] - s.posX[kEarth];
    double y = s.posY[body] - s.posY[kEarth];
    double z = s.posZ[body] - s.posZ[kEarth];
    x -= site.x;
    y -= site.y;
    z -= site.z;
    if (dt != 0) {
        const double dt2 = dt * dt;
        x += (s.velX[body] - s.velX[kEarth]) * dt + (s.accX[body] - s.accX[kEarth]) * dt2 / 2;
        y += (s.velY[body] - s.velY[kEarth]) * dt + (s.accY[body] - s.accY[kEarth]) * dt2 / 2;
        z += (s.velZ[body] - s.velZ[kEarth]) * dt + (s.accZ[body] - s.accZ[kEarth]) * dt2 / 2;
    }

    // Light time in two passes: the body is taken back along its
    // barycentric motion to where the light left it; the observer stays.
    const double bvx = s.velX[body] - s.baryVelX;
    const double bvy = s.velY[body] - s.baryVelY;
    const double bvz = s.velZ[body] - s.baryVelZ;
    auto retarded = [&](double tau, double& rx, double& ry, double& rz) {
        const double tau2 = tau * tau;
        rx = x - tau * bvx + tau2 * s.accX[body] / 2;
        ry = y - tau * bvy + tau2 * s.accY[body] / 2;
        rz = z - tau * bvz + tau2 * s.accZ[body] / 2;
    };
    double x1, y1, z1;
    retarded(Length(x, y, z) / kLightSpeed, x1, y1, z1);
    double x2, y2, z2;
    retarded(Length(x1, y1, z1) / kLightSpeed, x2, y2, z2);
    return {x2, y2, z2};
}

void RaDecOfVector(const Vec3& w, double& ra, double& dec) {
    ra = Atan2Deg(w.y, w.x);
    dec = DeclinationDeg(w.z, std::sqrt(w.x * w.x + w.y * w.y));
}

double IlluminatedFraction(const RunState& s, int body) {
    if (body <= kEarth) return 0;
    return (1 + CosPhaseAngle(s, body)) / 2;
}

double VisualMagnitude(const RunState& s, int body) {
    if (body <= kEarth) return 0;
    const double i = AcosDeg(CosPhaseAngle(s, body));
    if (s.skenbar) {
        const double almanac = AlmanacMagnitude(s, body, i);
        if (!std::isnan(almanac)) return almanac;
    }
    const double v0 = 5 * Log10((s.bodyDist(kSun, body) / kAU) * (s.bodyDist(kEarth, body) / kAU)) +
                      s.bodyMag(body, 1);
    if (kBodyFacts[body].phase == PhaseLaw::HG) return v0 + HGPhaseTerm(i, s.bodyMag(body, 2));
    return v0 + PlanetPhaseTerm(body, i);
}
