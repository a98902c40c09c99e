#include "astro/Frames.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "astro/DeltaT.h"
#include "state/RunState.h"

namespace {

const double kRad = std::acos(-1.0) / 180;  // full-precision degree, for independent checks

// A run state at J2000.0 with the Moon's node at 90 degrees, so that the
// nutation in obliquity vanishes.
RunState AtJ2000() {
    RunState s{};
    s.starttid = kJ2000DateValue;
    s.epochJD = DateValueToJD(s.starttid);
    s.koffunodmb = 90;
    s.prectid = 25772;
    return s;
}

// Sets entry k of the orientation table from its angles, in degrees.
void SetEntry(RunState& s, int k, double tilt, double spinNode, double inclination, double node) {
    s.sinTilt[k] = std::sin(-tilt * kRad);
    s.cosTilt[k] = std::cos(-tilt * kRad);
    s.sinSpinNode[k] = std::sin(spinNode * kRad);
    s.cosSpinNode[k] = std::cos(spinNode * kRad);
    s.sinPlaneIncl[k] = std::sin(inclination * kRad);
    s.cosPlaneIncl[k] = std::cos(inclination * kRad);
    s.sinPlaneNode[k] = std::sin(node * kRad);
    s.cosPlaneNode[k] = std::cos(node * kRad);
}

struct Vec {
    double x, y, z;
};

Vec ToFrame(const RunState& s, int k, Vec v) {
    BodyEquatorToIntegrationFrame(s, k, v.x, v.y, v.z);
    return v;
}

void ExpectNear(Vec got, Vec want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(ObliquityOfDate, IsTheIau2006MeanObliquityPlusNutation) {
    RunState s = AtJ2000();
    const double eps = ObliquityOfDate(s, 0);
    EXPECT_NEAR(s.nutObl, 0, 1e-15);
    EXPECT_NEAR(eps - s.nutObl, 84381.406 / 3600, 1e-13);  // 23.4392794...
    // With the node at 0 the whole principal term of 9.2" is added.
    s.koffunodmb = 0;
    EXPECT_NEAR(ObliquityOfDate(s, 0), 84381.406 / 3600 + 9.2 / 3600, 1e-13);
}

TEST(ObliquityOfDate, AgreesWithMeeusExample22a) {
    // 1987-04-10 0h TD: mean obliquity 23 deg 26' 27.407" (IAU 1980; the IAU
    // 2006 value is 0.04" smaller by its revised constant term).
    RunState s = AtJ2000();
    s.starttid = JDToDateValue(2446895.5);
    const double eps = ObliquityOfDate(s, 0) - s.nutObl;
    EXPECT_NEAR(eps, 23 + 26.0 / 60 + 27.407 / 3600, 0.05 / 3600);
}

TEST(ObliquityOfDate, SwitchesToTheLongTermLawAtFortyCenturies) {
    RunState s = AtJ2000();
    const double days40 = 40 * 36525.0;
    const double longTerm = 23.445804 - 0.856033 * std::sin(40.50747 * 0.015306);
    EXPECT_NEAR(ObliquityOfDate(s, days40) - s.nutObl, longTerm, 1e-12);
    // The laws meet to a few thousandths of a degree.
    EXPECT_NEAR(ObliquityOfDate(s, days40 - 1) - s.nutObl, longTerm, 0.01);
    // Far in the past the polynomial still holds.
    EXPECT_GT(ObliquityOfDate(s, -100 * 36525.0), 20);
}

TEST(EquinoxShiftAngle, UniformPrecessionLessNutation) {
    RunState s = AtJ2000();
    s.koffunodmb = 30;
    UpdateNutation(s, 0);
    ASSERT_NEAR(s.nutLon, -8.6 / 3600, 1e-15);
    EXPECT_NEAR(EquinoxShiftAngle(s, 0), -s.nutLon, 1e-15);
    EXPECT_NEAR(EquinoxShiftAngle(s, 365.25), 360 - 360 / 25772.0 - s.nutLon, 1e-10);
    EXPECT_NEAR(EquinoxShiftAngle(s, -365.25), 360 / 25772.0 - s.nutLon, 1e-10);
    EXPECT_NEAR(EquinoxShiftAngle(s, 25772 * 365.25 / 4), 270 - s.nutLon, 1e-9);
}

TEST(LunarNodeAndSpin, ReducedToAFullTurnAndDriveTheNutation) {
    RunState s{};
    s.koffunodma = -0.0529538;
    s.koffunodmb = 125.04;
    s.koffrotma = 13.17635815;
    s.koffrotmb = 38;
    EXPECT_NEAR(LunarNodeLongitude(s, 10000), 125.04 - 529.538 + 720, 1e-9);
    UpdateLunarOrientation(s, 100);
    EXPECT_NEAR(s.lunarSpinAngle, 1317.635815 + 38 - (125.04 - 5.29538) - 1080, 1e-9);
    // The nutation follows the node of its moment.
    UpdateNutation(s, 10000);
    const double node = (125.04 - 529.538 + 720) * kRad;
    EXPECT_NEAR(s.nutLon, -17.2 / 3600 * std::sin(node), 1e-15);
    EXPECT_NEAR(s.nutObl, 9.2 / 3600 * std::cos(node), 1e-15);
}

// Regression: the Moon's equator was turned about the node of the last
// 10-day refresh, made at the start of each interval in the run's
// direction: forwards the node was up to 10 days old, backwards up to 10
// days early, so a run backwards from a forward run's end state did not
// come back. The orientation is now that of its own moment: the node of the
// law at that time, and the prime meridian (node plus angle) the rotation
// law, with månlångper its long-period terms added.
TEST(LunarNodeAndSpin, TheOrientationIsThatOfItsOwnMoment) {
    for (const bool longPeriod : {false, true}) {
        RunState s{};
        s.starttid = kJ2000DateValue;  // model time from J2000
        s.koffunodma = -0.0529920038651306, s.koffunodmb = 356.035506633035;
        s.koffrotma = 13.1763582229988, s.koffrotmb = 76.1605499668512;
        s.månlångper = longPeriod;
        for (double days : {0.0, 0.5, 7.3, -9.99, 36525.0}) {
            UpdateLunarOrientation(s, days);
            const double node = ReduceTo360(s.koffunodma * days + s.koffunodmb);
            EXPECT_NEAR(s.spinNodeDeg[kMoon], node, 1e-9) << days;
            EXPECT_NEAR(s.sinSpinNode[kMoon], std::sin(node * kRad), 1e-12) << days;
            // The Venus term at T = days / 36525 and the node term.
            const double terms = longPeriod ? 0.003958 * std::sin((119.75 + 131.849 * days / 36525) * kRad) +
                                                  0.001962 * std::sin(node * kRad)
                                            : 0;
            const double meridian = ReduceTo360(s.spinNodeDeg[kMoon] + s.lunarSpinAngle);
            EXPECT_NEAR(meridian, ReduceTo360(s.koffrotma * days + s.koffrotmb + terms), 1e-9) << days;
        }
    }
}

TEST(EquatorChain, PoleAndEquinoxOfDateLandWhereTheGeometrySays) {
    RunState s{};
    const double eps = 23.44;
    SetEntry(s, kEarth, eps, 0, 0, 0);
    // The celestial pole lies at ecliptic longitude 90 deg, latitude 90 - eps.
    ExpectNear(ToFrame(s, kEarth, {0, 0, 1}), {0, std::sin(eps * kRad), std::cos(eps * kRad)}, 1e-15);
    ExpectNear(ToFrame(s, kEarth, {1, 0, 0}), {1, 0, 0}, 1e-15);
    // The equinox of date lies at longitude spin node on the fixed ecliptic.
    SetEntry(s, kEarth, eps, 350, 0, 0);
    ExpectNear(ToFrame(s, kEarth, {1, 0, 0}), {std::cos(350 * kRad), std::sin(350 * kRad), 0}, 1e-15);
}

TEST(EquatorChain, UndoneGivesTheVectorBack) {
    RunState s{};
    SetEntry(s, kMoon, 1.5424, 123.4, 5.145, 200.7);
    const Vec vectors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-3.5e5, 1.2e5, 2.7e4}};
    for (const Vec& v : vectors) {
        Vec w = ToFrame(s, kMoon, v);
        const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        EXPECT_NEAR(std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z), length, 1e-15 * length);
        IntegrationFrameToBodyEquator(s, kMoon, w.x, w.y, w.z);
        ExpectNear(w, v, 1e-15 * length);
    }
}

