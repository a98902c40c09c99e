#include "ui/cli/BatchOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "TavVersion.h"
#include "run/WindowFigures.h"
#include "state/ProgramEnd.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "text/YesNo.h"
#include "ui/cli/HelpText.h"

namespace {

// The most factors of the optimisation run at once (--trådar): far more
// threads than any machine's cores only cost memory.
constexpr int kMaxThreads = 64;

// Lower case with å, ä, ö written a, a, o: what a caption typed on any
// keyboard is compared by.
std::string CaptionKey(std::string_view text) {
    std::string key = FoldLower(TrimBlanks(text));
    for (const auto& [from, to] : {std::pair<std::string_view, char>{"å", 'a'}, {"ä", 'a'}, {"ö", 'o'}}) {
        for (std::size_t at = key.find(from); at != std::string::npos; at = key.find(from, at + 1))
            key.replace(at, from.size(), 1, to);
    }
    return key;
}

// A switch value: none or a yes-value turns it on, a no-value off.
std::optional<bool> SwitchValue(const std::string& value) {
    const std::string v = TrimBlanks(value);
    if (v.empty()) return true;
    switch (ParseYesNo(v)) {
    case YesNo::Yes: return true;
    case YesNo::No: return false;
    case YesNo::Neither: break;
    }
    return std::nullopt;
}

// An option's name as its messages give it: the first, without "--".
std::string_view OptionName(const RunChoice& c) { return c.options.substr(2, c.options.find(',') - 2); }

std::string Refusal(std::string_view option, std::string_view value, std::string_view allowed) {
    return "--" + std::string(option) + ": \"" + std::string(value) + "\" går inte att använda (" +
           std::string(allowed) + ").";
}

// The body numbers of a list, each from firstBox to 14, or the text of the
// first entry that is none of them. "alla" stands for the "Välj alla" box
// and comes back as -1; "Sol" stands for body 1 beside its caption "Tav".
std::variant<std::vector<int>, std::string> BodyList(const std::string& list, int firstBox) {
    std::vector<int> bodies;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        const std::string entry = list.substr(begin, end - begin);
        const std::string key = CaptionKey(entry);
        int body = -2;
        if (key == "alla") body = -1;
        // The Sun's box reads "Tav"; "Sol" is what a user writes.
        if (key == "sol" && firstBox <= kSun) body = kSun;
        for (int i = firstBox; i <= kLastBodyBox && body == -2; ++i)
            if (key == CaptionKey(kBodyFacts[i].box)) body = i;
        if (body == -2) {
            try {
                const double x = ParseNumber(entry);
                if (x == static_cast<int>(x) && x >= firstBox && x <= kLastBodyBox) body = static_cast<int>(x);
            } catch (const NumberFormatError&) {
            }
        }
        if (body == -2) return entry;
        bodies.push_back(body);
        begin = end + 1;
    }
    return bodies;
}

std::string CaptionList(int firstBox) {
    std::string text;
    for (int i = firstBox; i <= kLastBodyBox; ++i) text += std::string(kBodyFacts[i].box) + ",";
    return text + " " + std::to_string(firstBox) + "-" + std::to_string(kLastBodyBox) + " eller alla";
}

// The type name the help text gives an option's value ("N", "FIL"), empty
// for a flag that takes none.
std::string ValueForm(const CLI::App& app, const std::string& name) {
    const CLI::Option* option = app.get_option_no_throw(name);
    return option && option->get_expected_max() > 0 ? option->get_type_name() : std::string();
}

// The edit distance of two texts (Levenshtein), by bytes.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " – menade du --slutdatum?" when one of the arguments (separated by
// blanks) is an option misspelt by a letter or two, else empty.
std::string Suggestion(const CLI::App& app, const std::string& arguments) {
    std::string argument;
    for (std::size_t at = arguments.find("--"); at != std::string::npos && argument.empty();
         at = arguments.find("--", at + 2))
        if (at == 0 || arguments[at - 1] == ' ') argument = arguments.substr(at + 2, arguments.find(' ', at) - at - 2);
    argument = argument.substr(0, argument.find('='));
    if (argument.empty()) return {};
    std::string best;
    std::size_t bestDistance = std::max<std::size_t>(1, argument.size() / 3) + 1;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames())
            if (const std::size_t d = EditDistance(argument, name); d < bestDistance) {
                bestDistance = d;
                best = name;
            }
    return best.empty() ? std::string() : " – menade du --" + best + "?";
}

