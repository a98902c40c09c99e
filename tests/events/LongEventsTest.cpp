// End-to-end: three years from the default data, 2006-09-01 .. 2009-09-01,
// with the Moon files and the opposition finder on, against published and
// independently computed phases, eclipses, oppositions and elongations
// (tests/data/events/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "astro/DateText.h"
#include "support/DefaultData.h"
#include "support/TabFields.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

// The records of a file, without blank lines and '#' comments.
std::vector<Fields> Records(const std::string& path) {
    std::vector<Fields> lines;
    for (Fields& f : TabFileLines(path))
        if (!f[0].empty() && f[0][0] != '#') lines.push_back(std::move(f));
    return lines;
}

std::vector<Fields> Reference(const std::string& name) {
    return Records((fs::path(TAV_SOURCE_DIR) / "tests/data/events" / name).string());
}

double Number(std::string t) {
    for (char& c : t)
        if (c == ',') c = '.';
    return std::stod(t);
}

// Seconds between two date texts "Y-MM-DD HH:MI[:SS]".
double SecondsBetween(const std::string& a, const std::string& b) {
    return (DateTextToJD(a) - DateTextToJD(b)) * 86400;
}

// The "HH:MI:SS" after key in text, as a date text on the given day.
std::string TimeAfter(const std::string& text, const std::string& key, const std::string& day) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? std::string() : day + " " + text.substr(at + key.size(), 8);
}

class LongEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<DefaultDataCopy>();
        const TavResult r = RunTav(dir_->path(), {"--batch", "--startdatum", "2006-09-01", "--slutdatum",
                                                  "2009-09-01", "--koordinater=nej", "--måndata",
                                                  "--skriv-måndata", "--oppkonj"});
        status_ = r.status;
        err_ = r.err;
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override { ASSERT_EQ(status_, 0) << err_; }

    static std::vector<Fields> Output(const std::string& name) { return Records((dir_->path() / name).string()); }

    static inline std::unique_ptr<DefaultDataCopy> dir_;
    static inline int status_ = -1;
    static inline std::string err_;
};

TEST_F(LongEvents, EveryFullAndNewMoonWithinTwoMinutesOfThePublishedTime) {
    const std::map<std::string, std::vector<Fields>> written = {{"full", Output("Fullmåne.txt")},
                                                                 {"new", Output("Nymåne.txt")}};
    std::map<std::string, std::size_t> count;
    for (const Fields& ref : Reference("moon_phases_2006-2009.tsv")) {
        const std::vector<Fields>& lines = written.at(ref[0]);
        const std::size_t k = count[ref[0]]++;
        ASSERT_LT(k, lines.size()) << "missing " << ref[0] << " moon " << ref[1];
        EXPECT_LE(std::fabs(SecondsBetween(lines[k][0], ref[1])), 120) << ref[0] << " moon " << ref[1];
    }
    for (const auto& [kind, lines] : written) EXPECT_EQ(lines.size(), count[kind]) << kind;
}

TEST_F(LongEvents, UmbralLunarEclipsesWithTheirTypeMagnitudeAndGreatest) {
    std::map<std::string, Fields> eclipses;
    for (const Fields& ref : Reference("eclipses_2006-2009.tsv"))
        if (ref[1].starts_with("lunar")) eclipses[ref[0]] = ref;
    for (const Fields& line : Output("Fullmåne.txt")) {
        const std::string day = line[0].substr(0, 10);
        const std::string& text = line.back();
        SCOPED_TRACE(line[0] + " " + text);
        const auto it = eclipses.find(day);
        if (it == eclipses.end()) {
            EXPECT_EQ(text, "");
            continue;
        }
        const Fields& ref = it->second;
        EXPECT_EQ(text.substr(0, 2), ref[1] == "lunar total" ? "F " : "P ");
        EXPECT_NEAR(Number(text.substr(2, text.find(", ") - 2)), std::stod(ref[3]), 0.01);
        EXPECT_LE(std::fabs(SecondsBetween(TimeAfter(text, "Max: ", day), day + " " + ref[2])), 180);
        eclipses.erase(it);
    }
    EXPECT_TRUE(eclipses.empty()) << eclipses.size() << " eclipses not found";
}

