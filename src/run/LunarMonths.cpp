// The Moon's sidereal month (passages through the half-plane of negative x)
// and its phases (full and new moon from the phase angle), with their
// window fields and files.
#include "run/LunarMonths.h"

#include <cmath>
#include <string>

#include "astro/DateText.h"
#include "astro/Schedules.h"
#include "events/LunarEclipse.h"
#include "events/Oppositions.h"
#include "events/SolarEclipse.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

std::string UtDate(const RunState& s, double day) { return FormatDayOffset(s, day, "YYYY-MM-DD HH:MI:SS", "UT"); }

// A month of the given kind ("Sid" or "Syn") that is longer or shorter than
// every one written before goes to MåneMinMax.txt; a first month is both.
void WriteMonthExtremes(RunState& s, const std::string& kind, double day, double length, double& maxDays,
                        double& minDays) {
    if (length > maxDays) {
        maxDays = length;
        AppendLine(s, "MåneMinMax.txt", UtDate(s, day) + '\t' + kind + " max\t" + NumText(length));
    }
    if (length < minDays) {
        minDays = length;
        AppendLine(s, "MåneMinMax.txt", UtDate(s, day) + '\t' + kind + " min\t" + NumText(length));
    }
}

void RegisterFullMoon(RunState& s, double t) {
    LunarMonthTrackers& m = s.months;
    if (m.fullFirst == 0) {
        m.fullFirst = t;
        m.fullPrev = t;
        if (s.skrivmåndata && PastOutputStart(s))
            AppendLine(s, "Fullmåne.txt", UtDate(s, t) + '\t' + FindLunarEclipse(s, t));
        return;
    }
    m.synCount = m.synCount + 1;
    m.moonEventTime = t;
    const double length = std::fabs(t - m.fullPrev);
    s.desk->SetField(FieldName("txtOTmSynSen"), NumText(length));
    s.desk->SetField(FieldName("txtOTmSyn"), NumText(std::fabs(t - m.fullFirst) / m.synCount));
    s.desk->SetField(FieldName("txtFullm"), UtDate(s, t));
    if (s.skrivmåndata && PastOutputStart(s))
        AppendLine(s, "Fullmåne.txt",
                   UtDate(s, t) + '\t' + NumText(t) + '\t' + NumText(length) + '\t' + FindLunarEclipse(s, t));
    if (s.skrivmåndata) WriteMonthExtremes(s, "Syn", t, length, m.synMaxDays, m.synMinDays);
    m.fullPrev = t;
}

void RegisterNewMoon(RunState& s, double t) {
    s.months.moonEventTime = t;
    s.desk->SetField(FieldName("txtNym"), UtDate(s, t));
    if (s.skrivmåndata && PastOutputStart(s))
        AppendLine(s, "Nymåne.txt", UtDate(s, t) + '\t' + FindSolarEclipse(s, t));
}

}  // namespace

void SeedLunarMonthTrackers(RunState& s) {
    s.months.synMinDays = 99;
    s.months.sidMinDays = 99;
}

void TrackSiderealMonth(RunState& s) {
    if (s.antp < kMoon) return;
    const double d = s.posY[kMoon] - s.posY[kEarth];
    const double d0 = s.loop.prevPosY[kMoon] - s.loop.prevPosY[kEarth];
    const bool crossed = s.loop.stepSeconds > 0 ? (d0 > 0 && d < 0) : (d0 < 0 && d > 0);
    if (!crossed) return;

    LunarMonthTrackers& m = s.months;
    const double t = s.elapsedDays - d / (d - d0) * s.loop.stepSeconds / 86400;
    if (m.sidFirst == 0) {
        m.sidFirst = t;
        m.sidPrev = t;
        return;
    }
    m.sidCount = m.sidCount + 1;
    m.sidLast = t;
    const double length = std::fabs(m.sidLast - m.sidPrev);
    s.desk->SetField(FieldName("txtOTmSidSen"), NumText(length));
    s.desk->SetField(FieldName("txtOTmSid"), NumText(std::fabs(m.sidLast - m.sidFirst) / m.sidCount));
    if (s.skrivmåndata) WriteMonthExtremes(s, "Sid", m.sidLast, length, m.sidMaxDays, m.sidMinDays);
    m.sidPrev = m.sidLast;
}

void TrackMoonPhases(RunState& s) {
    if (s.antp < kMoon) return;
    const double p = OppositionAngle(s, kMoon);  // 0 at full moon, 180 at new moon
    const double r = s.opp.lonDiff[kMoon];       // the previous step's value
    const bool forward = s.loop.stepSeconds > 0;

    if (forward ? p > r : p < r) {
        const double f = forward ? (360 - p) / (r + 360 - p) : p / (p + 360 - r);
        RegisterFullMoon(s, s.elapsedDays - s.loop.stepSeconds * f / 86400);
    }
    if (forward ? (r >= 180 && p <= 180) : (r <= 180 && p >= 180)) {
        // r = p can only be 180 on both sides: the new moon falls on the step.
        const double f = r == p ? 0 : (180 - p) / (r - p);
        RegisterNewMoon(s, s.elapsedDays - s.loop.stepSeconds * f / 86400);
    }
    s.opp.lonDiff[kMoon] = p;
}
