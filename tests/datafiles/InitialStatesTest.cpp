#include "datafiles/InitialStates.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "astro/DateText.h"
#include "datafiles/StateVector.h"
#include "run/ReadSettings.h"
#include "run/SettingsReport.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "support/RecordingDesk.h"
#include "support/TempDir.h"
#include "text/NumberText.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = TAV_SOURCE_DIR;

// X, Y, Z, VX, VY, VZ of the line of a bundled reference file that begins
// with `jd`, read with the C library's own conversion.
std::array<double, 6> BundledState(const std::string& name, const std::string& jd) {
    std::ifstream in(kSource + "/data/JPL/JPL_" + name + "_2006.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with(jd)) continue;
        std::array<double, 6> v{};
        const char* p = line.c_str();
        for (int field = 0; field < 2; ++field) p = std::strchr(p, ',') + 1;
        for (double& x : v) {
            char* end = nullptr;
            x = std::strtod(p, &end);
            p = end + 1;
        }
        return v;
    }
    ADD_FAILURE() << "no line " << jd << " for " << name;
    return {};
}

// The bundled settings with the bundled reference files.
void LoadBundled(RunState& s, const std::string& datapath) {
    ReadSettings(s, kSource + "/data/Tav.ini");
    s.datapath = datapath;
}

TEST(LäsInitdata, BundledStatesAreMadeHeliocentric) {
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    LoadBundled(s, kSource + "/data/");
    LäsInitdata(s);
    EXPECT_TRUE(desk.messages.empty());

    const auto sun = BundledState("Sun", "2453979.5");
    for (int i = 1; i <= s.antp; ++i) {
        SCOPED_TRACE(s.bodyName(i, 1));
        const auto body = BundledState(s.bodyName(i, 1), "2453979.5");
        const std::array<double, 6> got = {s.posX[i], s.posY[i], s.posZ[i], s.velX[i], s.velY[i], s.velZ[i]};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(got[k], i == 1 ? 0.0 : body[k] - sun[k]) << k;
    }

    // What --kontroll prints for the Earth: X(Earth) - X(Sun) to 15 digits.
    const auto earth = BundledState("Earth", "2453979.5");
    const std::string table = HeliocentricStateTable(s);
    EXPECT_NE(table.find("\n2\tJor\t" + NumText(earth[0] - sun[0]) + "\t"), std::string::npos) << table;
    // 140778670.6641 - 443678.2784368882 = 140334992.3856631118 km
    EXPECT_NE(table.find("\n2\tJor\t140334992,385663\t"), std::string::npos) << table;
}

TEST(LäsInitdata, MissingFileEndsTheProgram) {
    TempDir dir;
    fs::copy(kSource + "/data/JPL", dir.path() / "JPL");
    fs::remove(dir.path() / "JPL" / "JPL_Mars_2006.txt");
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    LoadBundled(s, dir.prefix());
    try {
        LäsInitdata(s);
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, kInputRefused);  // nothing was written
    }
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].title, "LäsInitdata");
    EXPECT_EQ(desk.messages[0].text, dir.prefix() + "JPL/JPL_Mars_2006.txt saknas för planet 7");
}

// A CSV record of a vector table: the Julian Date, its calendar date (as
// Horizons writes it, or `calendar` when given) and the fields that follow.
std::string JplLine(const std::string& jd, const std::string& fields, const std::string& calendar = "") {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string date = calendar;
    if (date.empty()) {
        const std::string text = JDToDateText(ParseNumber(jd));  // "2006-09-01 00:00:00"
        date = "A.D. " + text.substr(0, 5) + kMonths[std::stoi(text.substr(5, 2)) - 1] + text.substr(7) + ".0000";
    }
    return jd + ", " + date + ", " + fields + ",\n";
}

// The header of a CSV vector table of position and velocity, as the
// Horizons web interface writes it, up to its "$$SOE".
const std::string kHeader =
    "*******\n"
    "Center body name: Solar System Barycenter (0)     {source: DE441}\n"
    "Output units    : KM-S\n"
    "Output type     : GEOMETRIC cartesian states\n"
    "Output format   : 2 (position and velocity)\n"
    "Reference frame : Ecliptic of J2000.0\n"
    "*******\n"
    " JDTDB, Calendar Date (TDB), X, Y, Z, VX, VY, VZ,\n"
    "*******\n"
    "$$SOE\n";

// A whole table of these records.
std::string Table(const std::string& records) { return kHeader + records + "$$EOE\n"; }

// Reads one body, the Sun, from the file that make makes, or from a file
// of the given content.
struct OneBody {
    TempDir dir;
    RecordingDesk desk;
    RunState s;
    bool ended = false;

    explicit OneBody(const std::string& content, const std::string& initjd = "2453979.5")
        : OneBody([&](const fs::path& file) { std::ofstream(file, std::ios::binary) << content; }, initjd) {}

