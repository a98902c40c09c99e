// Umbral lunar eclipses: the Moon's depth in the Earth's shadow cone.
#include "events/LunarEclipse.h"

#include <cmath>
#include <utility>
#include <vector>

#include "astro/AlmanacPlaces.h"
#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "astro/Constants.h"
#include "astro/Observer.h"
#include "events/ContactTime.h"
#include "events/OccultationGeometry.h"
#include "text/NumberText.h"

namespace {


struct UmbraGeometry {
    double magnitude;   // umbral magnitude: depth of the Moon's limb in the umbra over its diameter
    double radiusDeg;   // apparent radius of the umbra seen from the Earth's centre, degrees
};

// The Earth and the Moon at model time u in a frame with the Sun at the
// origin: the Earth where it is, the Moon moved back by its light time tau
// along its heliocentric velocity; with skenbar the apparent places of the
// Sun and the Moon seen from the Earth's centre, the Earth at minus the
// Sun's.
struct EarthMoon {
    Vec3 earth, moon;
};

EarthMoon EarthMoonAt(const RunState& s, double u, double tau) {
    if (s.skenbar) {
        const Vec3 sun = AberratedVectorFrom(s, kSun, u, {});
        return {-sun, AberratedVectorFrom(s, kMoon, u, {}) - sun};
    }
    const Vec3 m0 = ExtrapolatePosition(s, kMoon, u);
    return {ExtrapolatePosition(s, kEarth, u),
            {m0.x - tau * s.velX[kMoon], m0.y - tau * s.velY[kMoon], m0.z - tau * s.velZ[kMoon]}};
}

UmbraGeometry UmbraAt(const RunState& s, double u, double tau) {
    const double rSun = s.bodyRadius(kSun, 1);
    const double rMoon = s.bodyRadius(kMoon, 1);
    const double rEarth = s.bodyRadius(kEarth, 1) * 86 / 85;
    const EarthMoon seen = EarthMoonAt(s, u, tau);
    const Vec3& e = seen.earth;
    const double mx = seen.moon.x, my = seen.moon.y, mz = seen.moon.z;

    const double v = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    const double w = (e.x * mx + e.y * my + e.z * mz) / v;  // the Moon's distance along the Sun-Earth line
    const double x = rSun - w * (rSun - rEarth) / v;         // umbra radius at that distance
    const double px = w / v * e.x, py = w / v * e.y, pz = w / v * e.z;
    const double d = std::sqrt((mx - px) * (mx - px) + (my - py) * (my - py) + (mz - pz) * (mz - pz));
    const double g = rMoon / std::cos(std::atan((rSun - rEarth) / v)) - rMoon;
    return {(rMoon - g + x - d) / (2 * rMoon), Atan2Deg(x, w - v)};
}

// With skenbar and a site: ", syns i <site> <first>–<last>" with the
// contacts at which the Moon stands above the site's horizon (its centre,
// no refraction), or ", syns ej i <site>" when it is below at every one.
std::string SiteView(RunState& s, const std::vector<std::pair<const char*, ContactTime>>& contacts) {
    if (!s.skenbar || !HasObserverSite(s)) return {};
    std::string first, last;
    for (const auto& [name, time] : contacts) {
        if (!time) continue;
        ComputeObserverPosition(s, *time);
        double ra = 0, dec = 0;
        ApparentRaDecFrom(s, kMoon, *time, {s.obsX, s.obsY, s.obsZ}, ra, dec);
        if (AltitudeAt(s, LocalSiderealAngle(s, *time), ra, dec) < 0) continue;
        if (first.empty()) first = name;
        last = name;
    }
    if (first.empty()) return ", syns ej i " + s.obsort;
    return ", syns i " + s.obsort + " " + first + (last == first ? "" : "–" + last);
}

}  // namespace

std::string FindLunarEclipse(RunState& s, double t0) {
    if (s.skenbar) RequireBarycentre(s);
    const double tau = s.bodyDist(kMoon, kEarth) / kLightSpeed;
    if (UmbraAt(s, t0, tau).magnitude <= 0) return {};

    bool started = false, inside = false;
    double greatest = 0, umbraRadius = 0;
    ContactTime u1, u2, greatestTime, u3, u4;
    const double minute = std::floor(t0 * 1440) / 1440;
    const double first = minute - 2.0 / 24, last = minute + 2.0 / 24;
    for (double u = first; u <= last; u = u + 1.0 / 8640) {
        const UmbraGeometry g = UmbraAt(s, u, tau);
        const double m = g.magnitude;
        if (m > 0 && !started) {
            started = true;
            u1 = u;
            // The greatest starts here with its time and radius, so a
            // maximum at the first step is reported as such.
            greatest = m;
            greatestTime = u;
            umbraRadius = g.radiusDeg;
        }
        if (m > 1 && !inside) {
            inside = true;
            u2 = u;
        }
        if (m > greatest) {
            greatest = m;
            greatestTime = u;
            umbraRadius = g.radiusDeg;
        }
        if (m < 1 && inside) {
            u3 = u;
            inside = false;
        }
        if (m < 0 && started) {
            u4 = u;
            break;
        }
    }

    const std::string magnitude = FormatPattern(greatest, "0.###");
    const std::string radius = FormatPattern(umbraRadius, "0.####");
    if (greatest > 1)
        return "F " + magnitude + ", U1: " + ContactTimeText(s, u1) + ", U2: " + ContactTimeText(s, u2) +
               ", Max: " + ContactTimeText(s, greatestTime) + ", U3: " + ContactTimeText(s, u3) +
               ", U4: " + ContactTimeText(s, u4) + ", Umb.rad: " + radius +
               SiteView(s, {{"U1", u1}, {"U2", u2}, {"Max", greatestTime}, {"U3", u3}, {"U4", u4}});
    return "P " + magnitude + ", U1: " + ContactTimeText(s, u1) + ", Max: " + ContactTimeText(s, greatestTime) +
           ", U4: " + ContactTimeText(s, u4) + ", Umb.rad: " + radius +
           SiteView(s, {{"U1", u1}, {"Max", greatestTime}, {"U4", u4}});
}
