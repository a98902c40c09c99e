#include "ui/SkrivInitdata.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "astro/DateText.h"
#include "astro/MeanLunarLaws.h"
#include "datafiles/InitialStates.h"
#include "datafiles/VectorTable.h"
#include "datafiles/VectorTableWriter.h"
#include "run/EpochSettings.h"
#include "run/ReadSettings.h"
#include "state/ProgramEnd.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "ui/InstalledEphemeris.h"
#include "ui/SolarSystemWindow.h"
#include "ui/StartCommand.h"

namespace {

namespace fs = std::filesystem;

// The lines of a file: one a day from this many days before the date to as
// many after it.
constexpr int kWindowDays = 10;

// The constant of gravitation of the settings files' masses, km^3 kg^-1 s^-2.
constexpr double kGravitation = 6.67259e-20;

// The names Horizons gives the bodies of the settings files.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTargetNames{{
    {"Sun", "Sun (10)"},
    {"Mercury", "Mercury (199)"},
    {"Venus", "Venus (299)"},
    {"Earth", "Earth (399)"},
    {"Moon", "Moon (301)"},
    {"Mars", "Mars Barycenter (4)"},
    {"Jupiter", "Jupiter Barycenter (5)"},
    {"Saturn", "Saturn Barycenter (6)"},
    {"Uranus", "Uranus Barycenter (7)"},
    {"Neptune", "Neptune Barycenter (8)"},
    {"Pluto", "Pluto Barycenter (9)"},
    {"Ceres", "1 Ceres (A801 AA)"},
    {"Pallas", "2 Pallas (A802 FA)"},
    {"Vesta", "4 Vesta (A807 FA)"},
}};

std::string TargetName(const std::string& namn1) {
    for (const auto& [name, target] : kTargetNames)
        if (name == namn1) return std::string(target);
    return namn1;
}

// The header keyword of a body's GM in a JPL ephemeris, and the share of
// it that is the body's: the Earth and the Moon divide the Earth-Moon GM
// GMB by the mass ratio EMRAT.
enum class GmShare { Whole, Earth, Moon };
std::pair<std::string, GmShare> GmKeyword(int ephemerisBody) {
    if (ephemerisBody == kTavJplSun) return {"GMS", GmShare::Whole};
    if (ephemerisBody == 3) return {"GMB", GmShare::Earth};
    if (ephemerisBody == kTavJplMoon) return {"GMB", GmShare::Moon};
    return {"GM" + std::to_string(ephemerisBody), GmShare::Whole};
}

// The shortest text of a number that reads back to it, with a decimal
// point, as initjd and the tables' headers write it.
std::string PointText(double jd) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), jd).ptr;
    return std::string(text.data(), end);
}

// "1990-01-01", or with the clock when the date is not at midnight:
// "2000-01-01_1200" (and the seconds when there are any).
std::string InitverText(double jd) {
    std::string text = DateValueText(JDToDateValue(jd));
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return text;
    std::string clock = text.substr(blank + 1);
    clock.erase(std::remove(clock.begin(), clock.end(), ':'), clock.end());
    if (clock.ends_with("00")) clock.resize(clock.size() - 2);
    return text.substr(0, blank) + "_" + clock;
}

int Refuse(RunState& s, const std::string& text) {
    s.desk->ShowMessage("SkrivInitdata", text, MessageIcon::Exclamation);
    return kInputRefused;
}

// The model days (from the settings file's epoch) of the lines.
std::vector<double> WindowDays(const RunState& s, double jd) {
    std::vector<double> days;
    for (int k = -kWindowDays; k <= kWindowDays; ++k) days.push_back(jd + k - s.epochJD);
    return days;
}

// Why the integration cannot reach every line in whole steps t, or nothing.
std::optional<std::string> StepRefusal(const RunState& s, const std::vector<double>& days) {
    for (const double day : days) {
        const double steps = day * 86400 / s.stepSeconds;
        if (std::fabs(steps - std::round(steps)) > 1e-6)
            return "Datumet ligger inte ett helt antal steg (t = " + NumText(s.stepSeconds) +
                   " s) från inställningsfilens epok " + DateValueText(s.starttid) +
                   ", så integrationen av kropparna som efemeriden saknar når det inte.";
    }
    return std::nullopt;
}