    OneBody(const std::function<void(const fs::path&)>& make, const std::string& initjd) {
        fs::create_directories(dir.path() / "JPL");
        make(dir.path() / "JPL" / "JPL_Sun_2006.txt");
        s.desk = &desk;
        s.antp = 1;
        s.datapath = dir.prefix();
        s.bodyName(1, 1) = "Sun";
        s.initver = "2006";
        s.initjd = initjd;
        try {
            LäsInitdata(s);
        } catch (const ProgramEnd&) {
            ended = true;
        }
    }
};

TEST(LäsInitdata, ChoosesTheLineOfTheEpoch) {
    // Two bodies, so that the chosen line shows in body 2's heliocentric state.
    struct Case {
        const char* name;
        std::string initjd;
        std::string earthFile;
        double x;
    } const cases[] = {
        {"field 0 is read as a number: more decimals in the file", "2453979.5",
         Table(JplLine("2453978.500000000", "9, 0, 0, 0, 0, 0") + JplLine("2453979.500000000", "5, 0, 0, 0, 0, 0")),
         4},
        // Regression: initjd=2453 took the first line that began with it.
        {"initjd is the whole Julian Date, not a prefix of it", "2453979",
         Table(JplLine("2453979.5", "9, 0, 0, 0, 0, 0") + JplLine("2453979.0", "5, 0, 0, 0, 0, 0")), 4},
        {"blanks around field 0", "2453979.5", Table(JplLine(" 2453979.5 ", "5, 0, 0, 0, 0, 0")), 4},
        // Regression: a header line that began with the wanted Julian Date was taken.
        {"only the lines between $$SOE and $$EOE are data", "2453979.5",
         "2453979.5, A.D. 2006-Sep-01 00:00:00.0000, 9, 9, 9, 9, 9, 9,\n" +
             Table(JplLine("2453979.5", "5, 0, 0, 0, 0, 0")) + JplLine("2453979.5", "9, 0, 0, 0, 0, 0"),
         4},
        {"CR LF and no final line end", "2453979.5",
         kHeader + "2453979.5, A.D. 2006-Sep-01 00:00:00.0000, 5.5E+00, 0, 0, 0, 0, 0,\r\n$$EOE", 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("JPL/JPL_Sun_2006.txt", Table(JplLine("2453979.0", "1, 2, 3, 0.5, 0.25, -1E-03") +
                                                JplLine("2453979.500000000", "1, 2, 3, 0.5, 0.25, -1E-03")));
        dir.Write("JPL/JPL_Earth_2006.txt", c.earthFile);
        RecordingDesk desk;
        RunState s;
        s.desk = &desk;
        s.antp = 2;
        s.datapath = dir.prefix();
        s.bodyName(1, 1) = "Sun";
        s.bodyName(2, 1) = "Earth";
        s.initver = "2006";
        s.initjd = c.initjd;
        LäsInitdata(s);
        EXPECT_TRUE(desk.messages.empty()) << desk.messages.at(0).text;
        EXPECT_EQ(s.posX[2], c.x);
        EXPECT_EQ(s.posY[2], -2);
        EXPECT_EQ(s.velX[2], -0.5);
        EXPECT_EQ(s.velZ[2], 1E-03);
        EXPECT_EQ(s.posX[1], 0);
        EXPECT_EQ(s.velZ[1], 0);
    }
}

// Sun, Earth and Moon from tables in each layout Horizons writes, made from
// the numbers of the KM-S table (tests/data/horizons/README.md).
TEST(LäsInitdata, ReadsEveryUnitFrameAndLayoutOfHorizons) {
    const auto read = [](const std::string& version) {
        RecordingDesk desk;
        RunState s;
        s.desk = &desk;
        s.antp = 3;
        s.datapath = kSource + "/tests/data/horizons/";
        s.bodyName(1, 1) = "Sun";
        s.bodyName(2, 1) = "Earth";
        s.bodyName(3, 1) = "Moon";
        s.initver = version;
        s.initjd = "2453979.5";
        LäsInitdata(s);
        EXPECT_TRUE(desk.messages.empty()) << desk.messages.at(0).text;
        return s;
    };
    const RunState kms = read("kms");
    // Half a unit of the last of the 16 digits of a number of the KM-S table.
    const auto halfUnit = [](double x) { return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 15); };
    const auto sun = BundledState("Sun", "2453979.5");
    for (const std::string version : {"aud-csv2", "kmd-csv3", "aud-tab3", "kmd-tab2", "kms-icrf2", "aud-eq-tab3"}) {
        SCOPED_TRACE(version);
        const RunState s = read(version);
        // A turn of the axes mixes the components: held to the vector's
        // largest component.
        const bool turned = version.find("icrf") != std::string::npos || version.find("-eq-") != std::string::npos;
        for (int i = 2; i <= 3; ++i) {
            const auto raw = BundledState(i == 2 ? "Earth" : "Moon", "2453979.5");
            const StateVector want = StateVectorOf(kms, i), got = StateVectorOf(s, i);
            for (std::size_t k = 0; k < 6; ++k) {
                const std::size_t from = k < 3 ? 0 : 3;
                const auto largest = [&](const std::array<double, 6>& v) {
                    return turned ? std::max({std::fabs(v[from]), std::fabs(v[from + 1]), std::fabs(v[from + 2])})
                                  : v[k];
                };
                // The state is the body's number less the Sun's, each held to
                // half its last unit, and one rounding of the difference
                // (a double near 5E+07 km is 7.5E-09 km from the next).
                const double ulp = std::nextafter(std::fabs(want[k]), INFINITY) - std::fabs(want[k]);
                EXPECT_NEAR(got[k], want[k], halfUnit(largest(raw)) + halfUnit(largest(sun)) + ulp)
                    << "body " << i << ", component " << k;
            }
        }
    }
}

