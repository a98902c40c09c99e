// End-to-end: "tav --batch --skriv-initdata DATUM" writes the initial
// states of a new epoch from the installed JPL ephemeris, checked against
// reference files evaluated from the same ephemeris by another program
// (the bundled 2006-09-01 files and the 2000-01-01 12:00 ones of
// tests/data/initdata2000/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/DefaultData.h"
#include "support/Files.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/cli/TavProcess.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEphemerisBodies{"Sun",    "Earth",  "Moon",    "Jupiter", "Mercury", "Venus",
                                                "Mars",   "Saturn", "Uranus",  "Neptune", "Pluto"};
const std::vector<std::string> kAsteroids{"Ceres", "Pallas", "Vesta"};

bool HaveEphemerisPlugIn() { return fs::exists(fs::path(TAV_BINARY).parent_path() / "tav_jpl.so"); }

// The data lines of a table split at their commas, blanks trimmed.
std::vector<std::vector<std::string>> DataLines(const fs::path& path) {
    std::vector<std::vector<std::string>> lines;
    bool data = false;
    for (const std::string& line : ReadTextLines(path.string())) {
        if (line == "$$SOE") data = true;
        else if (line == "$$EOE") break;
        else if (data) {
            std::vector<std::string> fields;
            for (const auto field : SplitFields(line, ',')) fields.push_back(TrimBlanks(field));
            lines.push_back(fields);
        }
    }
    return lines;
}

// Compares the table written with a reference table line by line: the same
// dates, and every number within the tolerances (km for X, Y, Z and RG,
// km/s for VX, VY, VZ and RR; LT within what the km make of it) or two
// units of its last written digit (of sixteen: a micrometre at Uranus'
// range).
void ExpectSameTable(const fs::path& written, const fs::path& reference, double km, double kmPerSecond) {
    const auto w = DataLines(written), r = DataLines(reference);
    ASSERT_EQ(w.size(), 21u) << written;
    ASSERT_EQ(r.size(), w.size()) << reference;
    for (std::size_t n = 0; n < w.size(); ++n) {
        ASSERT_EQ(w[n].size(), 12u) << written << " line " << n;  // the trailing comma leaves an empty field
        EXPECT_EQ(w[n][0], r[n][0]) << written;
        EXPECT_EQ(w[n][1], r[n][1]) << written;
        for (std::size_t k = 2; k <= 10; ++k) {
            if (w[n][k] == r[n][k]) continue;
            const bool velocity = (k >= 5 && k <= 7) || k == 10;
            const double value = ParseNumber(r[n][k]);
            const double tolerance =
                std::max(k == 8 ? km / 299792.458 : velocity ? kmPerSecond : km, 2e-15 * std::fabs(value));
            EXPECT_NEAR(ParseNumber(w[n][k]), value, tolerance)
                << written.filename() << " line " << n << " field " << k;
        }
    }
}

std::map<std::string, std::string> GrundValues(const fs::path& ini) {
    std::map<std::string, std::string> values;
    for (const std::string& line : ReadTextLines(ini.string())) {
        if (line.starts_with("[Planet")) break;
        if (const auto eq = line.find('='); eq != std::string::npos && !line.starts_with('#'))
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// The heliocentric state table "--kontroll" prints for a settings file.
std::string StateTable(const fs::path& dir, const std::string& ini) {
    const TavResult r = RunTav(dir, {"--batch", "--kontroll", "--ini", ini});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out.substr(r.out.find("nr\tnamn2"));
}

}  // namespace

// The ephemeris' bodies agree with the bundled files to 1 mm and 1 µm/s
// (the bundled ones were evaluated from DE405's Chebyshev coefficients by
// another program, and turned to the ecliptic in another order of
// operations: the last of sixteen digits differ); the asteroids, integrated
// by the program from the bundled epoch, with the bundled ones, integrated
// by another integrator, well within a few hundred km.
TEST(SkrivInitdata, FilesOf20060901AreTheBundledOnesAndReadToTheSameState) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--skriv-initdata", "2006-09-01"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& body : kEphemerisBodies)
        ExpectSameTable(dir.path() / "JPL" / ("JPL_" + body + "_2006-09-01.txt"),
                        dir.path() / "JPL" / ("JPL_" + body + "_2006.txt"), 1e-6, 1e-9);
    for (const std::string& body : kAsteroids)
        ExpectSameTable(dir.path() / "JPL" / ("JPL_" + body + "_2006-09-01.txt"),
                        dir.path() / "JPL" / ("JPL_" + body + "_2006.txt"), 1, 1e-6);

    const auto grund = GrundValues(dir.path() / "Tav-2006-09-01.ini");
    const auto bundled = GrundValues(dir.path() / "Tav.ini");
    EXPECT_EQ(grund.at("initver"), "2006-09-01");
    EXPECT_EQ(grund.at("initjd"), "2453979.5");
    EXPECT_EQ(grund.at("starttid"), "2006-09-01");
    for (const char* key : {"koffunodma", "koffunodmb", "koffrotma", "koffrotmb", "metod", "t", "antp"})
        EXPECT_EQ(grund.at(key), bundled.at(key)) << key;

    // Every printed number of the two initial states agrees but for the
    // last of its 15 digits.
    std::istringstream a(StateTable(dir.path(), "Tav-2006-09-01.ini")), b(StateTable(dir.path(), "Tav.ini"));
    std::string x, y;
    while (a >> x && b >> y) {
        if (x == y) continue;
        EXPECT_NEAR(ParseNumber(x), ParseNumber(y), std::max(1e-6, 1e-14 * std::fabs(ParseNumber(y)))) << x;
    }
}