TEST_F(LongEvents, CentralSolarEclipsesOnTheEarthAndThePartialOneAtTheSite) {
    std::map<std::string, Fields> eclipses;
    for (const Fields& ref : Reference("eclipses_2006-2009.tsv"))
        if (ref[1].starts_with("solar")) eclipses[ref[0]] = ref;
    for (const Fields& line : Output("Nymåne.txt")) {
        const std::string day = line[0].substr(0, 10);
        const std::string& text = line.back();
        SCOPED_TRACE(line[0] + " " + text);
        const auto it = eclipses.find(day);
        const std::string kind = it == eclipses.end() ? "" : it->second[1];
        if (day == "2008-08-01") {
            EXPECT_TRUE(text.starts_with("Stockholm: PART (0,51"));
            EXPECT_NE(text.find("   Världen: T "), std::string::npos);
        } else if (kind == "solar annular") {
            EXPECT_TRUE(text.starts_with("Världen: R "));
        } else if (kind == "solar total") {
            EXPECT_TRUE(text.starts_with("Världen: T "));
        } else {
            EXPECT_EQ(text, "");  // no eclipse, or a partial one not seen from the site
        }
    }
    // The one eclipse seen from the site; times against the topocentric
    // circumstances of the fixture's README.
    const std::vector<Fields> site = Output("Solförmörkelse.txt");
    ASSERT_EQ(site.size(), 1u);
    const Fields& f = site[0];
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[0], "Stockholm");
    EXPECT_EQ(f[1], "2454679,5");
    EXPECT_EQ(f[2], "2008-08-01");
    EXPECT_EQ(f[3], "PART");
    EXPECT_NEAR(Number(f[4]), 0.514, 0.005);
    EXPECT_LE(std::fabs(SecondsBetween("2008-08-01 " + f[5], "2008-08-01 08:39:40")), 60);
    EXPECT_EQ(f[6], "");
    EXPECT_LE(std::fabs(SecondsBetween("2008-08-01 " + f[7], "2008-08-01 09:42:25")), 120);
    EXPECT_EQ(f[8], "");
    EXPECT_LE(std::fabs(SecondsBetween("2008-08-01 " + f[9], "2008-08-01 10:45:55")), 60);
}

TEST_F(LongEvents, MarsOppositionAndTheGreatestElongationsOfVenus) {
    const std::vector<Fields> lines = Output("OppKonj.txt");
    for (const Fields& ref : Reference("planet_events_2006-2009.tsv")) {
        SCOPED_TRACE(ref[0] + " " + ref[2]);
        const bool elongation = ref[0] == "Elong";
        const std::string type = !elongation ? "Opp" : ref[3] == "E" ? "Ö Elong" : "V Elong";
        const Fields* found = nullptr;
        for (const Fields& f : lines)
            if (f[1] == ref[1] && f[2] == type && std::fabs(SecondsBetween(f[0], ref[2])) < 86400) found = &f;
        ASSERT_NE(found, nullptr);
        // An elongation's maximum is flat: its time is good to the hour, its
        // value to the arcminute.
        EXPECT_LE(std::fabs(SecondsBetween((*found)[0], ref[2])), elongation ? 3600 : 600);
        if (!elongation) continue;
        ASSERT_EQ(found->size(), 7u);
        const std::string& e = (*found)[6];
        const std::size_t mark = e.find("°");
        const double degrees =
            std::stod(e.substr(0, mark)) + std::stod(e.substr(mark + 2, 2)) / 60 + Number(e.substr(mark + 5, 4)) / 3600;
        EXPECT_NEAR(degrees, std::stod(ref[4]), 1.0 / 60);
    }
    for (const Fields& f : lines) {
        EXPECT_FALSE((f[1] == "Mer" || f[1] == "Ven") && f[2] == "Opp") << f[0];
        EXPECT_FALSE(f[1] != "Mer" && f[1] != "Ven" && (f[2] == "Ö Konj" || f[2] == "U Konj")) << f[0];
    }
}

