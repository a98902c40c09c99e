// Oppositions and conjunctions on planets placed at a chosen angle from the
// Sun, and the greatest elongation of a planet on a circular orbit, where
// the maximum (arcsin r/R) and its time are closed-form.
#include "events/Oppositions.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "astro/Frames.h"
#include "events/EventFixtures.h"
#include "support/TempDir.h"
#include "text/NumberText.h"

namespace {

using namespace events_test;

std::vector<std::vector<std::string>> Lines(const TempDir& dir, const std::string& name) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(ReadAll(dir.path() / name));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream f(line);
        std::string field;
        while (std::getline(f, field, '\t')) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// The Earth at 1 AU on the x axis (heliocentric longitude 0) and the planet
// of the row at the angle k = 0 - (its geocentric longitude), at rest.
RunState PlanetAt(const TempDir& dir, double k, double geoDist) {
    RunState s = SunEarthMoon();
    s.antp = kMars;
    s.datapath = dir.prefix();
    s.sinTilt[0] = SinDeg(-kJ2000Obliquity);
    s.cosTilt[0] = CosDeg(-kJ2000Obliquity);
    s.elapsedDays = 10;
    s.bodyName(kMars, 2) = "Mar";
    Place(s, 2, kAU, 0, 0);
    Place(s, 3, kAU + 384400, 0, 0);
    for (int i = kJupiter; i < kMars; ++i) Place(s, i, 0, 30 * kAU, 0);  // out of the way
    Place(s, kMars, kAU + geoDist * CosDeg(k), -geoDist * SinDeg(k), 0);
    FillDistances(s);
    return s;
}

struct CrossingCase {
    const char* what;
    double step;        // s
    double before;      // k of the previous step
    double now;         // k now
    double geoDist;     // Earth-planet, km
    const char* type;   // expected type, "" for none
    double fraction;    // of the step before the current time
};

TEST(Oppositions, CrossingsGiveOneLineOfTheirTypeAtTheInterpolatedTime) {
    const CrossingCase cases[] = {
        {"opposition forward 350 -> 5", 60, 350, 5, 0.5 * kAU, "Opp", 1.0 / 3},
        {"opposition backward 5 -> 350", -60, 5, 350, 0.5 * kAU, "Opp", 2.0 / 3},
        {"conjunction beyond the Sun, inner planet", 60, 181, 179, 1.7 * kAU, "Ö Konj", 0.5},
        {"conjunction before the Sun, inner planet", 60, 181, 179, 0.3 * kAU, "U Konj", 0.5},
        {"conjunction of an outer planet", 60, 179, 182, 2.5 * kAU, "Konj", 2.0 / 3},
        {"no event", 60, 100, 101, 0.5 * kAU, "", 0},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RunState s = PlanetAt(dir, c.now, c.geoDist);
        s.loop.stepSeconds = c.step;
        SeedOppositionTracking(s);
        s.opp.lonDiff[kMars] = c.before;
        TrackOppositions(s);

        EXPECT_NEAR(s.opp.lonDiff[kMars], c.now, 1e-9);
        const auto lines = Lines(dir, "OppKonj.txt");
        if (std::string(c.type).empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const auto& f = lines[0];
        ASSERT_EQ(f.size(), 6u);
        const double eventDay = s.elapsedDays - c.fraction * c.step / 86400;
        EXPECT_EQ(f[0], FormatDayOffset(s, eventDay, "YYYY-MM-DD HH:MI:SS", "UT"));
        EXPECT_EQ(f[1], "Mar");
        EXPECT_EQ(f[2], c.type);
        EXPECT_EQ(f[5], NumText(RoundHalfEven(c.geoDist / kAU, 6)));
    }
}

// Degrees of a FormatDec text such as " 46°19'51,3\"".
double DecTextDegrees(const std::string& t) {
    const std::size_t deg = t.find("°"), min = t.find('\'');
    const double d = std::stod(t.substr(0, deg));
    const double m = std::stod(t.substr(deg + 2, min - deg - 2));
    const double sec = CommaNumber(t.substr(min + 1, t.size() - min - 2));
    const double magnitude = std::fabs(d) + m / 60 + sec / 3600;
    return t[0] == '-' ? -magnitude : magnitude;
}

struct ElongationCase {
    const char* what;
    double tangentSign;  // +1: the tangent point north of the Sun-Earth line
    const char* type;
};

TEST(Oppositions, GreatestElongationOfACircularOrbitIsArcsinOfTheRadiiRatio) {
    // A Venus on a circular orbit of 0.723 AU seen from an Earth held at
    // 1 AU: the elongation peaks where the line of sight is tangent to the
    // orbit, at the heliocentric angle acos(r/R), with the value asin(r/R).
    const double r = 0.723 * kAU;
    const double omega = 2 * kPi / (224.7 * 86400);  // rad/s
    const double tangent = std::acos(r / kAU);
    const ElongationCase cases[] = {
        {"north tangent point, west of the Sun", 1, "V Elong"},
        {"south tangent point, east of the Sun", -1, "Ö Elong"},
    };
    for (const ElongationCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RunState s = PlanetAt(dir, 0, 0.5 * kAU);
        s.antp = kVenus;
        s.loop.stepSeconds = 86400;
        s.bodyName(kVenus, 2) = "Ven";
        // Ten days before the tangent point, moving counter-clockwise.
        const double start = c.tangentSign * tangent - 10 * 86400 * omega;
        const auto setVenus = [&](double day) {
            const double phi = start + omega * day * 86400;
            Place(s, kVenus, r * std::cos(phi), r * std::sin(phi), 0, -r * omega * std::sin(phi),
                  r * omega * std::cos(phi));
            s.accX[kVenus] = -omega * omega * s.posX[kVenus];
            s.accY[kVenus] = -omega * omega * s.posY[kVenus];
            s.elapsedDays = day;
            FillDistances(s);
        };
        setVenus(0);
        SeedOppositionTracking(s);
        for (int day = 1; day <= 20; ++day) {
            setVenus(day);
            TrackOppositions(s);
        }

        const auto lines = Lines(dir, "OppKonj.txt");
        ASSERT_EQ(lines.size(), 1u);
        const auto& f = lines[0];
        ASSERT_EQ(f.size(), 7u);
        EXPECT_EQ(f[1], "Ven");
        EXPECT_EQ(f[2], c.type);
        EXPECT_NEAR(DecTextDegrees(f[6]), RadToDeg(std::asin(r / kAU)), 0.1 / 3600);
        const double tangentDay = 10;
        const double earliest = DateTextToJD(FormatDayOffset(s, tangentDay - 2.0 / 1440, "YYYY-MM-DD HH:MI:SS", "UT"));
        const double latest = DateTextToJD(FormatDayOffset(s, tangentDay + 2.0 / 1440, "YYYY-MM-DD HH:MI:SS", "UT"));
        const double reported = DateTextToJD(f[0]);
        EXPECT_GE(reported, earliest) << f[0];
        EXPECT_LE(reported, latest) << f[0];
        EXPECT_EQ(s.opp.maxElongation[kVenus], 0);
    }
}

}  // namespace