// The heliocentric states of every body at each of the model days, from
// the program's own integration of the settings' initial states, made
// without outputs: forwards to the days after the epoch, backwards to those
// before it, stopping at each; the epoch's own day is the state as read.
// Runs in s, from copies of the settings as read (fresh); false when a run
// was refused, failed or stopped (its message has been shown).
bool IntegrateDays(RunState& s, const RunState& fresh, const std::vector<double>& days,
                   std::vector<std::vector<StateVector>>& states) {
    const auto record = [&](std::size_t k) {
        states[k].assign(static_cast<std::size_t>(s.antp) + 1, StateVector{});
        for (int i = 1; i <= s.antp; ++i) states[k][static_cast<std::size_t>(i)] = StateVectorOf(s, i);
    };
    states.assign(days.size(), {});
    for (const double direction : {1.0, -1.0}) {
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < days.size(); ++k)
            if (days[k] * direction > 0) order.push_back(k);
        if (order.empty()) continue;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return std::fabs(days[a]) < std::fabs(days[b]); });
        s = fresh;
        s.eber = false;
        s.outputFiles = nullptr;  // writes nothing, so holds no lock
        DialogChoices d;
        d.txtStart = DateValueText(s.starttid);
        d.txtSlut = DateValueText(s.starttid + days[order[0]]);
        d.txtIntervall = "1";
        d.cboIntervall = "Dagar";
        if (cmdStart_Click(s, d) != StartResult::Ran) return false;
        for (std::size_t j = 0; j < order.size(); ++j) {
            if (j > 0) {
                s.outputInterval = days[order[j]] - days[order[j - 1]];
                cmdStega_Click(s);
            }
            if (s.loop.runFailed || s.desk->StopRequested()) return false;
            record(order[j]);
        }
    }
    for (std::size_t k = 0; k < days.size(); ++k)
        if (days[k] == 0) {
            s = fresh;
            LäsInitdata(s);
            record(k);
        }
    return true;
}

// What the header of body i's table says about its numbers.
VectorTableSource TableSource(const RunState& s, int i, const InstalledEphemeris& table, const std::string& iniPath) {
    const std::string& ephemeris = table.Name();
    VectorTableSource source;
    source.target = TargetName(s.bodyName(i, 1));
    source.ephemeris = ephemeris;
    source.au = PointText(table.Au());
    if (EphemerisBody(s.bodyName(i, 1))) {
        source.targetSource = ephemeris;
        source.origin = {"Source of these states: the JPL planetary ephemeris " + ephemeris + " as packaged by",
                         "Debian (casacore-data-jpl-" + FoldLower(ephemeris) + "), read through casacore's MeasJPL,",
                         "converted to km and km/s with the ephemeris' own AU."};
    } else {
        source.targetSource = "integrated, " + ephemeris + " field";
        source.origin = {"Source of these states: Tav's own integration (metod " + s.metod + ", t = " +
                             NumText(s.stepSeconds) + " s)",
                         "of the initial states of " + iniPath + " (epoch " + DateValueText(s.starttid) +
                             ", initver " + s.initver + "),",
                         "heliocentric states added to the " + ephemeris + " Sun."};
    }
    return source;
}

// The GM (my, km^3/s^2, from the header's AU^3/day^2 with its AU) and the
// mass (m = my / G in six digits, as the settings files write it) of every
// body the ephemeris carries, as replacements; the keyword the header lacks
// when it lacks one.
std::optional<std::string> AddEphemerisMasses(const RunState& s, const InstalledEphemeris& table,
                                              std::vector<SettingReplacement>& replacements) {
    const double au = table.Au();
    const double perAu3Day2 = au * au * au / (86400.0 * 86400.0);
    const auto emrat = table.Constant("EMRAT");
    for (int i = 1; i <= s.antp; ++i) {
        const auto body = EphemerisBody(s.bodyName(i, 1));
        if (!body) continue;
        const auto [keyword, share] = GmKeyword(*body);
        const auto gm = table.Constant(keyword);
        if (!gm) return keyword;
        if (share != GmShare::Whole && !(emrat && *emrat > 0)) return std::string("EMRAT");
        double my = *gm * perAu3Day2;
        if (share == GmShare::Earth) my = my * *emrat / (1 + *emrat);
        if (share == GmShare::Moon) my = my / (1 + *emrat);
        std::array<char, 32> mass{};
        std::snprintf(mass.data(), mass.size(), "%.5e", my / kGravitation);
        const std::string section = "[Planet" + std::to_string(i) + "]";
        replacements.push_back({section, "my", NumText(my)});
        replacements.push_back({section, "m", NumText(ParseNumber(mass.data()))});
    }
    return std::nullopt;
}

