// End-to-end: seven months from the default data, 2006-09-01 .. 2007-04-01,
// with the Bright Star Catalogue to V 4.5 and "Ockultationer", against the
// contacts computed independently with PyEphem (tests/data/occultations/):
// the Pleiades series, Regulus twice and Saturn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
constexpr double kEndJD = 2454191.5;    // 2007-04-01
// Seconds within which a contact agrees with the independent one: the two
// Moons differ by about 2 arcseconds, a few seconds of time where the limb
// meets the star head on.
constexpr double kTolerance = 3;

double Number(std::string t) {
    for (char& c : t)
        if (c == ',') c = '.';
    return std::stod(t);
}

struct Contact {
    double jd = 0;  // TT
    std::string event, name;
    double moonAltitude = 0, sunAltitude = 0, positionAngle = 0;
};

std::vector<Contact> Independent() {
    std::vector<Contact> out;
    for (const Fields& f :
         TabFileLines((fs::path(TAV_SOURCE_DIR) / "tests/data/occultations/occultations_2006-2008.tsv").string())) {
        if (f[0].starts_with("#")) continue;
        const double jd = DateTextToJD(f[0]);
        if (jd < kEpochJD || jd > kEndJD) continue;
        out.push_back({jd, f[1], f[2], std::stod(f[4]), std::stod(f[5]), std::stod(f[6])});
    }
    return out;
}

// The dynamical time of an event line: its Universal Time (truncated to the
// second: the middle of that second) less the limb correction, plus the
// program's Delta T.
double LineJD(const Fields& f) {
    RunState s;
    s.epochJD = kEpochJD;
    const double ut = DateTextToJD(f[0]) + (0.5 - Number(f[15])) / 86400;
    return ut + ComputeDeltaT(s, ut - kEpochJD) / 86400;
}

// The tolerance of one event line: a limb that meets the star at the angle
// "PA bana" from the Moon's motion approaches it 1/cos(PA bana) times more
// slowly, and an error of the Moon's place shifts the moment as much more.
double Tolerance(const Fields& f) {
    return 1 + (kTolerance - 1) / std::max(std::fabs(std::cos(Number(f[11]) * M_PI / 180)), 0.05);
}

// Too close to the limits of the Moon's or the Sun's altitude for the two
// computations' places to agree on whether it is seen.
bool AtVisibilityLimit(const Contact& c) {
    return std::fabs(c.moonAltitude - 2) < 0.3 || std::fabs(c.sunAltitude + 6) < 0.3;
}

class LongOccultations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<DefaultDataCopy>(std::vector<std::string>{"stjärnminmag=4,5", "metod=YO6", "t=60"});
        const TavResult r = RunTav(dir_->path(), {"--batch", "--slutdatum", "2007-04-01", "--ockultationer",
                                                  "--koordinater=nej", "--planetdata=nej", "--måndata=nej",
                                                  "--skriv-måndata=nej"});
        status_ = r.status;
        err_ = r.err;
        if (status_ == 0) lines_ = TabFileLines((dir_->path() / "Ockultation.txt").string());
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override { ASSERT_EQ(status_, 0) << err_; }

    // The event lines, after the three header lines.
    static std::vector<Fields> Events() { return {lines_.begin() + 3, lines_.end()}; }

    // The event line of contact c, or nullptr.
    static const Fields* Find(const std::vector<Fields>& events, const Contact& c) {
        for (const Fields& f : events)
            if (f[1] == c.event && f[2] == c.name && std::fabs(LineJD(f) - c.jd) * 86400 < 120) return &f;
        return nullptr;
    }

    static inline std::unique_ptr<DefaultDataCopy> dir_;
    static inline int status_ = -1;
    static inline std::string err_;
    static inline std::vector<Fields> lines_;
};

}  // namespace

