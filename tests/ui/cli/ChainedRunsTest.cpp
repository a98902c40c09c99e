// End-to-end: long-term runs that continue one another through
// "PlanetPos.txt", with and without mean elements, against one
// uninterrupted run of the same span.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "astro/DateText.h"
#include "support/DefaultData.h"
#include "support/TabFields.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr double kEpochJD = 2453979.5;  // 2006-09-01, the default data's epoch

// The element schedules shrunk so that a short run fills the ring: batches
// of 4 samples over 1 day every 0,01 year, a line every 0,2 year, one-hour
// steps.
// With the velocity tuning on, so that a tuning applied again at a link
// would show.
const std::vector<std::string> kShrunk{"t=3600",     "antep=4",    "ellipsper=0,01",
                                       "ellipsskriv=0,2", "ellipstid=1", "hastkorr=j"};


TavResult RunTo(const DefaultDataCopy& dir, const std::string& endDate, std::vector<std::string> options) {
    options.insert(options.begin(), {"--batch", "--slutdatum", endDate});
    return RunTav(dir.path(), options);
}

std::vector<std::string> Snapshot(const DefaultDataCopy& dir) {
    return ReadTextLines((dir.path() / "PlanetPos.txt").string());
}

double SnapshotDay(const DefaultDataCopy& dir) { return ParseNumber(Snapshot(dir)[0]); }

std::vector<Fields> FileLines(const DefaultDataCopy& dir, const std::string& name) {
    return TabFileLines((dir.path() / name).string());
}


// The text of every ".txt" file of a data directory, by name: the output
// files and the snapshot.
std::map<std::string, std::string> TextFilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

}  // namespace

// Regression: with elements the snapshot was written at element lines
// only, so each link re-ran the months since the last one and appended
// their full moons, new moons and other events again (59 duplicate full
// moons over two links of the default run), and the element lines equalled
// one run's only where a link fell between element batches. Now every link
// saves its end state, with the element finder's unfinished batch, the
// energy reference and the months in the continuation block: chains of two
// and three links, falling between batches (2007-05-09, 2008-01-14) and
// inside one (2007-03-31, two of its four samples taken), write every file
// of one uninterrupted run, byte for byte.
TEST(ChainedRuns, ChainsWithElementsAndEveryFinderWriteTheFilesOfOneRun) {
    const std::vector<std::string> options{
        "--långtid",      "--banelement", "--banelement-planeter", "Jor,Mar", "--koordinater", "--planeter", "Jor",
        "--intervall",    "1",            "--planetdata",          "--måndata", "--skriv-måndata", "--oppkonj",
        "--energi"};
    DefaultDataCopy straight(kShrunk);
    ASSERT_EQ(RunTo(straight, "2008-09-01", options).status, 0);
    const auto one = TextFilesIn(straight.path());
    ASSERT_GT(FileLines(straight, "Ellipsdata.txt").size(), 3u);
    ASSERT_GT(FileLines(straight, "Fullmåne.txt").size(), 20u);
    bool insideABatch = false;
    for (const std::vector<std::string>& ends :
         {std::vector<std::string>{"2007-05-09", "2008-09-01"}, {"2007-03-31", "2008-01-14", "2008-09-01"}}) {
        DefaultDataCopy chain(kShrunk);
        for (const std::string& end : ends) {
            const TavResult r = RunTo(chain, end, options);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err.find("LäsPlanetPos"), std::string::npos) << r.err;  // every block taken up
            for (const std::string& line : Snapshot(chain))
                insideABatch = insideABatch || (line.starts_with("Elementschema;2;") && !line.starts_with("Elementschema;2;0;"));
        }
        const auto chained = TextFilesIn(chain.path());
        ASSERT_EQ(chained.size(), one.size());
        for (const auto& [name, text] : one) EXPECT_TRUE(chained.at(name) == text) << name << ", " << ends.size() << " länkar";
    }
    EXPECT_TRUE(insideABatch);
}

// Without elements the snapshot is the end state of each run.
TEST(ChainedRuns, ALinkWithoutElementsSavesItsEndStateAndTheNextGoesOnFromIt) {
    DefaultDataCopy chain({"hastkorr=j"}), straight({"hastkorr=j"});
    const std::vector<std::string> options{"--långtid", "--planeter", "Jor", "--intervall", "1"};
    ASSERT_EQ(RunTo(chain, "2006-09-11", options).status, 0);
    EXPECT_EQ(Snapshot(chain)[0], " 10 ");
    ASSERT_EQ(RunTo(chain, "2006-09-21", options).status, 0);
    EXPECT_EQ(Snapshot(chain)[0], " 20 ");
    EXPECT_FALSE(fs::exists(chain.path() / "Ellipsdata.txt"));
    ASSERT_EQ(RunTo(straight, "2006-09-21", options).status, 0);
    const std::vector<Fields> chained = FileLines(chain, "PosJor.txt"), one = FileLines(straight, "PosJor.txt");
    ASSERT_EQ(chained.size(), 20u);
    for (std::size_t n = 0; n < chained.size(); ++n) EXPECT_EQ(chained[n][1], one[n][1]) << n;
    // A velocity tuning applied again at the link moved the bodies by 60 m.
    EXPECT_EQ(Snapshot(chain), Snapshot(straight));
}