bool WriteWhole(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int SkrivInitdata(RunState& s, const std::string& iniPath, const std::string& dateText, const std::string& ephemeris) {
    ReadSettings(s, iniPath);
    if (!s.settingsFault.empty()) return kInputRefused;
    double jd = 0;
    try {
        jd = DateTextToJD(dateText);
    } catch (const DateTextError&) {
        return Refuse(s, "--skriv-initdata: \"" + dateText + "\" är inget datum (ÅÅÅÅ-MM-DD [TT:MI[:SS]], TDB).");
    }
    std::string why;
    const auto table = InstalledEphemeris::Open(ephemeris, why);
    if (!table) return Refuse(s, "--skriv-initdata: " + why);
    if (jd - kWindowDays < table->FirstJD() || jd + kWindowDays >= table->EndJD())
        return Refuse(s, "--skriv-initdata: " + dateText + " ligger utanför efemeriden " + ephemeris + ": den täcker " +
                             table->SpanText() + ", och filerna behöver " + std::to_string(kWindowDays) +
                             " dagar på var sida om datumet.");

    const std::string initver = InitverText(jd);
    const fs::path folder = fs::path(s.datapath.empty() ? "." : s.datapath) / "JPL";
    const fs::path settingsPath = fs::path(iniPath).parent_path() / ("Tav-" + initver + ".ini");
    std::vector<fs::path> paths{settingsPath};
    for (int i = 1; i <= s.antp; ++i) paths.push_back(folder / VectorTableFileName(s.bodyName(i, 1), initver));
    for (const fs::path& path : paths) {
        std::error_code ec;
        if (fs::exists(path, ec))
            return Refuse(s, "--skriv-initdata: " + path.string() + " finns redan; flytta den om den ska skrivas om.");
    }

    // The states of every line: the ephemeris' bodies from the ephemeris,
    // the others integrated.
    const std::vector<double> days = WindowDays(s, jd);
    std::vector<std::vector<ReferenceLine>> lines(static_cast<std::size_t>(s.antp) + 1);
    std::vector<int> integrated;
    for (int i = 1; i <= s.antp; ++i) {
        const auto body = EphemerisBody(s.bodyName(i, 1));
        if (!body) {
            integrated.push_back(i);
            continue;
        }
        for (const double day : days) {
            const auto state = table->EclipticState(*body, s.epochJD + day, why);
            if (!state) return Refuse(s, "--skriv-initdata: " + why);
            lines[static_cast<std::size_t>(i)].push_back({s.epochJD + day, *state});
        }
    }
    const RunState settings = s;
    if (!integrated.empty()) {
        if (const auto refusal = StepRefusal(s, days)) return Refuse(s, "--skriv-initdata: " + *refusal);
        std::vector<std::vector<StateVector>> states;
        if (!IntegrateDays(s, settings, days, states)) return s.loop.runFailed ? 1 : kInputRefused;
        for (std::size_t k = 0; k < days.size(); ++k) {
            const auto sun = table->EclipticState(kTavJplSun, settings.epochJD + days[k], why);
            if (!sun) return Refuse(s, "--skriv-initdata: " + why);
            for (const int i : integrated) {
                StateVector v = states[k][static_cast<std::size_t>(i)];
                for (std::size_t c = 0; c < v.size(); ++c) v[c] = v[c] + (*sun)[c];
                lines[static_cast<std::size_t>(i)].push_back({settings.epochJD + days[k], v});
            }
        }
        s = settings;
    }

    // The files.
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (int i = 1; i <= s.antp; ++i) {
        const fs::path path = paths[static_cast<std::size_t>(i)];
        if (!WriteWhole(path, VectorTableText(TableSource(s, i, *table, iniPath), lines[static_cast<std::size_t>(i)]))) {
            s.desk->ShowMessage("SkrivInitdata", "Kan inte skriva " + path.string(), MessageIcon::Critical);
            return 1;
        }
    }

    // The settings file of the epoch.
    const LunarLaws laws = MeanLunarLaws(jd);
    std::vector<SettingReplacement> replacements{
        {"[Grund]", "starttid", DateValueText(JDToDateValue(jd))},
        {"[Grund]", "initjd", PointText(jd)},
        {"[Grund]", "initver", initver},
        {"[Grund]", "koffunodma", NumText(laws.koffunodma)},
        {"[Grund]", "koffunodmb", NumText(laws.koffunodmb)},
        {"[Grund]", "koffrotma", NumText(laws.koffrotma)},
        {"[Grund]", "koffrotmb", NumText(laws.koffrotmb)},
    };
    if (ephemeris != "DE405") {
        if (const auto missing = AddEphemerisMasses(s, *table, replacements))
            return Refuse(s, "--skriv-initdata: efemeriden " + ephemeris + " saknar " + *missing + ".");
    }
    const std::vector<std::string> preamble{
        "# Skriven av \"tav --batch --skriv-initdata " + dateText + "\" ur " + ephemeris + " och " + iniPath +
        ": starttid, initjd, initver och månens lagar" + (ephemeris != "DE405" ? ", my och m," : "") +
        " är ersatta; referensfilerna JPL_<namn1>_" + initver + ".txt ligger i " + folder.string() + "."};
    if (!WriteWhole(settingsPath, EpochSettingsText(ReadTextLines(iniPath), replacements, preamble))) {
        s.desk->ShowMessage("SkrivInitdata", "Kan inte skriva " + settingsPath.string(), MessageIcon::Critical);
        return 1;
    }
    s.desk->ShowMessage("SkrivInitdata",
                        "Skrev " + std::to_string(s.antp) + " referensfiler JPL_<namn1>_" + initver + ".txt i " +
                            folder.string() + " och inställningsfilen " + settingsPath.string() + ".",
                        MessageIcon::Information);
    return 0;
}
