// A terminal run loads only what it uses: the window toolkit is the Qt
// plug-in's, and a run without a PNG picture never opens it. The dynamic
// loader's own account (LD_DEBUG=files) names every library it loads.
#include <gtest/gtest.h>

#include "support/DefaultData.h"
#include "ui/cli/TavProcess.h"

TEST(LoadedLibraries, ATerminalRunLoadsNoWindowToolkit) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-02", "--bild", "sol.svg"},
                               {"LD_DEBUG=files"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.err.find("libc.so"), std::string::npos) << "the loader's account is missing:\n" << r.err;
    EXPECT_EQ(r.err.find("Qt6"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("tav_qt"), std::string::npos) << r.err;
}