// The first option given more than once, in any of its names, or nothing:
// CLI11 would take the second value as an argument of its own.
std::optional<std::string> RepeatedOption(const CLI::App& app, const std::vector<std::string>& arguments) {
    std::vector<const CLI::Option*> seen;
    for (const std::string& argument : arguments) {
        if (!argument.starts_with("--") || argument == "--") continue;
        const CLI::Option* option = app.get_option_no_throw(argument.substr(0, argument.find('=')));
        if (!option) continue;
        if (std::find(seen.begin(), seen.end(), option) != seen.end()) return option->get_name();
        seen.push_back(option);
    }
    return std::nullopt;
}

// A failure of the command line in Swedish. CLI11's own texts are English
// and carry their details only in the text, so the kinds that a user meets
// are recognised and their option and value taken from it.
std::string SwedishParseError(const CLI::App& app, const CLI::ParseError& e) {
    const std::string text = e.what();
    const std::string help = " (se \"tav --batch --help\")";
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const auto colon = text.find(": ");
        const std::string argument = colon == std::string::npos ? text : text.substr(colon + 2);
        return "okänt argument: " + argument + Suggestion(app, argument) + help;
    }
    constexpr std::string_view kConversion = "Could not convert: ";
    if (dynamic_cast<const CLI::ConversionError*>(&e) && text.starts_with(kConversion)) {
        const auto equals = text.find(" = ");
        const std::string name = text.substr(kConversion.size(), equals - kConversion.size());
        const std::string value = equals == std::string::npos ? std::string() : text.substr(equals + 3);
        const std::string form = ValueForm(app, name);
        if (form.empty()) return name + " tar inget värde" + help;
        return name + ": \"" + value + "\" går inte att läsa (väntat: " + form + ")" + help;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && text.starts_with("--")) {
        const std::string name = text.substr(0, text.find(':'));
        return name + " behöver ett värde (" + ValueForm(app, name) + ")" + help;
    }
    return "kommandoraden går inte att tolka" + help;
}

// A file name's extension in lower case, with its dot.
std::string Extension(const std::string& path) { return FoldLower(std::filesystem::path(path).extension().string()); }

// The options of the command line and the help that describes them, made
// together: every option is added to CLI11 and to its group of the help by
// one call.
class OptionTable {
public:
    explicit OptionTable(CLI::App& app) : app_(app) {}

    // Begins a group of the help; the options added next belong to it.
    void Group(std::string title) { groups_.push_back({std::move(title), {}}); }

    // An option that takes a value. names as CLI11 takes them, the first
    // the one the help shows ("--måndata,--mandata"); form the value as the
    // help and the messages name it ("DATUM").
    template <class T>
    void Value(const std::string& names, T& target, const std::string& form, std::string text) {
        app_.add_option(names, target)->type_name(form);
        Add(names, " " + form, std::move(text));
    }

    // A switch of the dialog: alone or with a yes-value on, with a no-value off.
    void Switch(const std::string& names, std::optional<std::string>& target, std::string text) {
        app_.add_option(names, target)->expected(0, 1)->type_name("[=ja|nej]");
        Add(names, "[=ja|nej]", std::move(text));
    }

    // An option without a value.
    void Flag(const std::string& names, bool& target, std::string text) {
        app_.add_flag(names, target);
        Add(names, "", std::move(text));
    }

    // An option CLI11 handles itself (help, version): only its help.
    void Command(std::string head, std::string text) {
        groups_.back().entries.push_back({std::move(head), std::move(text)});
    }

