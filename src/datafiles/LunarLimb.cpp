// Reading the limb profile "Månradie.ini" and interpolating in it.
#include "datafiles/LunarLimb.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/ReadError.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr const char* kTitle = "LäsMånradie";
constexpr std::string_view kSection = "[Månradie]";

std::vector<std::string_view> SplitAtSemicolons(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = text.find(';');
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + 1);
    }
}

// The position angle a key names: a number whose whole value n has
// |n| <= 359; nothing otherwise.
std::optional<int> PositionAngleKey(std::string_view key) {
    std::int64_t n = 0;
    try {
        n = RoundToInteger(ParseNumber(key));
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
    if (n < -359 || n > 359) return std::nullopt;
    return static_cast<int>(n < 0 ? -n : n);
}

// One entry line of the section. A value that is no number leaves its own
// slot as it was (one value: every slot) and is returned, for the message;
// the other values are set.
std::vector<std::string> ReadEntry(RunState& s, std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    const auto p = PositionAngleKey(TrimBlanks(line.substr(0, eq)));
    if (!p) return {};
    const std::string value = TrimBlanks(line.substr(eq + 1));
    const auto fields = SplitAtSemicolons(value);
    if (fields.size() != 1 && fields.size() != 9) return {};
    std::vector<std::string> bad;
    auto& slots = s.limb.limbTable[static_cast<std::size_t>(*p)];
    for (std::size_t j = 0; j < 9; ++j) {
        const std::string field = TrimBlanks(fields[fields.size() == 1 ? 0 : j]);
        try {
            slots[j / 3][j % 3] = ParseNumber(field) - s.bodyRadius(kMoon, 1);
        } catch (const NumberFormatError&) {
            if (j < fields.size()) bad.push_back(field);
        }
    }
    return bad;
}

// The two nodes (of -5, 0, +5) around x and the weight of the second.
struct Bracket {
    int first, second;
    double weight;
};

Bracket BracketLibration(double x) {
    x = std::clamp(x, -5.0, 5.0);
    if (x >= 5) return {2, 2, 0};
    if (x >= 0) return {1, 2, x / 5};
    return {0, 1, (x + 5) / 5};
}

double Blend(double a, double b, double w) { return a + w * (b - a); }

}  // namespace

void ReadLunarLimbFile(RunState& s) {
    const std::string path = s.datapath + "Månradie.ini";
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        if (e.number != ENOENT)
            s.desk->ShowMessage(kTitle, path + ": " + ErrorDescription(e) + "; körningen fortsätter utan månens rand.",
                                MessageIcon::Exclamation);
        return;
    }
    const auto start = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.starts_with(kSection); });
    if (start == lines.end()) return;
    for (auto it = start + 1; it != lines.end() && !it->starts_with("["); ++it) {
        if (TrimBlanks(*it).empty() || it->starts_with("#") || it->starts_with("'")) continue;
        const std::vector<std::string> bad = ReadEntry(s, *it);
        if (bad.empty()) continue;
        std::string texts;
        for (const std::string& b : bad) texts += (texts.empty() ? "\"" : ", \"") + b + "\"";
        s.desk->ShowMessage(kTitle,
                            path + ", rad " + std::to_string(it - lines.begin() + 1) + ": " + texts +
                                (bad.size() == 1 ? " är inget tal" : " är inga tal") +
                                "; de platserna behåller sina värden, radens övriga sätts.",
                            MessageIcon::Exclamation);
    }
    auto& table = s.limb.limbTable;
    table[360] = table[0];
}

double LimbCorrection(const RunState& s, double p, double L, double B) {
    int a = static_cast<int>(std::floor(p));
    if (a >= 360) {
        a = 0;
        p = p - 360;
    }
    const Bracket l = BracketLibration(L);
    const Bracket b = BracketLibration(B);
    const auto value = [&](int angle) {
        const auto& g = s.limb.limbTable[static_cast<std::size_t>(angle)];
        const double atFirstB = Blend(g[l.first][b.first], g[l.second][b.first], l.weight);
        const double atSecondB = Blend(g[l.first][b.second], g[l.second][b.second], l.weight);
        return Blend(atFirstB, atSecondB, b.weight);
    };
    const double va = value(a);
    return va + (p - a) * (value(a + 1) - va);
}
