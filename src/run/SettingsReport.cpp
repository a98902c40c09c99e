// The texts that "tav --batch --kontroll" prints.
#include "run/SettingsReport.h"

#include "astro/DateText.h"
#include "run/SettingsKeys.h"
#include "state/RunState.h"
#include "text/NumberText.h"

namespace {

void Line(std::string& out, std::string_view key, std::string_view value) {
    out.append(key).append("\t").append(value).append("\n");
}

}  // namespace

std::string SettingsReport(const RunState& s) {
    std::string out = "[Grund]\n";
    Line(out, "datapath", s.datapath);
    Line(out, "metod", s.metod);
    Line(out, "antp", NumText(s.antp));
    Line(out, "starttid", DateValueText(s.starttid));
    Line(out, "initjd", s.initjd);
    Line(out, "initver", s.initver);
    Line(out, "antep", NumText(s.antep));
    Line(out, "obsort", s.obsort);
    Line(out, "stjärnkatalog", s.stjärnkatalog);
    for (const auto& k : kGrundDecimalKeys) Line(out, k.key, NumText(s.*k.field));
    for (const auto& k : kGrundSwitchKeys) Line(out, k.key, s.*k.field ? "ja" : "nej");

    for (int i = 1; i <= s.antp; ++i) {
        out.append("[Planet").append(std::to_string(i)).append("]\n");
        Line(out, "namn1", s.bodyName(i, 1));
        Line(out, "namn2", s.bodyName(i, 2));
        for (const auto& k : kBodyDecimalKeys) Line(out, k.key, NumText((s.*k.field)[i]));
        for (const auto& k : kBodyColumnKeys) Line(out, k.key, NumText((s.*k.table)(i, k.column)));
        // What is stored is the sample interval, not the batch span written.
        Line(out, "ellipstid/antep", NumText(s.elemSchedule(i, 2)));
    }
    return out;
}

std::string HeliocentricStateTable(const RunState& s) {
    std::string out = "nr\tnamn2\tx\ty\tz\tvx\tvy\tvz\n";
    for (int i = 1; i <= s.antp; ++i) {
        out.append(std::to_string(i)).append("\t").append(s.bodyName(i, 2));
        for (double v : {s.posX[i], s.posY[i], s.posZ[i], s.velX[i], s.velY[i], s.velZ[i]})
            out.append("\t").append(NumText(v));
        out.append("\n");
    }
    return out;
}
