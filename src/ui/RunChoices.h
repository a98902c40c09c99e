// The run's choices and outputs, in one table: every control of the settings
// dialog, every settings switch that the terminal sets without a control,
// and the files each writes. The dialog (its controls, their presets and
// the copy into the run state), the terminal's options and their help, the
// start command and the optimisation's threaded scan all read it, so that
// a new choice is one row here.
//
// A switch row (a check box, or a settings switch without a control) is
// handled entirely from its row: the dialog's box, its preset, the option
// that sets it, its copy into the run state and what a trial run does with
// it. The other rows (the dates, the interval, the body lists, the option
// buttons) give their caption, option and help; the dialog and the
// terminal read and check their values themselves.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "state/RunState.h"

// The end date an empty "Slutdatum" stands for.
inline constexpr std::string_view kDefaultEndDate = "2001-01-01";

// The control of the dialog a choice is made with.
enum class Control {
    Field,     // a text box or the drop-down list
    Frame,     // the check box in a frame's title ("Koordinater", "Banelement")
    Box,       // a check box of the frame "Options"
    Bodies,    // the body boxes of a frame
    Buttons,   // the option buttons of a frame ("Typ", "Koordsys")
    None,      // no control: a settings switch that only the terminal sets
};

// When the start command copies a switch into the run state.
enum class Takes {
    BeforePreparing,  // before PrepareRun, which reads it
    AfterPreparing,   // once the run is prepared: the preparation still sees the value the settings file gave
    OnlyOn,           // before PrepareRun, and a tick only: once on, it stays on while the program runs
    Terminal,         // set by its option alone (no control), before the start
};

// What a trial run (an optimisation factor, the "Synka UT-ET" pre-run) does
// with a choice's outputs.
enum class InTrial {
    Writes,      // writes them as any run; a factor that runs beside others leaves the choice out,
                 // since every factor would append to the same files
    WindowOnly,  // figures that only the window shows; a factor beside others leaves them out
    Never,       // never writes them: a trial's state is no link of a long-term chain
    Around,      // written around the trials, by the run that makes them (one line a factor)
    Nothing,     // the choice writes no file of its own
};

struct RunChoice {
    std::string_view caption;  // in the dialog, or empty without a control
    Control control;
    std::string_view name;     // the control's name ("chkOppKonj"), or the option's for Control::None
    std::string_view group;    // the title of the help group that lists the option
    std::string_view options;  // the terminal option as CLI11 takes it, the name the help shows first
    std::string_view form;     // the form of the option's value in the help ("DATUM"); empty for a switch
    std::string_view help;     // the option's text in the help, its default last
    std::string_view presetKey;  // the settings key that presets it, or empty
    bool RunState::*on;        // the switch of the run state it decides; null for the rows that are no switch
    Takes takes;
    std::string_view files;    // the files it writes, ", " between them; empty: none
    InTrial trial;
    std::string_view leftOutAs;  // a factor beside others leaves it out: so the message names it
    std::string_view chain;    // what a link of a long-term chain carries for it to the next (documentation)
};

inline constexpr std::string_view kDialogGroup = "Inställningsdialogens fält och rutor:";
inline constexpr std::string_view kSettingsSwitchGroup = "Inställningsfilens växlar:";
// The group of the terminal's own options, which the terminal lists in an
// order of its own among options that are no run choice.
inline constexpr std::string_view kTerminalGroup = "Terminalens egna:";

