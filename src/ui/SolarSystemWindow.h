// The logic of the solar-system window "Solsystemet" that does not depend on
// a window toolkit: the "Nästa" command and the body-number field. The
// picture itself is run/SolarSystemPicture.h.
#pragma once

#include <string_view>

#include "state/RunState.h"

// "Nästa": stepCount = |outputInterval * 86400 / stepSeconds| rounded to an
// integer (halves to even), then RunIntegration continues the run from the
// current state. Ignored while a run is in progress.
void cmdStega_Click(RunState& s);

// The body-number field has changed: when the text is a body number 0..20
// (PlanetFieldBody), shows its apparent RA and Dec (txtRA, txtDekl) and its
// visual magnitude with two decimals (txtMag; empty for a body above antp).
// Any other text changes nothing.
void txtPlanet_Change(RunState& s, std::string_view text);
