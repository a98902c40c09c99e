// The Earth's equator and equinox of date, the ecliptic of date and the
// Moon's node and rotation laws, kept in the orientation table.
#include "astro/Frames.h"

#include <array>
#include <cmath>

#include "CompensatedSum.h"
#include "EquatorTurns.h"
#include "nkropp.h"

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "astro/DeltaT.h"
#include "state/RunState.h"

namespace {

// Fixed tilts and spin node of the table (degrees): the Sun's equator to the
// ecliptic and its node (Carrington), the Moon's equator to its orbit
// (Cassini's laws).
constexpr double kSunTilt = 7.25;
constexpr double kSunSpinNode = 255.76;
constexpr double kMoonTilt = 1.5424;

// Julian centuries of dynamical time from J2000.0 at model time `days`.
double CenturiesFromJ2000(const RunState& s, double days) {
    return (s.starttid - kJ2000DateValue + days) / 36525;
}

// Steps 1-3 of the frame refresh: tilt and spin node of the Earth (entry 2)
// at model time `days`.
void UpdateEarthEntry(RunState& s, double days) {
    s.tiltDeg[kEarth] = ObliquityOfDate(s, days);
    s.spinNodeDeg[kEarth] = EquinoxShiftAngle(s, days);
    s.sinTilt[kEarth] = SinDeg(-s.tiltDeg[kEarth]);
    s.cosTilt[kEarth] = CosDeg(-s.tiltDeg[kEarth]);
    s.sinSpinNode[kEarth] = SinDeg(s.spinNodeDeg[kEarth]);
    s.cosSpinNode[kEarth] = CosDeg(s.spinNodeDeg[kEarth]);
}

void SetOrbitPlane(RunState& s, int k, double inclinationDeg, double nodeDeg) {
    s.sinPlaneIncl[k] = SinDeg(inclinationDeg);
    s.cosPlaneIncl[k] = CosDeg(inclinationDeg);
    s.sinPlaneNode[k] = SinDeg(nodeDeg);
    s.cosPlaneNode[k] = CosDeg(nodeDeg);
}

}  // namespace

void SeedOrientationTable(RunState& s) {
    s.sinTilt[0] = SinDeg(-kJ2000Obliquity);
    s.cosTilt[0] = CosDeg(-kJ2000Obliquity);

    s.sinTilt[kSun] = SinDeg(-kSunTilt);
    s.cosTilt[kSun] = CosDeg(-kSunTilt);
    s.sinSpinNode[kSun] = SinDeg(kSunSpinNode);
    s.cosSpinNode[kSun] = CosDeg(kSunSpinNode);

    s.sinTilt[kMoon] = SinDeg(-kMoonTilt);
    s.cosTilt[kMoon] = CosDeg(-kMoonTilt);

    for (int k = kSun; k <= kMoon; ++k) SetOrbitPlane(s, k, 0, 0);
    UpdateEarthEntry(s, s.elapsedDays);
    UpdateLunarOrientation(s, s.elapsedDays);
}

double ObliquityOfDate(RunState& s, double days) {
    const double t = CenturiesFromJ2000(s, days);
    UpdateNutation(s, days);
    if (t < 40) {
        // IAU 2006 mean obliquity, arcseconds.
        return (84381.406 - 46.836769 * t - 0.0001831 * t * t + 0.0020034 * t * t * t -
                5.76e-7 * t * t * t * t - 4.34e-8 * t * t * t * t * t) /
                   3600 +
               s.nutObl;
    }
    // Beyond four millennia the polynomial diverges; a sinusoid of the
    // obliquity's long-term oscillation takes over. Its argument is radians.
    return 23.445804 - 0.856033 * std::sin((t + 0.50747) * 0.015306) + s.nutObl;
}

double EquinoxShiftAngle(const RunState& s, double days) {
    const double p = -((s.starttid - kJ2000DateValue + days) / 365.25) / s.prectid * 360;
    return ReduceTo360(p) - s.nutLon;
}

void UpdateNutation(RunState& s, double days) {
    const double node = LunarNodeLongitude(s, days);
    s.nutLon = (-17.2 / 3600) * SinDeg(node);
    s.nutObl = (9.2 / 3600) * CosDeg(node);
}

