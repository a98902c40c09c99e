// "tav --diagram" as a user runs it: the file it writes, and the one line
// it says when it cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/TempDir.h"
#include "ui/cli/TavProcess.h"

namespace {

TEST(PlotCommand, DrawsTheFileOfTheDataDirectory) {
    TempDir dir;
    dir.Write("data/Energi.txt", "2009-05-28 05:00\t1,1E-09\r\n2012-02-22 04:00\t1,7E-09\r\n");
    const TavResult r = RunTav(dir.path(), {"--diagram", "energi", "energi.svg", "--datamapp", "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string svg = ReadAll(dir.path() / "energi.svg");
    EXPECT_NE(svg.find("Energikontrollen (Energi.txt), 2009-05-28 – 2012-02-22"), std::string::npos);
#ifdef TAV_HAVE_QT
    const TavResult png = RunTav(dir.path(), {"--diagram", "energi", "energi.png", "--datamapp", "data"});
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(ReadAll(dir.path() / "energi.png").substr(1, 3), "PNG");
#endif
}

TEST(PlotCommand, RefusesInOneLine) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string start;  // how the line begins
    };
    for (const Case& c : std::vector<Case>{
             {{"--diagram", "månader", "m.svg"}, "tav --diagram: Fullmåne.txt finns inte i arbetskatalogen"},
             {{"--diagram", "energi", "e.svg"}, "tav --diagram: Energi.txt finns inte i arbetskatalogen"},
             {{"--diagram", "kurvor", "e.svg"}, "tav --diagram: okänt slag \"kurvor\""},
             {{"--diagram", "energi", "e.gif"}, "tav --diagram: \"e.gif\": filnamnet ska sluta på .svg"},
             {{"--diagram", "energi"}, "tav --diagram: "}}) {
        const TavResult r = RunTav(dir.path(), c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_EQ(r.err.rfind(c.start, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
