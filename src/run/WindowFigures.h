// The solar-system window's figures of the Earth and the Moon.
#pragma once

#include <optional>
#include <string_view>

#include "state/RunState.h"

// The body number in the text of the window's "Planet:" field: the number
// rounded to an integer (halves to even), or none when the text is not a
// number or the body is outside 0..20.
std::optional<int> PlanetFieldBody(std::string_view text);

// Main-loop step: model time (txtTid), the Earth's distance from the Sun,
// speed and mean distance (txtR, txtV, txtRMed) and the Moon's distance,
// speed relative to the Earth and mean distance (txtRm, txtVm, txtRmMed);
// distances in thousands of km, speeds in km/s. Advances moonMaxDist and
// moonMinDist.
void UpdateWindowFigures(RunState& s);
