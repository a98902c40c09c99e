// The mean orbital elements' samples of the current batch and the header
// flag of "Ellipsdata.txt".
//
// Owned by UpdateOrbitalElements, SampleOrbitalElements and
// AverageElementBatch (events/OrbitalElements.h); elemHeaderDone is also set
// by the start command when a run continues from the snapshot, snapshotDue
// cleared by the main loop when it has saved the snapshot. The
// schedule (elemSchedule) and the ring of batch means (elemRing, of the
// type ElementRing below) are shared fields of RunState; the invariable
// plane is osc.invariablePlane. Zero at program start and never cleared
// while the program runs; the snapshot's continuation block carries the
// samples of the unfinished batch (datafiles/ContinuationBlock.h).
#pragma once

#include <array>

#include "state/BodyTable.h"
#include "state/ZeroedTable.h"

// The most samples one batch holds: the limit of the setting antep.
inline constexpr int kMaxElementSamples = 48;
// Element columns of a sample, a batch mean and a written line (1..10).
inline constexpr int kElementColumns = 10;
// Batch means one body keeps: ring positions 1..19.
inline constexpr int kRingPositions = 19;
// Slots of a ring as the snapshot stores it: 1..20, slot 20 never used.
inline constexpr int kRingSlots = 20;

// Ten element values at indices 1..10; index 0 holds a sample's model day
// and is unused elsewhere.
using ElementValues = std::array<double, kElementColumns + 1>;

// One body's ring of batch means: [0][0] the ring position (1..19, 0
// before the first batch, a whole number held as a double), [k][j] element
// column k = 1..10 of slot j = 1..20; other entries unused.
using ElementRing = std::array<std::array<double, kRingSlots + 1>, kElementColumns + 1>;

struct OrbitalElementsState {
    // elemSamples[b][n][c]: sample n = 1..antep of body b's current batch
    // (row 0 unused); column 0 the model day it was taken (days of
    // dynamical time from the epoch), columns 1..10 the element columns
    // (semi-major axis km, 0, eccentricity, longitude of perihelion deg,
    // inclination deg, node deg, inclination and node on the invariable
    // plane deg, perihelion and aphelion distance km), the three angles
    // unwrapped against sample 1 so they may leave 0..360. Default 0.
    ZeroedTable<PerBody<std::array<ElementValues, kMaxElementSamples + 1>>> elemSamples;

    // The header line of "Ellipsdata.txt" has been written (or, in a run
    // continued from the snapshot, is taken as written). Default false.
    bool elemHeaderDone = false;

    // An element line was written in the current step: the main loop saves
    // the snapshot at the end of the step, when every finder of the step
    // has seen it, and clears the flag. Default false.
    bool snapshotDue = false;
};