TEST(LäsInitdata, BadFilesEndTheProgramWithAMessage) {
    const std::string epoch = JplLine("2453979.5", "1, 2, 3, 4, 5, 6");
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const auto header = [&](const std::string& from, const std::string& to) { return replaced(kHeader, from, to); };
    // A format-3 record whose range and range rate are those of its position
    // (3, 4, 0) and velocity (0.6, 0.8, 0): 5 km and 1 km/s.
    const std::string withRange =
        header("Output format   : 2 (position and velocity)", "Output format   : 3 (position, velocity, LT, range, range-rate)");
    const std::string format3 = replaced(withRange, "VX, VY, VZ,", "VX, VY, VZ, LT, RG, RR,");
    struct Case {
        const char* name;
        std::string content;
        std::string initjd;
        std::string message;  // the whole text, its start when it ends in "...", a part when it begins with "..."
    } const cases[] = {
        {"no line of the epoch", Table(JplLine("2453978.5", "1, 2, 3, 4, 5, 6")), "2453979.5",
         "Hittar inte data för planet: 1 från 2453979.5 för Sun i ..."},
        {"a line of the epoch only before $$SOE", epoch + Table(""), "2453979.5",
         "Hittar inte data för planet: 1 från 2453979.5 för Sun i ..."},
        {"an empty initjd", Table(epoch), "", "initjd..."},
        // The header.
        {"an empty file", "", "2453979.5", "...JPL_Sun_2006.txt: markeringen $$SOE saknas"},
        {"a table cut short", kHeader + epoch, "2453979.5", "...: markeringen $$EOE saknas"},
        {"no unit line", header("Output units    : KM-S\n", "") + epoch + "$$EOE\n", "2453979.5",
         "...: huvudet saknar raden \"Output units : …\""},
        {"an unknown unit", header("KM-S", "AU-S") + epoch + "$$EOE\n", "2453979.5",
         "...: Output units är \"AU-S\": enheterna ska vara KM-S, KM-D eller AU-D"},
        {"a heliocentric table", header("Solar System Barycenter (0)", "Sun (10)") + epoch + "$$EOE\n", "2453979.5",
         "...: Center body name är \"Sun (10)\": tillstånden ska ha solsystemets barycentrum som origo"},
        {"no frame line", header("Reference frame : Ecliptic of J2000.0\n", "") + epoch + "$$EOE\n", "2453979.5",
         "...: huvudet saknar raden \"Reference frame : …\""},
        {"the axes of B1950", header("Ecliptic of J2000.0", "FK4/B1950.0") + epoch + "$$EOE\n", "2453979.5",
         "...: Reference frame är \"FK4/B1950.0\""},
        {"the ecliptic of date", header("Ecliptic of J2000.0", "ICRF/J2000.0\nCoordinate systm: Ecliptic and Mean Equinox of Date") +
                                     epoch + "$$EOE\n",
         "2453979.5", "...: Coordinate systm är \"Ecliptic and Mean Equinox of Date\""},
        {"positions only", header("2 (position and velocity)", "1 (position)") + epoch + "$$EOE\n", "2453979.5",
         "...: Output format är \"1 (position)\""},
        {"apparent states", header("GEOMETRIC", "APPARENT") + epoch + "$$EOE\n", "2453979.5",
         "...: Output type är \"APPARENT cartesian states\""},
        {"no column line", header(" JDTDB, Calendar Date (TDB), X, Y, Z, VX, VY, VZ,\n", "") + epoch + "$$EOE\n",
         "2453979.5", "...: kolumnraden \"JDTDB, Calendar Date (TDB), X, Y, Z, …\" saknas"},
        {"columns that are not the format's", withRange + epoch + "$$EOE\n", "2453979.5",
         "...: kolumnraden (rad 8) ska vara \"JDTDB, Calendar Date (TDB), X, Y, Z, VX, VY, VZ, LT, RG, RR\""},
        // The line of the epoch.
        {"the epoch twice", Table(epoch + JplLine("2453979.500000000", "9, 2, 3, 4, 5, 6")), "2453979.5",
         "...rad 11: juliansk dag 2453979.5 står också på rad 12"},
        {"a column deleted", Table(JplLine("2453979.5", "1, 2, 3, 4, 5")), "2453979.5",
         "...: raden har 8 fält, kolumnraden (rad 8) 9: en kolumn saknas eller är dubblerad"},
        {"a column repeated", Table(JplLine("2453979.5", "1, 2, 3, 3, 4, 5, 6")), "2453979.5", "...: raden har 10 fält"},
        {"a line that ends after field 0", Table("2453979.5\n"), "2453979.5", "...: raden har 1 fält"},
        {"a field that is not a number", Table(JplLine("2453979.5", "1, 2.0.0, 3, 4, 5, 6")), "2453979.5",
         "...: Kan inte tolka talet"},
        // Regression: without its calendar field the line's numbers shifted
        // by one, and VZ took the light time.
        {"a line of the epoch without its calendar field", Table("2453979.5, 1, 2, 3, 4, 5, 6, 499.0,\n"),
         "2453979.5", "...: kalenderdatumet \"1\" ska vara som \"A.D. 2006-Sep-01 00:00:00.0000\""},
        {"a calendar date a day off", Table(JplLine("2453979.5", "1, 2, 3, 4, 5, 6", "A.D. 2006-Sep-02 00:00:00.0000")),
         "2453979.5", "...: kalenderdatumet \"A.D. 2006-Sep-02 00:00:00.0000\" är juliansk dag 2453980,5, inte 2453979,5"},
        // Regression: an Earth 1.4E+98 km away wrote "-0oh-0om" as its right ascension.
        {"a position beyond any orbit", Table(JplLine("2453979.5", "1.4E+98, 2, 3, 4, 5, 6")), "2453979.5",
         "...: läget ligger 1,4E+98 km från origo, högst 1000000000000 km går att räkna med"},
        {"a speed beyond light's", Table(JplLine("2453979.5", "1, 2, 3, 4, 5, 3E+05")), "2453979.5",
         "...: hastigheten är 300000,000068333 km/s, mer än ljusets 299792,458 km/s"},
        {"swapped columns that the range shows",
         format3 + JplLine("2453979.5", "3, 4, 0, 0.6, 0.8, 0, 1.67E-05, 1, 5") + "$$EOE\n",
         "2453979.5", "...: RG och RR är inte avståndet och avståndsändringen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneBody b(c.content, c.initjd);
        EXPECT_TRUE(b.ended);
        ASSERT_EQ(b.desk.messages.size(), 1u);
        EXPECT_EQ(b.desk.messages[0].title, "LäsInitdata");
        const std::string& text = b.desk.messages[0].text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        if (c.message.ends_with("...")) {
            EXPECT_EQ(text.rfind(c.message.substr(0, c.message.size() - 3), 0), 0u) << text;
        } else if (c.message.starts_with("...")) {
            EXPECT_NE(text.find(c.message.substr(3)), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, c.message);
        }
    }
    // The place of a bad line is named first.
    OneBody b(Table("2453979.5\n"));
    EXPECT_NE(b.desk.messages.at(0).text.find("JPL/JPL_Sun_2006.txt, rad 11: "), std::string::npos)
        << b.desk.messages.at(0).text;
    // The same format-3 record with its columns in place is read.
    OneBody good(format3 + JplLine("2453979.5", "3, 4, 0, 0.6, 0.8, 0, 1.67E-05, 5, 1") + "$$EOE\n");
    EXPECT_FALSE(good.ended) << good.desk.messages.at(0).text;
}

// Regression: a named pipe as a reference file blocked the program for
// ever, and a device was read until memory ran out.
TEST(LäsInitdata, ReadsOnlyRegularFiles) {
    const auto message = [](const std::function<void(const fs::path&)>& make) {
        OneBody b(make, "2453979.5");
        EXPECT_TRUE(b.ended);
        return b.desk.messages.empty() ? std::string() : b.desk.messages[0].text;
    };
    EXPECT_NE(message([](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }).find("Ingen vanlig fil"),
              std::string::npos);
    EXPECT_NE(message([](const fs::path& p) { fs::create_symlink("/dev/zero", p); }).find("Ingen vanlig fil"),
              std::string::npos);
    EXPECT_NE(message([](const fs::path& p) { fs::create_directory(p); }).find("Sökvägen är en mapp"),
              std::string::npos);
}

}  // namespace
