#include "astro/Observer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/Frames.h"
#include "state/RunState.h"

namespace {

const double kRad = std::acos(-1.0) / 180;  // full-precision degree, for independent checks

RunState OnEarth(double a, double b, double latitude, double heightMetres) {
    RunState s{};
    s.bodyRadius(kEarth, 1) = a;
    s.bodyRadius(kEarth, 2) = b;
    s.obslat = latitude;
    s.obshöjd = heightMetres;
    return s;
}

TEST(ComputeObserverSite, OnTheEquatorAtSeaLevel) {
    RunState s = OnEarth(6378.137, 6356.752, 0, 0);
    ComputeObserverSite(s);
    EXPECT_EQ(s.obsRhoSin, 0);
    EXPECT_EQ(s.obsRhoCos, 6378.137);
}

TEST(ComputeObserverSite, LiesOnTheEllipsoidNormalAtItsHeight) {
    // Going back down the normal by the height lands on the meridian ellipse
    // (x/a)^2 + (z/b)^2 = 1, at a point whose normal makes the latitude with
    // the equator: tan(latitude) = (a/b)^2 z / x.
    const double a = 6378.137, b = 6356.752;
    for (double latitude : {-89.0, -60.0, -10.0, 0.5, 35.0, 59.3, 89.0}) {
        for (double height : {0.0, 1706.0, -400.0}) {
            RunState s = OnEarth(a, b, latitude, height);
            ComputeObserverSite(s);
            const double x = s.obsRhoCos - height / 1000 * std::cos(latitude * kRad);
            const double z = s.obsRhoSin - height / 1000 * std::sin(latitude * kRad);
            EXPECT_NEAR((x / a) * (x / a) + (z / b) * (z / b), 1, 1e-12) << latitude << " " << height;
            EXPECT_NEAR(std::atan2(a * a * z, b * b * x) / kRad, latitude, 1e-9) << latitude << " " << height;
        }
    }
}

TEST(ComputeObserverSite, AgreesWithMeeusExample11a) {
    // Palomar: latitude 33 deg 21' 22", height 1706 m, a = 6378.14 km,
    // flattening 1/298.257: rho sin phi' = 0.546861, rho cos phi' = 0.836339.
    const double a = 6378.14;
    RunState s = OnEarth(a, a * (1 - 1 / 298.257), 33 + 21.0 / 60 + 22.0 / 3600, 1706);
    ComputeObserverSite(s);
    EXPECT_NEAR(s.obsRhoSin / a, 0.546861, 1e-6);
    EXPECT_NEAR(s.obsRhoCos / a, 0.836339, 1e-6);
}

TEST(LocalSiderealAngle, AgreesWithMeeusExamples12aAnd12b) {
    RunState s{};
    s.epochJD = 2446895.5;  // 1987-04-10 0h UT
    // 13h 10m 46.3668s and 8h 34m 57.0896s of mean sidereal time at
    // Greenwich; the T^2 term left out is 0.0015 s.
    EXPECT_NEAR(LocalSiderealAngle(s, 0), (13 + 10.0 / 60 + 46.3668 / 3600) * 15, 1e-4);
    const double evening = (19 + 21.0 / 60) / 24;
    EXPECT_NEAR(LocalSiderealAngle(s, evening), (8 + 34.0 / 60 + 57.0896 / 3600) * 15, 1e-4);

    // East longitude adds; Delta T moves the clock back to UT.
    s.obslong = 18.07;
    EXPECT_NEAR(LocalSiderealAngle(s, 0), (13 + 10.0 / 60 + 46.3668 / 3600) * 15 + 18.07, 1e-4);
    const double before = LocalSiderealAngle(s, 0);
    s.deltaTSeconds = 60;
    EXPECT_NEAR(LocalSiderealAngle(s, 0), before - 60 * 1.0027379093508 * 360 / 86400, 1e-9);
    s.obslong = -200;
    const double theta = LocalSiderealAngle(s, 0);
    EXPECT_GE(theta, 0);
    EXPECT_LT(theta, 360);
}

TEST(ComputeObserverPosition, TurnsTheSiteByTheSiderealAngleAndTheObliquity) {
    RunState s = OnEarth(6378.137, 6356.752, 57.7, 60);
    s.epochJD = 2451545.0;
    s.obslong = 11.97;
    ComputeObserverSite(s);
    const double eps = 23.44 * kRad;
    s.sinTilt[kEarth] = std::sin(-eps), s.cosTilt[kEarth] = std::cos(-eps);
    s.cosSpinNode[kEarth] = s.cosPlaneIncl[kEarth] = s.cosPlaneNode[kEarth] = 1;
    for (double days : {0.0, 0.3, -1234.56}) {
        ComputeObserverPosition(s, days);
        const double theta = LocalSiderealAngle(s, days) * kRad;
        const double rc = s.obsRhoCos, rs = s.obsRhoSin;
        EXPECT_NEAR(s.obsX, rc * std::cos(theta), 1e-9) << days;
        EXPECT_NEAR(s.obsY, rc * std::sin(theta) * std::cos(eps) + rs * std::sin(eps), 1e-9) << days;
        EXPECT_NEAR(s.obsZ, -rc * std::sin(theta) * std::sin(eps) + rs * std::cos(eps), 1e-9) << days;
    }
}

TEST(ComputeObserverPosition, GeocentricDistanceIsThatOfTheSite) {
    RunState s = OnEarth(6378.137, 6356.752, -33.9, 300);
    s.epochJD = 2453979.5;
    s.starttid = 38961;
    s.prectid = 25772;
    s.koffunodmb = 47;
    ComputeObserverSite(s);
    SeedOrientationTable(s);
    s.sinPlaneIncl[kEarth] = std::sin(0.01), s.cosPlaneIncl[kEarth] = std::cos(0.01);
    s.sinPlaneNode[kEarth] = std::sin(3.0), s.cosPlaneNode[kEarth] = std::cos(3.0);
    ComputeObserverPosition(s, 12.25);
    const double r = std::hypot(s.obsRhoCos, s.obsRhoSin);
    EXPECT_NEAR(std::sqrt(s.obsX * s.obsX + s.obsY * s.obsY + s.obsZ * s.obsZ), r, 1e-9);
    double x = s.obsX, y = s.obsY, z = s.obsZ;
    IntegrationFrameToBodyEquator(s, kEarth, x, y, z);
    EXPECT_NEAR(z, s.obsRhoSin, 1e-9);  // height above the equator of date
}

}  // namespace
