// The continuation block: one table of its lines serves the writer, the
// reader, the finiteness check and the return of the block into the run
// state, so that each field is named once.
#include "datafiles/ContinuationBlock.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "astro/Frames.h"
#include "datafiles/ReadError.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

// The Gauss-Jackson window points j = -4..4 in their slots 0..8.
constexpr int kWindowPoints = 9;
// More start-up calls than any method's start-up makes (the longest, the
// eighth-order multistep methods', makes 7).
constexpr int kMaxStartUpCalls = 64;

// A number of the run state that a line holds: a double, or a count kept
// as an int, which reads back only as a whole number from first to last.
struct Field {
    double* real = nullptr;
    int* whole = nullptr;
    int first = 0, last = 0;
};
using Fields = std::vector<Field>;

void Add(Fields& f, double& x) { f.push_back({.real = &x}); }

void AddXyz(Fields& f, PerBody<double>& x, PerBody<double>& y, PerBody<double>& z, int i) {
    Add(f, x[i]);
    Add(f, y[i]);
    Add(f, z[i]);
}

// The runs whose block holds a kind of line.
enum class When {
    Always,
    Compensated,        // kompsumma
    History,            // a multistep method
    Window,             // a Gauss-Jackson method
    WindowCompensated,  // a Gauss-Jackson method with kompsumma
};

bool Holds(When when, const RunState& s) {
    switch (when) {
        case When::Always: return true;
        case When::Compensated: return s.kompsumma;
        case When::History: return s.steps.memory == StepMemory::AccelerationHistory;
        case When::Window: return s.steps.memory == StepMemory::GaussJacksonWindow;
        case When::WindowCompensated: return s.steps.memory == StepMemory::GaussJacksonWindow && s.kompsumma;
    }
    return false;
}

// How many lines of a kind there are, and the index each carries.
enum class Rows {
    One,           // one line, no index
    Entries,       // the orientation table's entries 0..3
    Bodies,        // bodies 1..antp
    NodePassages,  // the Moon's node sample rows 0..lunarNodeSampleCount
};

struct RowRange {
    int first, last;
    bool indexed;
};

RowRange RangeOf(Rows rows, const RunState& s) {
    switch (rows) {
        case Rows::One: return {0, 0, false};
        case Rows::Entries: return {0, 3, true};
        case Rows::Bodies: return {1, s.antp, true};
        case Rows::NodePassages: return {0, s.lunarLaws.lunarNodeSampleCount, true};
    }
    return {0, -1, false};
}

struct LineKind {
    std::string_view label;
    // The block version that added the line: a block of an older version
    // has no such line.
    int since;
    When when;
    Rows rows;
    void (*fields)(RunState& s, int index, Fields& f);
};

