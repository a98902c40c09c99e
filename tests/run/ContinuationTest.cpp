// Whether a run takes up the snapshot's continuation block: only the run the
// block belongs to does; every other run says once why it starts afresh
// from the lines.
#include "run/Continuation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RecordingDesk.h"

namespace {

using Block = ContinuationState::Block;

// A run of GJ8 forward at 3600 s with 14 bodies, the full model and
// compensated sums, at day 3.5, and the block its previous link wrote.
RunState MatchingRun(RecordingDesk& desk) {
    RunState s;
    s.desk = &desk;
    s.metod = "GJ8";
    s.stepSeconds = 3600;
    s.antp = 14;
    s.kompsumma = s.relkorr = s.figurkorr = true;
    s.elapsedDays = 3.5;
    ContinuationState& c = s.continuation;
    c.block = Block::Read;
    c.method = "GJ8";
    c.stepSeconds = 3600;
    c.bodies = 14;
    c.kompsumma = c.relkorr = c.figurkorr = true;
    c.day = 3.5;
    c.currentMethod = "GJ8S";
    c.startupCount = 1;
    c.values = {1, 2, 3};
    return s;
}

TEST(ChooseContinuation, TheRunTheBlockBelongsToTakesItUpAndCountsItsStartUpAsMade) {
    RecordingDesk desk;
    RunState s = MatchingRun(desk);
    EXPECT_EQ(StartUpCallsMade(s), 0);
    ChooseContinuation(s);
    EXPECT_TRUE(s.continuation.resume);
    EXPECT_TRUE(desk.messages.empty());
    EXPECT_EQ(StartUpCallsMade(s), 1);
}

TEST(ChooseContinuation, AnyOtherRunStartsAfreshFromTheLinesAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(RunState&)> change;
        const char* says;
    };
    const std::vector<Case> cases{
        {"another method", [](RunState& s) { s.metod = "MS8C"; }, "metod GJ8 i blocket, MS8C i körningen"},
        {"another step", [](RunState& s) { s.stepSeconds = 600; }, "steget t 3600 s framåt i blocket, 600 s framåt"},
        {"backwards", [](RunState& s) { s.stepSeconds = -3600; }, "3600 s framåt i blocket, 3600 s bakåt"},
        {"other bodies", [](RunState& s) { s.antp = 11; }, "antp 14 i blocket, 11 i körningen"},
        {"no compensated sums", [](RunState& s) { s.kompsumma = false; }, "kompsumma j i blocket, n i körningen"},
        {"no relativity", [](RunState& s) { s.relkorr = false; }, "relkorr j i blocket, n"},
        {"no figures", [](RunState& s) { s.figurkorr = false; }, "figurkorr j i blocket, n"},
        {"lines of another moment", [](RunState& s) { s.elapsedDays = 4; }, "dag 3,5 i blocket, 4 (rad 1)"},
        {"no block", [](RunState& s) { s.continuation.block = Block::Absent; }, "inget fortsättningsblock"},
        {"a damaged block",
         [](RunState& s) {
             s.continuation.block = Block::Unreadable;
             s.continuation.unreadable = "PlanetPos.txt, rad 40: trasig";
         },
         "rad 40: trasig"},
    };
    for (const Case& c : cases) {
        RecordingDesk desk;
        RunState s = MatchingRun(desk);
        c.change(s);
        ChooseContinuation(s);
        EXPECT_FALSE(s.continuation.resume) << c.what;
        EXPECT_EQ(s.continuation.block, Block::None) << c.what;
        EXPECT_TRUE(s.continuation.values.empty()) << c.what;
        ASSERT_EQ(desk.messages.size(), 1u) << c.what;
        EXPECT_EQ(desk.messages[0].title, "LäsPlanetPos");
        EXPECT_NE(desk.messages[0].text.find(c.says), std::string::npos) << c.what << ": " << desk.messages[0].text;
        EXPECT_NE(desk.messages[0].text.find("inte bit för bit samma beräkning"), std::string::npos) << c.what;
    }
}

TEST(ChooseContinuation, NothingToSayWithoutASnapshotOrInAnOptimisation) {
    RecordingDesk desk;
    RunState fresh;
    fresh.desk = &desk;
    ChooseContinuation(fresh);
    RunState optimisation = MatchingRun(desk);
    optimisation.optimiseRun = true;
    ChooseContinuation(optimisation);
    EXPECT_FALSE(optimisation.continuation.resume);
    EXPECT_EQ(optimisation.continuation.block, Block::None);
    EXPECT_TRUE(desk.messages.empty());
}

}  // namespace