TEST(UpdateEclipticPlane, FindsThePlaneOfTheEarthMoonBarycentre) {
    // Barycentre on an orbit of inclination 1.5 deg and node 200 deg; the
    // Earth and the Moon stand off it out of the plane, weighted by their GM.
    const double incl = 1.5 * kRad, node = 200 * kRad;
    const Vec p{std::cos(node), std::sin(node), 0};
    const Vec q{-std::sin(node) * std::cos(incl), std::cos(node) * std::cos(incl), std::sin(incl)};
    const double u = 0.7, a = 1.496e8, v = 29.78;
    const Vec r{a * (std::cos(u) * p.x + std::sin(u) * q.x), a * (std::cos(u) * p.y + std::sin(u) * q.y),
                a * (std::cos(u) * p.z + std::sin(u) * q.z)};
    const Vec w{v * (-std::sin(u) * p.x + std::cos(u) * q.x), v * (-std::sin(u) * p.y + std::cos(u) * q.y),
                v * (-std::sin(u) * p.z + std::cos(u) * q.z)};
    RunState s{};
    s.bodyGM[kEarth] = 398600.435436;
    s.bodyGM[kMoon] = 4902.800066;
    const double f = s.bodyGM[kMoon] / (s.bodyGM[kEarth] + s.bodyGM[kMoon]);
    const Vec dr{1.1e5, -3.0e5, 2.5e4}, dv{0.8, 0.3, -0.09};
    s.posX[kEarth] = r.x - f * dr.x, s.posY[kEarth] = r.y - f * dr.y, s.posZ[kEarth] = r.z - f * dr.z;
    s.posX[kMoon] = r.x + (1 - f) * dr.x, s.posY[kMoon] = r.y + (1 - f) * dr.y, s.posZ[kMoon] = r.z + (1 - f) * dr.z;
    s.velX[kEarth] = w.x - f * dv.x, s.velY[kEarth] = w.y - f * dv.y, s.velZ[kEarth] = w.z - f * dv.z;
    s.velX[kMoon] = w.x + (1 - f) * dv.x, s.velY[kMoon] = w.y + (1 - f) * dv.y, s.velZ[kMoon] = w.z + (1 - f) * dv.z;

    UpdateEclipticPlane(s);
    for (int k : {kEarth, kMoon}) {
        EXPECT_NEAR(s.sinPlaneIncl[k], std::sin(incl), 1e-9) << k;
        EXPECT_NEAR(s.cosPlaneIncl[k], std::cos(incl), 1e-9) << k;
        EXPECT_NEAR(s.sinPlaneNode[k], std::sin(node), 1e-9) << k;
        EXPECT_NEAR(s.cosPlaneNode[k], std::cos(node), 1e-9) << k;
    }
    // Turns 3-5 carry the plane's pole to the orbit normal and keep the node.
    SetEntry(s, kSun, 0, 0, 0, 0);
    s.sinPlaneIncl[kSun] = s.sinPlaneIncl[kEarth], s.cosPlaneIncl[kSun] = s.cosPlaneIncl[kEarth];
    s.sinPlaneNode[kSun] = s.sinPlaneNode[kEarth], s.cosPlaneNode[kSun] = s.cosPlaneNode[kEarth];
    ExpectNear(ToFrame(s, kSun, {0, 0, 1}),
               {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}, 1e-9);
    ExpectNear(ToFrame(s, kSun, p), p, 1e-9);
}

