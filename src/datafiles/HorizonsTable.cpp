#include "datafiles/HorizonsTable.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string_view>

#include "astro/DateText.h"
#include "datafiles/ReadError.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

// The astronomical unit in km, as Horizons states it (IAU 2012 B2).
constexpr double kAstronomicalUnitKm = 149597870.700;
constexpr double kSecondsPerDay = 86400;

// The obliquity of Horizons' ecliptic of J2000 to the ICRF equator, arcseconds.
constexpr double kHorizonsObliquityArcsec = 84381.448;

// A calendar date and its Julian Date may differ by this much, days: the
// date is written to 0.1 ms, the Julian Date to nine decimals.
constexpr double kCalendarToleranceDays = 1e-3 / kSecondsPerDay;

// How far a written range and range rate may stray from what the position
// and velocity give, relative to the distance and the speed.
constexpr double kRangeTolerance = 1e-9;

// The columns of a CSV vector table, in the order Horizons writes them.
constexpr std::array<std::string_view, 11> kColumns = {"JDTDB", "Calendar Date (TDB)", "X", "Y", "Z", "VX", "VY",
                                                       "VZ", "LT", "RG", "RR"};
constexpr std::size_t kStateColumns = 8;  // up to VZ
constexpr std::size_t kRangeColumns = 11; // up to RR

[[noreturn]] void Refuse(const std::string& text) { throw ValueError(text); }

std::optional<std::size_t> FindMarker(const std::vector<std::string>& lines, std::size_t from, std::string_view m) {
    for (std::size_t n = from; n < lines.size(); ++n)
        if (BlanksTrimmed(lines[n]) == m) return n;
    return std::nullopt;
}

// The "Name : value" lines of the header, the value without its
// "{source: …}" remark; the first of each name.
std::map<std::string, std::string> HeaderFields(const std::vector<std::string>& lines, std::size_t end) {
    std::map<std::string, std::string> fields;
    for (std::size_t n = 0; n < end; ++n) {
        const auto colon = lines[n].find(':');
        if (colon == std::string::npos) continue;
        const std::string_view line = lines[n];
        // The value ends at its brace, or with the line where it has none.
        const std::string_view value = line.substr(colon + 1, line.find('{', colon + 1) - (colon + 1));
        fields.emplace(BlanksTrimmed(line.substr(0, colon)), BlanksTrimmed(value));
    }
    return fields;
}

const std::string& Required(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto it = fields.find(name);
    if (it == fields.end())
        Refuse("huvudet saknar raden \"" + name +
               " : …\" (en vektortabell från JPL Horizons med hela sitt huvud behövs)");
    return it->second;
}

// Whether the axes are the Earth's mean equator of J2000 (true) or the
// ecliptic of J2000 (false), from "Reference frame" and, in tables written
// before 2021, "Coordinate systm".
bool IsEquatorial(const std::map<std::string, std::string>& fields) {
    const std::string& frame = Required(fields, "Reference frame");
    const auto system = fields.find("Coordinate systm");
    if (frame.starts_with("Ecliptic of J2000")) return false;
    if (frame == "ICRF" && system == fields.end()) return true;
    if (frame == "ICRF/J2000.0" && system != fields.end()) {
        if (system->second == "Ecliptic and Mean Equinox of Reference Epoch") return false;
        if (system->second == "Earth Mean Equator and Equinox of Reference Epoch") return true;
        Refuse("Coordinate systm är \"" + system->second +
               "\": axlarna ska vara ekliptikan och medeldagjämningen för J2000 eller jordens medelekvator för J2000");
    }
    Refuse("Reference frame är \"" + frame +
           "\": axlarna ska vara ekliptikan för J2000 (Ecliptic of J2000.0) eller ICRF");
}

std::vector<std::string> ColumnNames(std::string_view line) {
    std::vector<std::string> names;
    for (std::string_view f : SplitFields(line, ',')) names.push_back(TrimBlanks(f));
    return names;
}

