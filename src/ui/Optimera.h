// The initial-value optimisation of the solar-system window: Mars's initial
// velocity scaled by ten factors 1 + f, each scored against reference
// positions of Mars, the scores and the best factors written to
// "OptInit.txt".
#pragma once

#include <array>
#include <span>
#include <string>

#include "state/RunState.h"
#include "ui/FactorRun.h"

// The checks of a run with "Optimering" before anything is prepared: Mars
// (body 7) must be integrated, and its reference positions are read
// (ReadMarsReference). A refusal shows a message titled "Optimera" and
// returns false.
bool ReadyToOptimise(RunState& s);

// The line of "OptInit.txt" for one factor: f, 0, 0, the distance sum, the
// longitude sum, the largest distance and the largest longitude difference,
// tab-separated in the plain number text.
std::string FactorLine(const FactorScores& scores);

// The last line: "Bästa val " followed by the factors with the smallest
// distance sum, longitude sum, largest distance and largest longitude
// difference, tab-separated. A tie goes to the first of the factors.
std::string BestChoiceLine(std::span<const FactorScores> scores);

// The factor of each of the four scores that has the smallest value, in the
// order of BestChoiceLine; a tie goes to the first of the factors.
std::array<std::size_t, 4> BestFactors(std::span<const FactorScores> scores);

// The scan's table for the window (ScanReport): the factors' lines with
// units in the captions; when every factor was run, the best factors and a
// remark for each score whose best factor lies at an end of the range.
ScanReport MakeScanReport(std::span<const FactorScores> scores, bool complete);

// Called by the start command after PrepareIntegrator, instead of the main
// loop, with opt.reference read (a reference whose dates do not fit the run
// is pointed out: CheckReferenceDates). The steps of one output interval are
// 86400/|stepSeconds|*|outputInterval| rounded (halves to even); every
// factor of kOptimisationFactors is run from the prepared state (ScoreFactor)
// for as many intervals as the reference holds, whatever the end date; its
// line goes to "OptInit.txt" as soon as it and the factors before it are
// done, and after the last one the "Bästa val " line. The factors run side by
// side on as many threads as ScanThreads gives, one after another when that
// is one; side by side the outputs of the run's choices are left out, which
// a message says once. The factors' runs are trials (loop.trialRun): they
// never write the snapshot of a long-term run, which a message says when
// "Långtidsber." is ticked. The desk shows the scan's progress; "Körtid" its
// wall time. A scan that stops or fails writes the lines of the factors it
// finished, and no "Bästa val " line. The desk is shown the scan's table
// (MakeScanReport) and its remarks as notices. Afterwards the run state is the prepared
// one: "Nästa" goes on from it.
void Optimera(RunState& s);
