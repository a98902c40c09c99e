// The occultation finder on the default data: it never changes the orbit,
// a covering seen only from its middle has its end alone, a planet's
// occultation of a star spans two windows, the stars move for proper motion
// from the first search and once a year on in either direction, and tables that could not be read whole refuse the
// run.
#include "events/Occultations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "astro/Angles.h"
#include "astro/ApparentPlaces.h"
#include "astro/DateText.h"
#include "astro/Observer.h"
#include "astro/Vec3.h"
#include "astro/RaDecText.h"
#include "datafiles/StarTables.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/RunIntegration.h"
#include "support/DefaultData.h"
#include "support/LoadedDialog.h"
#include "support/RecordingDesk.h"
#include "support/TabFields.h"
#include "ui/StartCommand.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

// A program on a copy of the default data, its dialog loaded, to run until
// `end`.
struct Program {
    Program(const std::string& end, bool occultations) {
        s->desk = &desk;
        LoadDialog(dir, *s, d);
        d.Box("chkSkrivKoord") = false;
        d.txtSlut = end;
        d.Box("chkOckult") = occultations;
    }
    DefaultDataCopy dir;
    RecordingDesk desk;
    std::unique_ptr<RunState> s = std::make_unique<RunState>();
    DialogChoices d;
};

// The settings of the data copy with the occultation search on and every
// other output off, prepared for the main loop.
void PrepareSearch(RunState& s, const DefaultDataCopy& dir) {
    ReadSettings(s, dir.settingsFile());
    s.datapath = dir.prefix();
    s.eber = s.berplanetdata = s.bermåndata = s.skrivmåndata = s.skrivkoord = false;
    s.findOccultations = true;
    ASSERT_TRUE(PrepareRun(s));
    PrepareIntegrator(s, s.stepSeconds, s.metod);
}

// A Bright Star Catalogue record of a star at (ra, dec), degrees, V 5, with
// a proper motion in declination (arcseconds per year).
std::string BscLine(const std::string& hr, double ra, double dec, double pmDec) {
    char text[200];
    const double hours = ra / 15;
    const int h = static_cast<int>(hours), m = static_cast<int>((hours - h) * 60);
    const double sec = ((hours - h) * 60 - m) * 60;
    const double a = std::fabs(dec);
    const int dd = static_cast<int>(a), dm = static_cast<int>((a - dd) * 60);
    const int ds = static_cast<int>(std::lround(((a - dd) * 60 - dm) * 60));
    std::snprintf(text, sizeof text, "%4s%71s%02d%02d%04.1f%c%02d%02d%02d%12s%5.2f%41s%+6.3f%+6.3f", hr.c_str(), "",
                  h, m, sec, dec < 0 ? '-' : '+', dd, dm, ds, "", 5.0, "", 0.0, pmDec);
    return text;
}

}  // namespace

// An output finder must never change the integration: the geometry of its
// events turns a copy of the Moon's orientation, not the one the Moon's
// figure force reads.
TEST(FindOccultations, LeavesTheOrbitAsItWas) {
    Program with("2006-09-12 21:00", true), without("2006-09-12 21:00", false);
    ASSERT_EQ(cmdStart_Click(*with.s, with.d), StartResult::Ran);
    ASSERT_EQ(cmdStart_Click(*without.s, without.d), StartResult::Ran);
    const RunState& a = *with.s;
    const RunState& b = *without.s;
    EXPECT_EQ(a.elapsedDays, b.elapsedDays);
    for (int i = 1; i <= a.antp; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.posX[i], b.posX[i]);
        EXPECT_EQ(a.posY[i], b.posY[i]);
        EXPECT_EQ(a.posZ[i], b.posZ[i]);
        EXPECT_EQ(a.velX[i], b.velX[i]);
        EXPECT_EQ(a.velY[i], b.velY[i]);
        EXPECT_EQ(a.velZ[i], b.velZ[i]);
    }
    // The search did run through lunar events (Alcyone's disappearance).
    EXPECT_NE(ReadAll(with.dir.path() / "Ockultation.txt").find("\tStart\t25Eta Tau\t"), std::string::npos);
}