// The fields of a CSV line after its last named column must be empty (the
// line's final comma makes one).
std::size_t NamedColumns(const std::vector<std::string>& names) {
    std::size_t n = names.size();
    while (n > 0 && names[n - 1].empty()) --n;
    return n;
}

// The Julian Date of a Horizons calendar text "A.D. 2006-Sep-01
// 00:00:00.0000" (or "B.C. …"; a final "TDB" allowed); Horizons' calendar is
// Julian before 1582-10-15, as DateTextToJD's.
double CalendarJD(std::string_view text) {
    std::string date = TrimBlanks(text);
    if (date.ends_with(" TDB")) date = TrimBlanks(date.substr(0, date.size() - 4));
    const bool bc = date.starts_with("B.C. ");
    if (!bc && !date.starts_with("A.D. "))
        Refuse("kalenderdatumet \"" + date + "\" ska vara som \"A.D. 2006-Sep-01 00:00:00.0000\"");
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string body = date.substr(5);
    const auto dash1 = body.find('-'), dash2 = body.find('-', dash1 + 1);
    if (dash1 == std::string::npos || dash2 != dash1 + 4)
        Refuse("kalenderdatumet \"" + date + "\" ska vara som \"A.D. 2006-Sep-01 00:00:00.0000\"");
    std::size_t month = 0;
    while (month < kMonths.size() && body.substr(dash1 + 1, 3) != kMonths[month]) ++month;
    if (month == kMonths.size()) Refuse("kalenderdatumet \"" + date + "\" har ingen månad som Jan … Dec");
    double year = 0;
    try {
        year = ParseNumber(body.substr(0, dash1));
    } catch (const NumberFormatError&) {
        Refuse("kalenderdatumet \"" + date + "\" har inget år");
    }
    if (bc) year = 1 - year;
    try {
        return DateTextToJD(NumText(year) + "-" + std::to_string(month + 1) + body.substr(dash2));
    } catch (const DateTextError&) {
        Refuse("kalenderdatumet \"" + date + "\" går inte att läsa");
    }
}

bool IsLabelledRecord(std::string_view line, double& jd) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string date = TrimBlanks(line.substr(equals + 1));
    if (!date.starts_with("A.D. ") && !date.starts_with("B.C. ")) return false;
    try {
        jd = ParseNumber(line.substr(0, equals));
    } catch (const NumberFormatError&) {
        return false;
    }
    return true;
}

bool IsCsvRecord(std::string_view line, double& jd) {
    try {
        jd = ParseNumber(line.substr(0, line.find(',')));
    } catch (const NumberFormatError&) {
        return false;
    }
    return true;
}

// The numbers of a record by column name, and its calendar text.
struct Record {
    std::map<std::string, double> values;
    double jd = 0;
    std::string calendar;
};

Record CsvRecord(const HorizonsHeader& h, const std::vector<std::string>& lines, std::size_t at) {
    const std::vector<std::string> names = ColumnNames(lines[h.columnLine]);
    const auto fields = SplitFields(lines[at], ',');
    if (fields.size() != names.size())
        Refuse("raden har " + std::to_string(fields.size()) + " fält, kolumnraden (rad " +
               std::to_string(h.columnLine + 1) + ") " + std::to_string(names.size()) +
               ": en kolumn saknas eller är dubblerad");
    Record r;
    r.jd = ParseNumber(fields[0]);
    r.calendar = fields[1];
    const std::size_t named = NamedColumns(names);
    for (std::size_t k = 2; k < named; ++k) r.values[names[k]] = ParseNumber(fields[k]);
    for (std::size_t k = named; k < fields.size(); ++k)
        if (!TrimBlanks(fields[k]).empty())
            Refuse("fält " + std::to_string(k) + " (\"" + TrimBlanks(fields[k]) + "\") har ingen kolumn");
    return r;
}

