// The Moon's ascending-node passages recorded for the refit of its node and
// rotation laws (koffunodma, koffunodmb, koffrotma, koffrotmb).
//
// Owned by SeedLunarNodeSamples, RecordLunarNodeSample and RefitLunarLaws
// (astro/LunarLaws.h). Zero at program start; re-seeded at the start of
// every run when antp > 2, and then put back from the snapshot's
// continuation block, with the laws, when a long-term run continues the run
// that wrote it (ResumeContinuation).
#pragma once

#include <array>
#include <cstdint>

#include "state/ZeroedTable.h"

inline constexpr int kLunarNodeSampleRows = 2000;

struct LunarLawSamples {
    // Rows 0..2000, columns 1..3 (column 0 unused): 1 the model time of the
    // passage, days; 2 the Moon's osculating node longitude made continuous,
    // degrees; 3 the Moon's geocentric longitude made continuous with one
    // whole turn added per passage, degrees. Row 0 carries the last row of
    // the previous full table.
    ZeroedTable<std::array<std::array<double, 4>, kLunarNodeSampleRows + 1>> lunarNodeSamples;
    std::int32_t lunarNodeSampleCount = 0;  // rows in use after row 0
    double prevNodeLong = 0;  // node of the last sample, degrees [0, 360)
    double prevMoonLong = 0;  // geocentric longitude of the last sample, degrees [0, 360]
};
