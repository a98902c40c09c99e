// The settings file: every fixed choice of a run.
//
// The file is line-oriented with sections. "[Grund]" holds the run settings;
// "[Planet" + i + "]" the constants of body i. A setting is "key = value":
// the key is the text before the first "=", blanks removed and folded to
// lower case; the value the text after it, blanks removed. Lines beginning
// with "#" or "'" are comments and blank lines are skipped, except the last
// line of the file, which is always examined (it is harmless: a comment has
// no recognised key). A section ends at a line beginning with "[" or at the
// end of the file. Switches only ever turn on, except hastkorr, which starts
// on and which a no-value turns off; a value that is neither a yes- nor a
// no-value is refused. A key or a section that stands twice is refused.
//
// Every value is checked as it is read (kSettingsKeys gives its form and
// range), and the file as a whole once it is read: the keys a run cannot do
// without, a body section for every integrated body, one short name per
// body, and an epoch that is the moment of the reference states.
#include "run/ReadSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "astro/DateText.h"
#include "datafiles/ReadError.h"
#include "dynamics/StepMethods.h"
#include "run/SettingsKeys.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"
#include "text/YesNo.h"

namespace {

// The line (counted from 1) on which each key of one section was last
// given.
using KeyLines = std::map<std::string_view, std::size_t>;

// The longest name part of a file name, in characters: every file name made
// of them ("JPL_" + namn1 + "_" + initver + ".txt", "Pos" + namn2 + "G.txt")
// stays far below the systems' limit of 255 bytes.
constexpr std::size_t kMaxNameCharacters = 64;

// The largest difference between starttid and initjd, in seconds.
constexpr double kEpochToleranceSeconds = 1;

// Whether a line begins with the heading. Every heading begins with "[",
// which one comparison settles for the many lines that are none.
bool BeginsWithHeading(std::string_view line, std::string_view heading) {
    return line.starts_with('[') && line.starts_with(heading);
}

// The first line that begins with the heading, searched from the top.
std::optional<std::size_t> FindHeading(const std::vector<std::string>& lines, std::string_view heading) {
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (BeginsWithHeading(lines[n], heading)) return n;
    return std::nullopt;
}

const SettingsKey* FindKey(KeySection section, std::string_view key) {
    for (const SettingsKey& k : kSettingsKeys)
        if (k.section == section && k.key == key) return &k;
    return nullptr;
}

[[noreturn]] void Refuse(const std::string& description) { throw ValueError(description); }

std::string Setting(std::string_view key, std::string_view value) {
    return std::string(key) + " = \"" + std::string(value) + "\"";
}

// A switch, by the yes/no parser: on for a yes-value; for a no-value an
// OnOff switch off, any other left as it was; any other value refused,
// since "jaa" or "1" would otherwise leave the switch off without a word.
void ApplySwitch(std::string_view key, const std::string& value, const SwitchKey& w, bool& field) {
    const YesNo answer = ParseYesNo(value);
    if (answer == YesNo::Neither)
        Refuse(Setting(key, value) + ": ska vara j, ja, y, yes, true eller n, nej, no, false, 0");
    if (answer == YesNo::Yes)
        field = true;
    else if (w.form == SwitchForm::OnOff)
        field = false;
}

std::string BoundsText(const Bounds& b) {
    const bool low = std::isfinite(b.low), high = std::isfinite(b.high);
    if (low && high && b.lowExcluded) return "ska vara större än " + NumText(b.low) + " och högst " + NumText(b.high);
    if (low && high) return "ska vara från " + NumText(b.low) + " till " + NumText(b.high);
    if (low && b.lowExcluded) return "ska vara större än " + NumText(b.low);
    if (low) return b.low == 0 ? "får inte vara negativt" : "ska vara minst " + NumText(b.low);
    return "ska vara ett ändligt tal";
}

bool WithinBounds(double x, const Bounds& b) { return (b.lowExcluded ? x > b.low : x >= b.low) && x <= b.high; }

// A number setting: a decimal number text, finite, within its bounds.
double ReadNumber(std::string_view key, const std::string& value, const Bounds& b) {
    const double x = ParseNumber(value);
    if (!WithinBounds(x, b)) Refuse(Setting(key, value) + ": " + BoundsText(b));
    return x;
}

// An integer setting: read as a decimal number, rounded half to even, then
// held to its bounds.
int ReadInteger(std::string_view key, const std::string& value, const Bounds& b) {
    const std::int64_t n = RoundToInteger(ParseNumber(value));
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Refuse(Setting(key, value) + ": talet är för stort");
    if (!WithinBounds(static_cast<double>(n), b)) Refuse(Setting(key, value) + ": " + BoundsText(b));
    return static_cast<int>(n);
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// A name that becomes part of a file name (namn1, namn2, initver) must stay
// inside the data directory, be one field of a tab-separated record and
// leave the file names it makes short enough for every file system.
const std::string& FileNamePart(std::string_view key, const std::string& value) {
    const bool unsafe = value.find_first_of("/\\") != std::string::npos ||
                        value.find("..") != std::string::npos ||
                        std::any_of(value.begin(), value.end(), IsControl);
    if (unsafe)
        Refuse(Setting(key, value) + ": får inte innehålla / \\ .. eller styrtecken (det blir en del av ett filnamn)");
    if (Utf8Length(value) > kMaxNameCharacters)
        Refuse(std::string(key) + " är " + std::to_string(Utf8Length(value)) + " tecken lång: högst " +
               std::to_string(kMaxNameCharacters) + " tecken (det blir en del av ett filnamn)");
    return value;
}

std::string TextValue(std::string_view key, const std::string& value, TextForm form) {
    switch (form) {
    case TextForm::Plain: return value;
    case TextForm::Directory: return DirectoryPrefix(value);
    case TextForm::MethodCode: return UpperCaseCode(value);
    case TextForm::FileNamePart: return FileNamePart(key, value);
    case TextForm::FieldText:
        if (value.find_first_of("\t\r") != std::string::npos)
            Refuse(Setting(key, value) + ": får inte innehålla tabb eller vagnretur (det blir ett fält i utfilerna)");
        return value;
    case TextForm::Catalogue:
        if (value != "BSC" && value != "SKYMAP")
            Refuse(Setting(key, value) + ": ska vara BSC eller SKYMAP, skrivet just så (stora bokstäver)");
        return value;
    case TextForm::JulianDate:
        try {
            ParseNumber(value);
        } catch (const NumberFormatError&) {
            Refuse(Setting(key, value) + ": ska vara en juliansk dag, ett tal som 2453979.5");
        }
        return value;
    }
    return value;
}

// Applies one setting of key k to the run state; i is the body of a body
// section. startJD follows starttid as a Julian Date, so that the epoch is
// not rebuilt from the date value.
void ApplyKey(RunState& s, const SettingsKey& k, int i, const std::string& value, double& startJD) {
    if (k.need == KeyNeed::Required && value.empty()) Refuse(std::string(k.key) + " har inget värde");
    std::visit(Overloaded{
                   [&](const DecimalKey& d) { s.*d.field = ReadNumber(k.key, value, d.bounds); },
                   [&](const IntegerKey& n) { s.*n.field = ReadInteger(k.key, value, n.bounds); },
                   [&](const SwitchKey& w) { ApplySwitch(k.key, value, w, s.*w.field); },
                   [&](const TextKey& t) { s.*t.field = TextValue(k.key, value, t.form); },
                   [&](const EpochKey&) {
                       startJD = DateTextToJD(value);
                       s.starttid = JDToDateValue(startJD);
                   },
                   [&](const BodyDecimalKey& d) { (s.*d.field)[i] = ReadNumber(k.key, value, d.bounds); },
                   [&](const BodyColumnKey& c) { (s.*c.table)(i, c.column) = ReadNumber(k.key, value, c.bounds); },
                   [&](const BodyNameKey& n) { s.bodyName(i, n.column) = FileNamePart(k.key, value); },
                   [&](const SampleSpanKey&) {
                       // Stored as the sample interval: the batch span over antep samples.
                       const double span = ReadNumber(k.key, value, kBatchDays);
                       if (s.antep == 0) throw ValueError("ellipstid delas med antep, som är 0 (antep saknas under [Grund] eller är 0)");
                       s.elemSchedule(i, 2) = span / s.antep;
                   },
               },
               k.value);
}

std::string SectionName(KeySection section) { return section == KeySection::Grund ? "[Grund]" : "[PlanetN]"; }

// What a line of a section that no key of the section takes is, when it
// looks like a setting: a key the program does not know, a key of the other
// kind of section, or a line without "=". The reader passes over such a
// line; the warning says which line it was, so that a typo does not go
// unseen.
std::string IgnoredLineText(std::string_view line, std::string_view heading, KeySection section) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return "raden \"" + std::string(line) + "\" har inget \"=\" och hoppas över";
    const std::string key = FoldLower(TrimBlanks(line.substr(0, equals)));
    const KeySection other = section == KeySection::Grund ? KeySection::Body : KeySection::Grund;
    if (FindKey(other, key))
        return "nyckeln \"" + key + "\" hör till " + SectionName(other) + ", inte till " + std::string(heading) +
               "; raden hoppas över";
    return "okänd nyckel \"" + key + "\" under " + std::string(heading) + "; raden hoppas över";
}

// Reads the section `heading` that begins at line `at`, applying every
// key of the table that it gives and warning of each line that looks like a
// setting but is none of the section's. lineNumber follows the line being
// applied (counted from 1), so a failure can say where it happened.
KeyLines ReadSection(RunState& s, const std::string& path, const std::vector<std::string>& lines, std::size_t at,
                     const std::string& heading, KeySection section, int body, std::size_t& lineNumber,
                     double& startJD) {
    KeyLines given;
    for (std::size_t n = at + 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.starts_with('[')) break;
        const bool comment = line.starts_with('#') || line.starts_with('\'');
        if (TrimBlanks(line).empty() || comment) continue;
        const SettingsKey* k = nullptr;
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            k = FindKey(section, FoldLower(TrimBlanks(std::string_view(line).substr(0, equals))));
        if (!k) {
            s.desk->ShowMessage("Tav",
                                "Läs inifil: " + path + ", rad " + std::to_string(n + 1) + ": " +
                                    IgnoredLineText(line, heading, section) + ".",
                                MessageIcon::Exclamation);
            continue;
        }
        lineNumber = n + 1;
        if (const auto first = given.find(k->key); first != given.end())
            Refuse("nyckeln " + std::string(k->key) + " står redan på rad " + std::to_string(first->second) +
                   " under " + heading + ": vilket värde som gäller går inte att veta");
        ApplyKey(s, *k, body, TrimBlanks(std::string_view(line).substr(equals + 1)), startJD);
        given[k->key] = lineNumber;
    }
    return given;
}

