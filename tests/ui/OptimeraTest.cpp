// The optimisation in-process: its factors, the "Bästa val " line, the
// reference file it refuses, the equality of its scan with one prepared
// afresh from the settings file before every factor, its progress and a
// scan that stops.
#include "ui/Optimera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "support/LoadedDialog.h"
#include "support/TempDir.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/MarsReference.h"
#include "ui/StartCommand.h"

namespace fs = std::filesystem;

namespace {

// A program on the default data with a fast method, the dialog loaded with
// "Optimering" ticked and a forward run to 2006-10-01; the reference cut to
// its first two lines (two 10-day intervals of hour steps per factor).
struct Scan : LoadedDialog {
    explicit Scan(const std::vector<std::string>& iniEdits = {"metod=GJ8", "t=3600"}) : LoadedDialog(iniEdits) {
        d.txtSlut = "2006-10-01";
        d.Box("chkOptimera") = true;
        const std::vector<std::string> lines = ReadTextLines((dir.path() / "OptRef/mar1.txt").string());
        WriteReference(lines[0] + "\n" + lines[1] + "\n");
    }
    void WriteReference(const std::string& text) const {
        std::ofstream(dir.path() / "OptRef/mar1.txt", std::ios::binary) << text;
    }
    std::vector<std::string> OptInit() const {
        const fs::path p = dir.path() / "OptInit.txt";
        return fs::exists(p) ? ReadTextLines(p.string()) : std::vector<std::string>{};
    }
};

}  // namespace

TEST(Optimera, TheTenFactorsAreTheSumsOfACountingLoop) {
    double f = 8.2e-11;
    const char* written[] = {"8,2E-11", "8,3E-11", "8,4E-11", "8,5E-11", "8,6E-11",
                             "8,7E-11", "8,8E-11", "8,9E-11", "9E-11",   "9,1E-11"};
    for (std::size_t k = 0; k < 10; ++k, f += 1e-12) {
        EXPECT_EQ(kOptimisationFactors[k], f) << k;
        EXPECT_EQ(NumText(kOptimisationFactors[k]), written[k]);
    }
    EXPECT_EQ(kOptimisationFactors[3], 8.499999999999999e-11);
}

TEST(Optimera, LinesCarryZerosInFieldsOneAndTwoAndTiesGoToTheFirstFactor) {
    EXPECT_EQ(FactorLine({.factor = 8.5e-11, .distanceSum = 2.5e6, .longitudeSum = 1.5e-9, .maxDistance = 1000,
                          .maxLongitude = 0.0001}),
              "8,5E-11\t0\t0\t2500000\t1,5E-09\t1000\t0,0001");
    const std::vector<FactorScores> scores{
        {.factor = 1, .distanceSum = 5, .longitudeSum = 2, .maxDistance = 3, .maxLongitude = 9},
        {.factor = 2, .distanceSum = 5, .longitudeSum = 1, .maxDistance = 3, .maxLongitude = 8},
        {.factor = 3, .distanceSum = 6, .longitudeSum = 1, .maxDistance = 2, .maxLongitude = 8},
    };
    EXPECT_EQ(BestChoiceLine(scores), "Bästa val 1\t2\t3\t2");
}

