// The snapshot "PlanetPos.txt": read all or nothing, written whole by one
// rename.
#include "datafiles/PlanetPos.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "astro/Barycentre.h"
#include "datafiles/ContinuationBlock.h"
#include "datafiles/ReadError.h"
#include "datafiles/StateVector.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr std::size_t kStateFields = std::tuple_size_v<StateVector>;  // 6
constexpr std::size_t kRingFields = 1 + kRingSlots * kElementColumns;  // 201

// ---- Reading ---------------------------------------------------------------

// What a snapshot holds, read whole before any of it reaches the run state.
struct Snapshot {
    double elapsedDays = 0;
    int antp = 0;
    std::vector<StateVector> state;                       // bodies 1..antp at 0..antp-1
    std::vector<ElementRing> rings;                       // likewise
};

std::vector<double> Numbers(std::string_view line, std::size_t count, const char* what) {
    const auto fields = SplitFields(line, ';');
    if (fields.size() != count)
        throw ValueError("Raden har " + std::to_string(fields.size()) + " fält; en rad med " + what + " har " +
                                     std::to_string(count));
    std::vector<double> values;
    values.reserve(count);
    for (const std::string_view f : fields) values.push_back(ParseNumber(f));
    return values;
}

// Reads the lines into a Snapshot; *lineNo follows the line being read
// (from 1) so that a failure can name it.
Snapshot ParseSnapshot(const std::vector<std::string>& lines, int settingsAntp, std::size_t* lineNo) {
    const auto line = [&](std::size_t n) -> const std::string& {
        *lineNo = n;
        if (n > lines.size()) throw ValueError("Filen slutar före raden");
        return lines[n - 1];
    };
    Snapshot snap;
    snap.elapsedDays = ParseNumber(line(1));
    snap.antp = WholeNumber(ParseNumber(line(2)), 1, settingsAntp,
                            "Antalet kroppar (högst antp i inställningsfilen)");
    const auto n = static_cast<std::size_t>(snap.antp);
    for (std::size_t i = 1; i <= n; ++i) {
        const std::vector<double> v = Numbers(line(2 + i), kStateFields, "läge och hastighet");
        snap.state.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    for (std::size_t i = 1; i <= n; ++i) {
        const std::vector<double> v = Numbers(line(2 + n + i), kRingFields, "banelementringen");
        ElementRing ring{};
        ring[0][0] = WholeNumber(v[0], 0, kRingPositions, "Ringpositionen (fält 0)");
        for (int j = 1; j <= kRingSlots; ++j)
            for (int k = 1; k <= kElementColumns; ++k)
                ring[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] =
                    v[static_cast<std::size_t>(kElementColumns * (j - 1) + k)];
        snap.rings.push_back(ring);
    }
    return snap;
}

// ---- Writing -----------------------------------------------------------------

// Lines 1 and 2: a printed number, with a blank before a number that is
// not negative and one after.
std::string PrintedNumber(const std::string& text, bool negative) { return (negative ? "" : " ") + text + " "; }

// The first value of the snapshot that is not finite, named, or empty.
std::string FirstNonFiniteValue(RunState& s) {
    if (!std::isfinite(s.elapsedDays)) return "elapsedDays";
    for (int i = 1; i <= s.antp; ++i) {
        for (const double x : StateVectorOf(s, i))
            if (!std::isfinite(x)) return "läge och hastighet för kropp " + std::to_string(i);
        const ElementRing& ring = s.elemRing[static_cast<std::size_t>(i)];
        bool finite = std::isfinite(ring[0][0]);
        for (std::size_t j = 1; j <= kRingSlots; ++j)
            for (std::size_t k = 1; k <= kElementColumns; ++k) finite = finite && std::isfinite(ring[k][j]);
        if (!finite) return "banelementringen för kropp " + std::to_string(i);
    }
    if (const std::string bad = FirstNonFiniteBlockValue(s); !bad.empty())
        return "fortsättningsblocket, raden " + bad;
    return {};
}

std::string SnapshotText(RunState& s) {
    std::string text;
    const auto endLine = [&text] { text += "\r\n"; };
    text += PrintedNumber(NumTextRoundTrip(s.elapsedDays), s.elapsedDays < 0);
    endLine();
    text += PrintedNumber(std::to_string(s.antp), false);
    endLine();
    for (int i = 1; i <= s.antp; ++i) {
        const StateVector v = StateVectorOf(s, i);
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (k > 0) text += ';';
            text += NumTextRoundTrip(v[k]);
        }
        endLine();
    }
    for (int i = 1; i <= s.antp; ++i) {
        const ElementRing& ring = s.elemRing[static_cast<std::size_t>(i)];
        text += NumTextRoundTrip(ring[0][0]);
        for (std::size_t j = 1; j <= kRingSlots; ++j)
            for (std::size_t k = 1; k <= kElementColumns; ++k) {
                text += ';';
                text += NumTextRoundTrip(ring[k][j]);
            }
        endLine();
    }
    return text + ContinuationBlockText(s, text);
}

