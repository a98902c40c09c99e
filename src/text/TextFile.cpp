// Reading text files that may have been written on Windows.
#include "text/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

FileError::FileError(int n, std::string d, std::string p)
    : std::runtime_error(p + ": " + d),
      number(n),
      description(std::move(d)),
      path(std::move(p)) {}

std::string DescribeError(int number) {
    switch (number) {
    case ENOENT: return "Filen finns inte";
    case EACCES: return "Åtkomst nekad";
    case EPERM: return "Åtgärden är inte tillåten";
    case EISDIR: return "Sökvägen är en mapp";
    case ENOTDIR: return "En del av sökvägen är ingen mapp";
    case ENAMETOOLONG: return "Filnamnet är för långt";
    case ELOOP: return "För många symboliska länkar i sökvägen";
    case ENOSPC: return "Disken är full";
    case EDQUOT: return "Diskkvoten är slut";
    case EFBIG: return "Filen är för stor";
    case EROFS: return "Filsystemet är skrivskyddat";
    case EEXIST: return "Filen finns redan";
    case EBUSY: return "Resursen är upptagen";
    case ETXTBSY: return "Filen används";
    case EMFILE: return "Programmet har för många öppna filer";
    case ENFILE: return "Systemet har för många öppna filer";
    case ENOMEM: return "Minnet räcker inte";
    case EIO: return "In- eller utmatningsfel";
    case ENXIO: return "Enheten finns inte";
    case ENODEV: return "Ingen sådan enhet";
    case EINVAL: return "Ogiltigt värde";
    case EWOULDBLOCK: return "Resursen är låst";
    case EINTR: return "Avbrutet av en signal";
    default: return "Okänt systemfel (nummer " + std::to_string(number) + ")";
    }
}

namespace {

bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII eight bytes at a time.
        if (std::uint64_t word; i + sizeof word <= s.size()) {
            std::memcpy(&word, s.data() + i, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string FromWindows1252(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

// A file descriptor, closed at the end of its scope.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::string ResolveInputPath(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    if (fs::exists(p, ec) || !p.has_filename()) return path;
    fs::path parent = p.parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) parent = ResolveInputPath(parent.string());
    const fs::path dir = parent.empty() ? fs::path(".") : parent;
    const std::string wanted = FoldLower(p.filename().string());
    std::string found;
    int matches = 0;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (FoldLower(entry.path().filename().string()) == wanted) {
            found = entry.path().filename().string();
            ++matches;
        }
    }
    if (matches != 1) return path;
    return parent.empty() ? found : (parent / found).string();
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    // Opened without waiting, so that a named pipe cannot block the reader;
    // then only a regular file is read (a device could be endless). A name
    // that is not there is looked for without regard to case.
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    OpenFile file{open(path.c_str(), kFlags)};
    if (file.fd < 0 && errno == ENOENT) {
        const std::string actual = ResolveInputPath(path);
        if (actual != path) file.fd = open(actual.c_str(), kFlags);
        else errno = ENOENT;
    }
    const int fd = file.fd;
    if (fd < 0) throw FileError(errno, DescribeError(errno), path);
    struct stat st {};
    if (fstat(fd, &st) != 0) throw FileError(errno, DescribeError(errno), path);
    if (S_ISDIR(st.st_mode)) throw FileError(EISDIR, DescribeError(EISDIR), path);
    if (!S_ISREG(st.st_mode))
        throw FileError(EINVAL, "Ingen vanlig fil (en namngiven pipe, en enhet eller en sockel)", path);
    // Read into the text itself, sized as the file is (one byte more, so
    // that the read after the last sees its end), and on if it has grown.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(2 * bytes.size());
        const ssize_t n = read(fd, bytes.data() + have, bytes.size() - have);
        if (n > 0) have += static_cast<std::size_t>(n);
        else if (n == 0) break;
        else if (errno != EINTR) throw FileError(errno, DescribeError(errno), path);
    }
    bytes.resize(have);
    return SplitTextLines(std::move(bytes));
}

std::vector<std::string> SplitTextLines(std::string bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    if (const auto eof = bytes.find('\x1A'); eof != std::string::npos) bytes.resize(eof);

    // Each line decoded for itself, so that one stray byte changes at most
    // its own line; a text valid as a whole is valid line by line (a line
    // feed is no part of a longer character), which one check settles.
    const bool valid = IsValidUtf8(bytes);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!valid && !IsValidUtf8(line)) line = FromWindows1252(line);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string FoldLower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // Latin-1 capitals U+00C0..U+00DE (but U+00D7, the multiplication
            // sign) fold to their small letters 32 code points on.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 32);
            ++i;
        }
    }
    return out;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string_view BlanksTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(BlanksTrimmed(text)); }

std::string DirectoryPrefix(std::string directory) {
    for (char& c : directory)
        if (c == '\\') c = '/';
    if (!directory.empty() && !directory.ends_with('/')) directory += '/';
    return directory;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + 1);
    }
}
