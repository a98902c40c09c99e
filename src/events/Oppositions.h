// Oppositions, conjunctions with the Sun and greatest elongations of Mercury
// and Venus, written to "OppKonj.txt".
//
// Events are found from sign changes between consecutive steps of the
// angle k = (the Earth's heliocentric longitude) - (the body's geocentric
// longitude), 0 at opposition and 180 at conjunction, and timed by linear
// interpolation within the step; a greatest elongation is timed by a
// minute-by-minute search over the last two steps.
#pragma once

#include "state/RunState.h"

// The angle k of body at the current step, degrees [0, 360]: the Earth's
// heliocentric ecliptic longitude minus the body's geocentric ecliptic
// longitude, the body moved back by its light time along its heliocentric
// velocity. Integration frame (J2000 ecliptic). For the Moon it is the
// phase angle: 0 at full moon, 180 at new moon. With skenbar the
// longitudes are the apparent ones of date (AlmanacPlaces.h): the Sun's
// plus 180 less the body's.
double OppositionAngle(RunState& s, int body);

// Run initialisation: lonDiff of bodies 3..antp and the elongations of
// bodies 5 and 6 (when integrated) from the current state.
void SeedOppositionTracking(RunState& s);

// Main-loop step (findOppConj): one line in OppKonj.txt per opposition,
// conjunction or greatest elongation of bodies 4..antp within the step just
// made. Fields: UT date of the event, short name, type ("Opp", "Ö Konj",
// "U Konj", "Konj", "Ö Elong", "V Elong"), apparent RA and Dec at the event,
// the Earth-body distance of the current step in AU (6 decimals) and, for
// elongations, the greatest elongation in the declination text form.
void TrackOppositions(RunState& s);
