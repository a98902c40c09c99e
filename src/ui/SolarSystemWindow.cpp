// The solar-system window's logic: "Nästa" and the body-number field.
#include "ui/SolarSystemWindow.h"

#include <cmath>

#include "astro/ApparentPlaces.h"
#include "astro/DateText.h"
#include "run/PlanetData.h"
#include "run/RunIntegration.h"
#include "run/WindowFigures.h"
#include "text/NumberText.h"

void cmdStega_Click(RunState& s) {
    // The window stays responsive during a run; a second run does not nest
    // inside the first.
    if (s.loop.runInProgress) return;
    // The interval must end on a date the date text writes, in steps that
    // can be counted.
    const double steps = std::fabs(s.outputInterval * 86400 / s.loop.stepSeconds);
    if (!DateTextYears().Holds(s.epochJD + s.elapsedDays + s.outputInterval) || !(steps <= kMaxSteps)) {
        s.desk->ShowMessage("Nästa",
                            "Nästa intervall slutar utanför " + std::string(kDateTextRangeText) +
                                ", de datum programmet skriver: körningen fortsätter inte.",
                            MessageIcon::Information);
        return;
    }
    s.stepCount = RoundToInteger(steps);
    RunIntegration(s, s.stepCount);
}

bool txtPlanet_Change(RunState& s, std::string_view text) {
    const auto body = PlanetFieldBody(text);
    if (!body || *body < kSun || *body > s.antp) {
        for (const std::string_view box : {FieldName("txtRA"), FieldName("txtDekl"), FieldName("txtMag")})
            s.desk->SetField(box, "");
        if (text.find_first_not_of(' ') != std::string_view::npos) {
            std::string notice(1, '"');
            notice.append(text).append("\" är inget kroppsnummer: skriv ett heltal 1–");
            s.desk->ShowNotice("Planet", notice + std::to_string(s.antp) + " (1 solen, 3 månen, 7 Mars).");
        }
        return false;
    }
    ShowRaDec(s, *body);
    s.desk->SetField(FieldName("txtMag"), FormatPattern(VisualMagnitude(s, *body), "#0.00"));
    return true;
}
