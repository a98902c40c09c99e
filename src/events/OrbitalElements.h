// Mean orbital elements over centuries, written to "Ellipsdata.txt".
//
// Osculating elements of the integrated state, averaged twice: a batch of
// antep samples, equally spaced over ellipstid days (a setting per body),
// is reduced to its mean; a new batch begins at every boundary of ellipsper
// years, and each body keeps its last 19 batch means in a ring (elemRing,
// which the snapshot carries from one run of a chain to the next). Every
// ellipsskriv years, once the ring is full, the mean of the ring is written
// as one line per chosen body, and the snapshot is rewritten (as it is
// again at the end of the run, with the unfinished batch in its
// continuation block).
//
// Elements are heliocentric (GM of the body plus the Sun's), the Moon's
// geocentric (GM of the Earth plus the Moon's); lengths in km, angles in
// degrees, referred to the J2000 ecliptic and, for "Inkl L" and
// "Upp nod L", to the invariable plane of the whole system.
//
// Dates on the decimal-year scale of the "YYYY.0000" text: Y(t) is the
// value of that text for model day t, and D(Y) = (Y - Y(0)) 365.25 the model
// day of a decimal year; a year here is always 365.25 days.
#pragma once

#include "state/RunState.h"

// Main-loop step (skrivbanelem): for each body 2..antp, takes a sample when
// its time has come (completing a batch and scheduling the next at the
// next ellipsper boundary), writes a line when the body is chosen
// (bodySelect(b, 2)), its write time has come and its ring is full, and
// moves a passed write time on. The header line goes before the first line
// of a run unless elemHeaderDone. A step that writes a line sets
// elements.snapshotDue: the main loop saves the snapshot at the step's end,
// so that it holds the step whole for the next run of a chain.
void UpdateOrbitalElements(RunState& s);

// One sample of body b into sample row elemSchedule(b, 1) of its batch:
// the model day and the ten element columns, the three angle columns
// (longitude of perihelion, node, node on the invariable plane) unwrapped
// against the batch's first sample so that a batch across 0/360 stays
// continuous. Refreshes the invariable plane first.
void SampleOrbitalElements(RunState& s, int b);

// Moves body b's ring position on (19 wraps to 1) and puts the mean of the
// antep samples of its completed batch in that slot.
void AverageElementBatch(RunState& s, int b);

// osc.invariablePlane: the unit normal of the plane perpendicular to the
// total angular momentum about the barycentre, sum over bodies 1..antp of
// massFraction(i) (r_i - R) x (v_i - V), with the barycentre of the step.
void ComputeInvariablePlane(RunState& s);

// The mean of body b's ring slots 1..19, per column 1..10 (index 0 unused):
// slots holding exactly 0 are left out, angles are brought next to slot
// 1's value across 0/360, and an angle mean is brought back once into
// [0, 360] (exactly 360 stays). A column without values gives 0.
ElementValues AverageElementRing(const RunState& s, int b);

// The initial schedule of a long-term run (PrepareIntegrator), for bodies
// 1..antp: the next sample half an interval into the current ellipsper
// period (into the next one for a forward run from day 0), the next write
// at the end of the current ellipsskriv period.
void SeedElementSchedule(RunState& s);
