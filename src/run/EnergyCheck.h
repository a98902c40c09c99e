// The running check of the total energy (switch eber).
#pragma once

#include "state/RunState.h"

// Main-loop step, every step when eber is on. The first call since program
// start stores the reference energy; from then on, every 1000 days of model
// time (either direction), shows the relative change (E - E0)/E0 in txtE and
// appends it with its dynamical-time date to "Energi.txt".
void WriteEnergyCheck(RunState& s);
