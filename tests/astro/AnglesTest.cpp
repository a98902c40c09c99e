#include "astro/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Angles, PiIsTheProgramsLiteral) {
    EXPECT_EQ(kPi, 3.14159265358979);
    EXPECT_EQ(DegToRad(180), 3.14159265358979);
    EXPECT_EQ(RadToDeg(kPi), 180);
}

TEST(Atan2Deg, QuadrantRulesOrdinateFirst) {
    struct Case {
        double y, x, deg;
    };
    const Case cases[] = {
        {0, 0, 90},   {0, -5, 180},  {-1, 0, 270}, {-1, 1, 315},  {1, -1, 135},
        {1, 1, 45},   {-1, -1, 225}, {0, 5, 0},    {1, 0, 90},    {3, 0, 90},
        {-0.0, -2, 180},
    };
    for (const auto& c : cases) EXPECT_NEAR(Atan2Deg(c.y, c.x), c.deg, 1e-12) << c.y << ", " << c.x;
}

TEST(Atan2Deg, FollowsTheDirectionRoundTheCircle) {
    for (double deg = 0.5; deg < 360; deg += 1) {
        const double rad = deg * std::acos(-1.0) / 180;
        EXPECT_NEAR(Atan2Deg(7 * std::sin(rad), 7 * std::cos(rad)), deg, 1e-9) << deg;
    }
}

TEST(Atan2Deg, TinyNegativeOrdinateGivesAFullTurn) {
    // Kept as the quadrant rule gives it: atan of a tiny negative ratio plus
    // 360 rounds to 360 itself.
    EXPECT_EQ(Atan2Deg(-1e-300, 1), 360);
}

TEST(InverseSineCosine, EndPointsAndInterior) {
    EXPECT_EQ(AsinDeg(1), 90);
    EXPECT_EQ(AsinDeg(-1), -90);
    EXPECT_EQ(AcosDeg(1), 0);
    EXPECT_EQ(AcosDeg(-1), 180);
    EXPECT_EQ(AsinDeg(0), 0);
    EXPECT_EQ(AcosDeg(0), 90);
    EXPECT_NEAR(AsinDeg(0.5), 30, 1e-12);
    EXPECT_NEAR(AsinDeg(-0.5), -30, 1e-12);
    EXPECT_NEAR(AcosDeg(0.5), 60, 1e-12);
    EXPECT_NEAR(AcosDeg(-0.5), 120, 1e-12);
}

TEST(InverseSineCosine, RoundingBeyondOneIsClampedNotNaN) {
    // The scalar product of a unit vector with itself, formed in floating
    // point, can exceed 1.
    const double above = std::nextafter(1.0, 2.0);
    const double below = std::nextafter(-1.0, -2.0);
    EXPECT_EQ(AcosDeg(above), 0);
    EXPECT_EQ(AsinDeg(above), 90);
    EXPECT_EQ(AcosDeg(below), 180);
    EXPECT_EQ(AsinDeg(below), -90);
    EXPECT_TRUE(std::isnan(AcosDeg(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Log10, CommonLogarithm) {
    EXPECT_NEAR(Log10(1000), 3, 1e-15);
    EXPECT_NEAR(Log10(0.01), -2, 1e-15);
    EXPECT_EQ(Log10(1), 0);
    EXPECT_TRUE(std::isnan(Log10(-1)));
}

TEST(ReduceTo360, FloorNotTruncation) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{-30, 330}, {720, 0}, {370, 10}, {-725, 355}, {359.5, 359.5}, {0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(ReduceTo360(c.in), c.out, 1e-12) << c.in;
    EXPECT_EQ(ReduceTo360(-1e-14), 360);  // a tiny negative angle gives a full turn
}

}  // namespace
