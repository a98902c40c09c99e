#include "ui/StartCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "astro/Angles.h"
#include "astro/DateText.h"
#include "datafiles/PlanetPos.h"
#include "dynamics/StepMethods.h"
#include "run/Continuation.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "run/RunIntegration.h"
#include "run/SampleSchedule.h"
#include "state/ProgramEnd.h"
#include "text/AppendLine.h"
#include "text/NumberText.h"
#include "text/OutputFiles.h"
#include "text/TextFile.h"
#include "ui/Optimera.h"

namespace {

// The "Synka UT-ET" pre-run: one step of this many seconds.
constexpr double kSyncSeconds = 63.862;

bool ReadableDate(const std::string& text) {
    try {
        return DateTextYears().Holds(DateTextToJD(text));
    } catch (const DateTextError&) {
        return false;
    }
}


// The interval in days, unsigned, or nothing when the text is not a finite
// number above 0.
std::optional<double> IntervalDays(const DialogChoices& d) {
    double x;
    try {
        x = ParseNumber(d.txtIntervall);
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
    if (!std::isfinite(x) || !(x > 0)) return std::nullopt;
    if (d.cboIntervall == "Timmar") return x / 24;
    if (d.cboIntervall == "År") return x * 365.25;
    return x;
}

// The interval's unit as a sentence writes it: "timmar", "dagar", "år".
std::string IntervalUnitText(const DialogChoices& d) {
    if (d.cboIntervall == "Timmar") return "timmar";
    if (d.cboIntervall == "År") return "år";
    return "dagar";
}

// Every sample time of the run, and of a "Nästa" after it, must be a date
// the date text writes: one interval beyond the end date stays inside the
// range. Says the largest interval there is otherwise.
std::optional<std::string> IntervalRangeRefusal(const RunState& s, double endJD, const DialogChoices& d) {
    const double days = *IntervalDays(d);
    const DateTextRange range = DateTextYears();
    const double room = s.stepSeconds > 0 ? range.lastJD - endJD : endJD - range.firstJD;
    if (days <= room) return std::nullopt;
    return "Intervall " + d.txtIntervall + " " + IntervalUnitText(d) + " är för långt: tiderna för utdata ska ligga inom " +
           kDateTextRangeText + ", de datum programmet skriver, också ett intervall efter slutdatum " + d.txtSlut +
           ". Största intervallet här är " + NumText(std::floor(room)) + " dagar.";
}

bool WritableDirectory(const std::string& prefix) {
    const std::string dir = prefix.empty() ? "." : prefix;
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// "LF, YO4, ..., GJ8 eller GJ8S": the codes of the table of step methods.
std::string MethodCodeList() {
    const std::span<const StepMethod> methods = StepMethods();
    std::string list;
    for (std::size_t k = 0; k < methods.size(); ++k) {
        if (k > 0) list += k + 1 < methods.size() ? ", " : " eller ";
        list += methods[k].code;
    }
    return list;
}

// The settings of the orbital elements out of their range, named: antep
// 1..48 (the samples a batch holds), ellipsper and ellipsskriv above 0, and
// each body's ellipstid not negative.
std::optional<std::string> ElementSettingsRefusal(const RunState& s) {
    if (s.antep < 1 || s.antep > kMaxElementSamples)
        return "Antalet element per period (antep) i inställningsfilen ska vara 1 till " +
               std::to_string(kMaxElementSamples) + ", inte " + std::to_string(s.antep) + ".";
    if (!std::isfinite(s.ellipsper) || !(s.ellipsper > 0))
        return "Åren mellan elementperioderna (ellipsper) i inställningsfilen ska vara ett tal större än 0, inte " +
               NumText(s.ellipsper) + ".";
    if (!std::isfinite(s.ellipsskriv) || !(s.ellipsskriv > 0))
        return "Åren mellan de skrivna elementraderna (ellipsskriv) i inställningsfilen ska vara ett tal större än "
               "0, inte " +
               NumText(s.ellipsskriv) + ".";
    for (int i = 2; i <= s.antp; ++i)
        if (!(s.elemSchedule(i, 2) >= 0))
            return "Elementperiodens längd (ellipstid under [Planet" + std::to_string(i) +
                   "]) i inställningsfilen får inte vara negativ.";
    return std::nullopt;
}

// A directory prefix as the messages show it: whole and quoted.
std::string ShownDirectory(const std::string& prefix) {
    std::error_code ec;
    return Quoted(std::filesystem::weakly_canonical(prefix.empty() ? "." : prefix, ec).string());
}

void Warn(RunState& s, const std::string& text) { s.desk->ShowMessage("Varning", text, MessageIcon::Exclamation); }

// Takes the lock of the output directory for the front end's writer, or
// says why the run cannot have it: one run at a time writes a directory.
std::optional<std::string> LockOutputDirectory(RunState& s) {
    if (!s.outputFiles) return std::nullopt;
    const std::string& dir = OutputDirectory(s);
    const OutputFiles::LockResult lock = s.outputFiles->Lock(dir);
    if (lock.error == 0) return std::nullopt;
    const std::string shown = ShownDirectory(dir);
    if (lock.error == EWOULDBLOCK)
        return "Datakatalogen " + shown + " används redan av en annan körning av Tav" +
               (lock.holder.empty() ? "" : " (process " + lock.holder + ")") +
               ". Vänta tills den är klar, eller kör i en annan datakatalog.";
    return "Datakatalogen " + shown + " kan inte låsas för körningen: " + DescribeError(lock.error) + " (" +
           std::string(kLockFileName) + ").";
}

// The direction of the run from the reference Julian Date to the end
// Julian Date (stepSeconds takes its sign) and the run's length in seconds;
// nothing when neither direction fits.
std::optional<double> FixDirection(RunState& s, double refJD, double endJD) {
    if (endJD > refJD && s.elapsedDays >= 0) return (endJD - refJD) * 86400;
    if (endJD < refJD && s.elapsedDays <= 0) {
        s.stepSeconds = -s.stepSeconds;
        return (refJD - endJD) * 86400;
    }
    return std::nullopt;
}

// How far a run's length from two Julian Dates may fall short of a step
// that fits it exactly: a millisecond, well above the 4e-5 s to which a
// Julian Date of our era resolves.
constexpr double kRunLengthResolution = 1e-3;

// The step count of a run of runSeconds (rounded half to even), or why the
// run cannot be made in steps of t: a step longer than the run (which would
// make no step, or one that ends far beyond the end date), or more steps
// than can be counted.
std::optional<std::string> FixStepCount(RunState& s, double runSeconds) {
    const double step = std::fabs(s.stepSeconds);
    if (step > runSeconds + kRunLengthResolution)
        return "Steget t = " + NumText(step) + " s i inställningsfilen är längre än körningen (" +
               NumText(runSeconds) + " s till slutdatum).";
    const double steps = runSeconds / step;
    if (!(steps <= kMaxSteps))
        return "Steget t = " + NumText(step) + " s i inställningsfilen är för kort: körningen skulle kräva fler än "
               "2^53 steg, fler än programmet kan räkna.";
    s.stepCount = RoundToInteger(steps);
    return std::nullopt;
}

// When the step does not divide the run, its last step ends beside the end
// date: say where the run ended.
void ReportEndNotReached(RunState& s, double endJD, const std::string& endText) {
    if (s.loop.runFailed || s.desk->StopRequested()) return;
    const double late = (s.epochJD + s.elapsedDays - endJD) * 86400;
    if (std::fabs(late) < 1) return;
    s.desk->ShowNotice("Slutdatum",
                        "Slutdatum " + endText + " ligger inte ett helt antal steg (t = " +
                            NumText(std::fabs(s.stepSeconds)) + " s) från starten: körningen slutade " +
                            FormatDayOffset(s, s.elapsedDays, "YYYY-MM-DD HH:MI:SS", "CT") + " (CT), " +
                            (std::fabs(late) < 86400 ? NumText(RoundHalfEven(std::fabs(late), 3)) + " s "
                                                     : NumText(RoundHalfEven(std::fabs(late) / 86400, 3)) + " dygn ") +
                            (late > 0 ? "efter" : "före") + " slutdatum.");
}

// Outputs cannot start behind the loaded state: a start date before it in
// the direction of the run means "from the start". A start date beyond the
// end date is kept: the run never reaches it. Both are said.
void ReportStartDate(RunState& s, double refDay, double endJD, const DialogChoices& d) {
    const double direction = Sgn(s.stepSeconds);
    const std::string before = direction > 0 ? "före" : "efter";
    const std::string beyond = direction > 0 ? "efter" : "före";
    if ((s.outputStartDay - refDay) * direction < 0) {
        s.outputStartDay = refDay;
        s.desk->ShowNotice("Startdatum", d.txtStart + " ligger " + before + " körningens början " +
                                             FormatDayOffset(s, refDay, "YYYY-MM-DD HH:MI", "CT") +
                                             " (starttid i inställningsfilen): utdata skrivs från början.");
    } else if ((s.outputStartDay - (endJD - s.epochJD)) * direction > 0) {
        s.desk->ShowNotice("Startdatum",
                           d.txtStart + " ligger " + beyond + " slutdatum " + d.txtSlut +
                               ": körningen når aldrig startdatum och skriver inga koordinater eller händelser.");
    }
}

// Coordinates come at steps: an interval shorter than the step gives one
// sample per step. Said once, before the run.
void ReportIntervalBelowStep(RunState& s, const DialogChoices& d) {
    if (std::fabs(s.outputInterval) * 86400 >= std::fabs(s.stepSeconds)) return;
    s.desk->ShowNotice("Intervall", "Intervallet " + d.txtIntervall + " " + IntervalUnitText(d) +
                                        " är kortare än steget t = " + NumText(std::fabs(s.stepSeconds)) +
                                        " s: koordinaterna skrivs en gång per steg.");
}

// Files of earlier runs in the output directory are appended to, never
// emptied: say so before the run, naming a few. Every output file is a
// ".txt" file directly in the directory; the snapshot is rewritten whole.
void ReportEarlierOutputs(RunState& s) {
    namespace fs = std::filesystem;
    const std::string& dir = OutputDirectory(s);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.ends_with(".txt") && name != kSnapshotFileName) names.push_back(name);
    }
    if (names.empty()) return;
    std::sort(names.begin(), names.end());
    constexpr std::size_t kNamed = 3;
    const std::size_t named = names.size() > kNamed ? kNamed : names.size();
    std::string list = names[0];
    for (std::size_t k = 1; k < named; ++k) list += (k + 1 < names.size() ? ", " : " och ") + names[k];
    if (const std::size_t more = names.size() - named; more > 0)
        list += " och " + std::to_string(more) + (more == 1 ? " fil" : " filer") + " till";
    s.desk->ShowNotice("Utfiler", "I " + ShownDirectory(dir) + " finns redan " + list +
                                      ": körningen lägger sina rader sist i de filer den skriver, och tömmer dem "
                                      "aldrig.");
}

// The "Synka UT-ET" pre-run: an integration of its own, one "YO6" step of
// 63.862 s forward whatever the run's method, step and direction, moves the
// loaded state from the epoch by that much, so that Universal Time texts
// (which then use ΔT - 63.862 s) fall on the dynamical times of the run.
// The run's stepSeconds, metod and stepCount are not its: the run's own
// PrepareIntegrator sets the integration up again afterwards. It is a
// trial, no link of a chain: it writes no snapshot, which the next start
// would otherwise take for a state at day 0 and shift again.
void SynchroniseUtEt(RunState& s) {
    // Its step is none of the run's: it writes no coordinate sample (the
    // run's schedule starts after it, from the shifted state).
    const bool skrivkoord = std::exchange(s.skrivkoord, false);
    s.elapsedDays = -kSyncSeconds / 86400;
    PrepareIntegrator(s, kSyncSeconds, "YO6");
    s.loop.trialRun = true;
    RunIntegration(s, 1);
    s.loop.trialRun = false;
    s.elapsedDays = 0;
    s.skrivkoord = skrivkoord;
}

// The run's own integration, in its step and by its method (stepSeconds,
// metod), and the schedule of its coordinate samples in those steps.
void PrepareTheRun(RunState& s) {
    PrepareIntegrator(s, s.stepSeconds, s.metod);
    StartSampleSchedule(s);
}

// The dialog's switches that the start command takes at one moment into
// the run state: an OnlyOn switch only when its box is ticked.
void TakeSwitches(RunState& s, const DialogChoices& d, Takes when) {
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        const RunChoice& c = kRunChoices[k];
        if (!HasBox(c) || c.takes != when) continue;
        if (when != Takes::OnlyOn || d.boxes[k]) s.*c.on = d.boxes[k];
    }
}

}  // namespace

