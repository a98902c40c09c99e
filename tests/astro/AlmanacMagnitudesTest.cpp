// The almanacs' magnitude laws that VisualMagnitude follows with skenbar:
// Allen's lunar phase law, Mallama & Hilton (2018) for the planets with
// Saturn's rings at their tilt, written out here from the published
// formulas; the joins of their branches, and the laws that stay.
#include "astro/ApparentPlaces.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro/Angles.h"
#include "astro/Constants.h"

namespace {

void FillDistances(RunState& s) {
    for (int i = 1; i <= s.antp; ++i)
        for (int j = 1; j <= s.antp; ++j)
            s.bodyDist(i, j) = std::hypot(s.posX[i] - s.posX[j], s.posY[i] - s.posY[j], s.posZ[i] - s.posZ[j]);
}

void Place(RunState& s, int i, double x, double y, double z) {
    s.posX[i] = x, s.posY[i] = y, s.posZ[i] = z;
}

// The Earth at 1 AU on the x axis, the body at `distance` km from the Earth
// seen at the phase angle `alpha` (degrees) from the Sun, in the ecliptic;
// the J2000 equator of the settings' obliquity; skenbar on.
RunState AtPhase(int body, double alpha, double distance) {
    RunState s;
    s.antp = 14;
    s.skenbar = true;
    s.epochJD = 2451545;
    s.sinTilt[0] = SinDeg(-23.439291);
    s.cosTilt[0] = CosDeg(-23.439291);
    Place(s, kEarth, kAU, 0, 0);
    // In the triangle Sun-Earth-body: r^2 = AU^2 + d^2 + 2 AU d cos(alpha)
    // ... solved for the elongation (the angle at the Earth) from the
    // angle at the Sun, asin(d sin(alpha) / AU).
    const double atSun = AsinDeg(distance * SinDeg(alpha) / kAU);
    const double elongation = 180 - alpha - atSun;
    Place(s, body, kAU - distance * CosDeg(elongation), distance * SinDeg(elongation), 0);
    FillDistances(s);
    return s;
}

double PhaseAngle(const RunState& s, int body) {
    const double r = s.bodyDist(kSun, body), d = s.bodyDist(kEarth, body), e = s.bodyDist(kSun, kEarth);
    return AcosDeg((r * r + d * d - e * e) / (2 * r * d));
}

double DistanceTerm(const RunState& s, int body, double unit) {
    return 5 * std::log10(s.bodyDist(kSun, body) / kAU * s.bodyDist(kEarth, body) / unit);
}

TEST(AlmanacMagnitude, TheMoonFollowsAllensPhaseLaw) {
    // Full, at the mean distance: -12.73; at 140 degrees (four days from new
    // moon) -12.73 + 3.64 + 1.54 = -7.55; the day before new moon about -5.
    for (const double alpha : {0.0, 40.0, 90.0, 140.0, 165.0}) {
        SCOPED_TRACE(alpha);
        const RunState s = AtPhase(kMoon, alpha, 384400);
        const double a = PhaseAngle(s, kMoon);
        ASSERT_NEAR(a, alpha, 1e-4);
        const double law = -12.73 + 0.026 * a + 4e-9 * std::pow(a, 4) + DistanceTerm(s, kMoon, 384400);
        EXPECT_NEAR(VisualMagnitude(s, kMoon), law, 1e-9);
    }
    EXPECT_NEAR(VisualMagnitude(AtPhase(kMoon, 140, 384400), kMoon), -7.55, 0.02);
    EXPECT_NEAR(VisualMagnitude(AtPhase(kMoon, 0, 384400), kMoon), -12.73, 0.01);
}

TEST(AlmanacMagnitude, ThePlanetsFollowMallamaAndHilton) {
    struct Case {
        int body;
        double alpha, distanceAU;
        double (*law)(double);  // V(1, alpha)
    } const cases[] = {
        {kMercury, 75, 0.8,
         [](double a) {
             return -0.613 + 6.328e-2 * a - 1.6336e-3 * a * a + 3.3644e-5 * std::pow(a, 3) -
                    3.4265e-7 * std::pow(a, 4) + 1.6893e-9 * std::pow(a, 5) - 3.0334e-12 * std::pow(a, 6);
         }},
        {kVenus, 120, 0.4,
         [](double a) {
             return -4.384 - 1.044e-3 * a + 3.687e-4 * a * a - 2.814e-6 * std::pow(a, 3) + 8.938e-9 * std::pow(a, 4);
         }},
        {kVenus, 170, 0.27, [](double a) { return 236.05828 - 2.81914 * a + 8.39034e-3 * a * a; }},
        {kMars, 30, 1.2, [](double a) { return -1.601 + 2.267e-2 * a - 1.302e-4 * a * a; }},
        {kMars, 55, 0.6, [](double a) { return -0.367 - 2.573e-2 * a + 3.445e-4 * a * a; }},
        {kJupiter, 10, 4.5, [](double a) { return -9.395 - 3.7e-4 * a + 6.16e-4 * a * a; }},
        {kNeptune, 1.5, 29, [](double a) { return -7.00 + 7.944e-3 * a + 9.617e-5 * a * a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << " at " << c.alpha);
        const RunState s = AtPhase(c.body, c.alpha, c.distanceAU * kAU);
        const double a = PhaseAngle(s, c.body);
        ASSERT_NEAR(a, c.alpha, 1e-4);
        EXPECT_NEAR(VisualMagnitude(s, c.body), DistanceTerm(s, c.body, kAU) + c.law(a), 1e-9);
    }
}

// The branches of a law meet where it changes: a coefficient written wrong
// would open a step there.
TEST(AlmanacMagnitude, TheBranchesOfALawMeet) {
    struct Case {
        int body;
        double at, distanceAU, step;
    } const cases[] = {{kVenus, 163.7, 0.27, 0.05}, {kMars, 50, 0.6, 0.02}, {kJupiter, 12, 4.5, 0.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const double below = VisualMagnitude(AtPhase(c.body, c.at - 1e-6, c.distanceAU * kAU), c.body);
        const double above = VisualMagnitude(AtPhase(c.body, c.at + 1e-6, c.distanceAU * kAU), c.body);
        EXPECT_NEAR(above, below, c.step);
    }
}

// Saturn's rings seen at their tilt B, the saturnicentric latitude of the
// Earth from the IAU pole (RA 40.589, Dec 83.537 degrees at J2000):
// -8.914 - 1.825 sin B + 0.026 alpha - 0.378 sin B exp(-2.25 alpha). At an
// opening of 26 degrees (as in 2003 and 2017) the rings make Saturn 1.0
// magnitude brighter than edge-on.
TEST(AlmanacMagnitude, SaturnWithItsRingsAtTheirTilt) {
    // The pole on the ecliptic axes, and a direction in the plane of the
    // rings.
    const double ra = 40.589, dec = 83.537, eps = 23.439291;
    const double px = CosDeg(dec) * CosDeg(ra);
    const double qy = CosDeg(dec) * SinDeg(ra), qz = SinDeg(dec);
    const double py = qy * CosDeg(eps) + qz * SinDeg(eps), pz = -qy * SinDeg(eps) + qz * CosDeg(eps);
    const double n = std::hypot(px, py);
    const double ex = -py / n, ey = px / n;  // in the ecliptic, perpendicular to the pole
    for (const double tilt : {0.0, 10.0, 26.0}) {
        SCOPED_TRACE(tilt);
        // From Saturn, the Earth and the Sun in the direction d, `tilt` above
        // the ring plane: opposition, phase angle 0.
        const double dx = CosDeg(tilt) * ex + SinDeg(tilt) * px, dy = CosDeg(tilt) * ey + SinDeg(tilt) * py,
                     dz = SinDeg(tilt) * pz;
        RunState s;
        s.antp = 14;
        s.skenbar = true;
        s.epochJD = 2451545;
        s.sinTilt[0] = SinDeg(-eps);
        s.cosTilt[0] = CosDeg(-eps);
        Place(s, kEarth, -dx * kAU, -dy * kAU, -dz * kAU);
        Place(s, kSaturn, -dx * 9.5 * kAU, -dy * 9.5 * kAU, -dz * 9.5 * kAU);
        FillDistances(s);
        const double sinB = SinDeg(tilt);
        const double law = 5 * std::log10(9.5 * 8.5) - 8.914 - 1.825 * sinB - 0.378 * sinB;
        EXPECT_NEAR(VisualMagnitude(s, kSaturn), law, 1e-6);
    }
}

// Pluto and the minor planets keep their laws on absmag.
TEST(AlmanacMagnitude, PlutoAndTheMinorPlanetsKeepTheirLaws) {
    for (const int body : {11, 12}) {
        RunState s = AtPhase(body, 20, 2 * kAU);
        s.bodyMag(body, 1) = 3.34;
        s.bodyMag(body, 2) = 0.12;
        const double on = VisualMagnitude(s, body);
        s.skenbar = false;
        EXPECT_EQ(on, VisualMagnitude(s, body)) << body;
    }
}

}  // namespace