    const std::vector<HelpGroup>& Groups() const { return groups_; }

private:
    void Add(const std::string& names, const std::string& form, std::string text) {
        groups_.back().entries.push_back({names.substr(0, names.find(',')) + form, std::move(text)});
    }

    CLI::App& app_;
    std::vector<HelpGroup> groups_;
};

// What the help says about the bodies: the number and the caption of each
// box of the dialog, what it is in the bundled settings file, and how the
// lists are written.
std::string BodyTable() {
    std::string out =
        "\nKroppar (--planeter, --banelement-planeter, --planet), med dialogens namn:\n";
    constexpr std::size_t kRows = 8;
    for (std::size_t row = 0; row < kRows; ++row) {
        std::string line;
        for (std::size_t i : {row, row + kRows}) {
            if (i > static_cast<std::size_t>(kLastBodyBox)) continue;
            std::string cell = (i < 10 ? "   " : "  ") + std::to_string(i) + " " + std::string(kBodyFacts[i].box);
            cell += std::string(10 - Utf8Length(cell), ' ') + std::string(kBodyFacts[i].help);
            line += cell + (i == row ? std::string(40 - Utf8Length(cell), ' ') : "");
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    const std::string rules = "Namn skrivs utan hänsyn till stora och små bokstäver, å, ä och ö även som a, a och o "
                              "(man, Mån). Kropp 11-14 är de som den medföljande inställningsfilen har på de "
                              "platserna; --planet tar varje kropp 0 till antp.";
    return out + "  " + WrapText(rules, 77, 2) + "\n";
}

std::string HelpText(const std::vector<HelpGroup>& groups) {
    constexpr std::size_t kWidth = 79;
    std::string out = "Användning: tav --batch [FLAGGOR]   en körning i terminalen\n"
                      "            tav                     inställningsdialogen och solsystemsfönstret\n\n" +
                      WrapText("Tav integrerar solsystemet från referenstillstånden vid epoken i inställningsfilen "
                               "och skriver utfilerna i datakatalogen (docs/utfiler.md beskriver dem). En flagga "
                               "som inte anges får inställningsdialogens förval. Flaggor med å, ä och ö kan "
                               "skrivas med a, a och o (--mandata).",
                               kWidth, 0) +
                      "\n";
    out += FormatHelpGroups(groups, kWidth, 32);
    out += BodyTable();
    out += FormatHelpGroups({{"Slutstatus:",
                              {{"0", "klar"},
                               {"1", "körningen avbröts av ett fel (en full disk, ett tillstånd som inte längre är "
                                     "ändligt); det som skrevs finns kvar"},
                               {"2", "indata som inte kan ge en riktig körning: inget skrevs"},
                               {"130", "avbruten med Ctrl-C; det som skrevs finns kvar"},
                               {"143", "avbruten med SIGTERM (kill), som med Ctrl-C"}}}},
                            kWidth, 32);
    out += "\nExempel (i en kopia av mappen data/):\n"
           "  tav --batch --startdatum 2007-12-31 --slutdatum 2008-01-01 --planeter Mar --typ S --intervall 1\n"
           "      Mars RA och Dekl sett från observatörens plats 2008-01-01, i PosMarS.txt.\n"
           "  tav --batch --startdatum 2007-01-01 --slutdatum 2009-01-01 --koordinater=nej --måndata "
           "--skriv-måndata\n"
           "      Fullmånar och månförmörkelser i Fullmåne.txt, nymånar i Nymåne.txt.\n"
           "  tav --batch --slutdatum 2106-09-01 --koordinater=nej --planetdata=nej --måndata=nej --energi\n"
           "      Energidriften över ett sekel, en rad var 1000:e dag i Energi.txt.\n";
    return out;
}

}  // namespace

std::variant<BatchOptions, int> ParseBatchOptions(const std::vector<std::string>& args) {
    BatchOptions o;
    CLI::App app{"", "tav"};
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string(kTavVersionText));
    bool batch = false;
    OptionTable t(app);

    // The run's choices, in the groups of their rows.
    std::string_view group;
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        const RunChoice& c = kRunChoices[k];
        if (c.group == kTerminalGroup) continue;
        if (c.group != group) t.Group(std::string(group = c.group));
        if (IsSwitch(c))
            t.Switch(std::string(c.options), o.choices[k], std::string(c.help));
        else
            t.Value(std::string(c.options), o.choices[k], std::string(c.form), std::string(c.help));
    }

    t.Group("Solsystemsfönstrets kommandon:");
    t.Value("--nästa,--nasta", o.nästa, "N", "Tryck \"Nästa\" N gånger efter körningen: N intervall till. Förval: 0.");
    t.Value("--planet", o.planet, "N",
            "\"Planet:\": visa RA, Dekl och Mag för kropp N (0 till antp) i slutet. Förval: ingen.");
    t.Value("--bild", o.bild, "FIL",
            "Skriv bilden från körningens slut till FIL (.svg eller .png), med datum, skala och förklaring. "
            "Förval: ingen bild.");
    std::optional<std::string> zoom;
    t.Value("--bild-zoom", zoom, "F",
            "Förstora bilden i filen F gånger kring solen, ett tal > 0; 10 visar de inre planeterna. Förval: 1.");

    t.Group(std::string(kTerminalGroup));
    t.Flag("--batch", batch,
           "Kör utan fönster, i terminalen. Förval: av: tav utan --batch öppnar fönstren, när programmet är byggt "
           "med dem och det finns en skärm.");
    t.Value("--ini", o.ini, "FIL", "Inställningsfilen. Förval: Tav.ini i arbetskatalogen.");
    t.Value("--datamapp", o.datamapp, "KATALOG",
            "Skriv utfilerna, PlanetPos.txt och låset Tav.lås i KATALOG, som måste finnas; referensfilerna läses "
            "ändå från datapath. Förval: datapath i inställningsfilen.");
    // The rows of the terminal's own group that take a value, among the
    // terminal's other options.
    const auto terminalRow = [&t](const RunChoice& c, std::string& target) {
        t.Value(std::string(c.options), target, std::string(c.form), std::string(c.help));
    };
    terminalRow(ChoiceRow("--jämför"), o.jämför);
    t.Value("--trådar,--tradar", o.trådar, "N",
            "\"Optimering\": så många faktorer som körs samtidigt, N från 1 till " + std::to_string(kMaxThreads) +
                "; med 1 körs de en i taget och skriver alla utdata. Förval: en per kärna, högst 10.");
    terminalRow(ChoiceRow("--skriv-initdata"), o.skrivInitdata);
    terminalRow(ChoiceRow("--efemerid"), o.efemerid);
    t.Flag("--kontroll", o.kontroll,
           "Skriv inställningarna och begynnelsetillståndet och avsluta; varnar för rader som inte är "
           "inställningar. Förval: av.");
    t.Command("-h, --help", "Visa den här texten och avsluta.");
    t.Command("--version", "Visa programmets version och avsluta.");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();
    if (const auto repeated = RepeatedOption(app, {reversed.rbegin(), reversed.rend()})) {
        std::cerr << "tav: " << *repeated << " är angivet mer än en gång: ange det en gång (se \"tav --batch --help\")\n";
        return kInputRefused;
    }
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << HelpText(t.Groups());
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tav: " << SwedishParseError(app, e) << "\n";
        return kInputRefused;
    }
    if (app.count("--efemerid") > 0 && o.skrivInitdata.empty()) {
        std::cerr << "tav: --efemerid väljer efemeriden för --skriv-initdata; --jämför tar efemeridens namn själv "
                     "(--jämför DE200).\n";
        return kInputRefused;
    }
    if (o.nästa < 0) {
        std::cerr << "tav: --nästa: " << o.nästa << ": antalet tryck kan inte vara negativt.\n";
        return kInputRefused;
    }
    if (o.trådar && (*o.trådar < 1 || *o.trådar > kMaxThreads)) {
        std::cerr << "tav: --trådar: " << *o.trådar << ": ska vara 1 till " << kMaxThreads
                  << " faktorer som körs samtidigt.\n";
        return kInputRefused;
    }
    if (zoom) {
        double f = 0;
        try {
            f = ParseNumber(*zoom);
        } catch (const NumberFormatError&) {
        }
        if (!std::isfinite(f) || !(f > 0)) {
            std::cerr << "tav: --bild-zoom: \"" << *zoom << "\" går inte att använda (ett tal större än 0).\n";
            return kInputRefused;
        }
        o.bildZoom = f;
    }
    if (!o.bild.empty() && Extension(o.bild) != ".svg" && Extension(o.bild) != ".png") {
        std::cerr << "tav: --bild: \"" << o.bild
                  << "\": bilden skrivs som SVG eller PNG (filnamn som slutar på .svg eller .png).\n";
        return kInputRefused;
    }
    return o;
}

