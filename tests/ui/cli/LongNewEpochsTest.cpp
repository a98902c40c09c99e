// Runs from epochs whose initial states the program wrote from the installed
// JPL ephemeris ("--skriv-initdata"): ten years from each against DE405
// itself ("--jämför DE405"), and the refit of the Moon's laws from a new
// epoch. Long: a few integrated decades and one of 150 years.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/DefaultData.h"
#include "support/Files.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/cli/TavProcess.h"

namespace {

namespace fs = std::filesystem;

bool HaveEphemerisPlugIn() { return fs::exists(fs::path(TAV_BINARY).parent_path() / "tav_jpl.so"); }

// The largest distances of the end figures, km, by short name.
std::map<std::string, double> LargestDistances(const std::string& out) {
    std::map<std::string, double> km;
    const auto at = out.find("Jämförelse med DE405");
    if (at == std::string::npos) return km;
    for (const std::string& line : SplitTextLines(out.substr(at))) {
        const auto colon = line.find(": "), vid = line.find(" vid ");
        if (!line.starts_with("  ") || colon == std::string::npos || vid == std::string::npos) continue;
        km[line.substr(2, colon - 2)] = ParseNumber(line.substr(colon + 2, vid - colon - 2));
    }
    return km;
}

double Wrapped(double degrees) { return degrees - 360 * std::floor((degrees + 180) / 360); }

}  // namespace

// Ten years from 2006-09-01 with the bundled states reach (km) the Earth
// 0.17, the Moon 0.017, Mars 1.0 and Jupiter 0.55 from DE405; the same model
// from the written states of other decades stays within the same order:
// measured 0.11-0.25, 0.02-0.17, 0.9-2.2 and 0.8-3.4.
TEST(LongNewEpochs, TenYearsFromStatesWrittenFor1965And1990And2045FollowDe405) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const std::map<std::string, double> bound{{"Jor", 0.5}, {"Mån", 0.5}, {"Mar", 5}, {"Jup", 5}};
    for (const auto& [start, end] : std::vector<std::pair<std::string, std::string>>{
             {"1965-01-01", "1975-01-01"}, {"1990-01-01", "2000-01-01"}, {"2045-01-01", "2055-01-01"}}) {
        const TavResult written = RunTav(dir.path(), {"--batch", "--skriv-initdata", start});
        ASSERT_EQ(written.status, 0) << written.err;
        const fs::path out = dir.path() / ("run-" + start);
        fs::create_directory(out);
        const TavResult run = RunTav(dir.path(), {"--batch", "--ini", "Tav-" + start + ".ini", "--datamapp", out.string(),
                                                  "--slutdatum", end, "--planeter", "Jor,Mån,Mar,Jup", "--intervall",
                                                  "10", "--måndata=nej", "--jämför", "DE405"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto km = LargestDistances(run.out);
        ASSERT_EQ(km.size(), bound.size()) << run.out;
        for (const auto& [body, limit] : bound) EXPECT_LT(km.at(body), limit) << start << " " << body;
    }
}

// The laws written for 1990 point the Moon's mean sub-Earth meridian at the
// Earth (the rotation angle is the Moon's mean longitude + 180), and so do
// the laws the run refits after 1999 node passages, 149 years on: at the
// end of 150 years the rotation angle is the direction of the Earth seen
// from the Moon within the Moon's libration in longitude (under 8 degrees).
TEST(LongNewEpochs, TheLawsRefittedFromA1990EpochKeepTheMoonsLongAxisTowardsTheEarth) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const TavResult written = RunTav(dir.path(), {"--batch", "--skriv-initdata", "1990-01-01"});
    ASSERT_EQ(written.status, 0) << written.err;
    const TavResult run = RunTav(dir.path(), {"--batch", "--ini", "Tav-1990-01-01.ini", "--långtid", "--slutdatum",
                                              "2140-01-01", "--koordinater=nej", "--planetdata=nej", "--måndata=nej",
                                              "--energi=nej"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::map<std::string, std::string> ini;
    for (const std::string& line : ReadTextLines((dir.path() / "Tav-1990-01-01.ini").string()))
        if (const auto eq = line.find('='); eq != std::string::npos && line.starts_with("koff"))
            ini[line.substr(0, eq)] = line.substr(eq + 1);
    const std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    const double day = ParseNumber(TrimBlanks(lines.at(0)));
    const auto state = [&](int body) { return SplitFields(lines.at(static_cast<std::size_t>(body) + 1), ';'); };
    const auto earth = state(2), moon = state(3);
    const double toEarth = std::atan2(ParseNumber(earth[1]) - ParseNumber(moon[1]),
                                      ParseNumber(earth[0]) - ParseNumber(moon[0])) * 180 / 3.14159265358979;
    std::vector<double> laws;
    for (const std::string& line : lines)
        if (line.starts_with("Månlagar;")) {
            const auto fields = SplitFields(line, ';');
            for (std::size_t k = 1; k < fields.size(); ++k) laws.push_back(ParseNumber(fields[k]));
        }
    ASSERT_EQ(laws.size(), 4u);
    EXPECT_NE(NumText(laws[2]), ini.at("koffrotma"));  // refitted
    EXPECT_NE(NumText(laws[3]), ini.at("koffrotmb"));
    EXPECT_NEAR(laws[2], ParseNumber(ini.at("koffrotma")), 1e-5);
    EXPECT_NEAR(Wrapped(laws[2] * day + laws[3] - toEarth), 0, 8) << "day " << day;
}
