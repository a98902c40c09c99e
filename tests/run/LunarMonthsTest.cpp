// The Moon's phases and sidereal month on a Moon placed at a chosen phase
// angle (the Earth on the x axis, so the angle is minus the Moon's
// geocentric longitude), and the files they write.
#include "run/LunarMonths.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Constants.h"
#include "astro/DateText.h"
#include "support/RecordingDesk.h"
#include "support/TabFields.h"
#include "support/TempDir.h"

namespace {


double CommaNumber(std::string t) {
    for (char& c : t)
        if (c == ',') c = '.';
    return std::stod(t);
}

struct Fixture {
    TempDir dir;
    RecordingDesk desk;
    RunState s;

    Fixture() {
        s.desk = &desk;
        s.antp = 3;
        s.datapath = dir.prefix();
        s.epochJD = 2454001.0;
        s.loop.stepSeconds = 60;
        s.skrivmåndata = true;
        s.bodyRadius(1, 1) = 696000, s.bodyRadius(2, 1) = 6378.137, s.bodyRadius(3, 1) = 1737.4;
        SeedLunarMonthTrackers(s);
    }

    // The Moon at phase angle p (degrees), 30000 km off the ecliptic so that
    // no eclipse is found, at model time day; the previous step's angle r.
    void MoonAtPhase(double day, double r, double p) {
        s.elapsedDays = day;
        s.posX[2] = kAU;
        s.posX[3] = kAU + 384400 * CosDeg(-p);
        s.posY[3] = p == 180 ? 0 : 384400 * SinDeg(-p);  // exactly 180 on the negative x axis
        s.posZ[3] = 30000;
        s.bodyDist(3, 2) = s.bodyDist(2, 3) = std::hypot(384400.0, 30000.0);
        s.opp.lonDiff[3] = r;
    }

    std::vector<Fields> Lines(const std::string& name) const { return TabFileLines(dir.prefix() + name); }
};

struct PhaseCase {
    const char* what;
    double step, before, now;
    const char* field;  // "txtFullm", "txtNym" or "" for no event
    double fraction;    // of the step before the current time
};

TEST(LunarMonths, PhaseCrossingsAreInterpolatedWithinTheStep) {
    const PhaseCase cases[] = {
        {"full moon forward, 2 -> 359", 60, 2, 359, "txtFullm", 1.0 / 3},
        {"full moon backward, 359 -> 2", -60, 359, 2, "txtFullm", 2.0 / 3},
        {"new moon forward, 181 -> 179", 60, 181, 179, "txtNym", 0.5},
        {"new moon backward, 179 -> 181", -60, 179, 181, "txtNym", 0.5},
        {"new moon exactly on both steps, 180 -> 180", 60, 180, 180, "txtNym", 0},
        {"no phase, 100 -> 99", 60, 100, 99, "", 0},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.loop.stepSeconds = c.step;
        f.s.months.fullFirst = f.s.months.fullPrev = -29;  // a full moon before, so this one is timed
        f.MoonAtPhase(10, c.before, c.now);
        f.s.months.moonEventTime = -1;
        TrackMoonPhases(f.s);

        EXPECT_NEAR(f.s.opp.lonDiff[3], c.now, 1e-9);
        if (std::string(c.field).empty()) {
            EXPECT_TRUE(f.desk.fields.empty());
            continue;
        }
        const double expected = 10 - c.fraction * c.step / 86400;
        EXPECT_NEAR(f.s.months.moonEventTime, expected, 1e-9);
        EXPECT_EQ(f.desk.fields[c.field], FormatDayOffset(f.s, expected, "YYYY-MM-DD HH:MI:SS", "UT"));
    }
}

TEST(LunarMonths, FullMoonLinesAndSynodicExtremes) {
    Fixture f;
    f.s.outputStartDay = 50;
    // Before the output start: the first full moon, the second (29.5 days),
    // then after it the third (29.6 days).
    for (const double day : {10.0, 39.5, 69.1}) {
        f.MoonAtPhase(day, 2, 359);
        TrackMoonPhases(f.s);
    }
    const auto full = f.Lines("Fullmåne.txt");
    ASSERT_EQ(full.size(), 1u);  // only the one past the output start
    ASSERT_EQ(full[0].size(), 4u);
    EXPECT_EQ(full[0][3], "");  // no eclipse
    EXPECT_NEAR(CommaNumber(full[0][2]), 29.6, 1e-9);
    // The first month is both the longest and the shortest; the min/max
    // lines do not wait for the output start.
    const auto extremes = f.Lines("MåneMinMax.txt");
    ASSERT_EQ(extremes.size(), 3u);
    EXPECT_EQ(extremes[0][1], "Syn max");
    EXPECT_EQ(extremes[1][1], "Syn min");
    EXPECT_EQ(extremes[2][1], "Syn max");
    EXPECT_EQ(f.s.months.synCount, 2);

    // A program whose output starts at once writes the first full moon as
    // two fields.
    Fixture g;
    g.MoonAtPhase(10, 2, 359);
    TrackMoonPhases(g.s);
    const auto first = g.Lines("Fullmåne.txt");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].size(), 2u);
}

TEST(LunarMonths, SiderealMonthFromTheMoonsGeocentricCrossings) {
    Fixture f;
    const auto crossAt = [&](double day) {
        f.s.elapsedDays = day;
        f.s.loop.prevPosY[2] = 0, f.s.loop.prevPosY[3] = 2;  // geocentric y 2 km before the step
        f.s.posY[2] = 0, f.s.posY[3] = -1;                   // and -1 km after it
        TrackSiderealMonth(f.s);
    };
    crossAt(5);
    EXPECT_TRUE(f.desk.fields.empty());
    crossAt(32.3);
    // Both crossings lie a third of the step before their step.
    EXPECT_DOUBLE_EQ(f.s.months.sidFirst, 5 - 60.0 / 3 / 86400);
    EXPECT_EQ(f.desk.fields["txtOTmSidSen"], f.desk.fields["txtOTmSid"]);
    EXPECT_NEAR(CommaNumber(f.desk.fields["txtOTmSidSen"]), 27.3, 1e-9);
    const auto extremes = f.Lines("MåneMinMax.txt");
    ASSERT_EQ(extremes.size(), 2u);
    EXPECT_EQ(extremes[0][1], "Sid max");
    EXPECT_EQ(extremes[1][1], "Sid min");
}

TEST(LunarMonths, NothingIsTrackedWithoutAMoon) {
    Fixture f;
    f.MoonAtPhase(10, 2, 359);
    f.s.loop.prevPosY[3] = 2, f.s.posY[3] = -1;
    f.s.antp = 2;
    TrackMoonPhases(f.s);
    TrackSiderealMonth(f.s);
    EXPECT_TRUE(f.desk.fields.empty());
    EXPECT_EQ(f.s.opp.lonDiff[3], 2);
    EXPECT_EQ(f.s.months.fullFirst, 0);
    EXPECT_EQ(f.s.months.sidFirst, 0);
}

}  // namespace
