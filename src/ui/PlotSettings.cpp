#include "ui/PlotSettings.h"

#include "text/NumberText.h"

std::vector<PlotBodyName> PlotBodyNames(const RunState& s) {
    std::vector<PlotBodyName> names;
    for (int i = 1; i <= s.antp; ++i) names.push_back({s.bodyName(i, 1), s.bodyName(i, 2)});
    return names;
}

std::string PlotRunText(const RunState& s) {
    // The integration made, or else the one the settings ask for.
    if (!s.steps.runMethod.empty()) return s.steps.runMethod + ", t = " + NumText(s.loop.stepSeconds) + " s";
    return s.metod.empty() ? std::string() : s.metod + ", t = " + NumText(s.stepSeconds) + " s";
}