double LunarNodeLongitude(const RunState& s, double days) {
    return ReduceTo360(s.koffunodma * days + s.koffunodmb);
}

double LunarLongPeriodTerms(const RunState& s, double days) {
    // The Venus term (argument A1 of the lunar theory) and the term of the
    // node's 18.6-year period (L' - F = the node), in degrees; from the
    // additive terms of ELP 2000-82 as J. Meeus, Astronomical Algorithms,
    // 2nd ed., ch. 47, gives them.
    const double t = CenturiesFromJ2000(s, days);
    return 0.003958 * SinDeg(119.75 + 131.849 * t) + 0.001962 * SinDeg(LunarNodeLongitude(s, days));
}

double LunarSpinAngle(const RunState& s, double days, double nodeDeg) {
    const double law = s.koffrotma * days + s.koffrotmb;
    return ReduceTo360((s.månlångper ? law + LunarLongPeriodTerms(s, days) : law) - nodeDeg);
}

void UpdateLunarOrientation(RunState& s, double days) {
    const double node = LunarNodeLongitude(s, days);
    s.spinNodeDeg[kMoon] = node;
    s.sinSpinNode[kMoon] = SinDeg(node);
    s.cosSpinNode[kMoon] = CosDeg(node);
    s.lunarSpinAngle = LunarSpinAngle(s, days, node);
}

void UpdateEclipticPlane(RunState& s) {
    // About the Sun, which is the origin between steps but moves inside a
    // step's evaluations.
    const double f = s.bodyGM[kMoon] / (s.bodyGM[kEarth] + s.bodyGM[kMoon]);
    const double rx = (s.posX[kEarth] - s.posX[kSun]) + f * (s.posX[kMoon] - s.posX[kEarth]);
    const double ry = (s.posY[kEarth] - s.posY[kSun]) + f * (s.posY[kMoon] - s.posY[kEarth]);
    const double rz = (s.posZ[kEarth] - s.posZ[kSun]) + f * (s.posZ[kMoon] - s.posZ[kEarth]);
    const double vx = (s.velX[kEarth] - s.velX[kSun]) + f * (s.velX[kMoon] - s.velX[kEarth]);
    const double vy = (s.velY[kEarth] - s.velY[kSun]) + f * (s.velY[kMoon] - s.velY[kEarth]);
    const double vz = (s.velZ[kEarth] - s.velZ[kSun]) + f * (s.velZ[kMoon] - s.velZ[kEarth]);
    const double hx = ry * vz - rz * vy;
    const double hy = rz * vx - rx * vz;
    const double hz = rx * vy - ry * vx;
    const double node = Atan2Deg(hx, -hy);
    const double inclination = Atan2Deg(std::sqrt(hx * hx + hy * hy), hz);
    SetOrbitPlane(s, kEarth, inclination, node);
    SetOrbitPlane(s, kMoon, inclination, node);
}

void RefreshFrames(RunState& s) {
    UpdateEarthEntry(s, s.elapsedDays);
    s.deltaTSeconds = ComputeDeltaT(s, s.elapsedDays);
    UpdateEclipticPlane(s);
}

void RefreshEarthFrame(RunState& s) {
    UpdateEarthEntry(s, s.elapsedDays);
    UpdateEclipticPlane(s);
}

void UpdateOrientationOfEvaluation(RunState& s, double days) {
    UpdateEarthEntry(s, days);
    UpdateEclipticPlane(s);
    UpdateLunarOrientation(s, days);
}

OrientationArrays OrientationTable(RunState& s) {
    return {&s.tiltDeg,     &s.spinNodeDeg,  &s.sinTilt,      &s.cosTilt,      &s.sinSpinNode,
            &s.cosSpinNode, &s.sinPlaneIncl, &s.cosPlaneIncl, &s.sinPlaneNode, &s.cosPlaneNode};
}

