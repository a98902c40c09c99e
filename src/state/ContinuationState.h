// ContinuationState: the continuation block of the snapshot as the start of
// a long-term run has read it, until the run has taken it up or let it go.
//
// Written by LäsPlanetPos (datafiles/PlanetPos.h) when it loads a snapshot;
// resume is set by ChooseContinuation (run/Continuation.h), called by the
// start command once the run's method and direction are fixed; taken up
// and cleared by ResumeContinuation (datafiles/ContinuationBlock.h), called
// at the end of PrepareIntegrator. A fresh program has read no block.
#pragma once

#include <string>
#include <vector>

#include "state/StepperState.h"

struct ContinuationState {
    // What the snapshot just loaded had after its lines: None when no
    // snapshot was loaded (or its block has been taken up or let go),
    // Absent when it ends with the element ring (an older file, or one
    // another program wrote), Unreadable when a block is there but cannot
    // be read, Read when it was read whole, Edited when it was read whole
    // but belongs to other lines than the snapshot's (they were edited
    // after it was written). Default None.
    enum class Block { None, Absent, Unreadable, Read, Edited };
    Block block = Block::None;

    // Unreadable: where and why, as a message shows it ("…/PlanetPos.txt,
    // rad 47: …"). Default empty.
    std::string unreadable;

    // Read: the version of the block's layout (1 for a block without a
    // version line). Default 0.
    int version = 0;

    // Read: the run the block belongs to. method is the code its method was
    // set up under (steps.runMethod), stepSeconds the signed step (s),
    // bodies its antp, day the model time it was written at (days); the
    // three switches as that run had them. Default empty, 0 and false.
    std::string method;
    double stepSeconds = 0;
    int bodies = 0;
    bool kompsumma = false;
    bool relkorr = false;
    bool figurkorr = false;
    double day = 0;

    // Read: the method code to go on with (metod, "GJ8S" after a
    // Gauss-Jackson start-up) and the start-up calls made
    // (gj.startupCount). Default empty and 0.
    std::string currentMethod;
    int startupCount = 0;

    // Read: every other number of the block, in the order of its lines
    // (datafiles/ContinuationBlock.h), the lines of the memory of its
    // method included, as ResumeContinuation puts them
    // back into the run state. Default empty.
    std::vector<double> values;

    // The block belongs to the run being started (its method, step,
    // direction, bodies and switches are the block's): PrepareIntegrator
    // puts it into the run state. Set by ChooseContinuation. Default false.
    bool resume = false;
};
