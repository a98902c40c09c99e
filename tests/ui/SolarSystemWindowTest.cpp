// The solar-system window's logic: the body-number field, the picture's
// display list and "Nästa".
#include "run/SolarSystemPicture.h"
#include "ui/SolarSystemWindow.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Constants.h"
#include "astro/DateText.h"
#include "astro/Frames.h"
#include "support/RecordingDesk.h"

namespace {

// Sun, Earth 1 AU along x, Moon 384400 km beyond it along y, Jupiter,
// Mercury, Venus and Mars (Mars 0.5 AU beyond the Earth along x: at
// opposition); bodies at rest, distances filled.
RunState SmallSystem(RecordingDesk& desk) {
    RunState s;
    s.desk = &desk;
    s.antp = 7;
    s.sinTilt[0] = SinDeg(-kJ2000Obliquity);
    s.cosTilt[0] = CosDeg(-kJ2000Obliquity);
    const double x[8] = {0, 0, kAU, kAU, -5 * kAU, 0.3 * kAU, -0.7 * kAU, 1.5 * kAU};
    const double y[8] = {0, 0, 0, 384400, 1 * kAU, 0.1 * kAU, 0.2 * kAU, 0};
    for (int i = 1; i <= 7; ++i) s.posX[i] = x[i], s.posY[i] = y[i];
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j)
            s.bodyDist(i, j) = std::hypot(s.posX[i] - s.posX[j], s.posY[i] - s.posY[j]);
    s.bodyMag(kMars, 1) = -1.52;
    const double radii[8] = {0, 696000, 6378.137, 1737.4, 71492, 2440.53, 6051.8, 3396.19};
    for (int i = 1; i <= 7; ++i) s.bodyRadius(i, 1) = radii[i];
    return s;
}