void WithEarthFrameOfNow(RunState& s, const std::function<void()>& use) {
    const OrientationArrays table = OrientationTable(s);
    std::array<std::array<double, 4>, 10> kept;
    for (std::size_t k = 0; k < table.size(); ++k) kept[k] = *table[k];
    const double nutLon = s.nutLon, nutObl = s.nutObl;
    RefreshEarthFrame(s);
    use();
    for (std::size_t k = 0; k < table.size(); ++k) *table[k] = kept[k];
    s.nutLon = nutLon;
    s.nutObl = nutObl;
}

EquatorTurns OrientationEntry(const RunState& s, int k) {
    return {s.sinTilt[k],      s.cosTilt[k],      s.sinSpinNode[k],  s.cosSpinNode[k],
            s.sinPlaneIncl[k], s.cosPlaneIncl[k], s.sinPlaneNode[k], s.cosPlaneNode[k]};
}

namespace {

// One coordinate of every body moved to the Sun's origin with the rounding
// its compensated updates carry: (x_i + c_i) - (x_1 + c_1) is the rounded
// difference t plus (c_i - c_1) + e, e the exact error of t. The Sun's
// carry becomes 0.
void ReCentreCompensated(PerBody<double>& x, PerBody<double>& carry, int n) {
    const double x1 = x[1], c1 = carry[1];
    for (int i = 2; i <= n; ++i) {
        double e;
        x[i] = TwoSum(x[i], -x1, e);
        carry[i] = (carry[i] - c1) + e;
    }
    carry[1] = 0;
}

void ReCentreCarries(RunState& s) {
    StepperState& c = s.steps;
    ReCentreCompensated(s.posX, c.posCarryX, s.antp);
    ReCentreCompensated(s.posY, c.posCarryY, s.antp);
    ReCentreCompensated(s.posZ, c.posCarryZ, s.antp);
    ReCentreCompensated(s.velX, c.velCarryX, s.antp);
    ReCentreCompensated(s.velY, c.velCarryY, s.antp);
    ReCentreCompensated(s.velZ, c.velCarryZ, s.antp);
}

}  // namespace

void BodyEquatorToIntegrationFrame(const RunState& s, int k, double& x, double& y, double& z) {
    EquatorToFrame(OrientationEntry(s, k), x, y, z);
}

void IntegrationFrameToBodyEquator(const RunState& s, int k, double& x, double& y, double& z) {
    FrameToEquator(OrientationEntry(s, k), x, y, z);
}

void ReCentreOnSun(RunState& s) {
    // The Sun's values held apart, so that the bodies' loop reads nothing it
    // writes and goes two bodies at a time.
    const double x = s.posX[1], y = s.posY[1], z = s.posZ[1];
    const double vx = s.velX[1], vy = s.velY[1], vz = s.velZ[1];
    const double ax = s.accX[1], ay = s.accY[1], az = s.accZ[1];
    if (s.kompsumma) {
        ReCentreCarries(s);
    } else {
        for (int i = 2; i <= s.antp; ++i) {
            s.posX[i] = s.posX[i] - x;
            s.posY[i] = s.posY[i] - y;
            s.posZ[i] = s.posZ[i] - z;
            s.velX[i] = s.velX[i] - vx;
            s.velY[i] = s.velY[i] - vy;
            s.velZ[i] = s.velZ[i] - vz;
        }
    }
    for (int i = 2; i <= s.antp; ++i) {
        s.accX[i] = s.accX[i] - ax;
        s.accY[i] = s.accY[i] - ay;
        s.accZ[i] = s.accZ[i] - az;
    }
    s.posX[1] = s.posY[1] = s.posZ[1] = 0;
    s.velX[1] = s.velY[1] = s.velZ[1] = 0;
    s.accX[1] = s.accY[1] = s.accZ[1] = 0;
    s.steps.sunAccX = ax, s.steps.sunAccY = ay, s.steps.sunAccZ = az;
}

void RestoreSunAcceleration(RunState& s) {
    StepperState& c = s.steps;
    const double ax = c.sunAccX, ay = c.sunAccY, az = c.sunAccZ;
    for (int i = 1; i <= s.antp; ++i) {
        s.accX[i] = s.accX[i] + ax;
        s.accY[i] = s.accY[i] + ay;
        s.accZ[i] = s.accZ[i] + az;
    }
    c.sunAccX = c.sunAccY = c.sunAccZ = 0;
}
