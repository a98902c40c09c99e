// The limb profile file and the interpolation in it.
#include "datafiles/LunarLimb.h"

#include <gtest/gtest.h>

#include "state/RunState.h"
#include "support/RecordingDesk.h"
#include "support/TempDir.h"

namespace {

const std::string kSource = TAV_SOURCE_DIR;
constexpr double kRadius = 1737.4;

struct Limb {
    Limb() {
        s.desk = &desk;
        s.bodyRadius(3, 1) = kRadius;
    }
    void Read(const std::string& text) {
        dir.Write("Månradie.ini", text);
        s.datapath = dir.prefix();
        ReadLunarLimbFile(s);
    }
    double Slot(int p, int k, int l) const {
        return s.limb.limbTable[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
    }
    TempDir dir;
    RecordingDesk desk;
    RunState s;
};

}  // namespace

TEST(ReadLunarLimbFile, ReadsTheEntriesOfItsSectionOnly) {
    Limb limb;
    limb.Read("10=1800\n"
                          "[Månradie]\n"
                          "# a comment=1\n"
                          "' another=1\n"
                          "   \n"
                          "-45 = 1738,4\n"                                 // one value: all nine slots
                          "1=1;2;3;4;5;6;7;8;9\n"                          // nine values in (L, B) order
                          "0=1737,5\n"
                          "2=1;2;3;4;5\n"                                  // five values: nothing
                          "360=1739\n"                                     // out of range: nothing
                          "400=1739\n"
                          "pol=1739\n"                                     // no number: nothing
                          "[Annat]\n"
                          "3=1739\n");
    EXPECT_TRUE(limb.desk.messages.empty());
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
            EXPECT_DOUBLE_EQ(limb.Slot(45, k, l), 1738.4 - kRadius);
            EXPECT_DOUBLE_EQ(limb.Slot(1, k, l), 1 + 3 * k + l - kRadius);
            EXPECT_DOUBLE_EQ(limb.Slot(0, k, l), 1737.5 - kRadius);
            EXPECT_DOUBLE_EQ(limb.Slot(360, k, l), 1737.5 - kRadius);  // the copy of 0
            EXPECT_EQ(limb.Slot(2, k, l), 0);
            EXPECT_EQ(limb.Slot(3, k, l), 0);
            EXPECT_EQ(limb.Slot(10, k, l), 0);
        }
}

// A value that is no number leaves its own slot; the line's other values
// and the lines after it are set, and a message names the file, the line
// and the text.
TEST(ReadLunarLimbFile, AValueThatIsNoNumberLeavesItsSlotAndIsNamed) {
    Limb limb;
    limb.Read("[Månradie]\n5=1738\n6=1;2;3;4;5x;6;7;8;9\n8=pol\n7=1738\n");
    ASSERT_EQ(limb.desk.messages.size(), 2u);
    EXPECT_EQ(limb.desk.messages[0].title, "LäsMånradie");
    const std::string& text = limb.desk.messages[0].text;
    EXPECT_EQ(text, limb.dir.prefix() + "Månradie.ini, rad 3: \"5x\" är inget tal; de platserna behåller sina "
                                        "värden, radens övriga sätts.");
    EXPECT_NE(limb.desk.messages[1].text.find("rad 4: \"pol\" är inget tal"), std::string::npos);
    EXPECT_DOUBLE_EQ(limb.Slot(5, 1, 1), 1738 - kRadius);
    EXPECT_EQ(limb.Slot(6, 1, 1), 0);                  // (0, 0), the fifth value's slot
    for (int j : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_DOUBLE_EQ(limb.Slot(6, j / 3, j % 3), j + 1 - kRadius) << j;
    EXPECT_EQ(limb.Slot(8, 0, 0), 0);
    EXPECT_DOUBLE_EQ(limb.Slot(7, 1, 1), 1738 - kRadius);  // the reading went on
}

TEST(ReadLunarLimbFile, AMissingFileOrSectionKeepsTheTable) {
    Limb limb;
    limb.Read("[Månradie]\n20=1738\n");
    limb.Read("[Annat]\n20=1739\n21=1739\n");  // no section
    limb.s.datapath = limb.dir.prefix() + "saknas/";
    ReadLunarLimbFile(limb.s);
    EXPECT_TRUE(limb.desk.messages.empty());
    EXPECT_DOUBLE_EQ(limb.Slot(20, 2, 2), 1738 - kRadius);
    EXPECT_EQ(limb.Slot(21, 2, 2), 0);
}

TEST(ReadLunarLimbFile, ReadsTheSyntheticProfileOfTheTests) {
    RunState s;
    s.datapath = kSource + "/tests/data/limb/";
    s.bodyRadius(3, 1) = kRadius;
    ReadLunarLimbFile(s);
    const auto& t = s.limb.limbTable;
    EXPECT_DOUBLE_EQ(t[0][1][1], 1736.644 - kRadius);
    EXPECT_DOUBLE_EQ(t[359][2][2], 1736.260 - kRadius);
    EXPECT_DOUBLE_EQ(t[360][0][2], 1736.043 - kRadius);
}

TEST(LimbCorrection, InterpolatesInLibrationThenInPositionAngle) {
    RunState s;
    auto& t = s.limb.limbTable;
    // A plane in (k, l) at each angle, different at 10, 11, 359 and 0 (360).
    for (int p : {10, 11, 359, 0, 360})
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l) t[static_cast<std::size_t>(p)][k][l] = (p % 360) + 0.1 * k + 0.01 * l;
    struct Case {
        double p, L, B, expected;
    };
    const Case cases[] = {
        {10, 0, 0, 10.11},             // the middle slot exactly
        {10.25, 0, 0, 10.36},          // a quarter of the way to 11
        {10, 7, -8, 10.20},            // beyond the nodes: the slots (+5, -5)
        {10, -2.5, 2.5, 10.065},       // bilinear between the nodes
        {359.5, 0, 0, 359.11 - 179.5}, // between 359 and the copy of 0
        {360, 0, 0, 0.11},             // 360 is 0
    };
    for (const Case& c : cases) EXPECT_NEAR(LimbCorrection(s, c.p, c.L, c.B), c.expected, 1e-12) << c.p;
    EXPECT_EQ(LimbCorrection(s, 10, 0, 0), t[10][1][1]);
}