TEST_F(LongOccultations, WritesTheHeaderOnce) {
    ASSERT_GE(lines_.size(), 3u);
    EXPECT_EQ(lines_[0], Fields{"Ort: Stockholm, Longitud:  18°04'07,0\", Latitud:  59°19'45,5\""});
    EXPECT_EQ(lines_[1], Fields{""});
    EXPECT_EQ(lines_[2], (Fields{"Datum/Tid", "Händelse", "Stjärnnamn", "vMag", "Planet", "Fas", "RA planet",
                                 "Dekl planet", "Alt planet", "Alt solen", "PA ekv", "PA bana", "PA np", "Lib L",
                                 "Lib B", "Feltid"}));
    for (const Fields& f : Events()) EXPECT_EQ(f.size(), 16u) << f[0];
}

TEST_F(LongOccultations, FindsEveryContactWithinSecondsOfTheIndependentOne) {
    const std::vector<Fields> events = Events();
    const std::vector<Contact> contacts = Independent();
    ASSERT_GT(contacts.size(), 40u);
    int checked = 0;
    for (const Contact& c : contacts) {
        const Fields* f = Find(events, c);
        if (!f) {
            EXPECT_TRUE(AtVisibilityLimit(c))
                << "missing: " << c.event << " " << c.name << " " << JDToDateText(c.jd) << " TT";
            continue;
        }
        EXPECT_NEAR((LineJD(*f) - c.jd) * 86400, 0, Tolerance(*f)) << c.event << " " << c.name << " " << (*f)[0];
        ++checked;
    }
    EXPECT_GE(checked, 35);  // the others fall at a limit of visibility
    // And nothing that the independent list does not have.
    for (const Fields& f : events) {
        bool known = false;
        for (const Contact& c : contacts)
            known = known || (f[1] == c.event && f[2] == c.name && std::fabs(LineJD(f) - c.jd) * 86400 < Tolerance(f));
        EXPECT_TRUE(known) << "extra: " << f[0] << " " << f[1] << " " << f[2];
    }
}

TEST_F(LongOccultations, DescribesTheMoonsDiskAndTheSky) {
    const std::vector<Fields> events = Events();
    for (const Contact& c : Independent()) {
        const Fields* found = Find(events, c);
        if (!found) continue;
        const Fields& f = *found;
        SCOPED_TRACE(f[0] + " " + f[1] + " " + f[2]);
        EXPECT_EQ(f[4], "Mån");
        EXPECT_NEAR(Number(f[8]), c.moonAltitude, 0.3);
        EXPECT_NEAR(Number(f[9]), c.sunAltitude, 0.3);
        EXPECT_NEAR(std::remainder(Number(f[10]) - c.positionAngle, 360), 0, 0.3);
        // A disappearance on the leading limb, a reappearance on the
        // trailing one.
        EXPECT_LT(std::fabs(std::remainder(Number(f[11]) - (c.event == "Start" ? 0 : 180), 360)), 90);
        const double paNp = Number(f[12]);
        EXPECT_TRUE(paNp >= 0 && paNp < 360);
        // The optical libration of the Moon never exceeds 8 and 7 degrees
        // (10 and 8 with the observer's parallax), and the limb profile is
        // within 2.5 km of the mean radius.
        EXPECT_LT(std::fabs(Number(f[13])), 10);
        EXPECT_LT(std::fabs(Number(f[14])), 8);
        EXPECT_LT(std::fabs(Number(f[15])), 60);
    }
    // The phase: waning for Regulus four days after the full moon of
    // 2007-01-03, waxing for Saturn the day before that of 2007-03-03.
    const Fields* regulus = Find(events, {2454107.7705, "Start", "32Alp Leo"});
    const Fields* saturn = Find(events, {2454161.5936, "Start", "Saturn"});
    ASSERT_TRUE(regulus && saturn);
    EXPECT_TRUE((*regulus)[5].ends_with(" a")) << (*regulus)[5];
    EXPECT_TRUE((*saturn)[5].ends_with(" v")) << (*saturn)[5];
    EXPECT_GT(Number((*saturn)[5]), 0.95);
    // Regression: a planet's magnitude was the one of the run's start, when
    // Saturn stood near conjunction (1.0); three weeks after opposition the
    // almanac's law with the rings at their tilt of 14 degrees gives about
    // 0.1 (the law without the rings 0.6).
    EXPECT_NEAR(Number((*saturn)[3]), 0.1, 0.15);
}
