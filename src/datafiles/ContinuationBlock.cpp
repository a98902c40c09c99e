// The continuation block: one table of its lines serves the writer, the
// reader, the finiteness check and the return of the block into the run
// state, so that each field is named once.
#include "datafiles/ContinuationBlock.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "astro/Frames.h"
#include "datafiles/ReadError.h"
#include "dynamics/StepMethods.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

// More start-up calls than any method's start-up makes (the longest, the
// eighth-order multistep methods', makes 7).
constexpr int kMaxStartUpCalls = 64;

using Field = ContinuationField;
using Fields = ContinuationFields;
using Rows = ContinuationRows;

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

// The samples body i has taken of its current element batch, as the line
// of the samples counts them; a count no batch can hold makes the block
// unreadable.
int BatchSamplesTaken(const RunState& s, int i) {
    const double taken = s.elemSchedule(i, 1);
    if (!(taken >= 0 && taken < kMaxElementSamples) || taken != std::floor(taken))
        throw ValueError("Elementschema " + std::to_string(i) + ": " + NumText(taken) +
                         " prov i en period går inte, en period har högst " + std::to_string(kMaxElementSamples));
    return static_cast<int>(taken);
}

// The lines after "Hör till" and "Metod" that every run writes, in the
// order they are written; the lines of the step method's memory
// (steps.memory) follow them.
constexpr ContinuationLine kLines[] = {
    {"DeltaT", 1, false, Rows::One, [](RunState& s, int, Fields& f) { Carry(f, s.deltaTSeconds); }},
    {"Ramuppdatering", 1, false, Rows::One, [](RunState& s, int, Fields& f) { Carry(f, s.nextRefreshDay); }},
    {"Orientering", 1, false, Rows::Entries,
     [](RunState& s, int k, Fields& f) {
         for (std::array<double, 4>* entries : OrientationTable(s)) Carry(f, (*entries)[static_cast<std::size_t>(k)]);
     }},
    {"Nutation", 1, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         Carry(f, s.nutLon);
         Carry(f, s.nutObl);
     }},
    {"Barycentrum", 1, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         for (double* x : {&s.baryPosX, &s.baryPosY, &s.baryPosZ, &s.baryVelX, &s.baryVelY, &s.baryVelZ}) Carry(f, *x);
     }},
    {"Acceleration", 1, false, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         CarryXyz(f, s.accX, s.accY, s.accZ, i);
         CarryXyz(f, s.force.relAccX, s.force.relAccY, s.force.relAccZ, i);
     }},
    {"Rest", 1, true, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         StepperState& c = s.steps;
         CarryXyz(f, c.posCarryX, c.posCarryY, c.posCarryZ, i);
         CarryXyz(f, c.velCarryX, c.velCarryY, c.velCarryZ, i);
     }},
    {"Månlagar", 1, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         for (double* x : {&s.koffunodma, &s.koffunodmb, &s.koffrotma, &s.koffrotmb}) Carry(f, *x);
     }},
    {"Nodpassager", 1, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         LunarLawSamples& t = s.lunarLaws;
         f.push_back({.whole = &t.lunarNodeSampleCount, .first = 0, .last = kLunarNodeSampleRows});
         Carry(f, t.prevNodeLong);
         Carry(f, t.prevMoonLong);
     }},
    {"Nodpassage", 1, false, Rows::NodePassages,
     [](RunState& s, int r, Fields& f) {
         for (int c = 1; c <= 3; ++c)
             Carry(f, s.lunarLaws.lunarNodeSamples[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
     }},
    {"Energi", 4, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         Carry(f, s.outputs.energy0);
         Carry(f, s.outputs.nextEnergyDay);
     }},
    {"Månader", 4, false, Rows::One,
     [](RunState& s, int, Fields& f) {
         LunarMonthTrackers& m = s.months;
         f.push_back({.whole = &m.sidCount, .first = 0, .last = std::numeric_limits<int>::max()});
         for (double* x : {&m.sidFirst, &m.sidPrev, &m.sidLast}) Carry(f, *x);
         f.push_back({.whole = &m.synCount, .first = 0, .last = std::numeric_limits<int>::max()});
         for (double* x : {&m.fullFirst, &m.fullPrev, &m.moonEventTime, &m.synMaxDays, &m.synMinDays, &m.sidMaxDays,
                           &m.sidMinDays})
             Carry(f, *x);
     }},
    // The element finder's schedule (samples taken, the next sample, the
    // next line) and the samples of its unfinished batch.
    {"Elementschema", 4, false, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         for (int c : {1, 3, 4}) Carry(f, s.elemSchedule(i, c));
     }},
    {"Elementprov", 4, false, Rows::Bodies,
     [](RunState& s, int i, Fields& f) {
         auto& batch = s.elements.elemSamples[static_cast<std::size_t>(i)];
         for (int n = 1; n <= BatchSamplesTaken(s, i); ++n)
             for (double& x : batch[static_cast<std::size_t>(n)]) Carry(f, x);
     }},
};

