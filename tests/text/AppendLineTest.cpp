#include "text/AppendLine.h"

#include <gtest/gtest.h>

#include "state/RunState.h"
#include "support/RecordingDesk.h"
#include "support/TempDir.h"

namespace {

TEST(AppendLine, AppendsWithCrLfAndKeepsEarlierRuns) {
    TempDir dir;
    RunState s;
    s.datapath = dir.prefix();
    AppendLine(s, "Energi.txt", "a\tb");
    AppendLine(s, "Energi.txt", "c");
    EXPECT_EQ(ReadAll(dir.path() / "Energi.txt"), "a\tb\r\nc\r\n");
    EXPECT_FALSE(s.stopAfterStep);
}

TEST(AppendLine, FailureShowsOneMessageAndStopsTheRun) {
    TempDir dir;
    RecordingDesk desk;
    RunState s;
    s.desk = &desk;
    s.datapath = dir.prefix() + "saknad-mapp/";
    AppendLine(s, "PosJor.txt", "x");
    AppendLine(s, "PosMån.txt", "y");
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].title, "AppendLine");
    EXPECT_NE(desk.messages[0].text.find(dir.prefix() + "saknad-mapp/PosJor.txt"), std::string::npos);
    EXPECT_NE(desk.messages[0].text.find("Filen finns inte"), std::string::npos);
    EXPECT_TRUE(s.stopAfterStep);
}

}  // namespace