// A reference that cannot serve refuses the start with a message titled
// "Optimera" that names the file and the line; nothing is read or written.
TEST(Optimera, AReferenceThatCannotServeRefusesTheStart) {
    struct Case {
        const char* what;
        std::vector<std::string> iniEdits;
        const char* reference;  // nullptr: no file
        std::vector<std::string> named;
    };
    const std::vector<Case> cases{
        {"missing", {}, nullptr, {"OptRef/mar1.txt saknas", "optpath"}},
        {"empty", {}, "", {"OptRef/mar1.txt är tom"}},
        {"short line", {}, "2453989,5;2006-09-11 00:00;-241067067;-42989207\n", {"mar1.txt, rad 1", "-42989207"}},
        {"not a number", {}, "1;a;1;2;3\n2;b;1;zwei;3\n", {"mar1.txt, rad 2", "zwei"}},
        {"no Mars", {"antp=6"}, "1;a;1;2;3\n", {"antp = 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scan scan(c.iniEdits);
        if (c.reference)
            scan.WriteReference(c.reference);
        else
            fs::remove(scan.dir.path() / "OptRef/mar1.txt");
        EXPECT_EQ(cmdStart_Click(*scan.s, scan.d), StartResult::Refused);
        ASSERT_EQ(scan.desk.messages.size(), 1u);
        EXPECT_EQ(scan.desk.messages[0].title, "Optimera");
        for (const std::string& named : c.named)
            EXPECT_NE(scan.desk.messages[0].text.find(named), std::string::npos) << scan.desk.messages[0].text;
        EXPECT_EQ(scan.s->posX[kEarth], 0);
        EXPECT_FALSE(fs::exists(scan.dir.path() / "OptInit.txt"));
    }
}

// The reference directory is optpath, where only mar1.txt need be, and the
// table is as long as the file.
TEST(Optimera, TheReferenceIsMar1InOptpathAsLongAsItIs) {
    TempDir elsewhere;
    std::string text;
    for (int k = 1; k <= 80001; ++k) text += std::to_string(k) + ";;" + std::to_string(k) + ",5;0;-1E+3\n";
    elsewhere.Write("mar1.txt", text);
    RunState s;
    s.optpath = elsewhere.prefix();
    ASSERT_TRUE(ReadMarsReference(s));
    ASSERT_EQ(s.opt.reference.size(), 80001u);
    EXPECT_EQ(s.opt.reference[80000], (std::array<double, 3>{80001.5, 0, -1000}));
    EXPECT_EQ(s.opt.referenceJD[80000], 80001);
}

// For a forward run on the settings file's presets, restoring the state
// prepared at "Starta" before each factor gives the lines of a scan that
// reads the settings file and prepares the run again before each factor,
// for methods with a start-up, a history and jerks alike.
TEST(Optimera, EachFactorStartsAsIfReadAndPreparedAfresh) {
    for (const char* method : {"GJ8", "MS8C", "HE4"}) {
        SCOPED_TRACE(method);
        Scan scan({std::string("metod=") + method, "t=3600"});
        std::unique_ptr<RunState> afresh;
        ASSERT_EQ(cmdStart_Click(*scan.s, scan.d, [&] { afresh = std::make_unique<RunState>(*scan.s); }),
                  StartResult::Ran);
        RunState& t = *afresh;
        PrepareIntegrator(t, t.stepSeconds, t.metod);
        const std::int64_t steps = RoundToInteger(86400 / std::fabs(t.stepSeconds) * std::fabs(t.outputInterval));
        std::vector<std::string> lines;
        for (double f : kOptimisationFactors) {
            lines.push_back(FactorLine(ScoreFactor(t, f, steps)));
            ReadSettings(t, scan.dir.settingsFile());
            t.datapath = scan.dir.prefix();
            ASSERT_TRUE(PrepareRun(t));
            PrepareIntegrator(t, t.stepSeconds, t.metod);
        }
        std::vector<std::string> written = scan.OptInit();
        ASSERT_EQ(written.size(), 11u);
        written.pop_back();
        EXPECT_EQ(written, lines);
    }
}

// The desk shows which factor of ten the scan is at, from 1/10 to the end;
// "Körtid" the scan's time. A stop writes the lines of the factors finished
// (those of the whole scan, as far as they go) and no "Bästa val " line, and
// leaves the prepared state.
TEST(Optimera, ShowsItsProgressAndAStoppedScanKeepsTheFactorsItFinished) {
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        Scan whole;
        whole.s->opt.threads = threads;
        ASSERT_EQ(cmdStart_Click(*whole.s, whole.d), StartResult::Ran);
        const std::vector<std::string> lines = whole.OptInit();
        ASSERT_EQ(lines.size(), 11u);
        const auto& progress = whole.desk.scanProgress;
        ASSERT_GE(progress.size(), 2u);
        EXPECT_EQ(progress.front().factor, 1);
        EXPECT_EQ(progress.front().share, 0);
        for (std::size_t k = 1; k + 1 < progress.size(); ++k) {
            EXPECT_EQ(progress[k].factors, 10);
            EXPECT_GE(progress[k].factor, progress[k - 1].factor);
            EXPECT_GE(progress[k].share, progress[k - 1].share);
        }
        EXPECT_EQ(progress[progress.size() - 2].factor, 10);
        EXPECT_EQ(progress.back().factors, 0);
        if (threads == 1) {
            EXPECT_EQ(progress.size(), 2u + 10 * 2);  // after every interval
        }
        EXPECT_TRUE(whole.desk.fields.contains("txtTimer"));

        // One after another the stop comes in the third factor, after 2 x 480
        // steps; side by side before any factor is done.
        Scan stopped;
        stopped.s->opt.threads = threads;
        stopped.desk.stopAfterEvents = threads == 1 ? 1000 : 0;
        ASSERT_EQ(cmdStart_Click(*stopped.s, stopped.d), StartResult::Ran);
        const std::vector<std::string> kept = stopped.OptInit();
        ASSERT_EQ(kept.size(), threads == 1 ? 2u : 0u);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), lines.begin()));
        EXPECT_EQ(stopped.s->elapsedDays, 0);
        EXPECT_EQ(stopped.s->velX[kMars], whole.s->velX[kMars]);
        EXPECT_FALSE(stopped.s->loop.runFailed);
    }
}

