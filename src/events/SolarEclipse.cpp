// Solar eclipses: the Moon's shadow axis against the Earth, and the discs
// of the Sun and the Moon seen from the observer's site.
#include "events/SolarEclipse.h"

#include <algorithm>
#include <cmath>

#include "astro/AlmanacPlaces.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "astro/Constants.h"
#include "astro/DateText.h"
#include "astro/Observer.h"
#include "events/ContactTime.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

// This finder's own fixed radii (the lunar eclipse finder takes the
// settings' bodyRadius instead), km.
constexpr double kMoonRadius = 1736.6;
constexpr double kMoonDiameter = 3473.2;
constexpr double kSunRadius = 696000;
constexpr double kRadiusDifference = 694263.4;  // kSunRadius - kMoonRadius

// Both searches reach three hours either side of the new moon (days), the
// shadow axis's over the Earth in steps of 50 s, the discs' at the site in
// steps of 5 s.
constexpr double kSearchHalfWidth = 3.0 / 24;
constexpr double kAxisSearchStep = 5.0 / 8640;
constexpr double kSiteSearchStep = 5.0 / 86400;

// What the site sees, and its word in the texts.
enum class LocalType { None, Partial, Total, Annular, Hybrid };

const char* TypeWord(LocalType type) {
    switch (type) {
        case LocalType::Partial: return "PART";
        case LocalType::Total: return "TOTAL";
        case LocalType::Annular: return "RING";
        case LocalType::Hybrid: return "HYBRID";
        case LocalType::None: break;
    }
    return "";
}


// The Earth and the Moon as seen (light time tau) at model time u; the Sun
// is at the origin. With skenbar the apparent places of the Sun and the
// Moon seen from `site` (geocentric, km): the observer at minus the Sun's,
// the Earth's centre `site` behind it.
struct EarthMoon {
    Vec3 earth, moon;
};

EarthMoon EarthMoonAt(const RunState& s, double u, double tau, const Vec3& site = {}) {
    if (s.skenbar) {
        const Vec3 sun = AberratedVectorFrom(s, kSun, u, site);
        return {-sun - site, AberratedVectorFrom(s, kMoon, u, site) - sun};
    }
    const Vec3 e = ExtrapolatePosition(s, kEarth, u);
    const Vec3 m = ExtrapolatePosition(s, kMoon, u);
    return {{e.x, e.y, e.z},
            {m.x - tau * s.velX[kMoon], m.y - tau * s.velY[kMoon], m.z - tau * s.velZ[kMoon]}};
}

// The line from the Sun through the Moon passes within the Earth's
// equatorial radius of the Earth's centre.
bool AxisMeetsEarth(const EarthMoon& g, double earthRadius) {
    const double d = Dot(g.moon, g.earth) / Length(g.moon);
    return d * d > Dot(g.earth, g.earth) - earthRadius * earthRadius;
}

// The central eclipse on the Earth as a whole: whether the shadow axis meets
// the Earth at the new moon, and when it enters and leaves it; or empty.
std::string WorldText(const RunState& s, double t0, double tau) {
    const double earthRadius = s.bodyRadius(kEarth, 1);
    const EarthMoon at = EarthMoonAt(s, t0, tau);
    if (!AxisMeetsEarth(at, earthRadius)) return {};
    // T when the Moon's umbral cone, of length |M'| R_M / (R_S - R_M), reaches the Earth's centre.
    const char* letter =
        Length(at.moon) * kMoonRadius / kRadiusDifference >= Length(at.earth - at.moon) ? "T" : "R";

    ContactTime start, end;
    const double minute = std::floor(t0 * 1440) / 1440;
    const double first = minute - kSearchHalfWidth, last = minute + kSearchHalfWidth;
    for (double u = first; u <= last; u = u + kAxisSearchStep) {
        const bool central = AxisMeetsEarth(EarthMoonAt(s, u, tau), earthRadius);
        if (!start) {
            if (central) start = u;
        } else if (!central) {
            end = u;
            break;
        }
    }
    return std::string("Världen: ") + letter + " " + ContactTimeText(s, start) + "-" + ContactTimeText(s, end);
}

// The eclipse at the site: its contacts, its greatest phase and its central
// phase, from the discs of the Sun and the Moon seen there.
struct LocalEclipse {
    LocalType type = LocalType::None;
    double greatest = 0;  // greatest magnitude; 0 when the site sees no eclipse
    ContactTime greatestTime, first, centralStart, centralEnd, last;
    double sunRadiusAtGreatest = 0;   // S at greatest, km
    double moonOffsetAtGreatest = 0;  // U at greatest, km
};

