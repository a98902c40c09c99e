// Oppositions, conjunctions and greatest elongations from the steps of the
// integration.
#include "events/Oppositions.h"

#include <array>
#include <cmath>
#include <string>

#include "astro/AlmanacPlaces.h"
#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/Barycentre.h"
#include "astro/Constants.h"
#include "astro/DateText.h"
#include "astro/RaDecText.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {


// Angle Sun-Earth-body, degrees, from the geocentric vector of the body
// (length bodyLength) and the Earth's heliocentric vector (length
// earthLength); geometric positions.
double ElongationOf(double bx, double by, double bz, double bodyLength, double ex, double ey, double ez,
                    double earthLength) {
    return AcosDeg(bx / bodyLength * (-ex / earthLength) + by / bodyLength * (-ey / earthLength) +
                   bz / bodyLength * (-ez / earthLength));
}

// The angle between two directions, degrees.
double AngleBetween(const Vec3& a, const Vec3& b) { return AcosDeg(Dot(a, b) / (Length(a) * Length(b))); }

// With skenbar: the angle between the apparent places of body i and the
// Sun dt seconds from the current step.
double ApparentElongation(const RunState& s, int i, double dt) {
    const double day = s.elapsedDays + dt / 86400;
    return AngleBetween(AberratedVectorFrom(s, i, day, {}), AberratedVectorFrom(s, kSun, day, {}));
}

// The longitudes and elongations of the current step, degrees: the Earth's
// heliocentric longitude (the Sun's geocentric one plus 180), the bodies'
// geocentric ones, each moved back by its light time along its
// heliocentric velocity, and the geometric angle Sun-Earth-body. With
// skenbar the apparent longitudes of date, on the ecliptic of the step,
// and the angles between the apparent places, which the step computes
// once for the Sun and once for each body.
class StepLongitudes {
public:
    explicit StepLongitudes(const RunState& s) : s_(s) {
        if (s.skenbar) {
            ecliptic_ = EclipticAt(s, s.elapsedDays);
            sun_ = AberratedVectorFrom(s, kSun, s.elapsedDays, {});
            earth_ = ReduceTo360(LongitudeOfDate(ecliptic_, sun_) + 180);
        } else {
            earth_ = Atan2Deg(s.posY[kEarth], s.posX[kEarth]);
        }
    }

    double Earth() const { return earth_; }

    double Body(int i) {
        if (s_.skenbar) {
            seen_[static_cast<std::size_t>(i)] = AberratedVectorFrom(s_, i, s_.elapsedDays, {});
            return LongitudeOfDate(ecliptic_, seen_[static_cast<std::size_t>(i)]);
        }
        const double tau = s_.bodyDist(i, kEarth) / kLightSpeed;
        return Atan2Deg(s_.posY[i] - s_.posY[kEarth] - tau * s_.velY[i],
                        s_.posX[i] - s_.posX[kEarth] - tau * s_.velX[i]);
    }

    // The angle k of body i.
    double AngleK(int i) {
        double k = earth_ - Body(i);
        if (k < 0) k = k + 360;
        return k;
    }

    // The elongation of body i, once Body or AngleK has seen it.
    double Elongation(int i) const {
        if (s_.skenbar) return AngleBetween(seen_[static_cast<std::size_t>(i)], sun_);
        const RunState& s = s_;
        return ElongationOf(s.posX[i] - s.posX[kEarth], s.posY[i] - s.posY[kEarth], s.posZ[i] - s.posZ[kEarth],
                            s.bodyDist(i, kEarth), s.posX[kEarth], s.posY[kEarth], s.posZ[kEarth],
                            s.bodyDist(kSun, kEarth));
    }

private:
    const RunState& s_;
    EclipticOfDate ecliptic_;
    Vec3 sun_;                       // the Sun's apparent vector (skenbar)
    std::array<Vec3, kSlots> seen_;  // the bodies' apparent vectors (skenbar)
    double earth_ = 0;
};

// A position carried from the current step by dt seconds: pos + vel*dt +
// acc*dt^2/2. The search gives the offset itself, so no model time is
// formed and subtracted again.
struct Vector3 {
    double x, y, z;
};

Vector3 CarriedBy(const RunState& s, int i, double dt) {
    return {s.posX[i] + s.velX[i] * dt + s.accX[i] * (dt * dt) / 2,
            s.posY[i] + s.velY[i] * dt + s.accY[i] * (dt * dt) / 2,
            s.posZ[i] + s.velZ[i] * dt + s.accZ[i] * (dt * dt) / 2};
}

// Elongation of body i dt seconds from the current step, from the carried
// positions of the Earth and the body.
double ElongationCarried(const RunState& s, int i, double dt) {
    if (s.skenbar) return ApparentElongation(s, i, dt);
    const Vector3 e = CarriedBy(s, kEarth, dt);
    const Vector3 b = CarriedBy(s, i, dt);
    const double bx = b.x - e.x, by = b.y - e.y, bz = b.z - e.z;
    return ElongationOf(bx, by, bz, std::sqrt(bx * bx + by * by + bz * bz), e.x, e.y, e.z,
                        std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z));
}

