// Occultations of catalogue stars and of planets by the Moon and the
// planets, seen from the observer's site, written to "Ockultation.txt".
//
// The search compares angular distances on the sky directly. At every step
// a screen takes, from the 5 x 3 one-degree cells of the star grid around
// the body, the entries its disk could reach within the step's window
// [T - |h|, T + |h|) (h half the step); only when there is one does a
// fine scan step through the window, by the whole seconds of the estimated
// time to the nearest contact and by 0.2 s within a second of one. Each
// disappearance ("Start") and reappearance ("Slut") seen while the body is
// at least ockultminpalt degrees high and the Sun at most ockultmaxsalt is
// one line, in Universal Time; a lunar one is corrected for the limb
// profile by the time the Moon needs to cover the limb's height.
#pragma once

#include "astro/Vec3.h"
#include "state/RunState.h"

// Run initialisation of the search, when findOccultations is on: empties
// the star tables and forgets the planet entries, loads the star catalogue
// (LäsStjärndata) and the limb profile (ReadLunarLimbFile), and makes the
// proper-motion refresh due at the first search. A catalogue or limb file
// that could not be read whole has said why, and the run goes on with what
// was read.
void PrepareOccultationSearch(RunState& s);

// Main-loop step (findOccultations, from outputStartDay on): at the first
// search and then once a year, on a 365-day grid of model time from day 0,
// the stars' directions are moved for proper motion; then the
// Moon and every later body in turn search their window for entries of the
// star tables (stars and the planets after them in body order) that they
// cover or uncover. Nothing is done for the search with fewer than three
// bodies.
void FindOccultations(RunState& s);

// Creates the planet entries of bodies 4..antp on its first call for the
// current star tables (entry numbers starCount + 1, ... in body order; the
// texts: short name, name, visual magnitude to one decimal) and moves them
// to model time t, seen from `observer` (ComputeObserverPosition's site at
// t): each entry's cell is the grid cell of its apparent place, found from
// the apparent vector alone while it stays safely inside its cell; the
// place itself (right ascension, declination, and the apparent
// semi-diameter from the current step's geocentric distance) is brought to
// t when a search reads it.
void UpdatePlanetEntries(RunState& s, double t, const Vec3& observer);