Record LabelledRecord(const HorizonsHeader& h, const std::vector<std::string>& lines, std::size_t at) {
    Record r;
    const auto equals = lines[at].find('=');
    r.jd = ParseNumber(std::string_view(lines[at]).substr(0, equals));
    r.calendar = lines[at].substr(equals + 1);
    // " X = 1.4E+08 Y =-2.5E+03" read as label, "=", number.
    std::string text;
    double jd = 0;
    for (std::size_t n = at + 1; n < h.end && !IsLabelledRecord(lines[n], jd); ++n)
        for (char c : lines[n]) text += c == '=' ? std::string(" = ") : std::string(1, c);
    std::istringstream words(text);
    for (std::string label, sign, number; words >> label;) {
        if (!(words >> sign >> number) || sign != "=") Refuse("\"" + label + "\" har inget \"= tal\" efter sig");
        const auto column = std::find(kColumns.begin() + 2, kColumns.end(), label);
        if (column == kColumns.end()) Refuse("okänd storhet \"" + label + "\" (X, Y, Z, VX, VY, VZ, LT, RG, RR)");
        if (!r.values.emplace(label, ParseNumber(number)).second) Refuse(label + " står två gånger");
    }
    const std::size_t wanted = (h.withRange ? kRangeColumns : kStateColumns) - 2;
    if (r.values.size() != wanted) {
        std::string missing;
        for (std::size_t k = 2; k < 2 + wanted; ++k)
            if (!r.values.contains(std::string(kColumns[k]))) missing.append(" ").append(kColumns[k]);
        Refuse(missing.empty() ? "LT, RG, RR står där Output format inte har dem" : "storheter saknas:" + missing);
    }
    return r;
}

// The range and range rate, when the table has them, must be those of the
// position and velocity: a column moved or swapped shows here.
void CheckRange(const Record& r) {
    if (!r.values.contains("RG")) return;
    const auto& v = r.values;
    const double x = v.at("X"), y = v.at("Y"), z = v.at("Z");
    const double distance = std::sqrt(x * x + y * y + z * z);
    const double speed = std::sqrt(v.at("VX") * v.at("VX") + v.at("VY") * v.at("VY") + v.at("VZ") * v.at("VZ"));
    const double rate = (x * v.at("VX") + y * v.at("VY") + z * v.at("VZ")) / distance;
    if (!(std::fabs(v.at("RG") - distance) <= kRangeTolerance * distance) ||
        !(std::fabs(v.at("RR") - rate) <= kRangeTolerance * speed))
        Refuse("RG och RR är inte avståndet och avståndsändringen som X, Y, Z, VX, VY, VZ ger: kolumnerna är flyttade");
}

}  // namespace

