// The almanacs' apparent places: the annual aberration of the Sun against
// its closed form, and longitudes of date against ERFA's IAU 2006
// precession (eraEcm06, python3-erfa 2.0), computed for the test.
#include "astro/AlmanacPlaces.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Constants.h"

namespace {

// The unit vector of ecliptic longitude and latitude (degrees).
Vec3 Ecliptic(double lon, double lat) { return {CosDeg(lat) * CosDeg(lon), CosDeg(lat) * SinDeg(lon), SinDeg(lat)}; }

// On the mean ecliptic of 2016-09-01 00:00 TT (JD 2457632.5) ERFA gives,
// for these J2000 ecliptic directions (the J2000 equator at 23.439291
// degrees), the longitudes below; the two precessions agree to 0.05
// arcseconds, a turn common to every direction. At J2000.0 itself the
// longitude is the J2000 one.
TEST(LongitudeOfDate, AgreesWithTheIau2006PrecessionOfErfa) {
    struct Case {
        double lon, lat, erfa;
    } const cases[] = {{100, 5, 100.2328745036958}, {250, -5, 250.23277554186706}, {10, 0.1, 10.23282135965575}};
    RunState s;
    s.epochJD = 2457632.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_NEAR(LongitudeOfDate(EclipticAt(s, 0), Ecliptic(c.lon, c.lat)), c.erfa, 0.1 / 3600);
    }
    s.epochJD = 2451545;
    EXPECT_NEAR(LongitudeOfDate(EclipticAt(s, 0), Ecliptic(100, 5)), 100, 1e-9);
}

// The Sun seen from an Earth moving at v perpendicular to it lags by
// atan(v/c) in longitude (20.5 arcseconds at the Earth's mean speed); the
// length stays the distance. A Sun at rest has no light-time shift.
TEST(AberratedVectorFrom, TheSunLagsByTheConstantOfAberration) {
    RunState s;
    s.antp = 2;
    const double v = 29.7859;
    s.posX[kEarth] = kAU;
    s.velY[kEarth] = v;
    const Vec3 sun = AberratedVectorFrom(s, kSun, 0, {});
    EXPECT_NEAR(Length(sun), kAU, 1e-6);
    const double lag = 180 - Atan2Deg(sun.y, sun.x);
    EXPECT_NEAR(lag * 3600, RadToDeg(std::atan(v / kLightSpeed)) * 3600, 1e-6);
    EXPECT_NEAR(lag * 3600, 20.49, 0.01);
}

}  // namespace