bool PngPicturePath(const std::string& path) { return Extension(path) == ".png"; }

std::optional<std::string> ApplyBatchOptions(const BatchOptions& o, RunState& s, DialogChoices& d) {
    if (const auto& v = o.Given("txtStart")) d.txtStart = *v;
    if (const auto& v = o.Given("txtSlut")) d.txtSlut = *v;
    if (const auto& v = o.Given("txtIntervall")) d.txtIntervall = *v;
    if (const auto& v = o.Given("cboIntervall")) {
        const std::string unit = CaptionKey(*v);
        if (unit == "timmar") d.cboIntervall = "Timmar";
        else if (unit == "dagar") d.cboIntervall = "Dagar";
        else if (unit == "ar") d.cboIntervall = "År";
        else return Refusal("enhet", *v, "Timmar, Dagar eller År");
    }
    // The switches: a box of the dialog, or the settings switch itself.
    for (std::size_t k = 0; k < kRunChoiceCount; ++k) {
        const RunChoice& c = kRunChoices[k];
        const std::optional<std::string>& value = o.choices[k];
        if (!IsSwitch(c) || !value) continue;
        const auto on = SwitchValue(*value);
        if (!on) return Refusal(OptionName(c), *value, "ja eller nej");
        (HasBox(c) ? d.boxes[k] : s.*c.on) = *on;
    }
    if (const auto& typ = o.Given("fraTyp")) {
        const std::string t = CaptionKey(*typ);
        if (t.size() != 1 || std::string_view("hgts").find(t[0]) == std::string_view::npos)
            return Refusal("typ", *typ, "H, G, T eller S");
        d.typ = static_cast<char>(t[0] - 'a' + 'A');
    }
    if (const auto& koordsys = o.Given("fraKoordsys")) {
        const std::string k = CaptionKey(*koordsys);
        if (k != "ekl" && k != "ekv") return Refusal("koordsys", *koordsys, "Ekl eller Ekv");
        d.optEkv = k == "ekv";
    }
    if (o.planet) {
        const auto body = PlanetFieldBody(*o.planet);
        if (!body || *body > s.antp)
            return Refusal("planet", *o.planet, "ett kroppsnummer 0-" + std::to_string(s.antp));
    }
    if (const auto& planeter = o.Given("chkPlanet")) {
        const auto bodies = BodyList(*planeter, 0);
        if (const auto* bad = std::get_if<std::string>(&bodies)) return Refusal("planeter", *bad, CaptionList(0));
        for (int b : std::get<std::vector<int>>(bodies)) {
            if (b < 0) {
                d.chkPlanetAlla = true;
                chkPlanetAlla_Click(s, d);
            } else {
                d.chkPlanet[static_cast<std::size_t>(b)] = true;
            }
        }
    }
    if (const auto& banelementPlaneter = o.Given("chkPlanetB")) {
        const auto bodies = BodyList(*banelementPlaneter, 2);
        if (const auto* bad = std::get_if<std::string>(&bodies))
            return Refusal("banelement-planeter", *bad, CaptionList(2));
        for (int b : std::get<std::vector<int>>(bodies)) {
            d.chkPlanetB[static_cast<std::size_t>(b < 0 ? 0 : b)] = true;
            if (b < 0) chkPlanetB_Click(s, d, 0);
        }
    }
    return std::nullopt;
}