// The lines after "Hör till" and "Metod", in the order they are written.
constexpr LineKind kLines[] = {
    {"DeltaT", 1, When::Always, Rows::One, [](RunState& s, int, Fields& f) { Add(f, s.deltaTSeconds); }},
    {"Ramuppdatering", 1, When::Always, Rows::One, [](RunState& s, int, Fields& f) { Add(f, s.nextRefreshDay); }},
    {"Orientering", 1, When::Always, Rows::Entries,
     [](RunState& s, int k, Fields& f) {
         for (std::array<double, 4>* entries : OrientationTable(s)) Add(f, (*entries)[static_cast<std::size_t>(k)]);
     }},
    {"Nutation", 1, When::Always, Rows::One,
     [](RunState& s, int, Fields& f) {
         Add(f, s.nutLon);
         Add(f, s.nutObl);
     }},
    {"Barycentrum", 1, When::Always, Rows::One,
     [](RunState& s, int, Fields& f) {
         for (double* x : {&s.baryPosX, &s.baryPosY, &s.baryPosZ, &s.baryVelX, &s.baryVelY, &s.baryVelZ}) Add(f, *x);
     }},
    {"Acceleration", 1, When::Always, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         AddXyz(f, s.accX, s.accY, s.accZ, i);
         AddXyz(f, s.force.relAccX, s.force.relAccY, s.force.relAccZ, i);
     }},
    {"Rest", 1, When::Compensated, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         StepperState& c = s.steps;
         AddXyz(f, c.posCarryX, c.posCarryY, c.posCarryZ, i);
         AddXyz(f, c.velCarryX, c.velCarryY, c.velCarryZ, i);
     }},
    {"Månlagar", 1, When::Always, Rows::One,
     [](RunState& s, int, Fields& f) {
         for (double* x : {&s.koffunodma, &s.koffunodmb, &s.koffrotma, &s.koffrotmb}) Add(f, *x);
     }},
    {"Nodpassager", 1, When::Always, Rows::One,
     [](RunState& s, int, Fields& f) {
         LunarLawSamples& t = s.lunarLaws;
         f.push_back({.whole = &t.lunarNodeSampleCount, .first = 0, .last = kLunarNodeSampleRows});
         Add(f, t.prevNodeLong);
         Add(f, t.prevMoonLong);
     }},
    {"Nodpassage", 1, When::Always, Rows::NodePassages,
     [](RunState& s, int r, Fields& f) {
         for (int c = 1; c <= 3; ++c)
             Add(f, s.lunarLaws.lunarNodeSamples[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
     }},
    {"Historik", 1, When::History, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         MultistepState& m = s.ms;
         for (std::size_t slot = 0; slot < m.accHistX.size(); ++slot)
             AddXyz(f, m.accHistX[slot], m.accHistY[slot], m.accHistZ[slot], i);
     }},
    {"Fönster", 1, When::Window, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         GaussJacksonState& g = s.gj;
         for (int slot = 0; slot < kWindowPoints; ++slot) {
             Add(f, g.gjAccHistX(slot, i));
             Add(f, g.gjAccHistY(slot, i));
             Add(f, g.gjAccHistZ(slot, i));
         }
     }},
    {"Summor", 1, When::Window, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         GaussJacksonState& g = s.gj;
         AddXyz(f, g.gjSum1X, g.gjSum1Y, g.gjSum1Z, i);
         AddXyz(f, g.gjSum2X, g.gjSum2Y, g.gjSum2Z, i);
     }},
    {"Summarest", 1, When::WindowCompensated, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         GaussJacksonState& g = s.gj;
         AddXyz(f, g.gjCarry1X, g.gjCarry1Y, g.gjCarry1Z, i);
         AddXyz(f, g.gjCarry2X, g.gjCarry2Y, g.gjCarry2Z, i);
     }},
    {"Solhastighet", 1, When::Window, Rows::One,
     [](RunState& s, int, Fields& f) {
         GaussJacksonState& g = s.gj;
         for (double* x : {&g.gjSunVelX, &g.gjSunVelY, &g.gjSunVelZ}) Add(f, *x);
     }},
};

// Calls visit(kind, index, fields) for every line of the block of s, in
// order. A kind's rows are counted when it is reached, so a line may give
// the number of the lines after it (the node samples in use).
template <class Visit>
void ForEachLine(RunState& s, Visit visit) {
    for (const LineKind& kind : kLines) {
        if (!Holds(kind.when, s)) continue;
        const RowRange range = RangeOf(kind.rows, s);
        for (int index = range.first; index <= range.last; ++index) {
            Fields fields;
            kind.fields(s, index, fields);
            visit(kind, range.indexed ? index : -1, fields);
        }
    }
}

// The label and, for a line of several, the index: how a person finds the
// line in the file.
std::string LineName(const LineKind& kind, int index) {
    std::string name(kind.label);
    if (index >= 0) name.append(1, ' ').append(std::to_string(index));
    return name;
}

// ---- Reading -----------------------------------------------------------------

// The text after "key=" of a field of the "Hör till" line.
std::string_view KeyValue(std::string_view field, std::string_view key) {
    if (!field.starts_with(key) || field.substr(key.size(), 1) != "=")
        throw ValueError("Fältet " + std::string(field) + " ska vara " + std::string(key) + "=…");
    return field.substr(key.size() + 1);
}