TEST(txtPlanet_Change, PlacesAndMagnitudesOfTheBodyTyped) {
    RecordingDesk desk;
    RunState s = SmallSystem(desk);
    struct Case {
        const char* text;
        const char* ra;
        const char* dec;
        const char* mag;
    } const cases[] = {
        // The Sun, seen from 1 AU along x.
        {"1", "12h00m00,00s", " 00°00'00,0\"", "0,00"},
        // Mars at opposition, 0.5 AU away and 1.5 AU from the Sun:
        // 5 log10(0.75) - 1.52 = -2.14.
        {"7", "00h00m00,00s", " 00°00'00,0\"", "-2,14"},
        // The Earth: no place, magnitude 0.
        {"2", "00h00m00,00s", " 00°00'00,0\"", "0,00"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(txtPlanet_Change(s, c.text));
        EXPECT_EQ(desk.fields["txtRA"], c.ra) << c.text;
        EXPECT_EQ(desk.fields["txtDekl"], c.dec) << c.text;
        EXPECT_EQ(desk.fields["txtMag"], c.mag) << c.text;
    }
    EXPECT_TRUE(desk.messages.empty());

    // A text that names no integrated body (the barycentre 0 and a body
    // above antp have no place) leaves no figures of the body before, and
    // says why; an empty field says nothing.
    for (const char* text : {"abc", "12", "0", "21", "-1", "7,5e3", ""}) {
        desk.messages.clear();
        txtPlanet_Change(s, "7");
        EXPECT_FALSE(txtPlanet_Change(s, text));
        for (const char* box : {"txtRA", "txtDekl", "txtMag"}) EXPECT_EQ(desk.fields[box], "") << text << " " << box;
        if (*text == '\0') {
            EXPECT_TRUE(desk.messages.empty());
            continue;
        }
        ASSERT_EQ(desk.messages.size(), 1u) << text;
        EXPECT_EQ(desk.messages[0].title, "Planet");
        EXPECT_EQ(desk.messages[0].text, "\"" + std::string(text) +
                                             "\" är inget kroppsnummer: skriv ett heltal 1–7 (1 solen, 3 månen, 7 Mars).");
    }
}

TEST(txtPlanet_Change, TheMoonIsTopocentricWhenASiteIsSet) {
    RecordingDesk desk;
    RunState s = SmallSystem(desk);
    s.epochJD = 2451545.0;
    s.starttid = kJ2000DateValue;
    s.prectid = 25772;
    s.obsRhoCos = 3262, s.obsRhoSin = 5460;
    SeedOrientationTable(s);
    txtPlanet_Change(s, "3");
    const std::string geocentric = desk.fields["txtDekl"];
    EXPECT_EQ(geocentric, " 23°26'21,4\"");  // straight along the ecliptic's y axis
    s.obslat = 59.3, s.obslong = 18.1;
    txtPlanet_Change(s, "3");
    EXPECT_NE(desk.fields["txtDekl"], geocentric);
}

TEST(RitaPlanet, DisplayListOfASmallSystem) {
    RecordingDesk desk;
    RunState s = SmallSystem(desk);
    s.antp = 3;
    SizeSolarSystemPicture(s, 600);
    const double scale = 4487936120.73 / 600 * 2.1;
    EXPECT_DOUBLE_EQ(s.window.drawScale, scale);
    RitaPlanet(s);
    const Disc expected[] = {
        {300, 300, 696000 / scale * 50, 0xFFFF00u},                                  // the Sun
        {kAU / scale + 300, 300, 6378.137 / scale * 2000, 0x00C832u},                // the Earth
        // The Moon at 100 times its distance from the Earth, y drawn upwards.
        {kAU / scale + 300, 300 - 100 * 384400 / scale, 1737.4 / scale * 2000, 0xC80000u},
    };
    ASSERT_EQ(desk.discs.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_DOUBLE_EQ(desk.discs[k].centreX, expected[k].centreX) << k;
        EXPECT_DOUBLE_EQ(desk.discs[k].centreY, expected[k].centreY) << k;
        EXPECT_DOUBLE_EQ(desk.discs[k].radius, expected[k].radius) << k;
        EXPECT_EQ(desk.discs[k].rgb, expected[k].rgb) << k;
    }
}

TEST(RitaPlanet, DrawsBodiesUpToTheExtraStarOnly) {
    struct Case {
        int antp;
        std::size_t discs;
    } const cases[] = {{1, 1}, {10, 10}, {15, 15}, {20, 15}};
    for (const Case& c : cases) {
        RecordingDesk desk;
        RunState s;
        s.desk = &desk;
        s.antp = c.antp;
        SizeSolarSystemPicture(s, 1000);
        RitaPlanet(s);
        EXPECT_EQ(desk.discs.size(), c.discs) << c.antp;
        if (c.antp == 20) {
            EXPECT_EQ(desk.discs.back().rgb, 0xFF6400u);  // the extra star
        }
    }
}

TEST(RitaPlanet, NothingIsDrawnBeforeThePictureHasASize) {
    RecordingDesk desk;
    RunState s = SmallSystem(desk);
    desk.discs.push_back({});
    RitaPlanet(s);
    EXPECT_TRUE(desk.discs.empty());
}

TEST(cmdStega_Click, ContinuesForOneOutputIntervalInEitherDirection) {
    struct Case {
        double outputInterval, stepSeconds;
        std::int64_t steps;
    } const cases[] = {{0.5, 3600, 12}, {-0.5, -3600, 12}, {10, 7 * 86400, 1}};
    for (const Case& c : cases) {
        RecordingDesk desk;
        RunState s;
        s.desk = &desk;
        s.outputInterval = c.outputInterval;
        s.loop.stepSeconds = c.stepSeconds;
        cmdStega_Click(s);
        EXPECT_EQ(s.stepCount, c.steps) << c.outputInterval;
        EXPECT_DOUBLE_EQ(s.elapsedDays, c.steps * c.stepSeconds / 86400);
        EXPECT_FALSE(s.loop.runInProgress);
    }
}

TEST(cmdStega_Click, IsIgnoredWhileARunIsInProgress) {
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    s.outputInterval = 1;
    s.loop.stepSeconds = 60;
    s.stepCount = 5;
    s.loop.runInProgress = true;
    cmdStega_Click(s);
    EXPECT_EQ(s.stepCount, 5);
    EXPECT_EQ(s.elapsedDays, 0);
    EXPECT_EQ(desk.eventCalls, 0);
}

}  // namespace