HorizonsHeader ReadHorizonsHeader(const std::vector<std::string>& lines) {
    HorizonsHeader h;
    const auto soe = FindMarker(lines, 0, "$$SOE");
    if (!soe) Refuse("markeringen $$SOE saknas: ingen vektortabell från JPL Horizons");
    const auto eoe = FindMarker(lines, *soe + 1, "$$EOE");
    if (!eoe) Refuse("markeringen $$EOE saknas: tabellen är avkortad");
    h.first = *soe + 1;
    h.end = *eoe;
    const auto fields = HeaderFields(lines, *soe);

    const std::string& centre = Required(fields, "Center body name");
    if (!centre.starts_with("Solar System Barycenter"))
        Refuse("Center body name är \"" + centre +
               "\": tillstånden ska ha solsystemets barycentrum som origo (Solar System Barycenter (0))");

    const std::string& units = Required(fields, "Output units");
    if (units == "AU-D") {
        h.kmPerLength = kAstronomicalUnitKm;
        h.secondsPerTime = kSecondsPerDay;
    } else if (units == "KM-D") {
        h.secondsPerTime = kSecondsPerDay;
    } else if (units != "KM-S") {
        Refuse("Output units är \"" + units + "\": enheterna ska vara KM-S, KM-D eller AU-D");
    }

    h.equatorial = IsEquatorial(fields);

    if (const auto type = fields.find("Output type");
        type != fields.end() && !type->second.starts_with("GEOMETRIC cartesian states"))
        Refuse("Output type är \"" + type->second + "\": tillstånden ska vara geometriska (GEOMETRIC cartesian states)");

    const std::string& format = Required(fields, "Output format");
    if (format.starts_with("3")) h.withRange = true;
    else if (!format.starts_with("2"))
        Refuse("Output format är \"" + format + "\": tabellen ska ha läge och hastighet (format 2 eller 3)");

    // CSV tables name their columns on one line; with CSV off "JDTDB"
    // stands alone above the labelled lines.
    std::optional<std::size_t> columns, labels;
    for (std::size_t n = 0; n < *soe; ++n) {
        const std::string_view line = BlanksTrimmed(lines[n]);
        if (line.starts_with("JDTDB,")) columns = n;
        if (line == "JDTDB") labels = n;
    }
    if (!columns && !labels) Refuse("kolumnraden \"JDTDB, Calendar Date (TDB), X, Y, Z, …\" saknas");
    h.labelled = !columns;
    if (columns) {
        h.columnLine = *columns;
        const std::vector<std::string> names = ColumnNames(lines[*columns]);
        const std::size_t wanted = h.withRange ? kRangeColumns : kStateColumns;
        bool same = NamedColumns(names) == wanted;
        for (std::size_t k = 0; same && k < wanted; ++k) same = names[k] == kColumns[k];
        if (!same)
            Refuse("kolumnraden (rad " + std::to_string(*columns + 1) + ") ska vara \"JDTDB, Calendar Date (TDB), X, Y, Z, VX, VY, VZ" +
                   std::string(h.withRange ? ", LT, RG, RR" : "") + "\" som Output format " + format.substr(0, 1) +
                   " ger");
    }
    return h;
}

std::vector<std::size_t> HorizonsRecordsAt(const HorizonsHeader& h, const std::vector<std::string>& lines,
                                           double jd) {
    std::vector<std::size_t> found;
    for (std::size_t n = h.first; n < h.end; ++n) {
        double lineJD = 0;
        if ((h.labelled ? IsLabelledRecord(lines[n], lineJD) : IsCsvRecord(lines[n], lineJD)) && lineJD == jd)
            found.push_back(n);
    }
    return found;
}

StateVector HorizonsState(const HorizonsHeader& h, const std::vector<std::string>& lines, std::size_t at) {
    const Record r = h.labelled ? LabelledRecord(h, lines, at) : CsvRecord(h, lines, at);
    const double calendarJD = CalendarJD(r.calendar);
    if (!(std::fabs(calendarJD - r.jd) <= kCalendarToleranceDays))
        Refuse("kalenderdatumet \"" + TrimBlanks(r.calendar) + "\" är juliansk dag " + NumText(calendarJD) +
               ", inte " + NumText(r.jd));
    CheckRange(r);

    const auto km = [&](const char* name) { return r.values.at(name) * h.kmPerLength; };
    const auto kmPerSecond = [&](const char* name) { return km(name) / h.secondsPerTime; };
    StateVector v = {km("X"), km("Y"), km("Z"), kmPerSecond("VX"), kmPerSecond("VY"), kmPerSecond("VZ")};
    if (h.equatorial) {
        // From the Earth's mean equator to the ecliptic: a turn about X by
        // the obliquity.
        const double e = kHorizonsObliquityArcsec / 3600 * std::numbers::pi / 180;
        const double c = std::cos(e), s = std::sin(e);
        for (std::size_t k : {0u, 3u}) {
            const double y = v[k + 1], z = v[k + 2];
            v[k + 1] = c * y + s * z;
            v[k + 2] = -s * y + c * z;
        }
    }
    return v;
}
