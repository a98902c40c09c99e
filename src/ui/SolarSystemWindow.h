// The logic of the solar-system window "Solsystemet" that does not depend on
// a window toolkit: the "Nästa" command and the body-number field. The
// picture itself is run/SolarSystemPicture.h.
#pragma once

#include <string_view>

#include "state/RunState.h"

// "Nästa": stepCount = |outputInterval * 86400 / loop.stepSeconds| rounded
// to an integer (halves to even), then RunIntegration continues the
// integration from the current state with its step and method. Ignored
// while a run is in progress.
void cmdStega_Click(RunState& s);

// The body-number field has been entered: when the text is the number of
// an integrated body, 1..antp (PlanetFieldBody; the barycentre 0 has no
// place), shows its apparent RA and
// Dec (txtRA, txtDekl) and its visual magnitude with two decimals (txtMag),
// and returns true. Otherwise empties the three boxes, so that no figures
// of another body stay, says in a notice titled "Planet" why the text
// names no body (an empty field says nothing) and returns false.
bool txtPlanet_Change(RunState& s, std::string_view text);