// Writes the whole text to a new file at path and syncs it to the disk;
// false with errno set on any failure.
bool WriteSynced(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            close(fd);
            errno = error;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    return close(fd) == 0;
}

// Syncs the directory that holds path, so that the rename itself survives
// a crash. Best effort: some file systems cannot sync a directory, and the
// file itself is already whole on disk.
void SyncDirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

void ReportWriteFailure(RunState& s, const std::string& why, const std::string& path) {
    s.desk->ShowMessage("SkrivPlanetPos",
                        path + ": " + why + ". Läget sparades inte; den tidigare filen finns kvar oförändrad.",
                        MessageIcon::Critical);
    s.stopAfterStep = true;
    s.loop.runFailed = true;
}

}  // namespace

SnapshotRead LäsPlanetPos(RunState& s) {
    const std::string name = OutputDirectory(s) + kSnapshotFileName;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(name);
    } catch (const FileError& e) {
        if (e.number == ENOENT) return SnapshotRead::Missing;
        s.desk->ShowMessage("LäsPlanetPos", name + ": " + ErrorDescription(e), MessageIcon::Information);
        return SnapshotRead::Unreadable;
    }
    std::size_t lineNo = 0;
    Snapshot snap;
    try {
        snap = ParseSnapshot(lines, s.antp, &lineNo);
    } catch (const std::runtime_error& e) {
        s.desk->ShowMessage("LäsPlanetPos", name + ", rad " + std::to_string(lineNo) + ": " + ErrorDescription(e),
                            MessageIcon::Information);
        return SnapshotRead::Unreadable;
    }

    s.continuation = ReadContinuationBlock(lines, 2 + 2 * static_cast<std::size_t>(snap.antp), name);
    s.elapsedDays = snap.elapsedDays;
    s.antp = snap.antp;
    for (int i = 1; i <= s.antp; ++i) {
        SetStateVector(s, i, snap.state[static_cast<std::size_t>(i - 1)]);
        s.elemRing[static_cast<std::size_t>(i)] = snap.rings[static_cast<std::size_t>(i - 1)];
    }
    return SnapshotRead::Loaded;
}

int RenameFile(const char* from, const char* to) { return std::rename(from, to); }

void SkrivPlanetPos(RunState& s, ReplaceFileFunction replace) {
    if (s.loop.trialRun) return;
    const std::string path = OutputDirectory(s) + kSnapshotFileName;
    RequireBarycentre(s);
    if (const std::string bad = FirstNonFiniteValue(s); !bad.empty()) {
        ReportWriteFailure(s, std::to_string(EDOM) + " Värdet är inte ändligt: " + bad, path);
        return;
    }
    const std::string temporary = path + ".tmp";
    if (!WriteSynced(temporary, SnapshotText(s))) {
        const int error = errno;
        unlink(temporary.c_str());
        ReportWriteFailure(s, DescribeError(error), temporary);
        return;
    }
    if (replace(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        ReportWriteFailure(s, DescribeError(error), path);
        return;
    }
    SyncDirectoryOf(path);
}
