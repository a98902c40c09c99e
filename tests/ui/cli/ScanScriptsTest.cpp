// The scripts of tools/ that run a scan of many runs at once: four runs side
// by side (xargs -P, as GNU parallel runs them) each give the files of the
// same run made alone, and the body of the Slurm array script runs the run
// of its task id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/DefaultData.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

const std::string kTools = std::string(TAV_SOURCE_DIR) + "/tools";

int Shell(const fs::path& dir, const std::string& command) {
    return std::system(("cd '" + dir.string() + "' && export TAV='" + TAV_BINARY + "' && " + command +
                        " >/dev/null 2>&1")
                           .c_str());
}

// Every output file of two runs' folders, byte for byte (not what they
// printed, which holds their run times, nor their locks).
void ExpectSameOutputs(const fs::path& a, const fs::path& b) {
    const auto names = FileNames(a);
    EXPECT_EQ(names, FileNames(b)) << a << " " << b;
    for (const std::string& name : names) {
        if (!name.ends_with(".txt")) continue;
        EXPECT_EQ(ReadAll(a / name), ReadAll(b / name)) << a / name;
    }
}

}  // namespace

TEST(ScanScripts, RunsSideBySideGiveTheFilesOfEachRunAloneAndSlurmRunsItsTask) {
    DefaultDataCopy dir;
    std::ofstream(dir.path() / "lista.txt") << "# fyra körningar\n"
                                               "--slutdatum 2007-03-01 --planeter Jor,Mar --intervall 20\n"
                                               "--slutdatum 2007-03-01 --planeter Jor,Mar --intervall 20 --energi=nej\n"
                                               "\n"
                                               "--slutdatum 2007-09-01 --planeter Mån --måndata --skriv-måndata\n"
                                               "--slutdatum 2006-12-01 --planeter alla --typ S --oppkonj\n";
    ASSERT_EQ(Shell(dir.path(), "seq 1 4 | xargs -P 4 -I{} " + kTools + "/skanna-en.sh lista.txt {}"), 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string run = std::to_string(n);
        ASSERT_EQ(Shell(dir.path(), "SKANNING=ensam " + kTools + "/skanna-en.sh lista.txt " + run), 0) << n;
        ASSERT_TRUE(fs::exists(dir.path() / "skanning" / run / "tav.log")) << n;
        ExpectSameOutputs(dir.path() / "skanning" / run, dir.path() / "ensam" / run);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "skanning/4/PosMarS.txt"));

    ASSERT_EQ(Shell(dir.path(), "SLURM_ARRAY_TASK_ID=3 SKANNING=slurm TAV_TOOLS=" + kTools + " " + kTools +
                                    "/skanna-slurm.sh lista.txt"),
              0);
    ExpectSameOutputs(dir.path() / "slurm" / "3", dir.path() / "ensam" / "3");
    // A task beyond the list, and a list without the task id, are refused.
    EXPECT_NE(Shell(dir.path(), kTools + "/skanna-en.sh lista.txt 5"), 0);
    EXPECT_NE(Shell(dir.path(), "TAV_TOOLS=" + kTools + " " + kTools + "/skanna-slurm.sh lista.txt"), 0);
}