// 23 Tau disappears on 2006-09-12 while the Moon stands 10.5 degrees high
// and reappears at 16.0 degrees, 27 Tau at 17.5 and 24.1 (the independent
// list, tests/data/occultations/): with the Moon counted from 13 degrees,
// 23 Tau is covered when it rises into sight and has its "Slut" alone.
TEST(FindOccultations, AStarCoveredBeforeTheMoonRisesIntoSightHasOnlyItsSlut) {
    DefaultDataCopy dir({"ockultminpalt=13", "stjärnminmag=4,5"});
    const TavResult r = RunTav(dir.path(), {"--batch", "--startdatum", "2006-09-12 19:00", "--slutdatum",
                                            "2006-09-12 22:00", "--ockultationer", "--koordinater=nej"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> tau23, tau27;
    for (const Fields& f : TabFileLines((dir.path() / "Ockultation.txt").string())) {
        if (f.size() < 3) continue;
        if (f[2] == "23    Tau") tau23.push_back(f[1]);
        if (f[2] == "27    Tau") tau27.push_back(f[1]);
    }
    EXPECT_EQ(tau23, std::vector<std::string>{"Slut"});
    EXPECT_EQ(tau27, (std::vector<std::string>{"Start", "Slut"}));
}

// Jupiter, moving about 20 arcseconds an hour, passes over a star placed on
// its path: with a step of an hour, "Start" and "Slut" fall in different
// windows, at the contacts of its straight path, and a planet's event line
// has no lunar quantities.
TEST(FindOccultations, APlanetCoversAStarAcrossTwoWindows) {
    DefaultDataCopy dir({"metod=YO6", "t=3600", "ockultminpalt=-90", "ockultmaxsalt=90", "stjärnminmag=20"});
    RunState probe;
    ReadSettings(probe, dir.settingsFile());
    probe.datapath = dir.prefix();
    ASSERT_TRUE(PrepareRun(probe));
    PrepareIntegrator(probe, probe.stepSeconds, probe.metod);
    // Jupiter's place and hourly motion from the epoch's state; the star
    // where its centre is `lead` hours after the first step's moment, an
    // hour after the epoch, so that its edge arrives about then.
    double ra0 = 0, dec0 = 0, ra1 = 0, dec1 = 0;
    ApparentRaDec(probe, kJupiter, 1.0 / 24, ra0, dec0);
    ApparentRaDec(probe, kJupiter, 2.0 / 24, ra1, dec1);
    const double radius = Atan2Deg(probe.bodyRadius(kJupiter, 1), probe.bodyDist(kJupiter, kEarth));
    const double lead = radius / std::hypot((ra1 - ra0) * CosDeg(dec0), dec1 - dec0);
    const std::string line = BscLine("1", ra0 + (ra1 - ra0) * lead, dec0 + (dec1 - dec0) * lead, 0);
    // A second star far from everything, moving 5" a year.
    std::ofstream(dir.path() / "BSC/catalog.txt", std::ios::binary) << line << "\n" << BscLine("2", 90, 80, 5) << "\n";
    // The contacts of the straight path with the star as written (to 0.1 s
    // of right ascension): |P + V u| = radius, u hours after the first step.
    const double raStar = std::stod(line.substr(75, 2)) * 15 + std::stod(line.substr(77, 2)) / 4 +
                          std::stod(line.substr(79, 4)) / 240;
    const double decStar = (line[83] == '-' ? -1 : 1) * (std::stod(line.substr(84, 2)) +
                                                        std::stod(line.substr(86, 2)) / 60 +
                                                        std::stod(line.substr(88, 2)) / 3600);
    const double px = (ra0 - raStar) * CosDeg(dec0), py = dec0 - decStar;
    const double vx = (ra1 - ra0) * CosDeg(dec0), vy = dec1 - dec0;
    const double qa = vx * vx + vy * vy, qb = 2 * (px * vx + py * vy), qc = px * px + py * py - radius * radius;
    const double root = std::sqrt(qb * qb - 4 * qa * qc);
    const double firstContact = 1 + (-qb - root) / (2 * qa), lastContact = 1 + (-qb + root) / (2 * qa);

    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    PrepareSearch(s, dir);
    s.stepCount = 5;
    RunIntegration(s, s.stepCount);
    ASSERT_TRUE(desk.messages.empty()) << desk.messages[0].text;

    const std::vector<Fields> lines = TabFileLines((dir.path() / "Ockultation.txt").string());
    ASSERT_EQ(lines.size(), 5u);
    const Fields& start = lines[3];
    const Fields& end = lines[4];
    EXPECT_EQ(start[1], "Start");
    EXPECT_EQ(end[1], "Slut");
    for (const Fields* f : {&start, &end}) {
        EXPECT_EQ((*f)[2], "1");
        EXPECT_EQ((*f)[3], "5");
        EXPECT_EQ((*f)[4], "Jup");
        EXPECT_EQ((*f)[5].find(' '), std::string::npos) << (*f)[5];  // no phase letter
        for (int k = 10; k <= 15; ++k) EXPECT_EQ((*f)[static_cast<std::size_t>(k)], "0") << k;
    }
    // The contacts, in hours of dynamical time after the epoch (the lines
    // are in UT, truncated to the second).
    const auto hoursAfterEpoch = [&](const Fields& f) {
        return (DateTextToJD(f[0]) - s.epochJD) * 24 + (s.deltaTSeconds + 0.5) / 3600;
    };
    EXPECT_NEAR(hoursAfterEpoch(start), firstContact, 0.01);
    EXPECT_NEAR(hoursAfterEpoch(end), lastContact, 0.01);
    EXPECT_LT(hoursAfterEpoch(start), 1.5);
    EXPECT_GT(hoursAfterEpoch(end), 1.5);  // in another window than the start

    // The stars were moved for proper motion at the first search, to day 0,
    // 6.67 years after J2000.0, not a year later.
    const auto& moved = s.stars.starDir[2];
    const auto catalogue = StarDirection(s, 90, 80);
    const double shift = AcosDeg(moved[0] * catalogue[0] + moved[1] * catalogue[1] + moved[2] * catalogue[2]) * 3600;
    EXPECT_NEAR(shift, 5 * (s.epochJD - 2451545) / 365.25, 1e-4);
}

// Every second of a step's window [T - |h|, T + |h|) is scanned: a star put
// on the Moon's leading limb half a second after the window opens has its
// "Start" there, at 60 s, 600 s and 3600 s steps and in a backward run, and
// one put in the middle of the window has its "Start" as before.
TEST(FindOccultations, ScansTheFirstSecondOfEveryWindow) {
    DefaultDataCopy dir;
    std::ofstream(dir.path() / "BSC/catalog.txt", std::ios::binary) << BscLine("1", 90, 80, 0) << "\n";
    for (const double step : {60.0, 600.0, 3600.0, -3600.0}) {
        SCOPED_TRACE(testing::Message() << "step " << step << " s");
        fs::remove(dir.path() / "Ockultation.txt");
        RunState s;
        PrepareSearch(s, dir);
        s.loop.stepSeconds = step;
        s.ockultminpalt = -90;
        s.ockultmaxsalt = 90;
        const double half = std::fabs(step) / 2;
        // The star where the Moon's leading limb, seen from the site, is
        // `seconds` after the step's moment T = 0.
        const auto starOnLimbAt = [&](double seconds, const std::string& name) {
            const double t = seconds / 86400;
            ComputeObserverPosition(s, t);
            const Vec3 site{s.obsX, s.obsY, s.obsZ};
            const Vec3 p = ApparentVectorFrom(s, kMoon, t, site);
            ComputeObserverPosition(s, t + 1.0 / 86400);
            const Vec3 motion = ApparentVectorFrom(s, kMoon, t + 1.0 / 86400, {s.obsX, s.obsY, s.obsZ}) - p;
            const Vec3 u = p / Length(p);
            Vec3 w = motion - Dot(motion, u) * u;
            w = w / Length(w);
            const double sigma = DegToRad(Atan2Deg(s.bodyRadius(kMoon, 1), Length(p)));
            double ra = 0, dec = 0;
            RaDecOfVector(std::cos(sigma) * u + std::sin(sigma) * w, ra, dec);
            StarTables& st = s.stars;
            const std::int32_t entry = st.starCount + 1;
            AddToStarGrid(st, ra, dec, entry);
            st.starText.push_back({name, "", "5"});
            st.starCoord.push_back({ra, dec, 0, 0, 0});
            st.starDir.push_back(StarDirection(s, ra, dec));
            st.starCount = entry;
            return FormatDayOffset(s, t, "YYYY-MM-DD HH:MI:SS", "UT");
        };
        const std::string first = starOnLimbAt(-half + 0.5, "först");
        const std::string middle = starOnLimbAt(half / 3, "mitt");
        FindOccultations(s);
        // Found at the first scan moment after the contact, within 0.2 s:
        // the written second is the contact's or the next.
        std::vector<Fields> starts;
        std::vector<std::string> names;
        for (const Fields& f : TabFileLines((dir.path() / "Ockultation.txt").string()))
            if (f.size() > 2 && f[1] == "Start") {
                starts.push_back(f);
                names.push_back(f[2]);
            }
        ASSERT_EQ(names, (std::vector<std::string>{"först", "mitt"}));
        for (const auto& [line, expected] : {std::pair{starts[0], first}, std::pair{starts[1], middle}}) {
            const double late = (DateTextToJD(line[0]) - DateTextToJD(expected)) * 86400;
            EXPECT_TRUE(late > -0.5 && late < 1.5) << line[0] << " against " << expected;
        }
    }
}

// The stars hold their proper motion at the day of a 365-day grid from day
// 0 at or behind the search in the run's own direction: the same from day
// 0 and from a snapshot's day, also for a run that goes back towards the
// epoch or forward to it, and moved again only when the run reaches the
// next grid day.
TEST(FindOccultations, MovesTheStarsOnAYearlyGridOfModelTimeInEitherDirection) {
    DefaultDataCopy dir;
    std::ofstream(dir.path() / "BSC/catalog.txt", std::ios::binary) << BscLine("1", 90, 80, 5) << "\n";
    RunState s;
    PrepareSearch(s, dir);
    const auto shiftAt = [&](double T) {  // arcseconds from the catalogue place after a search at T
        s.elapsedDays = T;
        FindOccultations(s);
        const auto& moved = s.stars.starDir[1];
        const auto catalogue = StarDirection(s, 90, 80);
        return AcosDeg(moved[0] * catalogue[0] + moved[1] * catalogue[1] + moved[2] * catalogue[2]) * 3600;
    };
    const auto expected = [&](double day) { return 5 * std::fabs(s.epochJD + day - 2451545) / 365.25; };
    struct Case {
        double start, step;  // days, seconds
        double first, later;  // grid days of the search at the start and 370 days on
    };
    for (const Case c : {Case{0, 3600, 0, 365}, Case{0, -3600, 0, -365}, Case{3700, -3600, 4015, 3650},
                         Case{-3700, 3600, -4015, -3650}, Case{1000, 3600, 730, 1095}}) {
        SCOPED_TRACE(testing::Message() << "from day " << c.start << ", step " << c.step << " s");
        s.loop.stepSeconds = c.step;
        s.occ.nextProperMotionDay = std::numeric_limits<double>::quiet_NaN();  // as the run's preparation sets it
        const double dir = c.step > 0 ? 1 : -1;
        const double first = c.start + c.step / 86400;
        EXPECT_NEAR(shiftAt(first), expected(c.first), 1e-4);
        if (std::fmod(c.start, 365) == 0) {  // still within the first grid year
            EXPECT_NEAR(shiftAt(first + 200 * dir), expected(c.first), 1e-4);
        }
        EXPECT_NEAR(shiftAt(first + 370 * dir), expected(c.later), 1e-4);
    }
}

// The entries keep their cell from the apparent vector alone while a planet
// is safely inside it: over two months of hourly steps Mercury and Venus
// cross a cell a day, and every entry is always in the cell of the planet's
// apparent place.
TEST(UpdatePlanetEntries, ListsEveryPlanetInTheCellOfItsApparentPlace) {
    DefaultDataCopy dir({"metod=YO6", "t=3600"});
    RunState s;
    PrepareSearch(s, dir);
    int moves = 0;
    std::array<int, kSlots> lastCell{};
    for (int step = 0; step < 60 * 24; ++step) {
        s.stepCount = 1;
        RunIntegration(s, s.stepCount);
        for (int b = kJupiter; b <= s.antp; ++b) {
            double ra = 0, dec = 0;
            ApparentRaDec(s, b, s.elapsedDays, ra, dec);
            ASSERT_EQ(s.occ.planetEntry(b, 1), RaCell(ra)) << b << " at step " << step;
            ASSERT_EQ(s.occ.planetEntry(b, 2), DecCell(dec)) << b << " at step " << step;
            const int cell = RaCell(ra) * 180 + DecCell(dec);
            if (step > 0 && cell != lastCell[static_cast<std::size_t>(b)]) ++moves;
            lastCell[static_cast<std::size_t>(b)] = cell;
        }
    }
    EXPECT_GT(moves, 60);
}