// In the order of the help; the check boxes of "Options" in the order of
// the frame (four to a column).
inline constexpr RunChoice kRunChoices[] = {
    {"Startdatum", Control::Field, "txtStart", kDialogGroup, "--startdatum", "DATUM",
     "\"Startdatum\": utdata skrivs från detta ögonblick, ÅÅÅÅ-MM-DD [TT:MI[:SS]] i dynamisk tid (CT), "
     "år -999999 till 999999; integrationen börjar ändå vid epoken. Förval: starttid i "
     "inställningsfilen.",
     "starttid", nullptr, Takes::AfterPreparing, "", InTrial::Nothing, "",
     "nothing: a link writes from the moment it resumes from"},
    {"Slutdatum", Control::Field, "txtSlut", kDialogGroup, "--slutdatum", "DATUM",
     "\"Slutdatum\": körningens slut, samma form och samma år; ett datum före epoken ger en körning bakåt. Förval: "
     "2001-01-01 (tomt fält i dialogen).",
     "", nullptr, Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing: each link has its own end date"},
    {"Intervall", Control::Field, "txtIntervall", kDialogGroup, "--intervall", "TAL",
     "\"Intervall\": tiden mellan koordinatraderna, ett tal > 0 i enheten --enhet. Förval: 10.", "", nullptr,
     Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing: a link's samples count from its start"},
    {"", Control::Field, "cboIntervall", kDialogGroup, "--enhet", "ENHET",
     "Intervallets enhet: Timmar, Dagar eller År (365,25 dygn). Förval: Dagar.", "", nullptr, Takes::AfterPreparing,
     "", InTrial::Nothing, "", "nothing"},
    {"Koordinater", Control::Frame, "chkSkrivKoord", kDialogGroup, "--koordinater", "",
     "\"Koordinater\": skriv koordinatfilerna Pos*.txt. Förval: skrivkoord i inställningsfilen.", "skrivkoord",
     &RunState::skrivkoord, Takes::AfterPreparing,
     "Pos<namn>.txt, Pos<namn>G.txt, Pos<namn>T.txt, Pos<namn>S.txt, PosBC.txt, PosBCG.txt", InTrial::Writes,
     "koordinater", "nothing: a link's samples count from its start"},
    {"", Control::Bodies, "chkPlanet", kDialogGroup, "--planeter", "LISTA",
     "Kropparna under \"Koordinater\": namn eller nummer 0-14 med komma emellan (se Kroppar), eller alla "
     "(\"Välj alla\"). Förval: inga.",
     "", nullptr, Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing"},
    {"Typ", Control::Buttons, "fraTyp", kDialogGroup, "--typ", "H|G|T|S",
     "\"Typ\": H \"Heliocent.\", G \"Geocent.\", T \"Topocent.\", S \"RA/Dekl\". Förval: H.", "", nullptr,
     Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing"},
    {"Koordsys", Control::Buttons, "fraKoordsys", kDialogGroup, "--koordsys", "Ekl|Ekv",
     "\"Koordsys\": Ekl \"Ekliptikala\", Ekv \"Ekvatoriala\" (J2000). Förval: Ekl.", "", nullptr,
     Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing"},
    {"Banelement", Control::Frame, "chkSkrivBanelem", kDialogGroup, "--banelement", "",
     "\"Banelement\": skriv medelbanelement, Ellipsdata.txt. Förval: skrivbanelem i inställningsfilen.",
     "skrivbanelem", &RunState::skrivbanelem, Takes::AfterPreparing, "Ellipsdata.txt", InTrial::Writes, "banelement",
     "the element ring and schedule (the snapshot's lines); the file's header is not written again"},
    {"", Control::Bodies, "chkPlanetB", kDialogGroup, "--banelement-planeter", "LISTA",
     "Kropparna under \"Banelement\": namn eller nummer 2-14, eller alla. Förval: inga.", "", nullptr,
     Takes::AfterPreparing, "", InTrial::Nothing, "", "nothing"},
    {"Planetdata", Control::Box, "chkPlanetd", kDialogGroup, "--planetdata", "",
     "\"Planetdata\": hastigheter, avstånd och omloppstider. Förval: berplanetdata i inställningsfilen.",
     "berplanetdata", &RunState::berplanetdata, Takes::BeforePreparing, "", InTrial::WindowOnly, "", "nothing"},
    {"Måndata", Control::Box, "chkMånd", kDialogGroup, "--måndata,--mandata", "",
     "\"Måndata\": månens månader och faser. Förval: bermåndata i inställningsfilen.", "bermåndata",
     &RunState::bermåndata, Takes::BeforePreparing, "", InTrial::WindowOnly, "",
     "nothing: the month trackers start afresh"},
    {"Skriv måndata", Control::Box, "chkSkrivMåndata", kDialogGroup, "--skriv-måndata,--skriv-mandata", "",
     "\"Skriv måndata\": Fullmåne.txt, Nymåne.txt, MåneMinMax.txt med förmörkelser. Förval: skrivmåndata "
     "i inställningsfilen.",
     "skrivmåndata", &RunState::skrivmåndata, Takes::AfterPreparing,
     "Fullmåne.txt, Nymåne.txt, MåneMinMax.txt, Solförmörkelse.txt", InTrial::Writes, "månens filer", "nothing"},
    {"Långtidsber.", Control::Box, "chkLångtid", kDialogGroup, "--långtid,--langtid", "",
     "\"Långtidsber.\": börja från PlanetPos.txt och spara den. Förval: långtidber i inställningsfilen.",
     "långtidber", &RunState::långtidber, Takes::BeforePreparing, "PlanetPos.txt", InTrial::Never, "",
     "the state, the element ring and the continuation block: it is the chain"},
    {"Opp/Konj/Elong", Control::Box, "chkOppKonj", kDialogGroup, "--oppkonj", "",
     "\"Opp/Konj/Elong\": OppKonj.txt. Förval: nej.", "", &RunState::findOppConj, Takes::BeforePreparing,
     "OppKonj.txt", InTrial::Writes, "oppositioner och elongationer", "nothing: the finder starts afresh"},
    {"Synka UT-ET", Control::Box, "chkSynkaUTET", kDialogGroup, "--synka-ut-et", "",
     "\"Synka UT-ET\": flytta starten 63,862 s. Förval: nej.", "", &RunState::syncUtEt, Takes::OnlyOn, "",
     InTrial::Nothing, "", "nothing: a resumed state is shifted already"},
    {"Ockultationer", Control::Box, "chkOckult", kDialogGroup, "--ockultationer", "",
     "\"Ockultationer\": Ockultation.txt. Förval: nej.", "", &RunState::findOccultations, Takes::BeforePreparing,
     "Ockultation.txt", InTrial::Writes, "ockultationer", "nothing: the finder starts afresh"},
    {"Optimering", Control::Box, "chkOptimera", kDialogGroup, "--optimering", "",
     "\"Optimering\": Mars begynnelsehastighet mot referenslägen, OptInit.txt. Förval: nej.", "",
     &RunState::optimiseRun, Takes::OnlyOn, "OptInit.txt", InTrial::Around, "",
     "nothing: an optimisation writes no snapshot"},
    {"", Control::None, "--energi", kSettingsSwitchGroup, "--energi", "",
     "Energi.txt, var 1000:e modelldag. Förval: eber i inställningsfilen.", "eber", &RunState::eber,
     Takes::Terminal, "Energi.txt", InTrial::Writes, "energikontrollen",
     "nothing: each link measures from its own first step"},
    {"", Control::None, "--skenbar", kSettingsSwitchGroup, "--skenbar", "",
     "Fullmånar, nymånar, förmörkelser, oppositioner, konjunktioner och elongationer på skenbara platser "
     "(ljustid, aberration, datums ekliptika) och almanackornas magnituder; nej: programmets geometriska "
     "definitioner. Förval: skenbar i inställningsfilen.",
     "skenbar", &RunState::skenbar, Takes::Terminal, "", InTrial::Nothing, "",
     "nothing: every link reads it from the settings file"},
    // Written at the coordinate samples, and left out with them.
    {"", Control::None, "--jämför", kTerminalGroup, "--jämför,--jamfor", "KATALOG|DE405|DE200",
     "Jämför en heliocentrisk körning med JPL-tabellerna i KATALOG (samma namn som begynnelsefilerna), eller "
     "med den installerade efemeriden DE405 eller DE200 själv, och skriv Jämförelse.txt. Förval: ingen "
     "jämförelse.",
     "", nullptr, Takes::Terminal, "Jämförelse.txt", InTrial::Writes, "", "nothing: the largest distances start afresh"},
    // Commands that write the initial states of a new epoch instead of a run.
    {"", Control::None, "--skriv-initdata", kTerminalGroup, "--skriv-initdata", "DATUM",
     "Skriv referensfilerna JPL_<namn1>_<initver>.txt för epoken DATUM (TDB) ur den installerade JPL-efemeriden "
     "och inställningsfilen Tav-<initver>.ini för den, och avsluta. Förval: av.",
     "", nullptr, Takes::Terminal, "", InTrial::Nothing, "", "nothing: it makes no run"},
    {"", Control::None, "--efemerid", kTerminalGroup, "--efemerid", "DE405|DE200",
     "Efemeriden som --skriv-initdata läser. Förval: DE405.", "", nullptr, Takes::Terminal, "", InTrial::Nothing, "",
     "nothing: it makes no run"},
};

inline constexpr std::size_t kRunChoiceCount = std::size(kRunChoices);

// The row of a control's name ("chkOckult") or, for a row without a
// control, of its option ("--energi"); at compile time, so that a name
// that no row has does not build.
struct ChoiceName {
    std::size_t row;
    consteval ChoiceName(const char* name) : row(Find(name)) {}

private:
    static consteval std::size_t Find(std::string_view name) {
        for (std::size_t k = 0; k < kRunChoiceCount; ++k)
            if (kRunChoices[k].name == name) return k;
        throw "no row of kRunChoices has this name";
    }
};

// A row that is a switch: a check box or a settings switch without one.
constexpr bool IsSwitch(const RunChoice& c) { return c.on != nullptr; }

// A row whose check box the dialog shows (in the "Options" frame or a
// frame's title).
constexpr bool HasBox(const RunChoice& c) { return c.control == Control::Box || c.control == Control::Frame; }

// The row of a name, as ChoiceName finds it.
constexpr const RunChoice& ChoiceRow(ChoiceName name) { return kRunChoices[name.row]; }

static_assert(ChoiceRow("txtSlut").help.find(kDefaultEndDate) != std::string_view::npos,
              "the help of --slutdatum names the end date an empty field stands for");

// The files of a row, one by one.
std::vector<std::string_view> ChoiceFiles(const RunChoice& c);