TEST(SkrivInitdata, FilesOf20000101AtNoonAreThoseOfDe405AndTheLawsThoseOfTheSampleSettings) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--skriv-initdata", "2000-01-01 12:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path reference = fs::path(TAV_SOURCE_DIR) / "tests/data/initdata2000";
    for (const std::string& body : kEphemerisBodies)
        ExpectSameTable(dir.path() / "JPL" / ("JPL_" + body + "_2000-01-01_1200.txt"),
                        reference / ("JPL_" + body + "_2000.txt"), 1e-6, 1e-9);
    // Integrated over six and a half years from 2006, against states
    // integrated from other elements: within a few hundred km.
    for (const std::string& body : kAsteroids)
        ExpectSameTable(dir.path() / "JPL" / ("JPL_" + body + "_2000-01-01_1200.txt"),
                        reference / ("JPL_" + body + "_2000.txt"), 300, 1e-4);

    // The laws of the sample settings of that epoch (the ELP 2000-82 mean
    // node and longitude at J2000.0, where the precession is zero).
    const auto grund = GrundValues(dir.path() / "Tav-2000-01-01_1200.ini");
    EXPECT_EQ(grund.at("initver"), "2000-01-01_1200");
    EXPECT_EQ(ParseNumber(grund.at("initjd")), 2451545.0);
    EXPECT_EQ(grund.at("koffunodmb"), "125,0445479");
    EXPECT_EQ(grund.at("koffrotmb"), "38,3164477");
    EXPECT_EQ(grund.at("koffunodma"), "-0,0529920103198342");
    EXPECT_EQ(grund.at("koffrotma"), "13,1763582298803");
}

// DE200 gives its own GMs: the Sun's is the Gaussian constant squared in
// DE200's astronomical unit, and the Earth's and the Moon's add up to the
// Earth-Moon GM of its mass ratio.
TEST(SkrivInitdata, De200GivesItsOwnMasses) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--skriv-initdata", "2006-01-01", "--efemerid", "DE200"});
    if (r.status == 2 && r.err.find("casacore-data-jpl-de200") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> my;
    std::string body;
    for (const std::string& line : ReadTextLines((dir.path() / "Tav-2006-01-01.ini").string())) {
        if (line.starts_with("namn1=")) body = line.substr(6);
        if (line.starts_with("my=")) my[body] = line.substr(3);
    }
    const double au = 149597870.66, k = 0.01720209895;
    EXPECT_NEAR(ParseNumber(my.at("Sun")), k * k * au * au * au / (86400.0 * 86400.0), 1e-3);
    EXPECT_NEAR(ParseNumber(my.at("Earth")) / ParseNumber(my.at("Moon")), 81.300587, 1e-6);
    EXPECT_EQ(my.at("Ceres"), "62,3748468084539");  // not in the ephemeris: as it was
    EXPECT_NE(ReadAll(dir.path() / "JPL" / "JPL_Earth_2006-01-01.txt").find("{source: DE200}"), std::string::npos);
}

TEST(SkrivInitdata, RefusesADateOutsideTheSpanAndFilesThatExist) {
    if (!HaveEphemerisPlugIn()) GTEST_SKIP() << "built without casacore";
    DefaultDataCopy dir;
    const auto before = FilesBelow(dir.path());
    for (const char* date : {"1959-12-15", "2060-01-25", "1800-01-01"}) {
        const TavResult r = RunTav(dir.path(), {"--batch", "--skriv-initdata", date});
        EXPECT_EQ(r.status, 2) << date;
        EXPECT_NE(r.err.find("utanför efemeriden DE405: den täcker 1959-12-10 till 2060-01-30"), std::string::npos)
            << r.err;
    }
    const TavResult notADate = RunTav(dir.path(), {"--batch", "--skriv-initdata", "1990-13-01"});
    EXPECT_EQ(notADate.status, 2);
    EXPECT_NE(notADate.err.find("\"1990-13-01\" är inget datum"), std::string::npos) << notADate.err;
    EXPECT_EQ(FilesBelow(dir.path()), before);

    std::ofstream(dir.path() / "JPL" / "JPL_Moon_1990-01-01.txt") << "mine\n";
    const TavResult exists = RunTav(dir.path(), {"--batch", "--skriv-initdata", "1990-01-01"});
    EXPECT_EQ(exists.status, 2);
    EXPECT_NE(exists.err.find("JPL_Moon_1990-01-01.txt finns redan"), std::string::npos) << exists.err;
    EXPECT_EQ(ReadAll(dir.path() / "JPL" / "JPL_Moon_1990-01-01.txt"), "mine\n");
    EXPECT_FALSE(fs::exists(dir.path() / "Tav-1990-01-01.ini"));
}
