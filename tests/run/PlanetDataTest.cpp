// Revolutions, speeds and distance extremes of the planets.
#include "run/PlanetData.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/RecordingDesk.h"

namespace {

// One step of the loop as the revolution tracker sees it: y before and
// after, for every body 2..antp alike.
void Step(RunState& s, double day, double yBefore, double yAfter) {
    s.elapsedDays = day;
    for (int i = 2; i <= s.antp; ++i) {
        s.loop.prevPosY[i] = yBefore;
        s.posY[i] = yAfter;
    }
    TrackRevolutions(s);
}

TEST(TrackRevolutions, InterpolatedCrossingsAndTheEarthsPeriods) {
    struct Case {
        double step;  // days, signed
        double sign;
        const char* last;
        const char* mean;
    } const cases[] = {
        {1, 1, "365", "365,125"},
        {-1, -1, "365", "365,125"},  // a period is positive in a backward run too
    };
    for (const Case& c : cases) {
        RecordingDesk desk;
        RunState s;
        s.desk = &desk;
        s.antp = 4;
        s.loop.stepSeconds = c.step * 86400;
        const double d = c.sign;
        // y falls through zero forward (rises backward) a quarter of the
        // step after its start: the crossing is 0.75 steps before the end.
        Step(s, 10 * d, 100 * d, -300 * d);
        EXPECT_DOUBLE_EQ(s.outputs.crossFirst[2], 9.25 * d);
        EXPECT_TRUE(desk.fields.empty());
        Step(s, 200 * d, -50 * d, 50 * d);  // the wrong way: no crossing
        Step(s, 375 * d, 200 * d, -200 * d);
        EXPECT_EQ(desk.fields["txtOTsen"], "365,25");
        EXPECT_EQ(desk.fields["txtOT"], "365,25");
        Step(s, 740 * d, 100 * d, -100 * d);
        EXPECT_EQ(desk.fields["txtOTsen"], c.last);
        EXPECT_EQ(desk.fields["txtOT"], c.mean);
        EXPECT_EQ(s.outputs.crossCount[2], 2);
        EXPECT_EQ(s.outputs.crossCount[4], 2);  // the planets are counted alike
        EXPECT_DOUBLE_EQ(s.outputs.crossLast[4], 739.5 * d);
        // The Moon is skipped.
        EXPECT_EQ(s.outputs.crossFirst[3], 0);
        EXPECT_EQ(s.outputs.crossCount[3], 0);
    }
}

TEST(TrackPlanetData, SpeedsExtremesAndThePlaceOfTheChosenBody) {
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    s.antp = 3;
    s.velX[2] = 3, s.velY[2] = 4;
    s.velY[3] = -1;  // radial: the light time does not move the place
    s.cosTilt[0] = 1;
    s.posX[2] = 1.5e8;
    s.posX[3] = 1.5e8, s.posY[3] = 384400;
    s.bodyDist(2, 1) = 1.5e8, s.bodyDist(3, 1) = 1.6e8;
    SeedPlanetDataTrackers(s);
    EXPECT_EQ(s.outputs.runMinDist[2], 1.5e8);
    EXPECT_EQ(s.bodySpeed[2], 5);

    s.bodyDist(2, 1) = 1.52e8, s.bodyDist(3, 1) = 1.55e8;
    s.velY[2] = 0;
    desk.planetField.assign(1, '3');  // (a literal assignment trips a GCC 12 -Wrestrict false positive)
    TrackPlanetData(s);
    EXPECT_EQ(s.bodySpeed[2], 3);
    EXPECT_EQ(s.bodySpeed[3], 1);
    EXPECT_EQ(s.outputs.runMaxDist[2], 1.52e8);
    EXPECT_EQ(s.outputs.runMinDist[2], 1.5e8);
    EXPECT_EQ(s.outputs.runMaxDist[3], 1.55e8);
    EXPECT_EQ(s.outputs.runMinDist[3], 1.55e8);
    // The Moon straight along y from the Earth, the equator on the ecliptic.
    EXPECT_EQ(desk.fields["txtRA"], "06h00m00,00s");
    EXPECT_EQ(desk.fields["txtDekl"], " 00°00'00,0\"");
    EXPECT_EQ(desk.fields.count("txtMag"), 0u);  // the loop leaves the magnitude alone

    desk.fields.clear();
    for (const char* text : {"", "x", "21"}) {
        desk.planetField = text;
        TrackPlanetData(s);
    }
    EXPECT_TRUE(desk.fields.empty());
}

}  // namespace