// What a field holds when its key is absent.
std::string DefaultText(const KeyValue& value) {
    return std::visit(Overloaded{
                          [](const SwitchKey&) { return std::string("av"); },
                          [](const TextKey& t) {
                              return std::string(t.form == TextForm::Directory ? "arbetsmappen" : "en tom text");
                          },
                          [](const auto&) { return std::string("värdet 0"); },
                      },
                      value);
}

// Refuses a section that lacks a key a run cannot do without, and warns of
// each key that the section lacks and whose field keeps its program-start
// value.
void RequireKeys(RunState& s, const std::string& path, const KeyLines& given, KeySection section,
                 const std::string& heading, std::size_t& lineNumber) {
    for (const SettingsKey& k : kSettingsKeys) {
        if (k.section != section || given.contains(k.key)) continue;
        if (k.need == KeyNeed::Required) {
            lineNumber = 0;
            Refuse("Nyckeln " + std::string(k.key) + " saknas under " + heading);
        }
        if (k.need == KeyNeed::Defaulted)
            s.desk->ShowMessage("Tav",
                                "Läs inifil: " + path + ": nyckeln " + std::string(k.key) + " saknas under " +
                                    heading + "; " + DefaultText(k.value) + " används.",
                                MessageIcon::Exclamation);
    }
}

