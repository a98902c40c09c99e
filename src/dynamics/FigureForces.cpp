// Figure forces of the Sun, the Earth and the Moon, and the Earth's tide on
// the Moon.
#include "dynamics/FigureForces.h"

#include "nkropp.h"

#include "astro/Frames.h"

namespace {

// The tide's constants, the program's own calibration of a constant-lag
// tide: the strength K, km^5 (about 3 k2 R^5 for a Love number k2 = 0.30 and
// the Earth's equatorial radius R), and the lag delta, in radians, the small
// angle (about 2.5 degrees) by which the bulge leads the Earth-Moon line.
constexpr double kTideStrength = 9.58453e18;
constexpr double kTideLag = 0.04365;

// Bodies reached by the Earth's figure and by the Sun's.
constexpr int kEarthFigureTargets[] = {kSun, kMoon, kJupiter, kMercury, kVenus, kMars};
constexpr int kSunFigureTargets[] = {kEarth, kMoon, kJupiter, kMercury, kVenus, kMars};

// The figure of body k on body i: ZonHarm, then both results added to the
// accelerations and, when the evaluation fills them, the pair tables.
void AddFigureTerm(RunState& s, int k, int i, double w, bool pairs) {
    ForceTables& f = s.force;
    ZonHarm(k, i, kSlots, s.sinTilt.data(), s.cosTilt.data(), s.sinSpinNode.data(),
            s.cosSpinNode.data(), s.sinPlaneIncl.data(), s.cosPlaneIncl.data(),
            s.sinPlaneNode.data(), s.cosPlaneNode.data(), s.posX.data(), s.posY.data(),
            s.posZ.data(), s.bodyDist.data(), s.bodyRadius.data(), s.bodyGM.data(),
            s.bodyJ2.data(), s.bodyJ3.data(), s.bodyJ4.data(), s.bodyC22.data(),
            s.bodyS22.data(), w, f.figureAccK.data(), f.figureAccI.data());
    if (pairs) {
        f.pairAccX(k, i) += f.figureAccK[1];
        f.pairAccY(k, i) += f.figureAccK[2];
        f.pairAccZ(k, i) += f.figureAccK[3];
        f.pairAccX(i, k) += f.figureAccI[1];
        f.pairAccY(i, k) += f.figureAccI[2];
        f.pairAccZ(i, k) += f.figureAccI[3];
    }
    s.accX[k] += f.figureAccK[1];
    s.accY[k] += f.figureAccK[2];
    s.accZ[k] += f.figureAccK[3];
    s.accX[i] += f.figureAccI[1];
    s.accY[i] += f.figureAccI[2];
    s.accZ[i] += f.figureAccI[3];
}

// The tide the Moon raises on the Earth, acting back on the Moon: a pull of
// GM_Moon K / d^8 along the geocentric Moon turned by delta in the Earth's
// equator plane, and the equal and opposite push on the Earth.
void AddLunarTide(RunState& s, bool pairs) {
    ForceTables& f = s.force;
    double x = s.posX[kMoon] - s.posX[kEarth];
    double y = s.posY[kMoon] - s.posY[kEarth];
    double z = s.posZ[kMoon] - s.posZ[kEarth];
    IntegrationFrameToBodyEquator(s, kEarth, x, y, z);

    const double d = s.bodyDist(kMoon, kEarth);
    const double d3 = (d * d) * d;
    const double d5 = d3 * d * d;
    const double t = -s.bodyGM[kMoon] / d3;
    double tx = t * (x + kTideLag * y) * (kTideStrength / d5);
    double ty = t * (y - kTideLag * x) * (kTideStrength / d5);
    double tz = t * z * (kTideStrength / d5);
    BodyEquatorToIntegrationFrame(s, kEarth, tx, ty, tz);

    const double share = s.bodyGM[kMoon] / s.bodyGM[kEarth];
    if (pairs) {
        f.pairAccX(kMoon, kEarth) += tx;
        f.pairAccY(kMoon, kEarth) += ty;
        f.pairAccZ(kMoon, kEarth) += tz;
        f.pairAccX(kEarth, kMoon) -= share * tx;
        f.pairAccY(kEarth, kMoon) -= share * ty;
        f.pairAccZ(kEarth, kMoon) -= share * tz;
    }
    s.accX[kMoon] += tx;
    s.accY[kMoon] += ty;
    s.accZ[kMoon] += tz;
    s.accX[kEarth] -= share * tx;
    s.accY[kEarth] -= share * ty;
    s.accZ[kEarth] -= share * tz;
}

}  // namespace

void ComputeFigureForces(RunState& s, bool pairs) {
    const int n = s.antp;
    // The figures turned as at the evaluation's own time and state, so that
    // no force depends on when the last refresh was made, or in which
    // direction the run goes.
    if (n >= 3) UpdateOrientationOfEvaluation(s, s.elapsedDays + s.force.subStepOffset / 86400);
    if (n >= 2) {
        for (int i : kEarthFigureTargets) {
            if (i <= n) AddFigureTerm(s, kEarth, i, 0, pairs);
        }
    }
    if (n >= 3) AddFigureTerm(s, kMoon, kEarth, s.lunarSpinAngle, pairs);
    for (int j : kSunFigureTargets) {
        if (j <= n) AddFigureTerm(s, kSun, j, 0, pairs);
    }
    // The tide needs the Earth (2) and the Moon (3); with fewer bodies there
    // is no Earth-Moon pair and it is left out.
    if (n >= 3) AddLunarTide(s, pairs);
}