// One line of OppKonj.txt; extra is the tab and seventh field of an
// elongation line, or empty.
void WriteEvent(RunState& s, int i, double eventDay, const char* type, const std::string& extra) {
    double ra = 0, dec = 0;
    ApparentRaDec(s, i, eventDay, ra, dec);
    const std::string line = FormatDayOffset(s, eventDay, "YYYY-MM-DD HH:MI:SS", "UT") + '\t' +
                             s.bodyName(i, 2) + '\t' + type + '\t' + FormatRa(ra) + '\t' + FormatDec(dec) +
                             '\t' + NumText(RoundHalfEven(s.bodyDist(i, kEarth) / kAU, 6)) + extra;
    AppendLine(s, "OppKonj.txt", line);
}

void CheckOpposition(RunState& s, int i, double p, double k) {
    double overshoot = 0, change = 0;
    if (p > 270 && k < 90) {
        change = k + 360 - p;
        overshoot = k;
    } else if (p < 90 && k > 270) {
        overshoot = 360 - k;
        change = p + (360 - k);
    } else {
        return;
    }
    WriteEvent(s, i, s.elapsedDays - overshoot / change * s.loop.stepSeconds / 86400, "Opp", "");
}

void CheckConjunction(RunState& s, int i, double p, double k) {
    if (!((p >= 180 && k > 90 && k < 180) || (p <= 180 && k > 180 && k < 270))) return;
    const double eventDay = s.elapsedDays - (180 - k) / (p - k) * s.loop.stepSeconds / 86400;
    const double r = s.bodyDist(i, kSun);
    const double sunEarth = s.bodyDist(kEarth, kSun);
    const double delta = s.bodyDist(i, kEarth);
    const char* type = "Konj";
    if (r < sunEarth && delta > sunEarth) type = "Ö Konj";
    if (r < sunEarth && delta < sunEarth) type = "U Konj";
    WriteEvent(s, i, eventDay, type, "");
}

// Greatest elongation of an inner planet: once the elongation stops
// growing right after a step that set the maximum, the maximum lies within
// the last two steps and is searched minute by minute.
void CheckElongation(RunState& s, StepLongitudes& longitudes, int i) {
    OppositionTrackers& t = s.opp;
    // E is formed once, so the equality below compares the very value that
    // was stored in both fields.
    const double e = longitudes.Elongation(i);
    if (e > t.prevElongation[i]) {
        if (e > t.maxElongation[i]) t.maxElongation[i] = e;
        t.prevElongation[i] = e;
        return;
    }
    if (t.prevElongation[i] == t.maxElongation[i]) {
        const double h = s.loop.stepSeconds / 86400;
        const double minute = (h < 0 ? -1.0 : 1.0) / 1440;
        double bestDay = s.elapsedDays - h;
        for (double f = -2 * h; minute > 0 ? f <= 0 : f >= 0; f = f + minute) {
            const double candidate = ElongationCarried(s, i, f * 86400);
            if (candidate > t.maxElongation[i]) {
                t.maxElongation[i] = candidate;
                bestDay = s.elapsedDays + f;
            }
        }
        double east = longitudes.Body(i) - (longitudes.Earth() + 180);
        east = east - 360 * std::ceil((east - 180) / 360);  // into (-180, 180]
        WriteEvent(s, i, bestDay, east > 0 ? "Ö Elong" : "V Elong", '\t' + FormatDec(t.maxElongation[i]));
        t.maxElongation[i] = 0;
    }
    t.prevElongation[i] = e;
}

}  // namespace

double OppositionAngle(RunState& s, int body) {
    if (s.skenbar) RequireBarycentre(s);
    StepLongitudes longitudes(s);
    return longitudes.AngleK(body);
}

void SeedOppositionTracking(RunState& s) {
    if (s.skenbar) RequireBarycentre(s);
    StepLongitudes longitudes(s);
    for (int i = kMoon; i <= s.antp; ++i) s.opp.lonDiff[i] = longitudes.AngleK(i);
    for (int i = kMercury; i <= kVenus && i <= s.antp; ++i) s.opp.prevElongation[i] = longitudes.Elongation(i);
}

void TrackOppositions(RunState& s) {
    if (s.skenbar) RequireBarycentre(s);
    StepLongitudes longitudes(s);
    for (int i = kJupiter; i <= s.antp; ++i) {
        const double p = s.opp.lonDiff[i];
        const double k = longitudes.AngleK(i);
        CheckOpposition(s, i, p, k);
        CheckConjunction(s, i, p, k);
        s.opp.lonDiff[i] = k;
        if (i == kMercury || i == kVenus) CheckElongation(s, longitudes, i);
    }
}
