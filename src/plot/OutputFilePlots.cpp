#include "plot/OutputFilePlots.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "astro/DateText.h"
#include "plot/PlotAxes.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr double kJ2000JD = 2451545.0;
constexpr double kJulianYear = 365.25;
constexpr double kEnergyIntervalDays = 1000;

double DecimalYear(double jd) { return 2000 + (jd - kJ2000JD) / kJulianYear; }

// One value of a file as a plot takes it.
struct Sample {
    std::size_t panel = 0;  // which panel it goes to
    std::string series;     // the series' name within its panel
    bool markers = false;   // the series is drawn as marks
    double x = 0, y = 0;    // decimal year, value
    std::string when;       // the line's time as the file writes it, for the title's span
};
using Run = std::vector<Sample>;

struct FileLines {
    std::string name;
    std::vector<std::string> lines;
};

FileLines ReadOutputFile(const PlotRequest& r, const std::string& name) {
    const std::string where = r.directory.empty() ? "arbetskatalogen" : r.directory;
    FileLines f{name, {}};
    try {
        f.lines = ReadTextLines(ResolveInputPath(r.directory + name));
    } catch (const FileError& e) {
        throw PlotError(name + " finns inte i " + where + " (" + e.description + "): det finns inget att rita.");
    }
    std::erase_if(f.lines, [](const std::string& l) { return TrimBlanks(l).empty(); });
    if (f.lines.empty()) throw PlotError(name + " i " + where + " är tom: det finns inget att rita.");
    return f;
}

// Reads the fields of one line, or says which line and why it cannot be read.
class LineReader {
public:
    LineReader(const FileLines& f, std::size_t index) : f_(f), index_(index), fields_(SplitFields(f.lines[index], '\t')) {}

    std::size_t size() const { return fields_.size(); }
    std::string_view Text(std::size_t k) const {
        if (k >= fields_.size()) Fail("för få fält");
        return fields_[k];
    }
    double Number(std::size_t k) const {
        try {
            return ParseNumber(Text(k));
        } catch (const NumberFormatError&) {
            Fail("fält " + std::to_string(k + 1) + " är inget tal");
        }
    }
    // A date text's decimal year.
    double Year(std::size_t k) const {
        try {
            return DecimalYear(DateTextToJD(Text(k)));
        } catch (const DateTextError&) {
            Fail("fält " + std::to_string(k + 1) + " är inget datum");
        }
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw PlotError(f_.name + ", rad " + std::to_string(index_ + 1) + ": " + why + ": \"" + f_.lines[index_] + "\"");
    }

private:
    const FileLines& f_;
    std::size_t index_;
    std::vector<std::string_view> fields_;
};

bool FirstFieldIs(const std::string& line, std::string_view text) { return SplitFields(line, '\t')[0] == text; }

// Whether the request asks for a body of a line, by either of its names.
bool Wanted(const PlotRequest& r, std::string_view name) {
    if (r.bodies.empty()) return true;
    const std::string line = FoldLower(name);
    for (const std::string& b : r.bodies) {
        const std::string asked = FoldLower(b);
        if (asked == line) return true;
        for (const PlotBodyName& n : r.names) {
            const std::string n1 = FoldLower(n.namn1), n2 = FoldLower(n.namn2);
            if ((n1 == line || n2 == line) && (n1 == asked || n2 == asked)) return true;
        }
    }
    return false;
}

// Energi.txt: a line each 1000 model days from the program's start, written
// at the first step on or after it. A new program start begins again from
// its own E0, so its lines no longer follow the ones before by 1000 days.
std::vector<Run> EnergyRuns(const FileLines& f) {
    std::vector<Run> runs;
    double lastDays = 0, lastGap = 0;
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        const LineReader line(f, k);
        const double days = line.Year(0) * kJulianYear;
        const double gap = days - lastDays;
        const bool follows = k > 0 && std::fabs(std::fabs(gap) - kEnergyIntervalDays) <= 1 &&
                             (lastGap == 0 || (gap > 0) == (lastGap > 0));
        if (!follows) runs.emplace_back();
        lastGap = follows ? gap : 0;
        lastDays = days;
        runs.back().push_back({0, "(E − E₀)/E₀", false, days / kJulianYear, line.Number(1), std::string(line.Text(0))});
    }
    return runs;
}

// Jämförelse.txt: a header line at each program start, then the distance of
// each compared body.
std::vector<Run> ComparisonRuns(const FileLines& f, const PlotRequest& r) {
    std::vector<Run> runs;
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        if (FirstFieldIs(f.lines[k], "JD") || runs.empty()) runs.emplace_back();
        if (FirstFieldIs(f.lines[k], "JD")) continue;
        const LineReader line(f, k);
        if (!Wanted(r, line.Text(2))) continue;
        runs.back().push_back({0, std::string(line.Text(2)), false, DecimalYear(line.Number(0)), line.Number(3),
                               std::string(line.Text(1))});
    }
    return runs;
}

