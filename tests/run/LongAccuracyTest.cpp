// One model year of the default run (14 bodies, "GJ8", 3600 s, relativity and
// figures on) against the DE405 ephemeris, through the files the run writes.
// Labelled "long": it integrates a model year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "dynamics/Forces.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/PositionFiles.h"
#include "support/RecordingDesk.h"
#include "ui/StartCommand.h"

TEST(LongAccuracy, DefaultRunFollowsDe405ForOneYear) {
    LoadedDialog program;
    auto& [dir, desk, s, d] = program;
    d.txtSlut = "2007-09-01";
    for (int body : {2, 3, 4, 7}) d.chkPlanet[static_cast<std::size_t>(body)] = true;
    d.Box("chkSkrivKoord") = true;
    ASSERT_EQ(cmdStart_Click(*s, d), StartResult::Ran);
    ASSERT_FALSE(s->loop.runFailed);
    ASSERT_EQ(s->elapsedDays, 365);

    const double energy = KineticEnergy(*s) + PotentialEnergy(*s);
    const double energyChange = (energy - s->outputs.energy0) / s->outputs.energy0;
    EXPECT_LT(std::fabs(energyChange), 1e-8);

    const auto ref = ReadReferencePositions("DE405_2006-09-01_2007-09-01.tsv");
    const auto earth = ReadEclipticPositions(dir.path() / "PosJor.txt");
    const auto moon = ReadEclipticPositions(dir.path() / "PosMån.txt");
    const auto mars = ReadEclipticPositions(dir.path() / "PosMar.txt");
    const auto jupiter = ReadEclipticPositions(dir.path() / "PosJup.txt");
    ASSERT_EQ(earth.size(), 36u);
    std::map<std::string, double> worst;
    for (const auto& [jd, e] : earth) {
        const Position& m = moon.at(jd);
        const Position geo{m[0] - e[0], m[1] - e[1], m[2] - e[2]};
        worst["earth"] = std::max(worst["earth"], Distance(e, ref.at({jd, "earth"})));
        worst["moon"] = std::max(worst["moon"], Distance(geo, ref.at({jd, "moon"})));
        worst["mars"] = std::max(worst["mars"], Distance(mars.at(jd), ref.at({jd, "mars"})));
        worst["jupiter"] = std::max(worst["jupiter"], Distance(jupiter.at(jd), ref.at({jd, "jupiter"})));
    }
    std::printf("largest difference from DE405 over the year, km: Earth %.3f, Moon (geocentric) %.3f, Mars %.3f, "
                "Jupiter %.3f; relative energy change %.3e\n",
                worst["earth"], worst["moon"], worst["mars"], worst["jupiter"], energyChange);
    EXPECT_LT(worst["earth"], 0.05);
    EXPECT_LT(worst["moon"], 0.02);
    EXPECT_LT(worst["mars"], 0.1);
    EXPECT_LT(worst["jupiter"], 0.05);
}
