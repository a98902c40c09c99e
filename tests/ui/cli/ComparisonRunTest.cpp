// End-to-end: "tav --batch --jämför" on the bundled data against reference
// files made from the DE405 table, checked against the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/DefaultData.h"
#include "support/PositionFiles.h"
#include "support/TabFields.h"
#include "ui/cli/TavProcess.h"

namespace {

using Vector = std::array<long double, 3>;

long double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Radial, along-track and cross-track unit vectors of a state, and the
// parts of d along them.
std::array<long double, 3> Parts(const std::pair<Position, Position>& state, const Vector& d) {
    const Vector r{state.first[0], state.first[1], state.first[2]};
    const Vector v{state.second[0], state.second[1], state.second[2]};
    const Vector h{r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
    const Vector t{h[1] * r[2] - h[2] * r[1], h[2] * r[0] - h[0] * r[2], h[0] * r[1] - h[1] * r[0]};
    return {Dot(d, r) / std::sqrt(Dot(r, r)), Dot(d, t) / std::sqrt(Dot(t, t)), Dot(d, h) / std::sqrt(Dot(h, h))};
}

}  // namespace

TEST(ComparisonRun, DistancesAndTheirPartsAreThoseOfTheWrittenPositionsAgainstDe405) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-10-01", "--planeter", "Jor,Mån,Mar,Jup,Ven",
                                            "--jämför", std::string(TAV_SOURCE_DIR) + "/tests/data/comparison"});
    ASSERT_EQ(r.status, 0) << r.err;

    const auto de405 = ReadReferenceStates("DE405_2006-09-01_2007-09-01.tsv");
    const std::map<std::string, std::string> bodies{{"Jor", "earth"}, {"Mån", "moon"}, {"Mar", "mars"},
                                                    {"Jup", "jupiter"}};
    std::map<std::string, std::map<std::string, Position>> written;
    for (const auto& [name, body] : bodies) written[name] = ReadEclipticPositions(dir.path() / ("Pos" + name + ".txt"));

    const auto lines = TabFileLines((dir.path() / "Jämförelse.txt").string());
    ASSERT_EQ(lines.size(), 1u + 3 * 4);  // the header, then days 10, 20 and 30; no Venus file
    EXPECT_EQ(lines[0], (Fields{"JD", "Datum", "Kropp", "Avstånd (km)", "Radiellt (km)", "Längs banan (km)",
                                "Tvärs banan (km)"}));
    std::map<std::string, double> largest;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const Fields& f = lines[n];
        ASSERT_EQ(f.size(), 7u);
        std::string jd = f[0];
        std::replace(jd.begin(), jd.end(), ',', '.');
        const std::string& name = f[2];
        const std::pair<Position, Position>& ref = de405.at({jd, bodies.at(name)});
        Position p = written.at(name).at(jd);
        if (name == "Mån") {  // geocentric, as the table gives it
            const Position& e = written.at("Jor").at(jd);
            p = {p[0] - e[0], p[1] - e[1], p[2] - e[2]};
        }
        const Vector d{p[0] - ref.first[0], p[1] - ref.first[1], p[2] - ref.first[2]};
        const auto parts = Parts(ref, d);
        // The written positions carry 15 digits (1e-6 km at Jupiter), the
        // comparison 6 decimals.
        const double tolerance = 3e-6;
        EXPECT_NEAR(ParseNumber(f[3]), std::sqrt(Dot(d, d)), tolerance) << lines[n].front() << " " << name;
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(ParseNumber(f[4 + k]), parts[k], tolerance) << name << k;
        largest[name] = std::max(largest[name], ParseNumber(f[3]));
    }
    for (const auto& [name, km] : largest)
        EXPECT_NE(r.out.find("  " + name + ": " + NumText(km) + " vid "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Ven: ingen referensrad"), std::string::npos) << r.out;
}

// "--jämför DE405" compares with the installed ephemeris itself: at the
// dates of the reference files (made from the DE405 table) the lines are
// theirs to the rounding of the two evaluations of DE405 (a few mm, the
// tables' Sun subtracted in their writing); at the dates between them
// it compares too, where the files have no line.
TEST(ComparisonRun, TheInstalledEphemerisGivesTheLinesOfItsTables) {
    if (!std::filesystem::exists(std::filesystem::path(TAV_BINARY).parent_path() / "tav_jpl.so"))
        GTEST_SKIP() << "built without casacore";
    DefaultDataCopy files, installed;
    const std::vector<std::string> run{"--batch", "--slutdatum", "2006-10-01", "--planeter", "Jor,Mån,Mar,Jup,Cer",
                                       "--intervall", "5", "--jämför"};
    auto withFiles = run, withInstalled = run;
    withFiles.push_back(std::string(TAV_SOURCE_DIR) + "/tests/data/comparison");
    withInstalled.push_back("DE405");
    const TavResult a = RunTav(files.path(), withFiles), b = RunTav(installed.path(), withInstalled);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;

    const auto fromFiles = TabFileLines((files.path() / "Jämförelse.txt").string());
    const auto fromInstalled = TabFileLines((installed.path() / "Jämförelse.txt").string());
    ASSERT_EQ(fromFiles.size(), 1u + 3 * 4);      // days 10, 20, 30
    ASSERT_EQ(fromInstalled.size(), 1u + 6 * 4);  // every 5 days; Ceres is not in DE405
    EXPECT_EQ(fromInstalled[0], fromFiles[0]);
    std::size_t matched = 0;
    for (const Fields& f : fromFiles)
        for (const Fields& g : fromInstalled)
            if (&f != &fromFiles[0] && g[0] == f[0] && g[2] == f[2]) {
                ++matched;
                for (std::size_t k = 3; k < 7; ++k) EXPECT_NEAR(ParseNumber(g[k]), ParseNumber(f[k]), 1e-5) << f[2];
            }
    EXPECT_EQ(matched, 12u);
    EXPECT_NE(b.out.find("Jämförelse med DE405, största avstånd (km):"), std::string::npos) << b.out;
    EXPECT_NE(b.out.find("  Cer: inte i referensen"), std::string::npos) << b.out;
}
