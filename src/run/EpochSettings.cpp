#include "run/EpochSettings.h"

#include <cstddef>
#include <map>
#include <utility>

#include "text/TextFile.h"

namespace {

using SectionKey = std::pair<std::string, std::string>;

bool IsComment(const std::string& line) { return line.starts_with('#') || line.starts_with('\''); }

std::string KeyOf(const std::string& line) {
    const auto equals = line.find('=');
    return equals == std::string::npos ? std::string() : FoldLower(TrimBlanks(std::string_view(line).substr(0, equals)));
}

}  // namespace

std::string EpochSettingsText(const std::vector<std::string>& lines, const std::vector<SettingReplacement>& replacements,
                              const std::vector<std::string>& preamble) {
    // The line that each replaced key takes its value from: the last one of
    // its section.
    std::map<SectionKey, std::size_t> lastLine;
    std::map<std::string, std::size_t> sectionEnd;  // the line after each section's last non-blank line
    std::string section;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string trimmed = TrimBlanks(lines[n]);
        if (lines[n].starts_with('[')) section = trimmed;
        if (!trimmed.empty()) sectionEnd[section] = n + 1;
        if (!IsComment(lines[n]) && !KeyOf(lines[n]).empty()) lastLine[{section, KeyOf(lines[n])}] = n;
    }
    std::map<std::size_t, std::string> replacedLine;
    std::map<std::size_t, std::vector<std::string>> addedAfter;
    for (const SettingReplacement& r : replacements) {
        const std::string line = r.key + "=" + r.value;
        if (const auto found = lastLine.find({r.section, r.key}); found != lastLine.end())
            replacedLine[found->second] = line;
        else
            addedAfter[sectionEnd[r.section]].push_back(line);
    }
    std::string text;
    for (const std::string& line : preamble) text += line + "\n";
    for (std::size_t n = 0; n <= lines.size(); ++n) {
        for (const std::string& line : addedAfter[n]) text += line + "\n";
        if (n == lines.size()) break;
        const auto replaced = replacedLine.find(n);
        text += (replaced != replacedLine.end() ? replaced->second : lines[n]) + "\n";
    }
    return text;
}
