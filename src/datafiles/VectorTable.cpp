#include "datafiles/VectorTable.h"


#include "datafiles/ReadError.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

std::string VectorTableFileName(const RunState& s, int i) { return VectorTableFileName(s.bodyName(i, 1), s.initver); }

std::string VectorTableFileName(const std::string& namn1, const std::string& initver) {
    return "JPL_" + namn1 + "_" + initver + ".txt";
}

std::pair<std::size_t, std::size_t> VectorTableDataLines(const std::vector<std::string>& lines) {
    const auto marker = [&](std::size_t from, std::string_view text) {
        for (std::size_t n = from; n < lines.size(); ++n)
            if (TrimBlanks(lines[n]) == text) return n;
        return lines.size();
    };
    const std::size_t start = marker(0, "$$SOE");
    if (start == lines.size()) return {0, lines.size()};
    return {start + 1, marker(start + 1, "$$EOE")};
}

StateVector VectorTableState(const std::vector<std::string_view>& fields) {
    if (fields.size() < 8) throw ValueError("Raden slutar före fält 7 (VZ)");
    const std::string date = TrimBlanks(fields[1]);
    if (!date.starts_with("A.D. ") && !date.starts_with("B.C. "))
        throw ValueError("Fält 1 är inget kalenderdatum (som \"A.D. 2006-Sep-01 00:00:00.0000\"): \"" +
                                     date + "\"");
    StateVector v{};
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = ParseNumber(fields[k + 2]);
    return v;
}
