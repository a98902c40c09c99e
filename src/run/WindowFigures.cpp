// The window's figures of the Earth and the Moon.
#include "run/WindowFigures.h"

#include <algorithm>
#include <cmath>

#include "astro/DateText.h"
#include "text/NumberText.h"

std::optional<int> PlanetFieldBody(std::string_view text) {
    // An empty field is the common case, once per step: no exception for it.
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    double x = 0;
    try {
        x = ParseNumber(text);
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
    // Bodies are 0..20; anything else (infinities and NaN included) counts
    // as no number, before it is rounded.
    if (!(x >= -0.5 && x <= 20.5)) return std::nullopt;
    const auto body = static_cast<int>(RoundToInteger(x));
    if (body < 0 || body > kMaxBodies) return std::nullopt;
    return body;
}

void UpdateWindowFigures(RunState& s) {
    SampleOutputTrackers& t = s.outputs;
    Desk& desk = *s.desk;
    desk.SetField(FieldName("txtTid"), FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI", "CT"));

    desk.SetField(FieldName("txtR"), NumText(s.bodyDist(kEarth, kSun) / 1000));
    desk.SetField(FieldName("txtV"), NumText(s.bodySpeed[kEarth]));

    const double dvx = s.velX[kMoon] - s.velX[kEarth];
    const double dvy = s.velY[kMoon] - s.velY[kEarth];
    const double dvz = s.velZ[kMoon] - s.velZ[kEarth];
    const double moonDist = s.bodyDist(kEarth, kMoon);
    desk.SetField(FieldName("txtRm"), NumText(moonDist / 1000));
    desk.SetField(FieldName("txtVm"), NumText(std::sqrt(dvx * dvx + dvy * dvy + dvz * dvz)));

    t.moonMaxDist = std::max(t.moonMaxDist, moonDist);
    t.moonMinDist = std::min(t.moonMinDist, moonDist);

    desk.SetField(FieldName("txtRMed"), NumText((t.runMinDist[kEarth] + t.runMaxDist[kEarth]) / 2 / 1000));
    desk.SetField(FieldName("txtRmMed"), NumText((t.moonMinDist + t.moonMaxDist) / 2 / 1000));
}
