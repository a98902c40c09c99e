// The continuation block of the snapshot: written and read back into a
// fresh program bit for bit for every kind of step memory, each damaged
// block named by its line while the snapshot's lines still load, and a file
// without a block told apart from one with a damaged block.
#include "datafiles/ContinuationBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "astro/Frames.h"
#include "datafiles/PlanetPos.h"
#include "dynamics/StepMethods.h"
#include "support/LineEdits.h"
#include "support/RecordingDesk.h"
#include "support/TempDir.h"
#include "text/TextFile.h"

namespace {

using Block = ContinuationState::Block;

// Doubles of many magnitudes and both signs, none of them short in text.
double Value(int k) { return std::ldexp(std::sqrt(2.0 + k), k % 60 - 30) * (k % 3 ? 1 : -1); }

// A program in the middle of a chain: every field the block carries set to
// a value of its own, with the memory, switches and method given.
std::unique_ptr<RunState> MidChain(const TempDir& dir, RecordingDesk& desk, std::string_view method, bool kompsumma) {
    auto s = std::make_unique<RunState>();
    RunState& r = *s;
    r.desk = &desk;
    r.datapath = dir.prefix();
    r.antp = 14;
    r.elapsedDays = 9131.458333333334;
    r.stepSeconds = r.loop.stepSeconds = -3600;
    r.kompsumma = kompsumma;
    r.relkorr = true;
    const bool gaussJackson = method == "GJ8";
    r.steps.memory = MemoryOf(FindStepMethod(method));
    r.steps.runMethod = method;
    r.metod = gaussJackson ? "GJ8S" : method;
    r.gj.startupCount = gaussJackson ? 1 : method == "MS8C" ? 7 : 0;
    int k = 0;
    r.deltaTSeconds = Value(++k);
    r.nextRefreshDay = Value(++k);
    for (std::array<double, 4>* entries : OrientationTable(r))
        for (double& x : *entries) x = Value(++k);
    r.nutLon = Value(++k);
    r.baryVelZ = Value(++k);
    r.koffrotma = Value(++k);
    r.lunarLaws.lunarNodeSampleCount = 3;
    r.lunarLaws.prevMoonLong = Value(++k);
    for (std::size_t row = 0; row <= 3; ++row)
        for (std::size_t c = 1; c <= 3; ++c) r.lunarLaws.lunarNodeSamples[row][c] = Value(++k);
    for (int i = 1; i <= 14; ++i) {
        r.posX[i] = Value(++k);
        r.accY[i] = Value(++k);
        r.force.relAccZ[i] = Value(++k);
        r.steps.velCarryX[i] = Value(++k);
        for (std::size_t slot = 0; slot < 8; ++slot) r.ms.accHistZ[slot][i] = Value(++k);
        for (int slot = 0; slot <= 8; ++slot) r.gj.gjAccHistX(slot, i) = Value(++k);
        r.gj.gjSum2Y[i] = Value(++k);
        r.gj.gjCarry1Z[i] = Value(++k);
    }
    r.gj.gjSunVelY = Value(++k);
    return s;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A fresh program that has read the snapshot in dir and taken up its block
// as a run of the same method, switches and step would.
std::unique_ptr<RunState> Resumed(const TempDir& dir, RecordingDesk& desk, const RunState& like) {
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    s->datapath = dir.prefix();
    s->antp = 14;
    EXPECT_EQ(LäsPlanetPos(*s), SnapshotRead::Loaded);
    EXPECT_EQ(s->continuation.block, Block::Read) << s->continuation.unreadable;
    s->kompsumma = like.kompsumma;
    s->steps.memory = like.steps.memory;
    ResumeContinuation(*s);
    return s;
}

std::string File(const TempDir& dir) { return ReadAll(dir.path() / "PlanetPos.txt"); }

TEST(ContinuationBlock, WriteReadAndResumeRestoreEveryCarriedFieldBitForBit) {
    struct Case {
        std::string_view method;
        bool kompsumma;
    } const cases[] = {
        {"YO8", false},
        {"MS8C", true},
        {"GJ8", true},
        {"GJ8", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.method) + " kompsumma " + std::to_string(c.kompsumma);
        TempDir dir;
        RecordingDesk desk;
        const auto written = MidChain(dir, desk, c.method, c.kompsumma);
        SkrivPlanetPos(*written);
        ASSERT_TRUE(desk.messages.empty()) << desk.messages[0].text;
        const std::string file = File(dir);

        RecordingDesk desk2;
        const auto r = Resumed(dir, desk2, *written);
        EXPECT_TRUE(desk2.messages.empty()) << what;
        EXPECT_EQ(r->continuation.block, Block::None) << what;  // taken up
        EXPECT_EQ(r->metod, written->metod) << what;
        EXPECT_EQ(r->gj.startupCount, written->gj.startupCount) << what;
        // Written again, the resumed program's snapshot is the same text.
        r->steps.runMethod = written->steps.runMethod;
        r->loop.stepSeconds = written->loop.stepSeconds;
        r->relkorr = written->relkorr;
        SkrivPlanetPos(*r);
        EXPECT_EQ(File(dir), file) << what;
        // A few fields, each from a different line.
        EXPECT_TRUE(SameBits(r->deltaTSeconds, written->deltaTSeconds)) << what;
        EXPECT_TRUE(SameBits(r->cosPlaneNode[3], written->cosPlaneNode[3])) << what;
        EXPECT_TRUE(SameBits(r->accY[14], written->accY[14])) << what;
        EXPECT_TRUE(SameBits(r->force.relAccZ[2], written->force.relAccZ[2])) << what;
        EXPECT_TRUE(SameBits(r->lunarLaws.lunarNodeSamples[3][3], written->lunarLaws.lunarNodeSamples[3][3]))
            << what;
        EXPECT_EQ(r->lunarLaws.lunarNodeSampleCount, 3) << what;
        EXPECT_EQ(SameBits(r->steps.velCarryX[5], written->steps.velCarryX[5]), c.kompsumma) << what;
        const bool history = c.method == "MS8C";
        const bool window = c.method == "GJ8";
        EXPECT_EQ(SameBits(r->ms.accHistZ[7][9], written->ms.accHistZ[7][9]), history) << what;
        EXPECT_EQ(SameBits(r->gj.gjAccHistX(8, 14), written->gj.gjAccHistX(8, 14)), window) << what;
        EXPECT_EQ(SameBits(r->gj.gjCarry1Z[1], written->gj.gjCarry1Z[1]), window && c.kompsumma) << what;
        EXPECT_EQ(SameBits(r->gj.gjSunVelY, written->gj.gjSunVelY), window) << what;
    }
}

TEST(ContinuationBlock, TheFirstLinesNameTheBlockAndTheRunItBelongsTo) {
    TempDir dir;
    RecordingDesk desk;
    SkrivPlanetPos(*MidChain(dir, desk, "GJ8", true));
    const std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    EXPECT_EQ(lines[30], "Fortsättning");
    EXPECT_EQ(lines[31], "Version;" + std::to_string(kContinuationBlockVersion));
    EXPECT_EQ(lines[32], "Hör till;metod=GJ8;t=-3600;antp=14;kompsumma=j;relkorr=j;figurkorr=n;dag=9131,458333333334");
    EXPECT_EQ(lines[33], "Metod;GJ8S;1");
    EXPECT_EQ(lines[34].substr(0, 7), "DeltaT;");
    EXPECT_EQ(lines[39].substr(0, 14), "Orientering;3;");
    EXPECT_EQ(lines[42].substr(0, 15), "Acceleration;1;");
}

// The first version of the block had no version line: such a block is
// read as it was written, each value where the lines put it.
TEST(ContinuationBlock, ABlockWithoutItsVersionLineIsReadAsTheFirstVersion) {
    TempDir dir;
    RecordingDesk desk;
    const auto written = MidChain(dir, desk, "GJ8", true);
    SkrivPlanetPos(*written);
    std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    RunState now;
    now.datapath = dir.prefix();
    now.antp = 14;
    ASSERT_EQ(LäsPlanetPos(now), SnapshotRead::Loaded);
    EXPECT_EQ(now.continuation.version, kContinuationBlockVersion);

    // Version 1 wrote neither the version line nor the checksum, nor the
    // line of the energy check: the block is let go there, the snapshot's
    // lines still load.
    lines.erase(lines.begin() + 31);
    lines.pop_back();
    dir.Write("PlanetPos.txt", JoinedLines(lines));
    RunState first;
    first.datapath = dir.prefix();
    first.antp = 14;
    ASSERT_EQ(LäsPlanetPos(first), SnapshotRead::Loaded);
    ASSERT_EQ(first.continuation.block, Block::Unreadable);
    EXPECT_NE(first.continuation.unreadable.find("Blocket är av version 1 och har ingen rad Energi"),
              std::string::npos)
        << first.continuation.unreadable;
}

// A damaged block keeps the snapshot's lines loading; the block is let go
// with where and why, for the start of the run to say.
TEST(ContinuationBlock, ADamagedBlockIsNamedByItsLineAndTheLinesStillLoad) {
    TempDir dir;
    RecordingDesk desk;
    SkrivPlanetPos(*MidChain(dir, desk, "MS8C", false));
    const std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    const auto with = [&](std::size_t n, const std::string& text) { return WithLine(lines, n, text); };
    struct Case {
        const char* what;
        std::string file;
        std::size_t line;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a switch that is no switch", with(33, lines[32].substr(0, lines[32].find("kompsumma=")) +
                                                    "kompsumma=ja;relkorr=j;figurkorr=n;dag=1"),
         33, "j eller n"},
        {"a key out of place", with(33, "Hör till;t=1;metod=GJ8;antp=14;kompsumma=j;relkorr=j;figurkorr=n;dag=1"), 33,
         "metod="},
        {"antp out of range", with(33, "Hör till;metod=GJ8;t=1;antp=21;kompsumma=j;relkorr=j;figurkorr=n;dag=1"), 33,
         "heltal 1 till 20"},
        {"a line missing", JoinedLines([&] {
             std::vector<std::string> v = lines;
             v.erase(v.begin() + 36);
             return v;
         }()),
         37, "Orientering"},
        {"a body out of order", with(43, "Acceleration;2;1;2;3;4;5;6"), 43, "numret 1"},
        {"a short line", with(43, "Acceleration;1;1;2;3;4;5"), 43, "7 fält, inte 8"},
        {"a field that is no number", with(43, "Acceleration;1;1;2;x;4;5;6"), 43, "\"x\""},
        {"a node count that is no count", with(58, "Nodpassager;2,5;0;0"), 58, "heltal 0 till 2000"},
        {"a code of another method", with(34, "Metod;YO6;7"), 34, "hör inte till en körning med metod=MS8C"},
        {"another method's memory", with(lines.size() - 1, "Fönster;1;2;3"), lines.size() - 1, "raden Historik"},
        {"a digit changed that the checksum shows",
         with(43, lines[42].substr(0, lines[42].size() - 1) + (lines[42].back() == '1' ? "2" : "1")), lines.size(),
         "kontrollsumma"},
        {"a version not yet written", with(32, "Version;" + std::to_string(kContinuationBlockVersion + 1)), 32,
         "nyare version av Tav"},
        {"a version that is no version", with(32, "Version;0"), 32, "heltal 1 till"},
        {"the file ends inside", JoinedLines({lines.begin(), lines.end() - 1}), lines.size(), "slutar"},
        {"a line after it", JoinedLines([&] {
             std::vector<std::string> v = lines;
             v.push_back("Extra;1");
             return v;
         }()),
         lines.size() + 1, "hör inte till"},
    };
    for (const Case& c : cases) {
        dir.Write("PlanetPos.txt", c.file);
        RecordingDesk readDesk;
        RunState s;
        s.desk = &readDesk;
        s.datapath = dir.prefix();
        s.antp = 14;
        ASSERT_EQ(LäsPlanetPos(s), SnapshotRead::Loaded) << c.what;
        EXPECT_TRUE(readDesk.messages.empty()) << c.what;
        EXPECT_EQ(s.elapsedDays, 9131.458333333334) << c.what;
        ASSERT_EQ(s.continuation.block, Block::Unreadable) << c.what;
        EXPECT_NE(s.continuation.unreadable.find("PlanetPos.txt, rad " + std::to_string(c.line) + ": "),
                  std::string::npos)
            << c.what << ": " << s.continuation.unreadable;
        EXPECT_NE(s.continuation.unreadable.find(c.says), std::string::npos)
            << c.what << ": " << s.continuation.unreadable;
        EXPECT_TRUE(s.continuation.values.empty()) << c.what;
    }