TEST(ChainedRuns, AnUnreadableSnapshotIsRefusedAndKept) {
    DefaultDataCopy dir;
    const std::string damaged = " 10 \r\n 14 \r\n1;2;3\r\n";
    std::ofstream(dir.path() / "PlanetPos.txt", std::ios::binary) << damaged;
    const TavResult r = RunTo(dir, "2006-09-21", {"--långtid"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("LäsPlanetPos"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PlanetPos.txt, rad 3"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(dir.path() / "PlanetPos.txt"), damaged);
    EXPECT_FALSE(fs::exists(dir.path() / "PosJor.txt"));
}

// An occultation search that goes on from a snapshot finds the events of one
// uninterrupted run, to the last digit of every field: the stars keep the
// proper motion of the same days of model time across the link.
TEST(ChainedRuns, AnOccultationSearchGoesOnWithTheEventsOfOneRun) {
    DefaultDataCopy chain, straight;
    const std::vector<std::string> options{"--långtid",   "--ockultationer", "--koordinater=nej", "--planetdata=nej",
                                           "--måndata=nej", "--skriv-måndata=nej"};
    ASSERT_EQ(RunTo(chain, "2007-10-15", options).status, 0);
    ASSERT_EQ(RunTo(chain, "2008-03-01", options).status, 0);
    ASSERT_EQ(RunTo(straight, "2008-03-01", options).status, 0);
    // Each run of the program writes its own header; the events follow it.
    const auto events = [](const DefaultDataCopy& dir) {
        std::vector<Fields> lines = FileLines(dir, "Ockultation.txt");
        std::erase_if(lines, [](const Fields& f) { return f.size() != 16 || f[0] == "Datum/Tid"; });
        return lines;
    };
    const std::vector<Fields> chained = events(chain), one = events(straight);
    ASSERT_GT(one.size(), 200u);
    EXPECT_EQ(chained, one);
}

// SIGTERM in the middle of a long-term run ends it as Ctrl-C does: after
// its step, with the snapshot of that step written and where it stopped
// said, exit status 143; the next link goes on to the events and the end
// state of one uninterrupted run.
TEST(LongChainedRuns, ASigtermMidRunWritesTheSnapshotAndTheChainGoesOn) {
    DefaultDataCopy chain, straight;
    const std::vector<std::string> options{"--långtid",       "--koordinater=nej", "--planetdata=nej",
                                           "--måndata",       "--skriv-måndata",   "--oppkonj"};
    const std::string end = "2036-09-01";
    std::vector<std::string> args{"--batch", "--slutdatum", end};
    args.insert(args.end(), options.begin(), options.end());
    const TavProcess running = StartTav(chain.path(), args);
    // Stopped once it has found its first events.
    while (!fs::exists(chain.path() / "OppKonj.txt")) usleep(1000);
    usleep(200000);
    kill(running.pid, SIGTERM);
    const TavResult stopped = FinishTav(running);
    EXPECT_EQ(stopped.status, 143) << stopped.err;
    EXPECT_NE(stopped.err.find("tav: avbrutet vid "), std::string::npos) << stopped.err;
    ASSERT_TRUE(fs::exists(chain.path() / "PlanetPos.txt"));
    const double stoppedDay = SnapshotDay(chain);
    EXPECT_GT(stoppedDay, 0);
    EXPECT_LT(stoppedDay, DateTextToJD(end) - kEpochJD);

    ASSERT_EQ(RunTo(chain, end, options).status, 0);
    ASSERT_EQ(RunTo(straight, end, options).status, 0);
    for (const char* name : {"Nymåne.txt", "Solförmörkelse.txt", "OppKonj.txt", "PlanetPos.txt"})
        EXPECT_EQ(ReadAll(chain.path() / name), ReadAll(straight.path() / name)) << name;
}

// Regression: GJ8's first call makes four steps, and the phases were looked
// for only at its end, with the last step's length: a full moon 1,7 hours
// into a link that starts GJ8 afresh came out hours off. The start-up's
// steps are searched one by one, as every later step is.
TEST(ChainedRuns, AFullMoonInTheFirstHoursOfAGaussJacksonStartUpIsFoundOnTime) {
    DefaultDataCopy chain({"metod=YO6"}), straight;
    const std::vector<std::string> options{"--långtid", "--koordinater=nej", "--planetdata=nej", "--måndata",
                                           "--skriv-måndata"};
    ASSERT_EQ(RunTo(chain, "2006-09-07 17:00", options).status, 0);
    ASSERT_FALSE(fs::exists(chain.path() / "Fullmåne.txt"));
    // The next link starts GJ8 afresh: the block is the YO6 run's.
    chain.EditSettings([](SettingsText& f) { f.Set("[Grund]", "metod", "GJ8"); });
    ASSERT_EQ(RunTo(chain, "2006-09-08", options).status, 0);
    ASSERT_EQ(RunTo(straight, "2006-09-08", options).status, 0);
    const std::vector<Fields> chained = FileLines(chain, "Fullmåne.txt"), one = FileLines(straight, "Fullmåne.txt");
    ASSERT_EQ(chained.size(), 1u);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(chained[0][0].substr(0, 13), "2006-09-07 18");
    EXPECT_NEAR(DateTextToJD(chained[0][0]), DateTextToJD(one[0][0]), 5.0 / 86400) << chained[0][0] << " " << one[0][0];
}
