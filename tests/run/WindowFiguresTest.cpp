// The window's figures of the Earth and the Moon, and the body-number field.
#include "run/WindowFigures.h"

#include <gtest/gtest.h>

#include "support/RecordingDesk.h"

namespace {

TEST(PlanetFieldBody, BodyNumbersAndWhatIsNone) {
    struct Case {
        const char* text;
        int body;  // -1: none
    } const cases[] = {
        {"7", 7},     {" 7 ", 7},   {"2,5", 2},  {"3.5", 4},  {"0", 0},      {"-0,4", 0}, {"20,5", 20},
        {"", -1},     {"  ", -1},   {"x", -1},   {"7a", -1},  {"21", -1},    {"20,6", -1}, {"-1", -1},
        {"-0,6", -1}, {"1e30", -1}, {"1e400", -1},
    };
    for (const auto& c : cases) {
        const auto body = PlanetFieldBody(c.text);
        EXPECT_EQ(body.value_or(-1), c.body) << '"' << c.text << '"';
    }
}

TEST(UpdateWindowFigures, FiguresOfTheEarthAndTheMoon) {
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    s.antp = 3;
    s.epochJD = 2451545.0;
    s.elapsedDays = 1.5;
    s.bodyDist(2, 1) = s.bodyDist(1, 2) = 1.5e8;
    s.bodyDist(2, 3) = s.bodyDist(3, 2) = 384400;
    s.bodySpeed[2] = 29.78;
    s.velY[2] = 29.78, s.velY[3] = 30.8;
    s.outputs.runMinDist[2] = 1.47e8;
    s.outputs.runMaxDist[2] = 1.52e8;
    s.outputs.moonMinDist = 363000;
    UpdateWindowFigures(s);
    EXPECT_EQ(desk.fields["txtTid"], "2000-01-03 00:00");
    EXPECT_EQ(desk.fields["txtR"], "150000");
    EXPECT_EQ(desk.fields["txtV"], "29,78");
    EXPECT_EQ(desk.fields["txtRm"], "384,4");
    EXPECT_EQ(desk.fields["txtVm"], "1,02");
    EXPECT_EQ(desk.fields["txtRMed"], "149500");
    EXPECT_EQ(desk.fields["txtRmMed"], "373,7");  // (363000 + 384400) / 2 km
    EXPECT_EQ(s.outputs.moonMaxDist, 384400);

    s.bodyDist(2, 3) = 350000;
    UpdateWindowFigures(s);
    EXPECT_EQ(s.outputs.moonMinDist, 350000);
    EXPECT_EQ(desk.fields["txtRmMed"], "367,2");
}

}  // namespace
