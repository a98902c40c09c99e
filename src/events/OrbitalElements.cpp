// Mean orbital elements: sampling, batch means, the ring and its lines.
#include "events/OrbitalElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/Angles.h"
#include "astro/Barycentre.h"
#include "astro/DateText.h"
#include "astro/OsculatingElements.h"
#include "astro/Schedules.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

constexpr const char* kElementFile = "Ellipsdata.txt";
constexpr const char* kHeader =
    "Namn\tDatum\tStoraxel\tLillaxel\tExc\tLong perh\tInkl\tUpp nod\tInkl L\tUpp nod L\tPerih\tAph";
constexpr double kDaysPerYear = 365.25;
// Element columns of a sample and of the ring.
enum Column : int {
    kSemiMajorAxis = 1,
    kSemiMinorAxis = 2,  // not computed: always 0
    kEccentricity = 3,
    kPerihelionLongitude = 4,
    kInclination = 5,
    kNode = 6,
    kInclinationInvariable = 7,
    kNodeInvariable = 8,
    kPerihelion = 9,
    kAphelion = 10,
};

// The columns that hold angles, which are kept continuous across 0/360.
constexpr std::array<int, 3> kAngleColumns{kPerihelionLongitude, kNode, kNodeInvariable};

bool IsAngleColumn(int k) { return std::find(kAngleColumns.begin(), kAngleColumns.end(), k) != kAngleColumns.end(); }

// Y(t): the value of the "YYYY.0000" text of model day t (dynamical time).
double DecimalYear(const RunState& s, double day) { return ParseNumber(FormatDayOffset(s, day, "YYYY.0000", "ET")); }

// D(⌊year / period⌋ period): the model day of the boundary of a period of
// years at or before a decimal year (⌊ ⌋ towards minus infinity).
double BoundaryDay(const RunState& s, double year, double periodYears) {
    return (std::floor(year / periodYears) * periodYears - DecimalYear(s, 0)) * kDaysPerYear;
}

// The first sample of a batch: half an interval into the ellipsper period
// that holds the decimal year (the floored boundary), or into the period
// after it.
double BatchStartDay(const RunState& s, double year, double interval, bool periodLater) {
    return BoundaryDay(s, year, s.ellipsper) + Sgn(s.loop.stepSeconds) * interval / 2 +
           (periodLater ? s.ellipsper * kDaysPerYear : 0);
}

// The next write time after a line or a passed write time: the end of the
// ellipsskriv period that holds the given decimal year.
double NextWriteDay(const RunState& s, double year) {
    return BoundaryDay(s, year, s.ellipsskriv) + Sgn(s.loop.stepSeconds) * s.ellipsskriv * kDaysPerYear;
}

void WriteElementLine(RunState& s, int b) {
    const double sgn = Sgn(s.loop.stepSeconds);
    const ElementValues mean = AverageElementRing(s, b);
    if (!s.elements.elemHeaderDone) {
        AppendLine(s, kElementFile, kHeader);
        s.elements.elemHeaderDone = true;
    }
    // Ten batch periods back: near the middle of the 19 batches averaged.
    std::string line = s.bodyName(b, 1) + "\t" +
                       NumText(DecimalYear(s, s.elapsedDays - sgn * 10 * s.ellipsper * kDaysPerYear));
    for (int k = 1; k <= kElementColumns; ++k) {
        line += '\t';
        line += NumText(mean[static_cast<std::size_t>(k)]);
    }
    AppendLine(s, kElementFile, line);
}

}  // namespace

void ComputeInvariablePlane(RunState& s) {
    RequireBarycentre(s);
    double lx = 0, ly = 0, lz = 0;
    for (int i = 1; i <= s.antp; ++i) {
        const double x = s.posX[i] - s.baryPosX, y = s.posY[i] - s.baryPosY, z = s.posZ[i] - s.baryPosZ;
        const double vx = s.velX[i] - s.baryVelX, vy = s.velY[i] - s.baryVelY, vz = s.velZ[i] - s.baryVelZ;
        lx = lx + s.massFraction[i] * (y * vz - z * vy);
        ly = ly + s.massFraction[i] * (z * vx - x * vz);
        lz = lz + s.massFraction[i] * (x * vy - y * vx);
    }
    const double l = std::sqrt(lx * lx + ly * ly + lz * lz);
    s.osc.invariablePlane = {lx / l, ly / l, lz / l};
}

