// What a plot of a run's output files takes from the run's settings.
#pragma once

#include <string>
#include <vector>

#include "plot/OutputFilePlots.h"
#include "state/RunState.h"

// The names of bodies 1..antp, by which a plot takes its bodies.
std::vector<PlotBodyName> PlotBodyNames(const RunState& s);

// The method and step for a plot's title, "GJ8, t = 3600 s": the code and
// step the integration was set up with (a Gauss-Jackson run's start-up
// switch of code aside), or metod and stepSeconds before a run.
std::string PlotRunText(const RunState& s);
