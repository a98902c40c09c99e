// The planets' revolutions, speeds and heliocentric distance extremes, and
// the apparent place of the body named in the window's "Planet:" field.
#include "run/PlanetData.h"

#include <algorithm>
#include <cmath>

#include "astro/ApparentPlaces.h"
#include "astro/RaDecText.h"
#include "run/WindowFigures.h"
#include "text/NumberText.h"

namespace {

double Speed(const RunState& s, int i) {
    return std::sqrt(s.velX[i] * s.velX[i] + s.velY[i] * s.velY[i] + s.velZ[i] * s.velZ[i]);
}

// One body's passage through the half-plane y = 0, x < 0 during the step
// that has just ended, with the crossing time interpolated linearly.
void RecordCrossing(RunState& s, int i) {
    SampleOutputTrackers& t = s.outputs;
    const double y = s.posY[i];
    const double y0 = s.loop.prevPosY[i];
    const double crossing = s.elapsedDays - y / (y - y0) * s.loop.stepSeconds / 86400;
    if (t.crossFirst[i] == 0) {
        t.crossFirst[i] = crossing;
        t.crossPrev[i] = crossing;
        return;
    }
    t.crossCount[i] = t.crossCount[i] + 1;
    t.crossLast[i] = crossing;
    // A period is a length of time: a backward run shows it positive too.
    if (i == kEarth) {
        s.desk->SetField(FieldName("txtOTsen"), NumText(std::fabs(t.crossLast[kEarth] - t.crossPrev[kEarth])));
        s.desk->SetField(FieldName("txtOT"),
                         NumText(std::fabs(t.crossLast[kEarth] - t.crossFirst[kEarth]) / t.crossCount[kEarth]));
    }
    t.crossPrev[i] = t.crossLast[i];
}

}  // namespace

void SeedPlanetDataTrackers(RunState& s) {
    SampleOutputTrackers& t = s.outputs;
    t.moonMinDist = s.bodyDist(kEarth, kMoon);
    for (int j = 1; j <= s.antp; ++j) {
        t.runMinDist[j] = s.bodyDist(j, kSun);
        s.bodySpeed[j] = Speed(s, j);
    }
}

void TrackRevolutions(RunState& s) {
    const bool forward = s.loop.stepSeconds > 0;
    for (int i = kEarth; i <= s.antp; ++i) {
        if (i == kMoon) continue;
        const double y = s.posY[i];
        const double y0 = s.loop.prevPosY[i];
        const bool crossed = forward ? (y0 > 0 && y < 0) : (y0 < 0 && y > 0);
        if (crossed) RecordCrossing(s, i);
    }
}

void TrackPlanetData(RunState& s) {
    SampleOutputTrackers& t = s.outputs;
    for (int i = kEarth; i <= s.antp; ++i) s.bodySpeed[i] = Speed(s, i);
    for (int i = kEarth; i <= s.antp; ++i) {
        t.runMaxDist[i] = std::max(t.runMaxDist[i], s.bodyDist(i, kSun));
        t.runMinDist[i] = std::min(t.runMinDist[i], s.bodyDist(i, kSun));
    }
    if (const auto body = PlanetFieldBody(s.desk->PlanetFieldText())) ShowRaDec(s, *body);
}

void ShowRaDec(RunState& s, int body) {
    double ra = 0, dec = 0;
    ApparentRaDec(s, body, s.elapsedDays, ra, dec);
    s.desk->SetField(FieldName("txtRA"), FormatRa(ra));
    s.desk->SetField(FieldName("txtDekl"), FormatDec(dec));
}
