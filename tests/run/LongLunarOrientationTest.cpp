// The Moon's figure over ten years: turned at every force evaluation's own
// time, a run comes back when it is run backwards from its own end; with
// the long-period terms of its rotation law the Moon follows DE405 as
// closely backwards (1996-2006) as forwards (2006-2016). Labelled "long":
// each run integrates ten model years of the default model.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dynamics/StepMethods.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/RunIntegration.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/PositionFiles.h"
#include "ui/StartCommand.h"

namespace {

constexpr double kTenYearsOfHours = 3650.0 * 24;

// Runs s from its state for `hours` steps of the settings' step, in the
// direction of sign, with a fresh start-up of the method.
void RunHours(RunState& s, double sign, double hours) {
    s.stepSeconds = sign * std::fabs(s.stepSeconds);
    s.metod = "GJ8";
    PrepareIntegrator(s, s.stepSeconds, s.metod);
    s.stepCount = static_cast<std::int64_t>(hours) - (FindStepMethod("GJ8")->firstCallSteps - 1);
    RunIntegration(s, s.stepCount);
}

struct Fit {
    double accelerationArcsecPerCy2;  // twice the t^2 coefficient of the along-track error
    double lastDistanceKm;            // the geocentric Moon's distance from DE405 at the last date
    double lastEarthKm;               // the Earth's at the last date
};

// The geocentric Moon of a ten-year run from the epoch to endDate against
// the DE405 table: its along-track error (in longitude along the orbit,
// arcseconds) fitted by a + b t + c t^2, t in Julian centuries.
Fit MoonAgainstDe405(const std::string& endDate, const std::string& table) {
    LoadedDialog program;
    auto& [dir, desk, s, d] = program;
    d.txtSlut = endDate;
    d.txtIntervall = "20";
    d.cboIntervall = "Dagar";
    d.chkPlanet = {};
    d.chkPlanet[kEarth] = d.chkPlanet[kMoon] = true;
    d.Box("chkSkrivKoord") = true;
    d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
    EXPECT_TRUE(s->månlångper);  // the bundled settings turn the terms on
    EXPECT_EQ(cmdStart_Click(*s, d), StartResult::Ran);
    const auto ref = ReadReferenceStates(table);
    const auto earth = ReadEclipticPositions(dir.path() / "PosJor.txt");
    const auto moon = ReadEclipticPositions(dir.path() / "PosMån.txt");
    EXPECT_GE(earth.size(), 180u);
    // Normal equations of the quadratic fit.
    std::array<std::array<double, 4>, 3> m{};
    double lastT = 0;
    Fit fit{};
    for (const auto& [jd, e] : earth) {
        const Position& p = moon.at(jd);
        const auto& [r, v] = ref.at({jd, "moon"});
        const Position geo{p[0] - e[0], p[1] - e[1], p[2] - e[2]};
        const Position err{geo[0] - r[0], geo[1] - r[1], geo[2] - r[2]};
        const double speed = std::hypot(v[0], v[1], v[2]);
        const double along = (err[0] * v[0] + err[1] * v[1] + err[2] * v[2]) / speed;
        const double arcsec = along / std::hypot(r[0], r[1], r[2]) * 206264.806;
        const double t = (ParseNumber(jd) - 2453979.5) / 36525;
        const double basis[3] = {1, t, t * t};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += basis[i] * basis[j];
            m[i][3] += basis[i] * arcsec;
        }
        if (std::fabs(t) >= std::fabs(lastT)) {
            lastT = t;
            fit.lastDistanceKm = Distance(geo, r);
            fit.lastEarthKm = Distance(e, ref.at({jd, "earth"}).first);
        }
    }
    // Gaussian elimination of the 3 x 3 system.
    for (int k = 0; k < 3; ++k)
        for (int i = k + 1; i < 3; ++i) {
            const double f = m[i][k] / m[k][k];
            for (int j = k; j < 4; ++j) m[i][j] -= f * m[k][j];
        }
    const double c = m[2][3] / m[2][2];
    fit.accelerationArcsecPerCy2 = 2 * c;
    return fit;
}

}  // namespace

// Regression: the Moon's equator was turned about the node of the last
// 10-day refresh, which a forward run makes at the start of each interval
// and a backward run at its end: run back from its own end state, the
// default run missed its start by 24 m on the Moon.
TEST(LongLunarOrientation, TenYearsForwardAndBackAgainReturnToTheStart) {
    const DefaultDataCopy dir;
    auto s = std::make_unique<RunState>();
    ReadSettings(*s, dir.settingsFile());
    s->datapath = dir.prefix();
    s->eber = s->berplanetdata = s->bermåndata = s->skrivmåndata = s->skrivkoord = false;
    s->optimiseRun = true;  // no picture
    ASSERT_TRUE(PrepareRun(*s));
    const RunState start = *s;
    RunHours(*s, 1, kTenYearsOfHours);
    ASSERT_NEAR(s->elapsedDays, 3650, 1e-6);
    RunHours(*s, -1, kTenYearsOfHours);
    ASSERT_NEAR(s->elapsedDays, 0, 1e-6);
    double worst = 0;
    for (int i = 2; i <= s->antp; ++i) {
        const bool moon = i == kMoon;
        const Position back{s->posX[i] - (moon ? s->posX[kEarth] : 0), s->posY[i] - (moon ? s->posY[kEarth] : 0),
                            s->posZ[i] - (moon ? s->posZ[kEarth] : 0)};
        const Position first{start.posX[i] - (moon ? start.posX[kEarth] : 0),
                             start.posY[i] - (moon ? start.posY[kEarth] : 0),
                             start.posZ[i] - (moon ? start.posZ[kEarth] : 0)};
        const double d = Distance(back, first);
        worst = std::max(worst, d);
        EXPECT_LT(d, 1e-3) << "kropp " << i << ": " << d * 1000 << " m";
    }
    std::printf("ten years forward and back: largest distance from the start %.3f m\n", worst * 1000);
}

// Regression: with the uniform rotation law alone the Moon ended 231-249 m
// from DE405 after ten years backwards (an apparent secular acceleration
// of 23"/cy^2), against 17 m forwards. The long-period terms of the law
// (månlångper, on in the bundled settings) make the two decades alike.
TEST(LongLunarOrientation, TheMoonFollowsDe405TenYearsBackwardsAsForwards) {
    const Fit forward = MoonAgainstDe405("2016-09-08", "DE405_2006-09-01_2016-09-08_20d.tsv");
    const Fit backward = MoonAgainstDe405("1996-08-24", "DE405_1996-08-24_2006-09-01_20d.tsv");
    std::printf("the Moon against DE405: forwards %.1f m after ten years, %.2f\"/cy^2; backwards %.1f m, "
                "%.2f\"/cy^2; the Earth %.0f m and %.0f m\n",
                forward.lastDistanceKm * 1000, forward.accelerationArcsecPerCy2, backward.lastDistanceKm * 1000,
                backward.accelerationArcsecPerCy2, forward.lastEarthKm * 1000, backward.lastEarthKm * 1000);
    EXPECT_LT(std::fabs(forward.accelerationArcsecPerCy2), 2);
    EXPECT_LT(std::fabs(backward.accelerationArcsecPerCy2), 2);
    EXPECT_LT(forward.lastDistanceKm, 0.060);
    EXPECT_LT(backward.lastDistanceKm, 0.060);
}
