// ContinuationLines: how a kind of line of the snapshot's continuation block
// names the numbers of the run state it carries.
//
// The block's own lines are a table in datafiles/ContinuationBlock.cpp; the
// lines of a step method's memory are a table beside its stepper, which the
// method's entry (dynamics/StepMethods.h, StepMethod::memory) names and
// SetUpMethod copies into steps.memory. The block writes, reads, checks for
// finiteness and puts back every line of both from these descriptions.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "state/BodyTable.h"

struct RunState;

// A number of the run state that a line holds: a double, or a count kept
// as an int, which reads back only as a whole number from first to last.
struct ContinuationField {
    double* real = nullptr;
    int* whole = nullptr;
    int first = 0, last = 0;
};
using ContinuationFields = std::vector<ContinuationField>;

inline void Carry(ContinuationFields& f, double& x) { f.push_back({.real = &x}); }

inline void CarryXyz(ContinuationFields& f, PerBody<double>& x, PerBody<double>& y, PerBody<double>& z, int i) {
    Carry(f, x[i]);
    Carry(f, y[i]);
    Carry(f, z[i]);
}

// How many lines of a kind there are, and the index each carries after its
// label.
enum class ContinuationRows {
    One,           // one line, no index
    Entries,       // the orientation table's entries 0..3
    Bodies,        // bodies 1..antp
    NodePassages,  // the Moon's node sample rows 0..lunarNodeSampleCount
};

struct ContinuationLine {
    // The line's first field.
    std::string_view label;
    // The version of the block's layout that added the line: a block of an
    // older version has no such line.
    int since;
    // Written only by a run with kompsumma (the carries of compensated sums).
    bool compensatedOnly;
    ContinuationRows rows;
    // Appends the fields of the line with this index (the body, the entry,
    // the row; ignored for a single line) to f, in the order written.
    void (*fields)(RunState& s, int index, ContinuationFields& f);
};

using ContinuationLines = std::span<const ContinuationLine>;