void SampleOrbitalElements(RunState& s, int b) {
    const auto n = static_cast<std::size_t>(s.elemSchedule(b, 1));
    ComputeInvariablePlane(s);
    ComputeOsculatingElements(s, b);
    const OsculatingElementsState& o = s.osc;
    auto& batch = s.elements.elemSamples[static_cast<std::size_t>(b)];
    auto& sample = batch[n];
    sample[0] = s.elapsedDays;
    sample[kSemiMajorAxis] = o.oscA;
    sample[kSemiMinorAxis] = 0;
    sample[kEccentricity] = o.oscE;
    sample[kPerihelionLongitude] = o.oscPeriLong;
    sample[kInclination] = o.oscIncl;
    sample[kNode] = o.oscNode;
    sample[kInclinationInvariable] = o.oscInclInv;
    sample[kNodeInvariable] = o.oscNodeInv;
    sample[kPerihelion] = o.oscA * (1 - o.oscE);
    sample[kAphelion] = o.oscA * (1 + o.oscE);
    if (n <= 1) return;
    for (const int k : kAngleColumns) {
        const double first = batch[1][k];
        if (std::fabs(sample[k] - first) > 180) sample[k] = first < 180 ? sample[k] - 360 : sample[k] + 360;
    }
}

void AverageElementBatch(RunState& s, int b) {
    auto& ring = s.elemRing[static_cast<std::size_t>(b)];
    ring[0][0] = ring[0][0] + 1;
    if (ring[0][0] > kRingPositions) ring[0][0] = 1;
    const auto slot = static_cast<std::size_t>(ring[0][0]);
    const auto& batch = s.elements.elemSamples[static_cast<std::size_t>(b)];
    for (std::size_t k = 1; k <= kElementColumns; ++k) {
        double sum = 0;
        for (std::size_t n = 1; n <= static_cast<std::size_t>(s.antep); ++n) sum = sum + batch[n][k];
        ring[k][slot] = sum / s.antep;
    }
}

ElementValues AverageElementRing(const RunState& s, int b) {
    const auto& ring = s.elemRing[static_cast<std::size_t>(b)];
    ElementValues mean{};
    for (int k = 1; k <= kElementColumns; ++k) {
        const auto& column = ring[static_cast<std::size_t>(k)];
        const bool angle = IsAngleColumn(k);
        const double reference = column[1];
        double sum = 0;
        int count = 0;
        for (std::size_t n = 1; n <= kRingPositions; ++n) {
            double v = column[n];
            if (v == 0) continue;
            if (angle && reference < 90 && v > 270) v = v - 360;
            else if (angle && reference > 270 && v < 90) v = v + 360;
            sum = sum + v;
            ++count;
        }
        if (count == 0) continue;
        double m = sum / count;
        if (angle && m < 0) m = m + 360;
        else if (angle && m > 360) m = m - 360;
        mean[static_cast<std::size_t>(k)] = m;
    }
    return mean;
}

void UpdateOrbitalElements(RunState& s) {
    const double T = s.elapsedDays;
    const double sgn = Sgn(s.loop.stepSeconds);
    for (int b = 2; b <= s.antp; ++b) {
        double& samplesTaken = s.elemSchedule(b, 1);
        const double interval = s.elemSchedule(b, 2);
        double& nextSample = s.elemSchedule(b, 3);
        double& nextWrite = s.elemSchedule(b, 4);

        if (Due(s, nextSample)) {
            samplesTaken = samplesTaken + 1;
            SampleOrbitalElements(s, b);
            if (samplesTaken < s.antep) {
                // From the scheduled time, not from T: a late sample does
                // not shift the later ones.
                nextSample = nextSample + sgn * interval;
            } else {
                AverageElementBatch(s, b);
                samplesTaken = 0;
                // The next ellipsper period; for a backward run the floored
                // boundary already lies ahead.
                nextSample = BatchStartDay(s, DecimalYear(s, T), interval, sgn > 0);
            }
        }

        const bool ringFull = s.elemRing[static_cast<std::size_t>(b)][kSemiMajorAxis][kRingPositions] > 0;
        if (s.bodySelect(b, 2) && s.skrivbanelem && Due(s, nextWrite) && ringFull) {
            nextWrite = NextWriteDay(s, DecimalYear(s, T) + 0.1);  // 0.1 year
            WriteElementLine(s, b);
            s.elements.snapshotDue = true;
        }
        // A passed write time moves on while the ring fills or the body is
        // not chosen; this also sets the first one of a fresh run.
        if (std::fabs(nextWrite) < std::fabs(T)) nextWrite = NextWriteDay(s, DecimalYear(s, T + 0.1));  // 0.1 day
    }
}

void SeedElementSchedule(RunState& s) {
    const double T = s.elapsedDays;
    const double year = DecimalYear(s, T);
    // A run from day 0 starts in mid-period: its first batch waits for the
    // next period when it runs forward.
    const bool periodLater = T == 0 && s.loop.stepSeconds > 0;
    const double firstWrite = NextWriteDay(s, year);
    for (int b = 1; b <= s.antp; ++b) {
        s.elemSchedule(b, 3) = BatchStartDay(s, year, s.elemSchedule(b, 2), periodLater);
        s.elemSchedule(b, 4) = firstWrite;
    }
}