// The line of a section's heading; a heading that stands twice is refused,
// since which one holds cannot be known.
std::optional<std::size_t> FindOneHeading(const std::vector<std::string>& lines, std::string_view heading,
                                          std::size_t& lineNumber) {
    const auto first = FindHeading(lines, heading);
    if (!first) return first;
    for (std::size_t n = *first + 1; n < lines.size(); ++n)
        if (BeginsWithHeading(lines[n], heading)) {
            lineNumber = n + 1;
            Refuse("avsnittet " + std::string(heading) + " står redan på rad " + std::to_string(*first + 1));
        }
    return first;
}

// starttid and initjd must name one moment: the state read from the
// reference files is labelled with starttid.
void RequireOneEpoch(const RunState& s, const KeyLines& given, std::size_t& lineNumber) {
    const double referenceJD = ParseNumber(s.initjd);
    const double seconds = std::fabs(s.epochJD - referenceJD) * 86400;
    if (seconds <= kEpochToleranceSeconds) return;
    lineNumber = std::max(given.at("starttid"), given.at("initjd"));
    Refuse("starttid " + DateValueText(s.starttid) + " (juliansk dag " + NumText(s.epochJD) + ") och initjd " +
           s.initjd + " är inte samma ögonblick (de skiljer " + NumText(RoundHalfEven(seconds, 3)) +
           " s): tillståndet i JPL-filerna gäller vid initjd");
}

