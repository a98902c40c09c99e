// OccultationTrackers: what the occultation finder keeps between steps and
// the scratch of one body's search.
//
// Owned by FindOccultations and UpdatePlanetEntries (events/Occultations.h)
// and by PrepareOccultationSearch, which PrepareRun calls. Zero, false or
// empty at program start.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "state/BodyTable.h"

// Where a planet entry stands: the cell it is listed in, which stays while
// the planet is safely inside it, and its place when a search reads it.
struct PlanetEntryCell {
    // Sines and cosines of the right ascensions of the cell's two meridians
    // (a and a + 1) and sines of the declinations of its two parallels (d
    // and d + 1).
    double sinRa0 = 0, cosRa0 = 0, sinRa1 = 0, cosRa1 = 0, sinDec0 = 0, sinDec1 = 0;
    // The apparent vector of the step's moment (ApparentVectorFrom, km,
    // J2000 equator), and how far its direction stands inside the cell's
    // west, east, south and north bounds: sines that are at most the
    // angles, negative outside.
    std::array<double, 3> seen{};
    std::array<double, 4> clearance{};
    // starCoord holds the place and angular radius of the step's moment.
    bool placeCurrent = false;
};

struct OccultationTrackers {
    // Model time of the next proper-motion refresh of starDir, days: the
    // next day of the 365-day grid from day 0 in the direction of the run,
    // due when elapsedDays reaches it. NaN from PrepareOccultationSearch
    // on: due at the first search.
    double nextProperMotionDay = 0;
    // Per planet b = 4..antp: (b, 1) and (b, 2) the right-ascension and
    // declination cell of its entry, (b, 3) its entry number.
    BodyColumns<std::int32_t, 4> planetEntry{};
    // Per planet b = 4..antp: its cell's bounds, the step's apparent vector
    // and whether its place in the star tables is the step's.
    PerBody<PlanetEntryCell> planetCell{};
    // The planet entries exist in the current star tables; cleared when
    // PrepareRun empties them.
    bool planetEntriesAdded = false;
    // The header of "Ockultation.txt" has been written since the program
    // started; never cleared.
    bool occHeaderDone = false;

    // Scratch of one body's screen: the entries it found within reach, in
    // the order of the grid; kept only so that its storage is reused.
    std::vector<std::int32_t> candidateList;
};
