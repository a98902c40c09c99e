// Two long-term runs that continue one another through the snapshot are one
// computation: for every step method, with compensated sums and without,
// forwards and backwards, the chain's snapshot is the uninterrupted run's
// byte for byte, and so is a chain across the refit of the Moon's laws. A
// snapshot without its continuation block, or with the block of another
// run, still continues, from its lines, and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/ContinuationBlock.h"
#include "dynamics/StepMethods.h"
#include "support/DefaultData.h"
#include "support/LineEdits.h"
#include "support/LoadedDialog.h"
#include "support/RecordingDesk.h"
#include "text/TextFile.h"
#include "ui/StartCommand.h"

namespace fs = std::filesystem;

namespace {

// One start of the program in dir with "Långtidsber." ticked and no
// coordinate files, run to endDate, with the settings' presets of the other
// outputs or none: the messages titled "LäsPlanetPos".
std::vector<std::string> Link(const DefaultDataCopy& dir, const std::string& endDate, bool presets = true) {
    RecordingDesk desk;
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    DialogChoices d;
    LoadDialog(dir, *s, d);
    d.Box("chkLångtid") = true;
    d.Box("chkSkrivKoord") = false;
    if (!presets) d.Box("chkPlanetd") = d.Box("chkMånd") = d.Box("chkSkrivMåndata") = false;
    d.txtSlut = endDate;
    EXPECT_EQ(cmdStart_Click(*s, d), StartResult::Ran) << endDate;
    EXPECT_FALSE(s->loop.runFailed) << endDate;
    std::vector<std::string> said;
    for (const RecordedMessage& m : desk.messages)
        if (m.title == "LäsPlanetPos") said.push_back(m.text);
    return said;
}

std::string Snapshot(const DefaultDataCopy& dir) { return ReadAll(dir.path() / "PlanetPos.txt"); }

// The snapshot's lines without its continuation block.
void DropContinuationBlock(const DefaultDataCopy& dir) {
    std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    lines.resize(static_cast<std::size_t>(std::find(lines.begin(), lines.end(), "Fortsättning") - lines.begin()));
    std::ofstream(dir.path() / "PlanetPos.txt", std::ios::binary) << JoinedLines(lines);
}

// Hour steps with the full model of the bundled settings (relativity, the
// figures and the tide), the link at 3.5 days, off the 10-day refresh grid
// that the uninterrupted run keeps, the chain's end past its first refresh.
struct Span {
    const char* link;
    const char* end;
};
constexpr Span kForward{"2006-09-04 12:00", "2006-09-13"};
constexpr Span kBackward{"2006-08-28 12:00", "2006-08-20"};

std::vector<std::string> Settings(std::string_view method, bool kompsumma) {
    return {"metod=" + std::string(method), "t=3600", std::string("kompsumma=") + (kompsumma ? "j" : "n")};
}

TEST(LinkedRuns, EveryMethodsChainOfTwoLinksIsTheUninterruptedRunBitForBit) {
    struct Case {
        std::string_view method;
        bool kompsumma;
        Span span;
    };
    std::vector<Case> cases;
    for (const StepMethod& m : StepMethods())
        for (const bool kompsumma : {true, false}) cases.push_back({m.code, kompsumma, kForward});
    for (const char* method : {"YO6", "HE4", "MS8C", "GJ8"}) cases.push_back({method, true, kBackward});

    for (const Case& c : cases) {
        const std::string what = std::string(c.method) + (c.kompsumma ? " kompsumma" : "") + " to " + c.span.end;
        DefaultDataCopy chain(Settings(c.method, c.kompsumma)), straight(Settings(c.method, c.kompsumma));
        EXPECT_TRUE(Link(chain, c.span.link).empty()) << what;
        EXPECT_TRUE(Link(chain, c.span.end).empty()) << what;
        EXPECT_TRUE(Link(straight, c.span.end).empty()) << what;
        EXPECT_EQ(Snapshot(chain), Snapshot(straight)) << what;
    }
}

// A snapshot of the first version of the block, which had no version line,
// lacks the lines of the energy check, the months and the element batch
// that a run now carries: the run says which and goes on from the
// snapshot's lines, and its own snapshot has a block of this version.
TEST(LinkedRuns, ABlockOfTheFirstVersionIsLetGoWithTheLineItLacks) {
    DefaultDataCopy chain;
    EXPECT_TRUE(Link(chain, kForward.link).empty());
    std::vector<std::string> lines = ReadTextLines((chain.path() / "PlanetPos.txt").string());
    const auto version = std::find(lines.begin(), lines.end(), "Version;" + std::to_string(kContinuationBlockVersion));
    ASSERT_NE(version, lines.end());
    lines.erase(version);
    lines.pop_back();  // nor the checksum
    std::ofstream(chain.path() / "PlanetPos.txt", std::ios::binary) << JoinedLines(lines);
    const std::vector<std::string> said = Link(chain, kForward.end);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Blocket är av version 1 och har ingen rad Energi"), std::string::npos) << said[0];
    EXPECT_NE(Snapshot(chain).find("Version;" + std::to_string(kContinuationBlockVersion)), std::string::npos);
}

// An older snapshot has no block; a block of another method does not fit.
// Either way the run goes on from the snapshot's lines, the same run in
// both cases, and says why; its own snapshot has a block again.
TEST(LinkedRuns, ASnapshotWithoutItsBlockOrWithAnotherRunsBlockContinuesFromItsLines) {
    DefaultDataCopy old(Settings("YO6", true)), other(Settings("YO6", true));
    for (const DefaultDataCopy* dir : {&old, &other}) EXPECT_TRUE(Link(*dir, kForward.link).empty());
    DropContinuationBlock(old);
    const std::string lines = Snapshot(old);
    for (const DefaultDataCopy* dir : {&old, &other})
        dir->EditSettings([](SettingsText& ini) { ini.Set("[Grund]", "metod", "GJ8"); });

    const std::vector<std::string> oldSaid = Link(old, kForward.end);
    ASSERT_EQ(oldSaid.size(), 1u);
    EXPECT_NE(oldSaid[0].find("inget fortsättningsblock"), std::string::npos) << oldSaid[0];
    const std::vector<std::string> otherSaid = Link(other, kForward.end);
    ASSERT_EQ(otherSaid.size(), 1u);
    EXPECT_NE(otherSaid[0].find("metod YO6 i blocket, GJ8 i körningen"), std::string::npos) << otherSaid[0];

    EXPECT_EQ(Snapshot(old), Snapshot(other));
    EXPECT_NE(Snapshot(old).find("Fortsättning\r\nVersion;" + std::to_string(kContinuationBlockVersion) +
                                 "\r\nHör till;metod=GJ8;"),
              std::string::npos);
    EXPECT_NE(Snapshot(old).substr(0, lines.size()), lines);
}

// After 1999 node passages of the Moon, about 149 years, the run refits the
// Moon's node and rotation laws, which turn its figure and the Earth's
// nutation. A chain of 100 and 60 years is the 160-year run bit for bit
// only when the link carries the passages counted so far and the laws;
// without them the chain never refits, and its Moon ends 52 km away. The
// bundled default (GJ8, hour steps): about 12 CPU-seconds.
TEST(LongLinkedRuns, AChainAcrossTheRefitOfTheMoonsLawsIsTheUninterruptedRun) {
    DefaultDataCopy chain, straight;
    EXPECT_TRUE(Link(chain, "2106-09-01", false).empty());
    EXPECT_TRUE(Link(chain, "2166-09-01", false).empty());
    EXPECT_TRUE(Link(straight, "2166-09-01", false).empty());
    const std::string end = Snapshot(straight);
    EXPECT_EQ(Snapshot(chain), end);
    // The laws are refitted: they are no longer the settings file's.
    EXPECT_EQ(end.find("Månlagar;-0,0529920038651306;"), std::string::npos);
    EXPECT_NE(end.find("Månlagar;"), std::string::npos);
}

}  // namespace
