// Osculating elements recovered from states built from known elements.
#include "astro/OsculatingElements.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro/Angles.h"

namespace {

struct Elements {
    double a, e, incl, node, periArg, trueAnomaly;  // km, -, degrees
};

// Position and velocity from the elements (perifocal frame turned by the
// argument of pericentre, the inclination and the node).
void StateFromElements(const Elements& el, double mu, double r[3], double v[3]) {
    const double nu = DegToRad(el.trueAnomaly);
    const double p = el.a * (1 - el.e * el.e);
    const double dist = p / (1 + el.e * std::cos(nu));
    const double pf[2] = {dist * std::cos(nu), dist * std::sin(nu)};
    const double vf[2] = {-std::sqrt(mu / p) * std::sin(nu), std::sqrt(mu / p) * (el.e + std::cos(nu))};
    const double w = DegToRad(el.periArg), o = DegToRad(el.node), i = DegToRad(el.incl);
    const double m[3][2] = {
        {std::cos(o) * std::cos(w) - std::sin(o) * std::sin(w) * std::cos(i),
         -std::cos(o) * std::sin(w) - std::sin(o) * std::cos(w) * std::cos(i)},
        {std::sin(o) * std::cos(w) + std::cos(o) * std::sin(w) * std::cos(i),
         -std::sin(o) * std::sin(w) + std::cos(o) * std::cos(w) * std::cos(i)},
        {std::sin(w) * std::sin(i), std::cos(w) * std::sin(i)},
    };
    for (int k = 0; k < 3; ++k) {
        r[k] = m[k][0] * pf[0] + m[k][1] * pf[1];
        v[k] = m[k][0] * vf[0] + m[k][1] * vf[1];
    }
}

// A state with the Sun at the origin, the Earth somewhere in motion and the
// body on the orbit: heliocentric, or geocentric for the Moon.
RunState StateOnOrbit(int body, const Elements& el) {
    RunState s;
    s.antp = 7;
    s.bodyGM[kSun] = 1.32712440018e11;
    s.bodyGM[kEarth] = 398600.4418;
    s.bodyGM[kMoon] = 4902.8;
    s.bodyGM[kMars] = 42828.37;
    s.posX[kEarth] = 1.4e8, s.posY[kEarth] = -5.5e7, s.velX[kEarth] = 10.5, s.velY[kEarth] = 27.6;
    const bool moon = body == kMoon;
    const int centre = moon ? kEarth : kSun;
    double r[3], v[3];
    StateFromElements(el, s.bodyGM[body] + s.bodyGM[centre], r, v);
    s.posX[body] = s.posX[centre] + r[0], s.posY[body] = s.posY[centre] + r[1], s.posZ[body] = s.posZ[centre] + r[2];
    s.velX[body] = s.velX[centre] + v[0], s.velY[body] = s.velY[centre] + v[1], s.velZ[body] = s.velZ[centre] + v[2];
    const double d = std::hypot(r[0], r[1], r[2]);
    s.bodyDist(body, centre) = s.bodyDist(centre, body) = d;
    return s;
}

TEST(ComputeOsculatingElements, RecoversTheElementsOfTheOrbit) {
    struct Case {
        int body;
        Elements el;
    } const cases[] = {
        {kMars, {2.279e8, 0.0934, 1.85, 49.6, 286.5, 30}},
        {kMars, {2.279e8, 0.0934, 1.85, 49.6, 286.5, 200}},
        {kMoon, {384400, 0.0549, 5.145, 125.08, 318.15, 95}},
        {kMars, {1.5e8, 0.6, 150, 300, 10, 170}},  // retrograde, eccentric
    };
    for (const Case& c : cases) {
        RunState s = StateOnOrbit(c.body, c.el);
        s.osc.invariablePlane = {0, 0, 1};
        ComputeOsculatingElements(s, c.body);
        const OsculatingElementsState& o = s.osc;
        EXPECT_NEAR(o.oscA / c.el.a, 1, 1e-12) << c.body;
        EXPECT_NEAR(o.oscE, c.el.e, 1e-12);
        EXPECT_NEAR(o.oscIncl, c.el.incl, 1e-9);
        EXPECT_NEAR(o.oscNode, c.el.node, 1e-9);
        EXPECT_NEAR(o.oscPeriArg, c.el.periArg, 1e-8);
        EXPECT_NEAR(o.oscPeriLong, ReduceTo360(c.el.periArg + c.el.node), 1e-8);
        const double p = c.el.a * (1 - c.el.e * c.el.e);
        EXPECT_NEAR(o.oscDist, p / (1 + c.el.e * CosDeg(c.el.trueAnomaly)), 1e-6);
        // The pole: (sin i sin node, -sin i cos node, cos i).
        EXPECT_NEAR(o.orbitPole(c.body, 1), SinDeg(c.el.incl) * SinDeg(c.el.node), 1e-12);
        EXPECT_NEAR(o.orbitPole(c.body, 2), -SinDeg(c.el.incl) * CosDeg(c.el.node), 1e-12);
        EXPECT_NEAR(o.orbitPole(c.body, 3), CosDeg(c.el.incl), 1e-12);
        // With the invariable plane on the ecliptic the two agree.
        EXPECT_NEAR(o.oscInclInv, c.el.incl, 1e-9);
        EXPECT_NEAR(o.oscNodeInv, c.el.node, 1e-9);
    }
}

TEST(ComputeOsculatingElements, InclinationAndNodeOnTheInvariablePlane) {
    // An invariable plane inclined 1.6 degrees on the same node line as the
    // orbit: the orbit lies 1.6 degrees closer to it, on the same node.
    const Elements el{7.78e8, 0.048, 3.0, 100.5, 275, 40};
    RunState s = StateOnOrbit(kMars, el);
    s.osc.invariablePlane = {SinDeg(1.6) * SinDeg(100.5), -SinDeg(1.6) * CosDeg(100.5), CosDeg(1.6)};
    ComputeOsculatingElements(s, kMars);
    EXPECT_NEAR(s.osc.oscInclInv, 1.4, 1e-9);
    EXPECT_NEAR(s.osc.oscNodeInv, 100.5, 1e-8);
    EXPECT_NEAR(s.osc.oscIncl, 3.0, 1e-9);  // the ecliptic elements are unchanged
}

TEST(ComputeOsculatingElements, ACircularOrbitHasZeroEccentricity) {
    RunState s = StateOnOrbit(kMars, {2.0e8, 0, 10, 30, 0, 50});
    s.osc.invariablePlane = {0, 0, 1};
    ComputeOsculatingElements(s, kMars);
    EXPECT_NEAR(s.osc.oscA / 2.0e8, 1, 1e-13);
    EXPECT_LT(s.osc.oscE, 1e-12);
}

}  // namespace
