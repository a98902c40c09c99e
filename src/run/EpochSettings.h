// The settings file of a new start epoch: a settings file's own text with
// the values of some keys replaced, every other line (comments included)
// as it stands.
#pragma once

#include <string>
#include <vector>

// One value to replace: key under section ("[Grund]", "[Planet2]").
struct SettingReplacement {
    std::string section;
    std::string key;
    std::string value;
};

// The text of lines (a settings file's, line by line) with the value of
// every key line named by a replacement replaced (a key line is one whose
// text before "=" is the key, in any case and between blanks; the last one
// of a section counts, as the reader takes it), and the comment lines of
// preamble before the first line. LF-ended. A replacement whose key is not
// in its section is added at the section's end.
std::string EpochSettingsText(const std::vector<std::string>& lines, const std::vector<SettingReplacement>& replacements,
                              const std::vector<std::string>& preamble);