// The discs of the Sun and the Moon seen from the site at model time u.
struct SiteView {
    double sun;     // S: the Sun's radius at the Moon's distance, km
    double offset;  // U: the Moon's distance from the line Sun-site, km
    double l, k;    // the site's and the Earth's centre's distance from the Sun, km
};

SiteView SiteAt(RunState& s, double u, double tau) {
    ComputeObserverPosition(s, u);
    const Vec3 observer{s.obsX, s.obsY, s.obsZ};
    const EarthMoon g = EarthMoonAt(s, u, tau, observer);
    const Vec3 site{g.earth.x + s.obsX, g.earth.y + s.obsY, g.earth.z + s.obsZ};
    const double l = Length(site);
    // Foot of the perpendicular from the Moon's centre on the line Sun-site.
    const double f = Dot(g.moon, site) / Dot(site, site);
    const Vec3 foot{f * site.x, f * site.y, f * site.z};
    return {Length(site - foot) * kSunRadius / l, Length(g.moon - foot), l, Length(g.earth)};
}

// How fast U - S can change over the window [first, last] (days), km/s,
// from the extrapolation the search uses (positions quadratic in time, the
// site turning with the Earth). With R the Moon seen from the site and P
// the site seen from the Sun, U = |R x P/|P|| and S = |R . P/|P|| R_S/|P|:
// U - S changes by at most |dR| + |R| |dP|/|P| (and S by R_S/|P| of that
// again, and by |R| R_S |dP|/|P|^2). Every term is bounded from above; the
// result is then doubled.
double SiteViewRate(const RunState& s, double first, double last, double tau) {
    const auto norm = [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); };
    const double spanSeconds = 86400 * std::max(std::fabs(first - s.elapsedDays), std::fabs(last - s.elapsedDays));
    const double rho = std::hypot(s.obsRhoCos, s.obsRhoSin);
    const double siteSpeed = 7.3e-5 * rho;  // the Earth's rotation, under 7.3e-5 rad/s
    const double relativeSpeed =
        norm(s.velX[kMoon] - s.velX[kEarth], s.velY[kMoon] - s.velY[kEarth], s.velZ[kMoon] - s.velZ[kEarth]) +
        norm(s.accX[kMoon] - s.accX[kEarth], s.accY[kMoon] - s.accY[kEarth], s.accZ[kMoon] - s.accZ[kEarth]) *
            spanSeconds +
        siteSpeed;
    const double moonFromSite = s.bodyDist(kMoon, kEarth) + tau * norm(s.velX[kMoon], s.velY[kMoon], s.velZ[kMoon]) +
                                rho + relativeSpeed * spanSeconds;
    const double siteSpeedFromSun = norm(s.velX[kEarth], s.velY[kEarth], s.velZ[kEarth]) +
                                    norm(s.accX[kEarth], s.accY[kEarth], s.accZ[kEarth]) * spanSeconds + siteSpeed;
    const double siteFromSun = s.bodyDist(kEarth, kSun) - rho - siteSpeedFromSun * spanSeconds;
    const double turn = moonFromSite * siteSpeedFromSun / siteFromSun;
    const double rate = (relativeSpeed + turn) * (1 + kSunRadius / siteFromSun) + turn * kSunRadius / siteFromSun;
    return 2 * rate;
}

// Whether the discs can touch, seen from the site, anywhere on the site
// search's grid: they touch where U < S + R_M. U - S is sampled at every
// kScreenStride-th point of the grid and at its last, so every point of the
// grid lies within kScreenStride/2 steps of a sample; where each sample
// stays further above R_M than U - S can fall in that time, no point of
// the grid has an eclipse, and the search would find none.
constexpr int kScreenStride = 120;

bool DiscsMayTouch(RunState& s, double t0, double tau) {
    const double first = t0 - kSearchHalfWidth, last = t0 + kSearchHalfWidth;
    const double fall = SiteViewRate(s, first, last, tau) * (kScreenStride / 2 * kSiteSearchStep * 86400);
    const auto near = [&](double u) {
        const SiteView v = SiteAt(s, u, tau);
        return v.offset - v.sun - kMoonRadius <= fall;
    };
    int k = 0;
    double lastPoint = first, sampled = first;
    for (double u = first; u <= last; u = u + kSiteSearchStep, ++k) {
        lastPoint = u;
        if (k % kScreenStride != 0) continue;
        if (near(u)) return true;
        sampled = u;
    }
    return lastPoint != sampled && near(lastPoint);
}

