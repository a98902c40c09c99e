// Tab-separated records of the output files, split into fields.
#pragma once

#include <string>
#include <vector>

#include "text/TextFile.h"

using Fields = std::vector<std::string>;

inline Fields SplitTabs(const std::string& line) {
    Fields fields;
    std::size_t begin = 0;
    for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
        fields.push_back(line.substr(begin, tab - begin));
    fields.push_back(line.substr(begin));
    return fields;
}

// Every line of a file (CR LF or LF), split into fields.
inline std::vector<Fields> TabFileLines(const std::string& path) {
    std::vector<Fields> lines;
    for (const std::string& line : ReadTextLines(path)) lines.push_back(SplitTabs(line));
    return lines;
}