// A factor whose run fails ends the scan there, side by side as one after
// another: its message once, no line, and the failure in the run state.
TEST(Optimera, AFailedFactorRunEndsTheScanWithItsMessageOnce) {
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        Scan scan;
        scan.s->opt.threads = threads;
        scan.s->bodyGM[kMars] = std::numeric_limits<double>::infinity();
        ASSERT_EQ(cmdStart_Click(*scan.s, scan.d), StartResult::Ran);
        EXPECT_TRUE(scan.s->loop.runFailed);
        EXPECT_TRUE(scan.OptInit().empty());
        const auto failures = std::count_if(scan.desk.messages.begin(), scan.desk.messages.end(),
                                            [](const RecordedMessage& m) { return m.icon == MessageIcon::Critical; });
        EXPECT_EQ(failures, 1);
    }
}

// The scan's runs are trials: with "Långtidsber." ticked, one after another
// wrote the snapshot after every interval, so the chain went on from a
// trial state of the last factor. The snapshot is left as it was, and a
// message says so.
TEST(Optimera, ALongTermScanLeavesTheSnapshotAsItWas) {
    for (const bool snapshotBefore : {false, true}) {
        SCOPED_TRACE(snapshotBefore);
        Scan scan;
        scan.s->opt.threads = 1;
        scan.d.Box("chkLångtid") = true;
        const fs::path snapshot = scan.dir.path() / "PlanetPos.txt";
        if (snapshotBefore) {
            // The first link of a chain, four days long, in the scan's directory.
            LoadedDialog link({"metod=GJ8", "t=3600"});
            link.s->datapath = scan.dir.prefix();
            link.d.Box("chkLångtid") = true;
            link.d.txtSlut = "2006-09-05";
            ASSERT_EQ(cmdStart_Click(*link.s, link.d), StartResult::Ran);
        }
        const std::string before = fs::exists(snapshot) ? ReadAll(snapshot) : "";
        ASSERT_EQ(cmdStart_Click(*scan.s, scan.d), StartResult::Ran);
        ASSERT_EQ(scan.OptInit().size(), 11u);
        EXPECT_EQ(fs::exists(snapshot), snapshotBefore);
        if (snapshotBefore) {
            EXPECT_EQ(ReadAll(snapshot), before);
        }
        const auto said = std::count_if(scan.desk.messages.begin(), scan.desk.messages.end(), [](const auto& m) {
            return m.title == "Optimera" && m.text.find("sparar inte PlanetPos.txt") != std::string::npos;
        });
        EXPECT_EQ(said, 1);
    }
}
