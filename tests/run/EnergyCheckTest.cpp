// The energy check: its schedule in both directions and the relative
// change against the two-body energy by hand.
#include "run/EnergyCheck.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingDesk.h"
#include "support/TempDir.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr double kG = 6.67259e-17;  // km^3/(kg s^2): the check's masses are GM/G
constexpr double kGMSun = 1.32712440018e11, kGMEarth = 398600.4418;

// The Sun and the Earth on a circular orbit, epoch 2000-01-01 12:00.
RunState TwoBodies(RecordingDesk& desk, const TempDir& dir, double stepSeconds) {
    RunState s;
    s.desk = &desk;
    s.datapath = dir.prefix();
    s.epochJD = 2451545.0;
    s.loop.stepSeconds = stepSeconds;
    s.antp = 2;
    s.bodyGM[1] = kGMSun, s.bodyGM[2] = kGMEarth;
    s.posX[2] = 1.496e8;
    s.velY[2] = std::sqrt((kGMSun + kGMEarth) / 1.496e8);
    s.bodyDist(1, 2) = s.bodyDist(2, 1) = 1.496e8;
    return s;
}

// The two-body energy about the centre of mass, in the check's units.
double TwoBodyEnergy(double r, double v) {
    return (0.5 * kGMSun * kGMEarth / (kGMSun + kGMEarth) * v * v - kGMSun * kGMEarth / r) / kG;
}

TEST(WriteEnergyCheck, OneLineEvery1000DaysForwardAndBackward) {
    struct Case {
        double stepSeconds;
        std::vector<std::string> dates;
    } const cases[] = {
        {3600, {"2002-09-28 00:00", "2005-06-24 00:00"}},   // days 1000.5, 2000.5
        {-3600, {"1997-04-06 00:00", "1994-07-11 00:00"}},  // days -1000.5, -2000.5
    };
    for (const Case& c : cases) {
        TempDir dir;
        RecordingDesk desk;
        RunState s = TwoBodies(desk, dir, c.stepSeconds);
        const double sign = c.stepSeconds > 0 ? 1 : -1;
        for (double d = 0.5; d <= 2500; d += 10) {
            s.elapsedDays = sign * d;
            WriteEnergyCheck(s);
        }
        const auto lines = ReadTextLines(dir.prefix() + "Energi.txt");
        ASSERT_EQ(lines.size(), c.dates.size()) << c.stepSeconds;
        for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], c.dates[k] + "\t0");
        EXPECT_EQ(desk.fields["txtE"], "0");
    }
}

TEST(WriteEnergyCheck, RelativeChangeAgainstTheTwoBodyEnergy) {
    TempDir dir;
    RecordingDesk desk;
    RunState s = TwoBodies(desk, dir, 60);
    const double v0 = s.velY[2];
    WriteEnergyCheck(s);  // the reference
    s.velY[2] = v0 * (1 + 1e-6);
    s.elapsedDays = 1000;
    WriteEnergyCheck(s);
    const double e0 = TwoBodyEnergy(1.496e8, v0), e1 = TwoBodyEnergy(1.496e8, s.velY[2]);
    const double expected = (e1 - e0) / e0;  // about -2e-6 on a circular orbit
    const auto lines = ReadTextLines(dir.prefix() + "Energi.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 17), "2002-09-27 12:00\t");
    const std::string q = lines[0].substr(17);
    EXPECT_EQ(q, desk.fields["txtE"]);
    EXPECT_NE(q.find("E-06"), std::string::npos) << q;
    EXPECT_NEAR(ParseNumber(q.substr(0, q.find('E'))) * 1e-6, expected, 1e-6 * std::fabs(expected)) << q;
}

}  // namespace