// Every integrated body writes its own files: its short name must differ
// from every other body's, without regard to case.
void RequireOwnShortNames(const RunState& s, const std::vector<KeyLines>& given, std::size_t& lineNumber) {
    for (int i = 2; i <= s.antp; ++i)
        for (int j = 1; j < i; ++j)
            if (FoldLower(s.bodyName(i, 2)) == FoldLower(s.bodyName(j, 2))) {
                lineNumber = given[static_cast<std::size_t>(i)].at("namn2");
                Refuse("namn2 = \"" + s.bodyName(i, 2) + "\" under [Planet" + std::to_string(i) +
                       "] är samma kortnamn som under [Planet" + std::to_string(j) +
                       "]: varje kropp skriver egna filer");
            }
}

// What the message of a failure says: where it happened and what it was.
// A settings file that is not there at all is the first thing a new user
// meets: say where it was looked for and where one is.
std::string FaultText(const std::string& place, const std::runtime_error& e) {
    const auto* file = dynamic_cast<const FileError*>(&e);
    if (!file || file->number != ENOENT) return place + ": " + ErrorDescription(e);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file->path, ec);
    return "Inställningsfilen " + absolute.filename().string() + " finns inte i mappen " +
           absolute.parent_path().string() +
           ". Kör Tav i en kopia av mappen data/, eller ange inställningsfilen med tav --batch --ini FIL.";
}

}  // namespace

void ReadSettings(RunState& s, const std::string& path) {
    std::size_t lineNumber = 0;
    s.settingsFault.clear();
    try {
        const std::vector<std::string> lines = ReadTextLines(path);
        double startJD = DateValueToJD(s.starttid);
        const auto grund = FindOneHeading(lines, "[Grund]", lineNumber);
        if (!grund) {
            s.epochJD = startJD;
            Refuse("Avsnittet [Grund] saknas");
        }
        const KeyLines grundKeys =
            ReadSection(s, path, lines, *grund, "[Grund]", KeySection::Grund, 0, lineNumber, startJD);
        s.epochJD = startJD;
        RequireKeys(s, path, grundKeys, KeySection::Grund, "[Grund]", lineNumber);
        RequireOneEpoch(s, grundKeys, lineNumber);

        std::vector<KeyLines> bodyKeys(static_cast<std::size_t>(s.antp) + 1);
        for (int i = 1; i <= s.antp; ++i) {
            const std::string heading = "[Planet" + std::to_string(i) + "]";
            const auto at = FindOneHeading(lines, heading, lineNumber);
            if (!at) {
                lineNumber = 0;
                Refuse("Avsnittet " + heading + " saknas (antp = " + std::to_string(s.antp) + ")");
            }
            bodyKeys[static_cast<std::size_t>(i)] =
                ReadSection(s, path, lines, *at, heading, KeySection::Body, i, lineNumber, startJD);
            RequireKeys(s, path, bodyKeys[static_cast<std::size_t>(i)], KeySection::Body, heading, lineNumber);
        }
        RequireOwnShortNames(s, bodyKeys, lineNumber);
        if (!(s.bodyGM[1] > 0)) {
            lineNumber = bodyKeys[1].at("my");
            Refuse("my under [Planet1] (solen) ska vara större än 0");
        }
    } catch (const std::runtime_error& e) {
        s.settingsFault = lineNumber == 0 ? path : path + ", rad " + std::to_string(lineNumber);
        s.desk->ShowMessage("Tav", "Läs inifil: " + FaultText(s.settingsFault, e), MessageIcon::Information);
    }
}

std::string OptRefDirectory(const RunState& s) { return s.optpath.empty() ? s.datapath + "OptRef/" : s.optpath; }