TEST(SeedOrientationTable, FixedEntriesAndTheEarthAtTimeZero) {
    // (kPi differs from pi by 3e-15, hence the tolerance.)
    RunState s = AtJ2000();
    s.deltaTSeconds = 64.0;
    SeedOrientationTable(s);
    EXPECT_NEAR(s.sinTilt[0], std::sin(-23.439291 * kRad), 1e-13);
    EXPECT_NEAR(s.cosTilt[0], std::cos(-23.439291 * kRad), 1e-13);
    EXPECT_NEAR(s.sinTilt[kSun], std::sin(-7.25 * kRad), 1e-13);
    EXPECT_NEAR(s.sinSpinNode[kSun], std::sin(255.76 * kRad), 1e-13);
    EXPECT_NEAR(s.cosSpinNode[kSun], std::cos(255.76 * kRad), 1e-13);
    EXPECT_NEAR(s.sinTilt[kMoon], std::sin(-1.5424 * kRad), 1e-13);
    EXPECT_NEAR(s.sinSpinNode[kMoon], 1, 1e-15);  // node 90
    for (int k = kSun; k <= kMoon; ++k) {
        EXPECT_EQ(s.sinPlaneIncl[k], 0) << k;
        EXPECT_EQ(s.cosPlaneIncl[k], 1) << k;
        EXPECT_EQ(s.sinPlaneNode[k], 0) << k;
        EXPECT_EQ(s.cosPlaneNode[k], 1) << k;
    }
    EXPECT_NEAR(s.tiltDeg[kEarth], 84381.406 / 3600, 1e-13);
    EXPECT_NEAR(s.spinNodeDeg[kEarth], -s.nutLon, 1e-13);
    EXPECT_NEAR(s.sinTilt[kEarth], std::sin(-s.tiltDeg[kEarth] * kRad), 1e-13);
    EXPECT_EQ(s.deltaTSeconds, 64.0);  // left to the caller
}

