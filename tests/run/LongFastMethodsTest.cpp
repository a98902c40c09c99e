// The predictor-corrector methods over ten model years of the bundled data
// (14 bodies, compensated sums on), against methods that had neither of two
// faults: the forces of a predicted state were evaluated with the Moon's
// spin angle of the start of the step, and the Gauss-Jackson state's
// velocities were taken about the barycentre of another frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "ui/StartCommand.h"

namespace {

// The bundled data with these settings run from the epoch to 2016-09-01,
// every output and finder off.
std::unique_ptr<RunState> TenYears(const std::vector<std::string>& settings) {
    std::vector<std::string> edits{"kompsumma=j", "eber=n"};
    edits.insert(edits.end(), settings.begin(), settings.end());
    const DefaultDataCopy dir(edits);
    auto s = std::make_unique<RunState>();
    DialogChoices d;
    LoadDialog(dir, *s, d);
    d.txtSlut = "2016-09-01";
    d.Box("chkSkrivKoord") = d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
    EXPECT_EQ(cmdStart_Click(*s, d), StartResult::Ran);
    EXPECT_FALSE(s->loop.runFailed);
    EXPECT_EQ(s->elapsedDays, 3653);
    return s;
}

// Distance between body i of two states, m; the Moon's relative to the
// Earth.
double Apart(const RunState& a, const RunState& b, int i) {
    const int origin = i == kMoon ? kEarth : kSun;
    const auto axis = [&](const PerBody<double>& p, const PerBody<double>& q) {
        return (p[i] - p[origin]) - (q[i] - q[origin]);
    };
    return 1000 * std::hypot(axis(a.posX, b.posX), axis(a.posY, b.posY), axis(a.posZ, b.posZ));
}

}  // namespace

// Regression: the Hermite, multistep and Gauss-Jackson methods evaluated
// their predicted states with the Moon's orientation of the step's start,
// and the Moon drifted by kilometres (21 km in ten years at 3600 s). With
// the spin angle of the state's own time they follow YO8 to tens of metres;
// and since the spin angle is counted from the node the orientation table
// holds, the Moon's figure no longer jumps at the 10-day refreshes (by up
// to 0.5 degrees, which every method followed with an error proportional
// to its step: 20 m on the Moon here), so the eighth-order methods follow it
// to centimetres. HE4 keeps its fourth-order truncation.
TEST(LongMoonFigure, PredictedStatesTurnTheMoonWithTheirOwnTime) {
    const std::unique_ptr<RunState> yo8 = TenYears({"metod=YO8", "t=1800"});
    const struct {
        const char* method;
        double moon, earth;  // bounds, m
    } cases[] = {{"HE4", 100, 5}, {"MS8", 0.5, 0.1}, {"MS8C", 0.5, 0.1}, {"GJ8", 0.5, 0.1}};
    for (const auto& c : cases) {
        const std::unique_ptr<RunState> s = TenYears({std::string("metod=") + c.method, "t=3600"});
        std::printf("%-4s 3600 s against YO8 1800 s after ten years, m: Moon (geocentric) %.3g, Earth %.3g\n",
                    c.method, Apart(*s, *yo8, kMoon), Apart(*s, *yo8, kEarth));
        EXPECT_LT(Apart(*s, *yo8, kMoon), c.moon) << c.method;
        EXPECT_LT(Apart(*s, *yo8, kEarth), c.earth) << c.method;
    }
}

// Regression: the relativistic term took the Gauss-Jackson velocities,
// which are in the frame of its sums, about the barycentre velocity of the
// re-centred state, off by the Sun's change of velocity since the start;
// Mars ended 16 m and Jupiter 12 m from MS8C after ten years.
TEST(LongGaussJacksonRelativity, FollowsMs8cAboutTheBarycentreOfItsOwnFrame) {
    const std::vector<std::string> model{"relkorr=j", "figurkorr=n", "t=3600"};
    std::vector<std::string> gj8 = model, ms8c = model;
    gj8.push_back("metod=GJ8");
    ms8c.push_back("metod=MS8C");
    const std::unique_ptr<RunState> a = TenYears(gj8), b = TenYears(ms8c);
    double largest = 0;
    for (int i = 2; i <= a->antp; ++i) {
        EXPECT_LT(Apart(*a, *b, i), 1) << "body " << i;
        largest = std::max(largest, Apart(*a, *b, i));
    }
    std::printf("GJ8 against MS8C at 3600 s with relativity after ten years: largest difference %.3g m\n", largest);
}
