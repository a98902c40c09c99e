// Positions to compare: the heliocentric ecliptic coordinate files the
// program writes ("Pos" + name + ".txt") and the reference tables of
// tests/data/reference.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "support/TabFields.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

using Position = std::array<double, 3>;  // km

// The lines of such a file: Julian Date (decimal comma), date, x, y, z, ...;
// the positions keyed by the Julian Date written with a decimal point, as
// the reference tables write it.
inline std::map<std::string, Position> ReadEclipticPositions(const std::string& path) {
    std::map<std::string, Position> positions;
    for (const Fields& f : TabFileLines(path)) {
        std::string jd = f.at(0);
        std::replace(jd.begin(), jd.end(), ',', '.');
        positions[jd] = {ParseNumber(f.at(2)), ParseNumber(f.at(3)), ParseNumber(f.at(4))};
    }
    return positions;
}

// The positions (km) and velocities (km/s) of a reference table (a file of
// tests/data/reference: lines of Julian Date, body, frame and six numbers
// with a decimal point, after '#' lines and the column header), keyed by
// Julian Date and body as the table writes them.
inline std::map<std::pair<std::string, std::string>, std::pair<Position, Position>> ReadReferenceStates(
    const std::string& name) {
    std::map<std::pair<std::string, std::string>, std::pair<Position, Position>> states;
    for (const std::string& line : ReadTextLines(std::string(TAV_SOURCE_DIR) + "/tests/data/reference/" + name)) {
        if (line.empty() || line[0] == '#' || line.starts_with("jd_tdb")) continue;
        const Fields f = SplitTabs(line);
        auto& [position, velocity] = states[{f.at(0), f.at(1)}];
        for (std::size_t k = 0; k < 3; ++k) {
            position[k] = std::strtod(f.at(k + 3).c_str(), nullptr);
            velocity[k] = std::strtod(f.at(k + 6).c_str(), nullptr);
        }
    }
    return states;
}

// The positions alone.
inline std::map<std::pair<std::string, std::string>, Position> ReadReferencePositions(const std::string& name) {
    std::map<std::pair<std::string, std::string>, Position> positions;
    for (const auto& [key, state] : ReadReferenceStates(name)) positions[key] = state.first;
    return positions;
}

inline double Distance(const Position& a, const Position& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}
