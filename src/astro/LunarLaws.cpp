// The Moon's node passages and the least-squares refit of its laws.
#include "astro/LunarLaws.h"

#include <cstddef>

#include "astro/Angles.h"
#include "astro/OsculatingElements.h"

namespace {

// The Moon's geocentric ecliptic longitude at the current step, degrees.
double MoonGeocentricLongitude(const RunState& s) {
    return Atan2Deg(s.posY[kMoon] - s.posY[kEarth], s.posX[kMoon] - s.posX[kEarth]);
}

// An angle step brought into [-180, 180] by at most one turn.
double NearestTurn(double d) {
    if (d > 180) d = d - 360;
    if (d < -180) d = d + 360;
    return d;
}

// Intercept b of a fitted line, reduced to a full turn, averaged with the
// old intercept v across whichever turn is nearer; not reduced again.
double BlendIntercept(double fitted, double v) {
    const double b = ReduceTo360(fitted);
    if (b - v > 180) return ((v + 360) + b) / 2;
    if (b - v < -180) return ((v - 360) + b) / 2;
    return (b + v) / 2;
}

}  // namespace

void SeedLunarNodeSamples(RunState& s) {
    LunarLawSamples& t = s.lunarLaws;
    ComputeOsculatingElements(s, kMoon);
    const double longitude = MoonGeocentricLongitude(s);
    t.lunarNodeSampleCount = 1;
    t.lunarNodeSamples[1][1] = s.elapsedDays;
    t.lunarNodeSamples[1][2] = s.osc.oscNode;
    t.lunarNodeSamples[1][3] = s.loop.stepSeconds < 0 ? longitude + 360 : longitude;
    t.prevNodeLong = s.osc.oscNode;
    t.prevMoonLong = longitude;
}

void SaveMoonGeocentre(RunState& s) {
    s.loop.prevMoonGeoX = s.posX[kMoon] - s.posX[kEarth];
    s.loop.prevMoonGeoY = s.posY[kMoon] - s.posY[kEarth];
    s.loop.prevMoonGeoZ = s.posZ[kMoon] - s.posZ[kEarth];
}

void RecordLunarNodeSample(RunState& s) {
    if (s.antp <= 2) return;
    const double z0 = s.loop.prevMoonGeoZ;
    const double z = s.posZ[kMoon] - s.posZ[kEarth];
    const bool due = (s.loop.stepSeconds > 0 && z0 < 0 && z > 0) || (s.loop.stepSeconds < 0 && z0 > 0 && z < 0);
    if (!due) return;

    LunarLawSamples& t = s.lunarLaws;
    const int n = t.lunarNodeSampleCount = t.lunarNodeSampleCount + 1;
    auto& row = t.lunarNodeSamples[static_cast<std::size_t>(n)];
    const auto& before = t.lunarNodeSamples[static_cast<std::size_t>(n - 1)];
    row[1] = s.elapsedDays;

    const double longitude = MoonGeocentricLongitude(s);
    double dL = longitude - t.prevMoonLong;
    t.prevMoonLong = longitude;
    ComputeOsculatingElements(s, kMoon);
    double dNode = s.osc.oscNode - t.prevNodeLong;
    t.prevNodeLong = s.osc.oscNode;
    dNode = NearestTurn(dNode);
    dL = NearestTurn(dL);

    row[2] = before[2] + dNode;
    row[3] = before[3] + dL + 360 * Sgn(s.loop.stepSeconds);
    if (n == kLunarNodeSampleRows) {
        RefitLunarLaws(s);
        t.lunarNodeSamples[0] = t.lunarNodeSamples[kLunarNodeSampleRows];
        t.lunarNodeSampleCount = 0;
    }
}

void RefitLunarLaws(RunState& s) {
    const LunarLawSamples& t = s.lunarLaws;
    const int count = t.lunarNodeSampleCount;
    // Plain sums in row order, as the normal equations write them.
    double st = 0, stt = 0, sNode = 0, sLong = 0, stNode = 0, stLong = 0;
    for (int r = 1; r <= count; ++r) {
        const auto& row = t.lunarNodeSamples[static_cast<std::size_t>(r)];
        st = st + row[1];
        stt = stt + row[1] * row[1];
        sNode = sNode + row[2];
        sLong = sLong + row[3];
        stNode = stNode + row[1] * row[2];
        stLong = stLong + row[1] * row[3];
    }
    const double n = count;
    const double d = n * stt - st * st;

    s.koffunodma = ((n * stNode - st * sNode) / d + s.koffunodma) / 2;
    s.koffunodmb = BlendIntercept((stt * sNode - st * stNode) / d, s.koffunodmb);
    s.koffrotma = ((n * stLong - st * sLong) / d + s.koffrotma) / 4 + s.koffrotma / 2;
    // The fitted line is the mean longitude; koffrotmb counts the sub-Earth
    // meridian, half a turn on. Blended as they stand, the two would turn
    // the Moon's long axis by 90 degrees at the refit.
    s.koffrotmb = BlendIntercept((stt * sLong - st * stLong) / d + 180, s.koffrotmb);
}
