// Positions to compare: the heliocentric ecliptic coordinate files the
// program writes ("Pos" + name + ".txt") and the reference tables of
// tests/data/reference.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "reference/StateTable.h"
#include "support/TabFields.h"
#include "text/NumberText.h"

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

// The positions and velocities of a reference table (a file of
// tests/data/reference), keyed by Julian Date and body as the table writes
// them.
inline std::map<std::pair<std::string, std::string>, std::pair<Position, Position>> ReadReferenceStates(
    const std::string& name) {
    std::map<std::pair<std::string, std::string>, std::pair<Position, Position>> states;
    for (const StateLine& line : ReadStateTable(std::string(TAV_SOURCE_DIR) + "/tests/data/reference/" + name)) {
        const auto& q = line.state;
        states[{line.jd, line.body}] = {
            {static_cast<double>(q[0]), static_cast<double>(q[1]), static_cast<double>(q[2])},
            {static_cast<double>(q[3]), static_cast<double>(q[4]), static_cast<double>(q[5])}};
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
