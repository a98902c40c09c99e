#include "astro/DeltaT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/DateText.h"
#include "state/RunState.h"

namespace {

TEST(DeltaT, BoundaryValues) {
    EXPECT_DOUBLE_EQ(DeltaTForYear(1972), 42.18);
    EXPECT_DOUBLE_EQ(DeltaTForYear(2011.99), 66.18);
    EXPECT_NEAR(DeltaTForYear(2012), 62.92 + 3.86604 + 0.804816, 1e-12);
    // From 2150 on only the long-term parabola: -20 + 32 * 3.3^2.
    EXPECT_NEAR(DeltaTForYear(2150), 328.48, 1e-12);
    EXPECT_NEAR(DeltaTForYear(2149.5), -20 + 32 * 3.295 * 3.295 - 0.5628 * 0.5, 1e-9);
    EXPECT_NEAR(DeltaTForYear(-600), -20 + 32 * 24.2 * 24.2, 1e-9);
    EXPECT_DOUBLE_EQ(DeltaTForYear(-500), 17203.7);
}

// TT - UTC = (TAI - UTC) + 32.184 s after each leap second (IERS Bulletin C),
// to the 0.01 s of the table.
TEST(DeltaT, WholeSecondTableFollowsTheLeapSeconds) {
    struct Leap {
        double fromYear;
        double taiMinusUtc;
    };
    const Leap leaps[] = {
        {1972, 10},   {1972.5, 11}, {1973, 12},   {1974, 13},   {1975, 14},   {1976, 15},
        {1977, 16},   {1978, 17},   {1979, 18},   {1980, 19},   {1981.5, 20}, {1982.5, 21},
        {1983.5, 22}, {1985.5, 23}, {1988, 24},   {1990, 25},   {1991, 26},   {1992.5, 27},
        {1993.5, 28}, {1994.5, 29}, {1996, 30},   {1997.5, 31}, {1999, 32},   {2006, 33},
        {2009, 34},   {2012, 0},
    };
    for (std::size_t k = 0; k + 1 < std::size(leaps); ++k) {
        const double expected = leaps[k].taiMinusUtc + 32.184;
        EXPECT_NEAR(DeltaTForYear(leaps[k].fromYear), expected, 0.0041) << leaps[k].fromYear;
        EXPECT_NEAR(DeltaTForYear(std::nextafter(leaps[k + 1].fromYear, 0.0)), expected, 0.0041)
            << leaps[k + 1].fromYear;
    }
}

// The published expressions join one another to a fraction of a second;
// a wrong coefficient shows as a step at a boundary.
TEST(DeltaT, PolynomialsJoinAtTheirBoundaries) {
    const double boundaries[] = {-500, 500, 1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1972, 2050, 2150};
    for (double y : boundaries)
        EXPECT_NEAR(DeltaTForYear(std::nextafter(y, -1e9)), DeltaTForYear(y), 0.3) << y;
}

// Historical values of Delta T (Espenak and Meeus 2006, table 1, from
// Morrison and Stephenson 2004 and the observed values since 1620).
TEST(DeltaT, MatchesPublishedHistoricalValues) {
    struct Value {
        double year, deltaT;
    };
    const Value values[] = {
        {-500, 17190}, {0, 10580}, {500, 5710}, {1000, 1570}, {1500, 200}, {1600, 120},
        {1700, 9},     {1750, 13}, {1800, 14},  {1850, 7},    {1900, -3},  {1950, 29.1},
        {1960, 33.2},  {1970, 40.2}, {1990, 56.9}, {2000, 63.8}, {2005, 64.7},
    };
    for (const auto& v : values)
        EXPECT_NEAR(DeltaTForYear(v.year), v.deltaT, std::max(1.0, 0.01 * std::fabs(v.deltaT))) << v.year;
}

TEST(ComputeDeltaT, DecimalYearFromTheEpochAndOffset) {
    RunState s{};
    s.epochJD = DateTextToJD("2000-01-01 12:00");
    EXPECT_DOUBLE_EQ(ComputeDeltaT(s, 0), 64.18);
    EXPECT_DOUBLE_EQ(ComputeDeltaT(s, 3653), 66.18);  // 2010
    // JD 2488070 is the decimal year 767012.5 / 365.2425 = 2100.0089, in the
    // parabola with its linear correction.
    const double u = (767012.5 / 365.2425 - 1820) / 100;
    EXPECT_NEAR(ComputeDeltaT(s, 36525), -20 + 32 * u * u - 0.5628 * (2150 - 767012.5 / 365.2425), 1e-9);
}

}  // namespace