// Calls visit(kind, index, fields) for every line of the block of s, in
// order. A kind's rows are counted when it is reached, so a line may give
// the number of the lines after it (the node samples in use).
template <class Visit>
void ForEachLine(RunState& s, Visit visit) {
    for (const ContinuationLines lines : {ContinuationLines(kLines), s.steps.memory}) {
        for (const ContinuationLine& kind : lines) {
            if (kind.compensatedOnly && !s.kompsumma) continue;
            const RowRange range = RangeOf(kind.rows, s);
            for (int index = range.first; index <= range.last; ++index) {
                Fields fields;
                kind.fields(s, index, fields);
                visit(kind, range.indexed ? index : -1, fields);
            }
        }
    }
}

// The label and, for a line of several, the index: how a person finds the
// line in the file.
std::string LineName(const ContinuationLine& kind, int index) {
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

// The label of the checksum line, the block's last from version 3 on.
constexpr std::string_view kChecksumLabel = "Kontrollsumma";
constexpr int kChecksumSince = 3;

// FNV-1a of 64 bits (Fowler, Noll, Vo) of a text, as 16 hexadecimal digits.
std::string Checksum(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3u;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int k = 15; k >= 0; --k, h >>= 4) hex[static_cast<std::size_t>(k)] = kDigits[h & 0xf];
    return hex;
}

// Lines [from, to) as the writer wrote them, each followed by CR LF.
std::string LinesText(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t n = from; n < to; ++n) text.append(lines[n]).append("\r\n");
    return text;
}

// Reads the block whose name line is lines[n] into c, *lineNo following
// the line being read (from 1); lines[0..snapshotEnd) are the snapshot's.
// Returns whether those lines are the ones the block was written with.
bool ParseBlock(const std::vector<std::string>& lines, std::size_t snapshotEnd, std::size_t n, ContinuationState& c,
                std::size_t* lineNo) {
    const std::size_t name = n;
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
    if (!RunsAs(c.method, c.currentMethod))
        throw ValueError("Metoden " + c.currentMethod + " hör inte till en körning med metod=" + c.method);
    c.startupCount = WholeNumber(ParseNumber(method[2]), 0, kMaxStartUpCalls, "Startstegen");

    // The lines are read into a run state of their own, which the block's
    // own counts decide: its antp, its kompsumma, the memory of its method.
    const auto scratch = std::make_unique<RunState>();
    scratch->antp = c.bodies;
    scratch->kompsumma = c.kompsumma;
    scratch->steps.memory = MemoryOf(FindStepMethod(c.method));
    ForEachLine(*scratch, [&](const ContinuationLine& kind, int index, const Fields& fields) {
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
    bool sameLines = true;
    if (c.version >= kChecksumSince) {
        const std::size_t end = n + 1;
        const auto sums = LabelledLine(next(), kChecksumLabel, 3);
        if (sums[1] != Checksum(LinesText(lines, name, end)))
            throw ValueError("Blocket stämmer inte med sin kontrollsumma: det är skadat eller ändrat");
        sameLines = sums[2] == Checksum(LinesText(lines, 0, snapshotEnd));
    }
    while (n + 1 < lines.size()) {
        if (!Blank(next())) throw ValueError("Raden hör inte till fortsättningsblocket");
    }
    return sameLines;
}

}  // namespace

std::string SwitchText(bool on) { return on ? "j" : "n"; }

std::string ContinuationBlockText(RunState& s, const std::string& snapshotLines) {
    std::string text = std::string(kContinuationBlockName) + "\r\n";
    text += "Version;" + std::to_string(kContinuationBlockVersion) + "\r\n";
    text += "Hör till;metod=" + s.steps.runMethod + ";t=" + NumTextRoundTrip(s.loop.stepSeconds) +
            ";antp=" + std::to_string(s.antp) + ";kompsumma=" + SwitchText(s.kompsumma) +
            ";relkorr=" + SwitchText(s.relkorr) + ";figurkorr=" + SwitchText(s.figurkorr) +
            ";dag=" + NumTextRoundTrip(s.elapsedDays) + "\r\n";
    text += "Metod;" + s.metod + ";" + std::to_string(s.gj.startupCount) + "\r\n";
    ForEachLine(s, [&](const ContinuationLine& kind, int index, const Fields& fields) {
        text += kind.label;
        if (index >= 0) text.append(1, ';').append(std::to_string(index));
        for (const Field& f : fields)
            text.append(1, ';').append(f.real ? NumTextRoundTrip(*f.real) : std::to_string(*f.whole));
        text += "\r\n";
    });
    return text + std::string(kChecksumLabel) + ";" + Checksum(text) + ";" + Checksum(snapshotLines) + "\r\n";
}

std::string FirstNonFiniteBlockValue(RunState& s) {
    std::string bad;
    ForEachLine(s, [&](const ContinuationLine& kind, int index, const Fields& fields) {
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
        const bool sameLines = ParseBlock(lines, first, n, c, &lineNo);
        c.block = ContinuationState::Block::Read;
        if (!sameLines) {
            c = {};
            c.block = ContinuationState::Block::Edited;
        }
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
    ForEachLine(s, [&](const ContinuationLine&, int, const Fields& fields) {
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
