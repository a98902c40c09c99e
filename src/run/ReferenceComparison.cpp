#include "run/ReferenceComparison.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "astro/DateText.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

constexpr const char* kFileName = "Jämförelse.txt";
constexpr const char* kHeader =
    "JD\tDatum\tKropp\tAvstånd (km)\tRadiellt (km)\tLängs banan (km)\tTvärs banan (km)";

// A reference line belongs to a sample when their times differ by at most
// this much.
constexpr double kMatchSeconds = 1;

using Vector = std::array<double, 3>;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector Unit(const Vector& a) {
    const double n = std::sqrt(Dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

// The line nearest to jd, when it lies within kMatchSeconds of it.
const ReferenceLine* LineAt(const std::vector<ReferenceLine>& lines, double jd) {
    const auto after = std::lower_bound(lines.begin(), lines.end(), jd,
                                        [](const ReferenceLine& l, double t) { return l.jd < t; });
    const ReferenceLine* best = nullptr;
    if (after != lines.end()) best = &*after;
    if (after != lines.begin() && (!best || jd - std::prev(after)->jd < best->jd - jd)) best = &*std::prev(after);
    if (!best || std::fabs(best->jd - jd) * 86400 > kMatchSeconds) return nullptr;
    return best;
}

// Body i's reference state at jd: from the reference's function, or its
// line within kMatchSeconds of jd.
std::optional<std::array<double, 6>> ReferenceState(const ReferenceComparison& c, int i, double jd) {
    if (c.stateAt) return c.stateAt(i, jd);
    const ReferenceLine* line = LineAt(c.lines[i], jd);
    if (!line) return std::nullopt;
    return line->state;
}

std::string Km(double x) { return NumText(RoundHalfEven(x, 6)); }

}  // namespace

void WriteComparisonSample(RunState& s) {
    ReferenceComparison& c = s.comparison;
    const double jd = s.epochJD + s.elapsedDays;
    for (int i = 2; i <= s.antp; ++i) {
        if (!s.bodySelect(i, 1)) continue;
        const int centre = i == kMoon ? kEarth : kSun;
        const auto ref = ReferenceState(c, i, jd);
        const auto refCentre = ReferenceState(c, centre, jd);
        if (!ref || !refCentre) continue;

        const Vector r{(*ref)[0] - (*refCentre)[0], (*ref)[1] - (*refCentre)[1], (*ref)[2] - (*refCentre)[2]};
        const Vector v{(*ref)[3] - (*refCentre)[3], (*ref)[4] - (*refCentre)[4], (*ref)[5] - (*refCentre)[5]};
        const Vector d{(s.posX[i] - s.posX[centre]) - r[0], (s.posY[i] - s.posY[centre]) - r[1],
                       (s.posZ[i] - s.posZ[centre]) - r[2]};
        const Vector radial = Unit(r);
        const Vector normal = Unit(Cross(r, v));
        const Vector along = Cross(normal, radial);
        const double distance = std::sqrt(Dot(d, d));

        if (!c.headerDone) {
            AppendLine(s, kFileName, kHeader);
            c.headerDone = true;
        }
        AppendLine(s, kFileName,
                   NumText(jd) + "\t" + FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI", "CT") + "\t" +
                       s.bodyName(i, 2) + "\t" + Km(distance) + "\t" + Km(Dot(d, radial)) + "\t" +
                       Km(Dot(d, along)) + "\t" + Km(Dot(d, normal)));
        c.comparedCount[i] = c.comparedCount[i] + 1;
        if (distance >= c.largestDistance[i]) {
            c.largestDistance[i] = distance;
            c.largestDay[i] = s.elapsedDays;
        }
    }
}

std::string ComparisonReport(const RunState& s) {
    const ReferenceComparison& c = s.comparison;
    if (c.directory.empty()) return {};
    std::string report = "Jämförelse med " + c.directory + ", största avstånd (km):\n";
    for (int i = 2; i <= s.antp; ++i) {
        if (!s.bodySelect(i, 1)) continue;
        report += "  " + s.bodyName(i, 2) + ": ";
        const int n = c.comparedCount[i];
        if (n == 0) {
            report += c.stateAt ? "inte i referensen\n"
                                : "ingen referensrad inom " + NumText(kMatchSeconds) + " s av en koordinattid\n";
            continue;
        }
        report += Km(c.largestDistance[i]) + " vid " + FormatDayOffset(s, c.largestDay[i], "YYYY-MM-DD HH:MI", "CT") +
                  " (" + std::to_string(n) + (n == 1 ? " tidpunkt)\n" : " tidpunkter)\n");
    }
    return report;
}
