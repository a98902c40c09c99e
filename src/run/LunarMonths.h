// The Moon's sidereal and synodic months and its phases (switch bermåndata),
// shown in the solar-system window and, with skrivmåndata, written to
// "MåneMinMax.txt", "Fullmåne.txt" and "Nymåne.txt" (UT dates).
#pragma once

#include "state/RunState.h"

// Run initialisation: the shortest months written so far start at 99 days.
void SeedLunarMonthTrackers(RunState& s);

// Main-loop step: registers the Moon's geocentric crossing of the half-plane
// y = 0, x < 0 against loop.prevPosY, the time interpolated linearly within
// the step; shows the last and the mean sidereal month (txtOTmSidSen,
// txtOTmSid) and, with skrivmåndata, writes new extremes to MåneMinMax.txt.
// Needs antp >= 3.
void TrackSiderealMonth(RunState& s);

// Main-loop step: full and new moon from the phase angle P (the Earth's
// heliocentric longitude minus the Moon's geocentric longitude, light time
// applied) against opp.lonDiff(3) of the previous step; shows the synodic
// month and the last full and new moon, writes the phases with the eclipse
// texts of FindLunarEclipse and FindSolarEclipse. Needs antp >= 3.
void TrackMoonPhases(RunState& s);
