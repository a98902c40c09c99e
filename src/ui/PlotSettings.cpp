#include "ui/PlotSettings.h"

#include "text/NumberText.h"

std::vector<PlotBodyName> PlotBodyNames(const RunState& s) {
    std::vector<PlotBodyName> names;
    for (int i = 1; i <= s.antp; ++i) names.push_back({s.bodyName(i, 1), s.bodyName(i, 2)});
    return names;
}

std::string PlotRunText(const RunState& s) {
    const std::string& code = s.steps.runMethod.empty() ? s.metod : s.steps.runMethod;
    return code.empty() ? std::string() : code + ", t = " + NumText(s.stepSeconds) + " s";
}