TEST(LongLunarMonths, MeanMonthsOfADecadeAreTheSiderealAndSynodicMonths) {
    // Ten years at a 300 s step: single months vary by hours with the
    // Moon's anomaly, their mean over 130 months is good to 0.01 day.
    DefaultDataCopy dir({"t=300"});
    const TavResult r = RunTav(dir.path(), {"--batch", "--startdatum", "2006-09-01", "--slutdatum", "2016-09-01",
                                            "--koordinater=nej", "--måndata", "--skriv-måndata=nej"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto field = [&](const std::string& label) {
        const std::size_t at = r.out.find("Månen, " + label + ": ");
        if (at == std::string::npos) return std::nan("");
        const std::size_t begin = at + label.size() + 9;
        return Number(r.out.substr(begin, r.out.find('\n', begin) - begin));
    };
    EXPECT_NEAR(field("Sid Mån med"), 27.32166, 0.01) << r.out;
    EXPECT_NEAR(field("Syn Mån med"), 29.53059, 0.01) << r.out;
    EXPECT_FALSE(fs::exists(dir.path() / "Fullmåne.txt"));
}

// The times of day "HH:MI:SS" in text, seconds after midnight.
std::vector<int> TimesOfDay(const std::string& text) {
    std::vector<int> times;
    for (std::size_t at = 0; at + 8 <= text.size(); ++at) {
        const auto digit = [&](std::size_t k) { return std::isdigit(static_cast<unsigned char>(text[at + k])) != 0; };
        if (digit(0) && digit(1) && text[at + 2] == ':' && digit(3) && digit(4) && text[at + 5] == ':' && digit(6) &&
            digit(7)) {
            times.push_back(std::stoi(text.substr(at, 2)) * 3600 + std::stoi(text.substr(at + 3, 2)) * 60 +
                            std::stoi(text.substr(at + 6, 2)));
            at += 7;
        }
    }
    return times;
}

// Each time of day of a against the same of b, within tolerance seconds.
void ExpectSameTimes(const std::string& a, const std::string& b, double tolerance, const std::string& what) {
    const std::vector<int> ta = TimesOfDay(a), tb = TimesOfDay(b);
    ASSERT_EQ(ta.size(), tb.size()) << what << ": " << a << " | " << b;
    for (std::size_t k = 0; k < ta.size(); ++k) {
        const int d = std::abs(ta[k] - tb[k]);
        EXPECT_LE(std::min(d, 86400 - d), tolerance) << what << ": " << a << " | " << b;
    }
}

// The words of a text that are not numbers: eclipse types, bodies, events.
std::string Words(const std::string& text) {
    std::string words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        if (!std::isdigit(static_cast<unsigned char>(w[0])) && w[0] != '(' && w[0] != '-') words += w + ' ';
    return words;
}

// The default settings (GJ8, 3600 s) against the program's former default,
// YO6 at 60 s, over the three years of the suite above: every full and new
// moon, opposition and conjunction within 2 s, and the times that the
// finders search on a grid within one step of it (10 s for the lunar
// eclipse contacts, 5 s at the site, 50 s for the central line on the
// Earth, a minute for the greatest elongations); none missing or extra.
TEST(LongEventTimes, TheDefaultStepFindsTheEventsOfSixtySecondSteps) {
    const auto run = [](const std::vector<std::string>& edits) {
        auto dir = std::make_unique<DefaultDataCopy>(edits);
        const TavResult r = RunTav(dir->path(), {"--batch", "--startdatum", "2006-09-01", "--slutdatum",
                                                 "2009-09-01", "--koordinater=nej", "--måndata", "--skriv-måndata",
                                                 "--oppkonj"});
        EXPECT_EQ(r.status, 0) << r.err;
        return dir;
    };
    const auto fast = run({}), fine = run({"metod=YO6", "t=60"});
    const auto lines = [](const DefaultDataCopy& dir, const std::string& name) {
        return Records((dir.path() / name).string());
    };
    for (const std::string name : {"Fullmåne.txt", "Nymåne.txt", "OppKonj.txt", "Solförmörkelse.txt"}) {
        const std::vector<Fields> a = lines(*fast, name), b = lines(*fine, name);
        ASSERT_EQ(a.size(), b.size()) << name;
        for (std::size_t n = 0; n < a.size(); ++n) {
            const Fields &fa = a[n], &fb = b[n];
            ASSERT_EQ(fa.size(), fb.size()) << name << " line " << n;
            const std::string what = name + " " + fb[0];
            if (name == "Solförmörkelse.txt") {
                EXPECT_EQ(fa[3], fb[3]) << what;  // the type
                for (std::size_t k = 5; k < fa.size(); ++k) ExpectSameTimes(fa[k], fb[k], 5, what);
                continue;
            }
            const bool elongation = name == "OppKonj.txt" && fa[2].find("Elong") != std::string::npos;
            // Whole seconds apart, read back through Julian Dates.
            EXPECT_LE(std::fabs(SecondsBetween(fa[0], fb[0])), (elongation ? 60 : 2) + 0.01) << what;
            if (name == "OppKonj.txt") {
                EXPECT_EQ(fa[1] + fa[2], fb[1] + fb[2]) << what;
                continue;
            }
            const std::string &ea = fa.back(), &eb = fb.back();
            EXPECT_EQ(Words(ea), Words(eb)) << what;
            if (name == "Fullmåne.txt") {
                ExpectSameTimes(ea, eb, 10, what);
            } else {
                const std::size_t wa = ea.find("Världen:"), wb = eb.find("Världen:");
                ExpectSameTimes(ea.substr(0, wa), eb.substr(0, wb), 5, what);
                if (wa != std::string::npos) ExpectSameTimes(ea.substr(wa), eb.substr(wb), 50, what);
            }
        }
    }
}

}  // namespace