// Follows the discs at the site from three hours before the new moon, with
// the Sun above the site's horizon plane, until the last contact.
LocalEclipse SearchSite(RunState& s, double t0, double tau) {
    LocalEclipse e;
    bool started = false, central = false;
    double prevOffset = 0;
    const double first = t0 - kSearchHalfWidth, last = t0 + kSearchHalfWidth;
    for (double u = first; u <= last; u = u + kSiteSearchStep) {
        const SiteView v = SiteAt(s, u, tau);
        const double sun = v.sun, offset = v.offset, l = v.l, k = v.k;

        double x = 0;
        if (offset + kMoonRadius <= sun)
            x = kMoonDiameter / (2 * sun);  // the Moon wholly on the Sun's disc
        else if (offset + sun <= kMoonRadius)
            x = (kMoonRadius - offset) / sun;  // the Sun wholly covered
        else
            x = (sun + kMoonRadius - offset) / (2 * sun);  // negative when the discs do not touch
        const bool inDisc = offset + kMoonRadius <= sun;
        const bool sunUp = l < k;  // the site is nearer the Sun than the Earth's centre

        if (x > 0 && sunUp) {
            if (!started) {
                started = true;
                e.first = u;
                e.type = LocalType::Partial;
                e.greatest = x;
                e.greatestTime = u;
                e.sunRadiusAtGreatest = sun;
                e.moonOffsetAtGreatest = offset;
            }
            if (x >= 1 || !inDisc || !central || offset >= prevOffset) {
                if (x > e.greatest) {
                    e.greatest = x;
                    e.greatestTime = u;
                    e.sunRadiusAtGreatest = sun;
                    e.moonOffsetAtGreatest = offset;
                }
            } else {
                // An annular phase with the Moon still nearing the Sun's centre.
                e.greatestTime = u;
            }
        }
        if (x >= 1 && started && !central) {
            central = true;
            e.centralStart = u;
            e.type = LocalType::Total;
        } else if (e.type == LocalType::Annular && x >= 1) {
            e.type = LocalType::Hybrid;
        }
        if (x < 1 && inDisc && started && !central) {
            central = true;
            e.centralStart = u;
            e.type = LocalType::Annular;
        } else if (e.type == LocalType::Total && x < 1 && inDisc) {
            e.type = LocalType::Hybrid;
        }
        if (central && ((x < 1 && !inDisc) || l > k)) {
            e.centralEnd = u;
            central = false;
        }
        if (started && (x < 0 || l > k)) {
            e.last = u;
            break;
        }
        prevOffset = offset;
    }
    return e;
}

}  // namespace

std::string FindSolarEclipse(RunState& s, double t0) {
    if (s.skenbar) RequireBarycentre(s);
    const double tau = s.bodyDist(kMoon, kEarth) / kLightSpeed;
    const std::string world = WorldText(s, t0, tau);
    if (!HasObserverSite(s)) return world;

    if (!DiscsMayTouch(s, t0, tau)) return world;
    const LocalEclipse e = SearchSite(s, t0, tau);
    if (!(e.greatest > 0)) return world;

    const std::string magnitude = FormatPattern(e.greatest, "0.###");
    const bool centralType = e.type != LocalType::Partial;
    const std::string type = TypeWord(e.type);
    std::string text = s.obsort + ": " + type + " (" + magnitude + ") " + ContactTimeText(s, e.first) + "-" +
                       ContactTimeText(s, e.last) + " Max: " + ContactTimeText(s, e.greatestTime);
    if (centralType)
        text += " Totalitet: " + ContactTimeText(s, e.centralStart) + "-" + ContactTimeText(s, e.centralEnd);
    text.append(" ").append(NumText(e.sunRadiusAtGreatest)).append(" ").append(NumText(e.moonOffsetAtGreatest));
    text.append("   ").append(world);

    const std::string date = FormatDayOffset(s, t0, "YYYY-MM-DD", "UT");
    const std::string empty;
    AppendLine(s, "Solförmörkelse.txt",
               s.obsort + '\t' + NumText(DateTextToJD(date)) + '\t' + date + '\t' + type + '\t' + magnitude +
                   '\t' + ContactTimeText(s, e.first) + '\t' +
                   (centralType ? ContactTimeText(s, e.centralStart) : empty) + '\t' +
                   ContactTimeText(s, e.greatestTime) + '\t' +
                   (centralType ? ContactTimeText(s, e.centralEnd) : empty) + '\t' + ContactTimeText(s, e.last));
    return text;
}