// Ellipsdata.txt: a header line from a run that starts at the epoch (a
// chain's later links write none), then one line per body and element line.
// The index in PlottableElements of an element asked for by its column's
// name, in any case.
std::size_t ElementIndex(const std::string& element) {
    const std::vector<std::string>& all = PlottableElements();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (FoldLower(all[k]) == FoldLower(element)) return k;
    std::string list;
    for (const std::string& a : all) list += (list.empty() ? "" : ", ") + a;
    throw PlotError("Okänt banelement \"" + element + "\"; de som kan ritas: " + list + ".");
}

// The column of Ellipsdata.txt of PlottableElements()[index]: Namn, Datum,
// Storaxel, then Lillaxel, which is left out.
std::size_t ElementColumn(std::size_t index) { return index == 0 ? 2 : index + 3; }

std::vector<Run> ElementRuns(const FileLines& f, const PlotRequest& r, const std::vector<std::size_t>& elements) {
    std::vector<Run> runs;
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        if (FirstFieldIs(f.lines[k], "Namn") || runs.empty()) runs.emplace_back();
        if (FirstFieldIs(f.lines[k], "Namn")) continue;
        const LineReader line(f, k);
        if (!Wanted(r, line.Text(0))) continue;
        const double year = line.Number(1);
        for (std::size_t p = 0; p < elements.size(); ++p)
            runs.back().push_back({p, std::string(line.Text(0)), false, year, line.Number(ElementColumn(elements[p])),
                                   NumText(RoundHalfEven(year, 1))});
    }
    return runs;
}

// Fullmåne.txt: the synodic month of each full moon; the first full moon
// after a program start has no month and writes two fields. A start after
// the epoch begins without such a line, so a time that does not follow the
// one before by about a month begins a run too.
std::vector<Run> SynodicRuns(const FileLines& f) {
    std::vector<Run> runs;
    double lastYear = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        const LineReader line(f, k);
        const double year = line.Year(0);
        const double gapDays = std::fabs(year - lastYear) * kJulianYear;
        lastYear = year;
        if (runs.empty() || line.size() < 4 || !(gapDays > 25 && gapDays < 35)) runs.emplace_back();
        if (line.size() < 4) continue;
        runs.back().push_back({0, "Synodisk månad", false, year, line.Number(2), std::string(line.Text(0))});
    }
    return runs;
}

// MåneMinMax.txt: a line whenever a month is longer or shorter than every
// one before it since the program started; the first month of each kind
// gives a max and a min line at once, so the second such pair of a kind
// begins a new run.
std::vector<Run> MonthExtremeRuns(const FileLines& f) {
    std::vector<Run> runs(1);
    std::vector<std::string> pairsSeen;
    std::string lastKind, lastWhen;
    for (std::size_t k = 0; k < f.lines.size(); ++k) {
        const LineReader line(f, k);
        const std::string kind(line.Text(1)), when(line.Text(0));
        const std::string family = kind.substr(0, 3);
        const bool firstMonth = kind.ends_with(" min") && lastKind == family + " max" && lastWhen == when;
        if (firstMonth) {
            if (std::find(pairsSeen.begin(), pairsSeen.end(), family) != pairsSeen.end()) {
                // The pair's max line belongs to the new run as well.
                Sample max = runs.back().back();
                runs.back().pop_back();
                runs.push_back({max});
                pairsSeen.clear();
            }
            pairsSeen.push_back(family);
        }
        lastKind = kind;
        lastWhen = when;
        runs.back().push_back({family == "Sid" ? std::size_t{1} : std::size_t{0}, kind, true, line.Year(0),
                               line.Number(2), when});
    }
    return runs;
}

// The runs a plot shows: the last, or each with its number in its series' names.
Run ChosenSamples(std::vector<Run> runs, bool everyRun) {
    std::erase_if(runs, [](const Run& run) { return run.empty(); });
    if (runs.empty()) return {};
    if (!everyRun || runs.size() == 1) return runs.back();
    Run all;
    for (std::size_t j = 0; j < runs.size(); ++j)
        for (Sample& s : runs[j]) {
            s.series += ", körning " + std::to_string(j + 1);
            all.push_back(std::move(s));
        }
    return all;
}

// Series in the order their first sample comes.
void AddSamples(Plot& plot, const Run& samples) {
    for (const Sample& s : samples) {
        PlotPanel& panel = plot.panels.at(s.panel);
        auto it = std::find_if(panel.series.begin(), panel.series.end(), [&](const PlotSeries& x) { return x.name == s.series; });
        if (it == panel.series.end()) {
            panel.series.push_back({s.series, {}, s.markers});
            it = panel.series.end() - 1;
        }
        it->points.push_back({s.x, s.y});
    }
}

std::string Title(const PlotRequest& r, const std::string& what, const std::string& file, const Run& samples) {
    std::string title = what + " (" + file + ")";
    if (!samples.empty()) {
        const auto [first, last] = std::minmax_element(samples.begin(), samples.end(),
                                                       [](const Sample& a, const Sample& b) { return a.x < b.x; });
        const auto day = [](const std::string& when) { return when.substr(0, 10); };
        title += ", " + day(first->when) + " – " + day(last->when);
    }
    if (!r.runText.empty()) title += ", " + r.runText;
    return title;
}