void Form_Load(RunState& s, DialogChoices& d, const std::string& settingsPath) {
    ReadSettings(s, settingsPath);
    for (std::size_t k = 0; k < kRunChoiceCount; ++k)
        if (HasBox(kRunChoices[k]) && !kRunChoices[k].presetKey.empty()) d.boxes[k] = s.*kRunChoices[k].on;
    d.txtStart = DateValueText(s.starttid);
    d.txtIntervall = "10";
    d.cboIntervall = "Dagar";
    d.typ = 'H';
    d.optEkv = false;
}

void chkPlanetAlla_Click(const RunState& s, DialogChoices& d) {
    for (int i = 1; i <= std::min(s.antp, kLastBodyBox); ++i) d.chkPlanet[static_cast<std::size_t>(i)] = d.chkPlanetAlla;
}

void chkPlanetB_Click(const RunState& s, DialogChoices& d, int index) {
    if (index != 0) return;
    for (int i = kFirstElementBox; i <= std::min(s.antp, kLastBodyBox); ++i) d.chkPlanetB[static_cast<std::size_t>(i)] = d.chkPlanetB[0];
}

std::optional<std::string> StartRefusal(const RunState& s, DialogChoices& d) {
    if (d.txtSlut.empty()) d.txtSlut = kDefaultEndDate;
    if (!s.settingsFault.empty())
        return "Inställningsfilen kunde inte läsas (" + s.settingsFault + "), så ingen körning startas.";
    if (!FindStepMethod(s.metod))
        return "Okänd metod (metod) i inställningsfilen: " + Quoted(s.metod) + ". Välj " + MethodCodeList() + ".";
    if (!ReadableDate(d.txtStart))
        return "Startdatum går inte att läsa som datum inom " + std::string(kDateTextRangeText) + ": " +
               Quoted(d.txtStart) + ".";
    if (!ReadableDate(d.txtSlut))
        return "Slutdatum går inte att läsa som datum inom " + std::string(kDateTextRangeText) + ": " +
               Quoted(d.txtSlut) + ".";
    if (!IntervalDays(d)) return "Intervall ska vara ett tal större än 0: " + Quoted(d.txtIntervall) + ".";
    if (!WritableDirectory(OutputDirectory(s)))
        return "Datakatalogen (datapath) finns inte eller går inte att skriva i: " + Quoted(OutputDirectory(s)) + ".";
    if (d.Box("chkSkrivBanelem")) {
        if (const auto refusal = ElementSettingsRefusal(s)) return refusal;
    }
    // Geocentric, topocentric and apparent places are seen from the Earth.
    if (d.Box("chkSkrivKoord") && d.typ != 'H' && s.antp < kEarth)
        return std::string("Koordinater av typ ") + d.typ + " räknas från jorden, som inte integreras (antp = " +
               std::to_string(s.antp) + "): välj typ H eller minst 2 kroppar.";
    return std::nullopt;
}

