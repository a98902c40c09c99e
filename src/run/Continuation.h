// Whether a long-term run goes on from the continuation block of the
// snapshot it has loaded, bit for bit as one uninterrupted run would.
#pragma once

#include "state/RunState.h"

// Called by the start command once the run's method (NormaliseMethodCode)
// and direction are fixed, after PrepareRun. The block belongs to the run
// when it was written by a run with the same method, signed step, antp,
// kompsumma, relkorr and figurkorr, at the model time of the snapshot's
// line 1: then continuation.resume is set, and PrepareIntegrator puts the
// block into the run state. Otherwise, when a snapshot was loaded, one message titled "LäsPlanetPos"
// says that the run starts afresh from the snapshot's lines, why (no block,
// a block that cannot be read, or what differs) and what to do, and the
// block is let go. An optimisation lets it go silently: its runs are
// trials from the loaded state.
void ChooseContinuation(RunState& s);

// The start-up calls the run's method has made as the run starts: the
// block's when the run resumes one, else gj.startupCount.
int StartUpCallsMade(const RunState& s);
