// The reference integration as the tests use it: it starts from exactly the
// program's initial state, and its post-Newtonian accelerations are those of
// the program's force model, computed independently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "datafiles/InitialStates.h"
#include "dynamics/Forces.h"
#include "reference/ReferenceRun.h"
#include "reference/StateTable.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/TabFields.h"

namespace {

// The bundled data with antp bodies, read as the tool reads it.
std::unique_ptr<RunState> BundledStart(const DefaultDataCopy& dir, int antp) {
    auto s = std::make_unique<RunState>();
    ReadSettings(*s, dir.settingsFile());
    s->datapath = dir.prefix();
    s->antp = antp;
    LäsInitdata(*s);
    FillRelativisticPairs(*s);
    return s;
}

// Expects the six numbers of a state line to be the program's doubles of body b.
void ExpectProgramState(const RunState& s, int b, const std::array<double, 6>& state) {
    const double program[6] = {s.posX[b], s.posY[b], s.posZ[b], s.velX[b], s.velY[b], s.velZ[b]};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(state[k], program[k]) << "body " << b << ", component " << k;
}

}  // namespace

TEST(ReferenceRun, StartsFromTheProgramsInitialStateExactly) {
    const DefaultDataCopy dir;
    const auto s = BundledStart(dir, 11);
    for (const Precision precision : {Precision::Quad, Precision::LongDouble}) {
        ReferenceRequest request;
        request.precision = precision;
        request.days = {0};
        request.bodies = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        std::ostringstream table;
        WriteReferenceTable(*s, request, table);

        std::istringstream in(table.str());
        std::vector<Fields> lines;
        for (std::string line; std::getline(in, line);)
            if (!line.starts_with("#")) lines.push_back(SplitTabs(line));
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0], (Fields{"jd_tdb", "body", "frame", "x", "y", "z", "vx", "vy", "vz"}));
        for (std::size_t k = 0; k < request.bodies.size(); ++k) {
            const Fields& f = lines[k + 1];
            const int b = request.bodies[k];
            EXPECT_EQ(f[0], "2453979.5");
            EXPECT_EQ(f[1], FoldLower(s->bodyName(b, 1)));
            EXPECT_EQ(f[2], "helio");
            std::array<double, 6> state{};
            for (int c = 0; c < 6; ++c) state[c] = std::strtod(f[c + 3].c_str(), nullptr);
            ExpectProgramState(*s, b, state);
        }
    }
}

// The tables of tests/data/reference were made from the bundled data: their
// first lines are its initial state, so a change of the data or of the
// readers shows here before it shows as a disagreement after ten years.
TEST(ReferenceRun, TheReferenceTablesBeginAtTheBundledInitialState) {
    const DefaultDataCopy dir;
    const auto s = BundledStart(dir, 11);
    for (const char* name : {"newtonian", "relativistic"}) {
        const auto table = ReadStateTable(std::string(TAV_SOURCE_DIR) + "/tests/data/reference/" + name +
                                          "_2006-09-01_2016-09-01.tsv");
        int checked = 0;
        for (const StateLine& line : table) {
            if (line.jd != "2453979.5") continue;
            int b = 2;
            while (b <= s->antp && FoldLower(s->bodyName(b, 1)) != line.body) ++b;
            ASSERT_LE(b, s->antp) << line.body;
            std::array<double, 6> state{};
            for (int c = 0; c < 6; ++c) state[c] = static_cast<double>(line.state[c]);
            ExpectProgramState(*s, b, state);
            ++checked;
        }
        EXPECT_EQ(checked, 4) << name;
    }
}

// The program's relativistic accelerations at the bundled initial state
// (14 bodies, figures off) against the reference model's, each less its own
// Newtonian part: two implementations of one formula must agree to the
// rounding of the program's doubles, which is that of the whole
// acceleration. The post-Newtonian terms are 1e-9 to 1e-7 of it, so a
// wrong term would stand out by orders of magnitude.
TEST(ReferenceRun, PostNewtonianAccelerationsEqualTheProgramsForceModel) {
    const DefaultDataCopy dir({"figurkorr=n", "relkorr=j"});
    auto s = std::make_unique<RunState>();
    ReadSettings(*s, dir.settingsFile());
    s->datapath = dir.prefix();
    ASSERT_TRUE(PrepareRun(*s));
    s->stepSeconds = 60;
    PrepareIntegrator(*s, s->stepSeconds, s->metod);  // ends with the forces of the initial state
    const RunState withRelativity = *s;
    s->relkorr = false;
    ComputeForces(*s, 0);

    using T = long double;
    const std::vector<T> y = ReferenceStartState<T>(*s);
    std::vector<T> relativistic(y.size()), newtonian(y.size());
    ReferenceField<T>(*s, ReferenceModel::Relativity).Derivative(y, relativistic);
    ReferenceField<T>(*s, ReferenceModel::Newton).Derivative(y, newtonian);

    const int n = s->antp;
    ASSERT_EQ(n, 14);
    double worstNewton = 0, worstRelativity = 0;
    for (int b = 1; b <= n; ++b) {
        const double program[3] = {s->accX[b], s->accY[b], s->accZ[b]};
        const double programRel[3] = {withRelativity.accX[b], withRelativity.accY[b], withRelativity.accZ[b]};
        double newtonSize = 0, newtonError = 0, relError = 0;
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = static_cast<std::size_t>(3 * (n + b - 1) + k);
            const T referencePn = relativistic[i] - newtonian[i];
            newtonSize += static_cast<double>(newtonian[i] * newtonian[i]);
            newtonError += std::pow(program[k] - static_cast<double>(newtonian[i]), 2);
            relError += std::pow((programRel[k] - program[k]) - static_cast<double>(referencePn), 2);
        }
        worstNewton = std::max(worstNewton, std::sqrt(newtonError / newtonSize));
        worstRelativity = std::max(worstRelativity, std::sqrt(relError / newtonSize));
    }
    std::printf("largest difference from the program, relative to the Newtonian acceleration: Newtonian %.2e, "
                "post-Newtonian terms %.2e\n",
                worstNewton, worstRelativity);
    EXPECT_LT(worstNewton, 1e-15);
    EXPECT_LT(worstRelativity, 1e-15);
}
