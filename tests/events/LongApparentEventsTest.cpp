// End-to-end with the bundled settings (skenbar on): ten years from the
// default data, 2006-09-01 .. 2016-09-01, against the times of an
// independent computation of apparent places on DE405
// (tests/data/apparent/, tools/apparent/) and against published almanac
// and eclipse-canon times.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "astro/DateText.h"
#include "astro/DeltaT.h"
#include "state/RunState.h"
#include "support/DefaultData.h"
#include "support/TabFields.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr double kEpochJD = 2453979.5;  // 2006-09-01 00:00 TT, model time 0

// The records of a file, without blank lines and '#' comments.
std::vector<Fields> Records(const fs::path& path) {
    std::vector<Fields> lines;
    for (Fields& f : TabFileLines(path.string()))
        if (!f[0].empty() && f[0][0] != '#') lines.push_back(std::move(f));
    return lines;
}

// The dynamical time (JD) of a UT text "YYYY-MM-DD HH:MI:SS" that the
// program wrote, truncated to the second: the middle of that second, plus
// the program's own Delta T.
double WrittenJD(const std::string& ut) {
    RunState s;
    s.epochJD = kEpochJD;
    const double jd = DateTextToJD(ut) + 0.5 / 86400;
    return jd + ComputeDeltaT(s, jd - kEpochJD) / 86400;
}

// The "HH:MI:SS" after key in text, on the day of the date text `line`.
std::string TimeAfter(const std::string& text, const std::string& key, const std::string& line) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? std::string() : line.substr(0, 11) + text.substr(at + key.size(), 8);
}

struct Event {
    double jd;  // TT
    std::string ut;  // as written, or the reference's TT text
};

class LongApparentEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<DefaultDataCopy>();
        const TavResult r = RunTav(dir_->path(), {"--batch", "--startdatum", "2006-09-01", "--slutdatum",
                                                  "2016-09-01", "--koordinater=nej", "--måndata",
                                                  "--skriv-måndata", "--oppkonj"});
        status_ = r.status;
        err_ = r.err;
        if (status_ != 0) return;
        for (const Fields& f : Records(fs::path(TAV_SOURCE_DIR) / "tests/data/apparent/apparent_events_2006-2016.tsv"))
            reference_[f[1] + " " + f[2]].push_back({DateTextToJD(f[0]), f[0]});
        for (const Fields& f : Output("Fullmåne.txt")) {
            written_["full Mån"].push_back({WrittenJD(f[0]), f[0]});
            const std::string max = TimeAfter(f.back(), "Max: ", f[0]);
            if (!max.empty()) written_["eclipse Mån"].push_back({WrittenJD(max), max});
        }
        for (const Fields& f : Output("Nymåne.txt")) written_["new Mån"].push_back({WrittenJD(f[0]), f[0]});
        for (const Fields& f : Output("OppKonj.txt"))
            if (f[2] == "Opp" || f[2] == "Konj") written_[f[2] + " " + f[1]].push_back({WrittenJD(f[0]), f[0]});
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { ASSERT_EQ(status_, 0) << err_; }

    static std::vector<Fields> Output(const std::string& name) { return Records(dir_->path() / name); }

    // Every reference event of `kind` against the written one, in order,
    // within `tolerance` seconds; none missing, none extra.
    static void ExpectSameEvents(const std::string& kind, double tolerance) {
        SCOPED_TRACE(kind);
        const std::vector<Event>& ref = reference_[kind];
        const std::vector<Event>& out = written_[kind];
        ASSERT_FALSE(ref.empty());
        ASSERT_EQ(out.size(), ref.size());
        for (std::size_t k = 0; k < ref.size(); ++k)
            EXPECT_LE(std::fabs(out[k].jd - ref[k].jd) * 86400, tolerance)
                << out[k].ut << " UT against " << ref[k].ut << " TT";
    }

    static inline std::unique_ptr<DefaultDataCopy> dir_;
    static inline int status_ = -1;
    static inline std::string err_;
    static inline std::map<std::string, std::vector<Event>> reference_, written_;
};

TEST_F(LongApparentEvents, FullAndNewMoonsWithinTwoSecondsOfApparentPlacesOnDE405) {
    ExpectSameEvents("full Mån", 2);
    ExpectSameEvents("new Mån", 2);
}

TEST_F(LongApparentEvents, OppositionsAndConjunctionsOfMarsToNeptuneWithinThirtySeconds) {
    for (const char* body : {"Mar", "Jup", "Sat", "Ura", "Nep"}) {
        ExpectSameEvents(std::string("Opp ") + body, 30);
        ExpectSameEvents(std::string("Konj ") + body, 30);
    }
}

TEST_F(LongApparentEvents, LunarEclipseMaximaWithinFifteenSeconds) { ExpectSameEvents("eclipse Mån", 15); }

// Published times, Universal Time: the U.S. Naval Observatory's phases of
// the Moon (full moon 2007-01-03 13:57, 2007-08-28 10:35, 2008-02-21 03:30);
// F. Espenak's NASA eclipse web site (greatest lunar eclipse 2007-03-03
// 23:21, 2007-08-28 10:37, 2008-02-21 03:26, 2008-08-16 21:10); the
// Astronomical Almanac's phenomena for 2007 (Mars at opposition 2007-12-24
// 19:47). Each within a minute of the written time.
TEST_F(LongApparentEvents, WithinAMinuteOfTheAlmanacs) {
    const std::map<std::string, std::vector<std::string>> published = {
        {"full Mån", {"2007-01-03 13:57", "2007-08-28 10:35", "2008-02-21 03:30"}},
        {"eclipse Mån", {"2007-03-03 23:21", "2007-08-28 10:37", "2008-02-21 03:26", "2008-08-16 21:10"}},
        {"Opp Mar", {"2007-12-24 19:47"}},
    };
    for (const auto& [kind, times] : published)
        for (const std::string& ut : times) {
            const double jd = DateTextToJD(ut);
            const Event* found = nullptr;
            for (const Event& e : written_[kind])
                if (std::fabs(DateTextToJD(e.ut) - jd) < 0.5) found = &e;
            ASSERT_NE(found, nullptr) << kind << " " << ut;
            EXPECT_LE(std::fabs(DateTextToJD(found->ut) - jd) * 86400, 60) << kind << " " << found->ut;
        }
}

// Whether Stockholm sees the eclipse: 2007-08-28 fell in its daytime (the
// Americas and the Pacific saw it); 2008-02-21 in its night, whole; on
// 2010-12-21 the Moon set there during totality.
TEST_F(LongApparentEvents, LunarEclipsesSayWhetherTheSiteSeesThem) {
    const std::map<std::string, std::string> views = {{"2007-08-28", ", syns ej i Stockholm"},
                                                      {"2008-02-21", ", syns i Stockholm U1–U4"},
                                                      {"2010-12-21", ", syns i Stockholm U1–U2"}};
    std::size_t seen = 0;
    for (const Fields& f : Output("Fullmåne.txt")) {
        const auto it = views.find(f[0].substr(0, 10));
        if (it == views.end()) continue;
        EXPECT_TRUE(f.back().ends_with(it->second)) << f.back();
        ++seen;
    }
    EXPECT_EQ(seen, views.size());
}

}  // namespace