void RequireSamples(const PlotRequest& r, const Run& samples, const std::string& file) {
    if (!samples.empty()) return;
    throw PlotError(r.bodies.empty() ? file + " har inga värden att rita."
                                     : file + " har inga rader för de kroppar som valts.");
}

// The y-axis labels of a plottable element column: in words, and short.
PlotPanel ElementPanel(const std::string& column) {
    struct Label {
        const char* column;
        const char* words;
        const char* unit;
    };
    static constexpr Label kLabels[]{{"Storaxel", "Halva storaxeln", " (km)"},
                                     {"Exc", "Excentricitet", ""},
                                     {"Long perh", "Perihelielängd", " (grader)"},
                                     {"Inkl", "Lutning mot J2000-ekliptikan", " (grader)"},
                                     {"Upp nod", "Uppstigande nod", " (grader)"},
                                     {"Inkl L", "Lutning mot invariabla planet", " (grader)"},
                                     {"Upp nod L", "Nod på invariabla planet", " (grader)"},
                                     {"Perih", "Periheliedistans", " (km)"},
                                     {"Aph", "Apheliedistans", " (km)"}};
    for (const Label& l : kLabels)
        if (column == l.column) return {std::string(l.words) + l.unit, std::string(l.column) + l.unit, false, {}};
    return {column, {}, false, {}};
}

}  // namespace

const std::vector<std::string>& PlottableElements() {
    // The columns of Ellipsdata.txt from the third on, less Lillaxel (always 0).
    static const std::vector<std::string> columns{"Storaxel", "Exc", "Long perh", "Inkl", "Upp nod",
                                                  "Inkl L", "Upp nod L", "Perih", "Aph"};
    return columns;
}

Plot MakePlot(const PlotRequest& r) {
    Plot plot;
    switch (r.kind) {
    case PlotKind::Energy: {
        const FileLines f = ReadOutputFile(r, "Energi.txt");
        const Run samples = ChosenSamples(EnergyRuns(f), r.everyRun);
        plot.xLabel = "År (CT)";
        plot.panels.push_back({"Relativ ändring av totalenergin", {}, false, {}});
        AddSamples(plot, samples);
        plot.title = Title(r, "Energikontrollen", f.name, samples);
        break;
    }
    case PlotKind::Comparison: {
        const FileLines f = ReadOutputFile(r, "Jämförelse.txt");
        const Run samples = ChosenSamples(ComparisonRuns(f, r), r.everyRun);
        RequireSamples(r, samples, f.name);
        double low = std::numeric_limits<double>::infinity(), high = 0;
        for (const Sample& s : samples)
            if (s.y > 0) {
                low = std::min(low, s.y);
                high = std::max(high, s.y);
            }
        plot.xLabel = "År (CT)";
        plot.panels.push_back({"Avstånd från referensen (km)", {}, WantsLogScale(low, high), {}});
        AddSamples(plot, samples);
        plot.title = Title(r, "Avstånd från referensefemeriden", f.name, samples);
        break;
    }
    case PlotKind::Elements: {
        const FileLines f = ReadOutputFile(r, "Ellipsdata.txt");
        std::vector<std::size_t> elements;
        for (const std::string& e : r.elements.empty() ? std::vector<std::string>{"Exc", "Inkl"} : r.elements)
            elements.push_back(ElementIndex(e));
        const Run samples = ChosenSamples(ElementRuns(f, r, elements), r.everyRun);
        RequireSamples(r, samples, f.name);
        plot.xLabel = "År";
        for (const std::size_t e : elements) plot.panels.push_back(ElementPanel(PlottableElements()[e]));
        AddSamples(plot, samples);
        plot.title = Title(r, "Medelbanelement", f.name, samples);
        break;
    }
    case PlotKind::Months: {
        // Either file alone makes the plot; neither says so for both.
        Run samples;
        std::vector<std::string> missing;
        for (const std::string name : {"Fullmåne.txt", "MåneMinMax.txt"}) {
            try {
                const FileLines f = ReadOutputFile(r, name);
                const Run part = ChosenSamples(name == "Fullmåne.txt" ? SynodicRuns(f) : MonthExtremeRuns(f), r.everyRun);
                samples.insert(samples.end(), part.begin(), part.end());
            } catch (const PlotError& e) {
                missing.push_back(e.what());
            }
        }
        if (missing.size() == 2) throw PlotError(missing[0] + " " + missing[1]);
        RequireSamples(r, samples, "Fullmåne.txt och MåneMinMax.txt");
        plot.xLabel = "År (UT)";
        plot.panels.push_back({"Synodisk månad (dagar)", {}, false, {}});
        plot.panels.push_back({"Siderisk månad (dagar)", {}, false, {}});
        AddSamples(plot, samples);
        plot.title = Title(r, "Månens månader", "Fullmåne.txt, MåneMinMax.txt", samples);
        break;
    }
    }
    return plot;
}
