// The planets' revolutions, speeds and heliocentric distance extremes
// (switch berplanetdata).
#pragma once

#include "state/RunState.h"

// Run initialisation: runMinDist(j) = bodyDist(j, 1), bodySpeed(j) = |vel(j)|
// for j = 1..antp and moonMinDist = bodyDist(2, 3). bodyDist must be current.
void SeedPlanetDataTrackers(RunState& s);

// Main-loop step: for the Earth and bodies 4..antp, registers a crossing of
// the heliocentric half-plane y = 0, x < 0 (y falling in a forward run,
// rising in a backward one, against loop.prevPosY), with the crossing time
// interpolated linearly within the step; for the Earth shows the last and
// the mean period, days, in txtOTsen and txtOT.
void TrackRevolutions(RunState& s);

// Main-loop step: bodySpeed and runMaxDist/runMinDist of bodies 2..antp,
// then the apparent RA and Dec of the body in txtPlanet (ShowRaDec).
void TrackPlanetData(RunState& s);

// The apparent RA and Dec of the body at the current model time in the
// window's fields txtRA and txtDekl.
void ShowRaDec(RunState& s, int body);