bool SwitchValue(std::string_view field, std::string_view key) {
    const std::string_view v = KeyValue(field, key);
    if (v == "j") return true;
    if (v == "n") return false;
    throw ValueError(std::string(key) + " ska vara j eller n, inte " + std::string(v));
}

// The fields of a line whose first field must be `label`, with `count`
// fields in all.
std::vector<std::string_view> LabelledLine(std::string_view line, std::string_view label, std::size_t count) {
    const std::vector<std::string_view> fields = SplitFields(line, ';');
    if (fields[0] != label)
        throw ValueError("Här ska raden " + std::string(label) + " stå, inte " + std::string(fields[0]));
    if (fields.size() != count)
        throw ValueError("Raden " + std::string(label) + " har " + std::to_string(fields.size()) + " fält, inte " +
                         std::to_string(count));
    return fields;
}

bool Blank(const std::string& line) { return TrimBlanks(line).empty(); }

// The memory of the step method whose lines the block holds, by the label
// of the first of them.
StepMemory MemoryOfLines(const std::vector<std::string>& lines, std::size_t from) {
    for (std::size_t n = from; n < lines.size(); ++n) {
        const std::string_view label = SplitFields(lines[n], ';')[0];
        for (const LineKind& kind : kLines) {
            if (kind.label != label) continue;
            if (kind.when == When::History) return StepMemory::AccelerationHistory;
            if (kind.when == When::Window) return StepMemory::GaussJacksonWindow;
        }
    }
    return StepMemory::None;
}

// Reads the block whose name line is lines[n] into c, *lineNo following
// the line being read (from 1).
void ParseBlock(const std::vector<std::string>& lines, std::size_t n, ContinuationState& c, std::size_t* lineNo) {
    const auto next = [&]() -> const std::string& {
        ++n;
        *lineNo = n + 1;
        if (n >= lines.size()) throw ValueError("Filen slutar inne i fortsättningsblocket");
        return lines[n];
    };

    // A block without a version line is of version 1, the first, which
    // wrote none.
    c.version = 1;
    if (n + 1 < lines.size() && SplitFields(lines[n + 1], ';')[0] == "Version") {
        c.version = WholeNumber(ParseNumber(LabelledLine(next(), "Version", 2)[1]), 1, 1 << 30, "Versionen");
        if (c.version > kContinuationBlockVersion)
            throw ValueError("Blocket är av version " + std::to_string(c.version) +
                             ", som en nyare version av Tav har skrivit; den här läser version 1 till " +
                             std::to_string(kContinuationBlockVersion));
    }

    const auto identity = LabelledLine(next(), "Hör till", 8);
    c.method = std::string(KeyValue(identity[1], "metod"));
    c.stepSeconds = ParseNumber(KeyValue(identity[2], "t"));
    c.bodies = WholeNumber(ParseNumber(KeyValue(identity[3], "antp")), 1, kMaxBodies, "antp");
    c.kompsumma = SwitchValue(identity[4], "kompsumma");
    c.relkorr = SwitchValue(identity[5], "relkorr");
    c.figurkorr = SwitchValue(identity[6], "figurkorr");
    c.day = ParseNumber(KeyValue(identity[7], "dag"));

    const auto method = LabelledLine(next(), "Metod", 3);
    c.currentMethod = std::string(method[1]);
    c.startupCount = WholeNumber(ParseNumber(method[2]), 0, kMaxStartUpCalls, "Startstegen");

    // The lines are read into a run state of their own, which the block's
    // own counts decide: its antp, its kompsumma, its method's memory.
    const auto scratch = std::make_unique<RunState>();
    scratch->antp = c.bodies;
    scratch->kompsumma = c.kompsumma;
    scratch->steps.memory = c.memory = MemoryOfLines(lines, n + 1);
    ForEachLine(*scratch, [&](const LineKind& kind, int index, const Fields& fields) {
        if (kind.since > c.version) {
            *lineNo = n + 2;
            throw ValueError("Blocket är av version " + std::to_string(c.version) + " och har ingen rad " +
                             std::string(kind.label) + ", som körningen behöver för att fortsätta exakt");
        }
        const std::size_t indexFields = index >= 0 ? 1 : 0;
        const auto line = LabelledLine(next(), kind.label, 1 + indexFields + fields.size());
        if (index >= 0 && ParseNumber(line[1]) != index)
            throw ValueError("Raden " + std::string(kind.label) + " ska ha numret " + std::to_string(index) +
                             ", inte " + std::string(line[1]));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const Field& f = fields[k];
            const double x = ParseNumber(line[1 + indexFields + k]);
            if (f.real)
                *f.real = x;
            else
                *f.whole = WholeNumber(x, f.first, f.last, LineName(kind, index) + ", fält " + std::to_string(k + 1));
            c.values.push_back(x);
        }
    });
    while (n + 1 < lines.size()) {
        if (!Blank(next())) throw ValueError("Raden hör inte till fortsättningsblocket");
    }
}

}  // namespace