TEST(SeedOrientationTable, ResumedLongTermRunSeedsTheEarthAtItsModelTime) {
    // A long-term run resumes centuries after the start epoch: the Earth's
    // entry must be that of the resumed time, not of the epoch.
    RunState seeded = AtJ2000();
    seeded.elapsedDays = 36525 * 3;
    SeedOrientationTable(seeded);
    RunState refreshed = AtJ2000();
    refreshed.elapsedDays = 36525 * 3;
    RefreshEarthFrame(refreshed);
    EXPECT_EQ(seeded.tiltDeg[kEarth], refreshed.tiltDeg[kEarth]);
    EXPECT_EQ(seeded.spinNodeDeg[kEarth], refreshed.spinNodeDeg[kEarth]);
    EXPECT_NEAR(seeded.spinNodeDeg[kEarth], 360 - 300 * 360 / 25772.0 - seeded.nutLon, 1e-9);
}

TEST(RefreshFrames, EarthEntryDeltaTAndPlane) {
    RunState s = AtJ2000();
    s.bodyGM[kEarth] = 398600.4, s.bodyGM[kMoon] = 4902.8;
    s.posX[kEarth] = 1.5e8, s.velY[kEarth] = 30, s.velZ[kEarth] = 0.3;
    s.posX[kMoon] = 1.5e8 + 3.8e5, s.velY[kMoon] = 31;
    s.elapsedDays = 36525;  // 2100
    RefreshEarthFrame(s);
    EXPECT_EQ(s.deltaTSeconds, 0);
    EXPECT_NEAR(s.tiltDeg[kEarth] - s.nutObl, (84381.406 - 46.836769 - 0.0001831 + 0.0020034 - 5.76e-7 - 4.34e-8) / 3600, 1e-12);
    EXPECT_NEAR(s.spinNodeDeg[kEarth], 360 - 36000 / 25772.0 - s.nutLon, 1e-9);
    EXPECT_GT(s.sinPlaneIncl[kEarth], 0);
    EXPECT_EQ(s.sinPlaneIncl[kMoon], s.sinPlaneIncl[kEarth]);
    RefreshFrames(s);
    EXPECT_EQ(s.deltaTSeconds, ComputeDeltaT(s, 36525));
    EXPECT_GT(s.deltaTSeconds, 200);
}

// The re-centring on the Sun: every body's position, velocity and
// acceleration less the Sun's, the Sun at rest at the origin. With
// compensated sums the carries move with the state, and the rounding of
// each subtraction joins them: position + carry is the exact difference
// (checked in __float128) to far below the last bit of the position.
TEST(ReCentreOnSun, MovesTheStateAndWithCompensatedSumsItsCarries) {
    using Quad = __float128;
    for (const bool kompsumma : {false, true}) {
        RunState s;
        s.antp = 3;
        s.kompsumma = kompsumma;
        const double pos[4] = {0, 1234.5678901234567, 1.4712345678901234e8, -6.1234567890123456e8};
        const double vel[4] = {0, 0.0123456789012345, 29.876543210987654, -12.345678901234567};
        for (int i = 1; i <= 3; ++i) {
            s.posX[i] = s.posY[i] = s.posZ[i] = pos[i];
            s.velX[i] = s.velY[i] = s.velZ[i] = vel[i];
            s.accX[i] = s.accY[i] = s.accZ[i] = 1e-6 * i;
            if (kompsumma) s.steps.posCarryX[i] = 1e-9 * i, s.steps.velCarryX[i] = 1e-16 * i;
        }
        const RunState before = s;
        ReCentreOnSun(s);
        for (double v : {s.posX[1], s.posY[1], s.velZ[1], s.accX[1], s.steps.posCarryX[1], s.steps.velCarryX[1]})
            EXPECT_EQ(v, 0);
        for (int i = 2; i <= 3; ++i) {
            EXPECT_EQ(s.posY[i], pos[i] - pos[1]) << i;  // the rounded difference
            EXPECT_EQ(s.velZ[i], vel[i] - vel[1]) << i;
            EXPECT_EQ(s.accX[i], 1e-6 * i - 1e-6) << i;
            if (!kompsumma) continue;
            const Quad x = static_cast<Quad>(s.posX[i]) + s.steps.posCarryX[i];
            const Quad exactX = (static_cast<Quad>(before.posX[i]) + before.steps.posCarryX[i]) -
                                (static_cast<Quad>(before.posX[1]) + before.steps.posCarryX[1]);
            EXPECT_LT(std::fabs(static_cast<double>(x - exactX)), 1e-20) << i;  // ulp(x) is 3e-8 km
            const Quad v = static_cast<Quad>(s.velX[i]) + s.steps.velCarryX[i];
            const Quad exactV = (static_cast<Quad>(before.velX[i]) + before.steps.velCarryX[i]) -
                                (static_cast<Quad>(before.velX[1]) + before.steps.velCarryX[1]);
            EXPECT_LT(std::fabs(static_cast<double>(v - exactV)), 1e-27) << i;  // ulp(v) is 7e-15 km/s
        }
    }
}

}  // namespace