    // A file that ends with the ring, or goes on with lines of another
    // program, has no block.
    for (const std::string& after : {std::string(), std::string("\r\n"), std::string("Annat;1\r\n")}) {
        dir.Write("PlanetPos.txt", JoinedLines({lines.begin(), lines.begin() + 30}) + after);
        RunState s;
        s.datapath = dir.prefix();
        s.antp = 14;
        ASSERT_EQ(LäsPlanetPos(s), SnapshotRead::Loaded);
        EXPECT_EQ(s.continuation.block, Block::Absent) << after;
    }
}

// Regression: an Earth moved in the snapshot's line 4 was ignored, the
// block winning. The lines win: the block that belongs to other lines is
// let go, and the run starts from the edited positions.
TEST(ContinuationBlock, EditedLinesWinOverTheBlock) {
    TempDir dir;
    RecordingDesk desk;
    SkrivPlanetPos(*MidChain(dir, desk, "GJ8", true));
    std::vector<std::string> lines = ReadTextLines((dir.path() / "PlanetPos.txt").string());
    const std::string earth = lines[3];
    for (const auto& [what, line] : {std::pair<const char*, std::string>{"Earth moved 10 million km", "1E+07" + earth.substr(earth.find(';'))},
                                     {"a bit flipped in line 1", lines[0] == " 9131.458333333334 " ? " 9131.458333333335 " : " 9131.458333333334 "}}) {
        SCOPED_TRACE(what);
        std::vector<std::string> edited = lines;
        edited[what[0] == 'E' ? 3 : 0] = line;
        dir.Write("PlanetPos.txt", JoinedLines(edited));
        RunState s;
        s.datapath = dir.prefix();
        s.antp = 14;
        ASSERT_EQ(LäsPlanetPos(s), SnapshotRead::Loaded);
        EXPECT_EQ(s.continuation.block, Block::Edited);
        EXPECT_TRUE(s.continuation.values.empty());
        if (what[0] == 'E') {
            EXPECT_EQ(s.posX[2], 1E+07);
        }
    }
}

TEST(ContinuationBlock, AValueThatIsNotFiniteKeepsThePreviousSnapshotAndNamesItsLine) {
    TempDir dir;
    RecordingDesk desk;
    const auto s = MidChain(dir, desk, "LF", false);
    SkrivPlanetPos(*s);
    const std::string previous = File(dir);
    s->force.relAccX[3] = std::nan("");
    SkrivPlanetPos(*s);
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_NE(desk.messages[0].text.find("fortsättningsblocket, raden Acceleration 3"), std::string::npos)
        << desk.messages[0].text;
    EXPECT_EQ(File(dir), previous);
}

}  // namespace
