// One model year of the default run (14 bodies, "YO6", 60 s, relativity and
// figures on) against the DE405 ephemeris, through the files the run writes.
// Labelled "long": it makes 525 960 steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "dynamics/Forces.h"
#include "support/DefaultData.h"
#include "support/RecordingDesk.h"
#include "text/NumberText.h"
#include "ui/StartCommand.h"

namespace {

using Vec = std::array<double, 3>;
// (Julian Date, body) -> position, km.
using Positions = std::map<std::pair<std::string, std::string>, Vec>;

// The reference table: jd, body, frame, x, y, z, vx, vy, vz.
Positions ReadReference() {
    Positions ref;
    std::ifstream in(std::string(TAV_SOURCE_DIR) + "/tests/data/reference/DE405_2006-09-01_2007-09-01.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("jd", 0) == 0) continue;
        std::istringstream f(line);
        std::string jd, body, frame;
        Vec p;
        f >> jd >> body >> frame >> p[0] >> p[1] >> p[2];
        ref[{jd, body}] = p;
    }
    return ref;
}

// The ecliptic heliocentric lines of a "Pos" file: JD (decimal comma), date,
// x, y, z, ...; keyed by the JD written with a decimal point.
std::map<std::string, Vec> ReadPositions(const std::filesystem::path& file) {
    std::map<std::string, Vec> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
        std::string jd = f.at(0);
        std::replace(jd.begin(), jd.end(), ',', '.');
        out[jd] = {ParseNumber(f.at(2)), ParseNumber(f.at(3)), ParseNumber(f.at(4))};
    }
    return out;
}

double Distance(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

}  // namespace

TEST(LongAccuracy, DefaultRunFollowsDe405ForOneYear) {
    DefaultDataCopy dir;
    RecordingDesk desk;
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    DialogChoices d;
    Form_Load(*s, d, dir.settingsFile());
    s->datapath = dir.prefix();
    d.txtSlut = "2007-09-01";
    for (int body : {2, 3, 4, 7}) d.chkPlanet[static_cast<std::size_t>(body)] = true;
    d.chkSkrivKoord = true;
    ASSERT_EQ(cmdStart_Click(*s, d), StartResult::Ran);
    ASSERT_FALSE(s->loop.runFailed);
    ASSERT_EQ(s->elapsedDays, 365);

    const double energy = KineticEnergy(*s) + PotentialEnergy(*s);
    const double energyChange = (energy - s->outputs.energy0) / s->outputs.energy0;
    EXPECT_LT(std::fabs(energyChange), 1e-8);

    const Positions ref = ReadReference();
    const auto earth = ReadPositions(dir.path() / "PosJor.txt");
    const auto moon = ReadPositions(dir.path() / "PosMån.txt");
    const auto mars = ReadPositions(dir.path() / "PosMar.txt");
    const auto jupiter = ReadPositions(dir.path() / "PosJup.txt");
    ASSERT_EQ(earth.size(), 36u);
    std::map<std::string, double> worst;
    for (const auto& [jd, e] : earth) {
        const Vec& m = moon.at(jd);
        const Vec geo{m[0] - e[0], m[1] - e[1], m[2] - e[2]};
        worst["earth"] = std::max(worst["earth"], Distance(e, ref.at({jd, "earth"})));
        worst["moon"] = std::max(worst["moon"], Distance(geo, ref.at({jd, "moon"})));
        worst["mars"] = std::max(worst["mars"], Distance(mars.at(jd), ref.at({jd, "mars"})));
        worst["jupiter"] = std::max(worst["jupiter"], Distance(jupiter.at(jd), ref.at({jd, "jupiter"})));
    }
    std::printf("largest difference from DE405 over the year, km: Earth %.3f, Moon (geocentric) %.3f, Mars %.3f, "
                "Jupiter %.3f; relative energy change %.3e\n",
                worst["earth"], worst["moon"], worst["mars"], worst["jupiter"], energyChange);
    EXPECT_LT(worst["earth"], 10);
    EXPECT_LT(worst["moon"], 50);
    EXPECT_LT(worst["mars"], 10);
    EXPECT_LT(worst["jupiter"], 10);
}
