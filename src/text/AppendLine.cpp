// Appending one record to an output file.
#include "text/AppendLine.h"

#include <cerrno>
#include <cstdio>

#include "state/RunState.h"
#include "text/TextFile.h"

void AppendLine(RunState& s, const std::string& fileName, std::string_view text) {
    const std::string path = s.datapath + fileName;
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fwrite("\r\n", 1, 2, f) == 2;
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok) return;
    const int number = errno != 0 ? errno : EIO;
    if (!s.appendFailed) {
        s.desk->ShowMessage("AppendLine",
                            std::to_string(number) + " " + DescribeError(number) + "\n" + path,
                            MessageIcon::Critical);
    }
    s.appendFailed = true;
    s.stopAfterStep = true;
}