std::string SwitchText(bool on) { return on ? "j" : "n"; }

std::string ContinuationBlockText(RunState& s) {
    std::string text = std::string(kContinuationBlockName) + "\r\n";
    text += "Version;" + std::to_string(kContinuationBlockVersion) + "\r\n";
    text += "Hör till;metod=" + s.steps.runMethod + ";t=" + NumTextRoundTrip(s.stepSeconds) +
            ";antp=" + std::to_string(s.antp) + ";kompsumma=" + SwitchText(s.kompsumma) +
            ";relkorr=" + SwitchText(s.relkorr) + ";figurkorr=" + SwitchText(s.figurkorr) +
            ";dag=" + NumTextRoundTrip(s.elapsedDays) + "\r\n";
    text += "Metod;" + s.metod + ";" + std::to_string(s.gj.startupCount) + "\r\n";
    ForEachLine(s, [&](const LineKind& kind, int index, const Fields& fields) {
        text += kind.label;
        if (index >= 0) text.append(1, ';').append(std::to_string(index));
        for (const Field& f : fields)
            text.append(1, ';').append(f.real ? NumTextRoundTrip(*f.real) : std::to_string(*f.whole));
        text += "\r\n";
    });
    return text;
}

std::string FirstNonFiniteBlockValue(RunState& s) {
    std::string bad;
    ForEachLine(s, [&](const LineKind& kind, int index, const Fields& fields) {
        for (const Field& f : fields)
            if (bad.empty() && f.real && !std::isfinite(*f.real)) bad = LineName(kind, index);
    });
    return bad;
}

ContinuationState ReadContinuationBlock(const std::vector<std::string>& lines, std::size_t first,
                                        const std::string& path) {
    ContinuationState c;
    std::size_t n = first;
    while (n < lines.size() && Blank(lines[n])) ++n;
    if (n == lines.size() || TrimBlanks(lines[n]) != kContinuationBlockName) {
        c.block = ContinuationState::Block::Absent;
        return c;
    }
    std::size_t lineNo = n + 1;
    try {
        ParseBlock(lines, n, c, &lineNo);
        c.block = ContinuationState::Block::Read;
    } catch (const std::runtime_error& e) {
        c = {};
        c.block = ContinuationState::Block::Unreadable;
        c.unreadable = path + ", rad " + std::to_string(lineNo) + ": " + ErrorDescription(e);
    }
    return c;
}

void ResumeContinuation(RunState& s) {
    const ContinuationState c = std::exchange(s.continuation, {});
    s.metod = c.currentMethod;
    s.gj.startupCount = c.startupCount;
    std::size_t next = 0;
    ForEachLine(s, [&](const LineKind&, int, const Fields& fields) {
        for (const Field& f : fields) {
            const double x = c.values[next++];
            if (f.real)
                *f.real = x;
            else
                *f.whole = static_cast<int>(x);
        }
    });
    s.baryDeferred = false;
}
