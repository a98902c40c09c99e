// The energy check: the relative change of the total energy since the first
// step, sampled every 1000 days of model time.
#include "run/EnergyCheck.h"

#include <string>

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "astro/Schedules.h"
#include "dynamics/Forces.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"

namespace {

constexpr double kEnergyIntervalDays = 1000;

double TotalEnergy(RunState& s) {
    const double kinetic = KineticEnergy(s);
    return kinetic + PotentialEnergy(s);
}

}  // namespace

void WriteEnergyCheck(RunState& s) {
    SampleOutputTrackers& t = s.outputs;
    if (t.energy0 == 0) {
        t.energy0 = TotalEnergy(s);
        t.nextEnergyDay = s.elapsedDays + kEnergyIntervalDays * Sgn(s.loop.stepSeconds);
    }
    if (Due(s, t.nextEnergyDay)) {
        t.nextEnergyDay = t.nextEnergyDay + kEnergyIntervalDays * Sgn(s.loop.stepSeconds);
        const double q = (TotalEnergy(s) - t.energy0) / t.energy0;
        const std::string text = FormatPattern(q, "0.######E-0#");
        s.desk->SetField(FieldName("txtE"), text);
        AppendLine(s, "Energi.txt", FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI", "CT") + "\t" + text);
    }
}