// An empty "Slutdatum" stands for a date that may lie far behind the
// start: say which, and where the run goes.
void ReportEmptyEndDate(RunState& s, double refJD, double endJD) {
    const double days = std::fabs(endJD - refJD);
    s.desk->ShowNotice("Slutdatum", "Slutdatum är tomt och står för " + std::string(kDefaultEndDate) +
                                        ": körningen går " + (endJD < refJD ? "bakåt" : "framåt") + " " +
                                        NumText(RoundHalfEven(days, 1)) + " dygn från " +
                                        FormatDayOffset(s, refJD - s.epochJD, "YYYY-MM-DD HH:MI", "CT") + ".");
}

StartResult cmdStart_Click(RunState& s, DialogChoices& d, const std::function<void()>& showSolarSystemWindow) {
    const bool endDateEmpty = d.txtSlut.empty();
    if (const auto refusal = StartRefusal(s, d)) {
        Warn(s, *refusal);
        return StartResult::Refused;
    }
    if (d.Box("chkOptimera") && !ReadyToOptimise(s)) return StartResult::Refused;
    // A start refused once the preparation has begun leaves the run state as
    // it was (the step's sign, the loaded state, the switches), so that the
    // dialog can be corrected and "Starta" pressed again.
    const auto before = s.desk->OffersAnotherStart() ? std::make_unique<RunState>(s) : nullptr;
    const auto refuse = [&](const std::optional<std::string>& warning) {
        if (warning) Warn(s, *warning);
        if (before) s = *before;
        return StartResult::Refused;
    };
    // The switches the dialog decides that the preparation reads.
    TakeSwitches(s, d, Takes::BeforePreparing);
    TakeSwitches(s, d, Takes::OnlyOn);

    if (!PrepareRun(s)) return refuse(std::nullopt);  // the reader has said why

    // The reference time is the loaded state's own moment: the epoch, or
    // the model time a long-term run resumes from. The start date only
    // decides from when outputs are written.
    const double refDay = s.långtidber ? s.elapsedDays : 0;
    const double refJD = s.epochJD + refDay;
    s.outputStartDay = s.långtidber ? s.elapsedDays : DateTextToJD(d.txtStart) - s.epochJD;
    const double endJD = DateTextToJD(d.txtSlut);
    const auto runSeconds = FixDirection(s, refJD, endJD);
    if (!runSeconds) {
        s.desk->ShowMessage("Varning", "Felaktig start eller sluttid, programmet avslutas.", MessageIcon::Exclamation);
        throw ProgramEnd{kInputRefused};
    }
    if (const auto refusal = FixStepCount(s, *runSeconds)) return refuse(refusal);
    if (const auto refusal = IntervalRangeRefusal(s, endJD, d)) return refuse(refusal);
    if (endDateEmpty) ReportEmptyEndDate(s, refJD, endJD);
    if (!s.långtidber) ReportStartDate(s, refDay, endJD, d);

    // A start-up that makes several steps in its first call (Gauss-Jackson:
    // four) takes the steps beyond the one the main loop counts off the run;
    // a run that resumes a chain whose start-up is made has none.
    NormaliseMethodCode(s);
    ChooseContinuation(s);
    const StepMethod& method = *FindStepMethod(s.metod);
    if (method.firstCallSteps > 1 && StartUpCallsMade(s) == 0) {
        if (s.stepCount < method.firstCallSteps)
            return refuse("Körningen är för kort för metoden " + s.metod + ": den behöver minst " +
                          std::to_string(method.firstCallSteps) + " steg, men har " + std::to_string(s.stepCount) +
                          ".");
        s.stepCount = s.stepCount - (method.firstCallSteps - 1);
    }
    s.outputInterval = *IntervalDays(d) * Sgn(s.stepSeconds);
    TakeSwitches(s, d, Takes::AfterPreparing);
    // A run that continues from the snapshot appends to the element file
    // that the earlier runs began.
    if (s.skrivbanelem && s.elapsedDays != 0) s.elements.elemHeaderDone = true;
    for (int i = 0; i <= std::min(s.antp, kLastBodyBox); ++i) s.bodySelect(i, 1) = d.chkPlanet[static_cast<std::size_t>(i)];
    for (int i = kFirstElementBox; i <= std::min(s.antp, kLastBodyBox); ++i) s.bodySelect(i, 2) = d.chkPlanetB[static_cast<std::size_t>(i)];
    if (s.skrivkoord) ReportIntervalBelowStep(s, d);
    // The letter of the chosen type goes in front of what posType holds.
    s.posType = std::string(1, d.typ) + s.posType;
    s.coordSys = d.optEkv ? "Ekv" : "Ekl";
    if (const auto busy = LockOutputDirectory(s)) return refuse(busy);
    ReportEarlierOutputs(s);
    if (showSolarSystemWindow) showSolarSystemWindow();
    if (s.optimiseRun) {
        PrepareTheRun(s);
        Optimera(s);
        return StartResult::Ran;
    }
    // Only a fresh start is shifted: a resumed state already is.
    if (s.syncUtEt && s.elapsedDays == 0 && !s.continuation.resume) {
        SynchroniseUtEt(s);
        if (s.loop.runFailed || s.desk->StopRequested()) return StartResult::Ran;
    }
    PrepareTheRun(s);
    RunIntegration(s, s.stepCount);
    ReportEndNotReached(s, endJD, d.txtSlut);
    return StartResult::Ran;
}
