#include "ui/MarsReference.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/ReadError.h"
#include "run/ReadSettings.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

void Refuse(RunState& s, const std::string& text) {
    s.desk->ShowMessage("Optimera", text, MessageIcon::Exclamation);
}

// Fields 2, 3 and 4, or nothing when the line has fewer fields or they are
// not numbers.
std::optional<std::array<double, 3>> Position(const std::vector<std::string_view>& fields) {
    if (fields.size() < 5) return std::nullopt;
    try {
        return std::array<double, 3>{ParseNumber(fields[2]), ParseNumber(fields[3]), ParseNumber(fields[4])};
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
}

double NumberOrNaN(std::string_view field) {
    try {
        return ParseNumber(field);
    } catch (const NumberFormatError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

bool ReadMarsReference(RunState& s) {
    const std::string path = OptRefDirectory(s) + "mar1.txt";
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        Refuse(s, e.number == ENOENT ? path + " saknas: optimeringen jämför Mars med referenspositionerna i den "
                                              "filen (katalogen anges med optpath under [Grund])."
                                     : ErrorDescription(e) + "\n" + path);
        return false;
    }
    if (lines.empty()) {
        Refuse(s, path + " är tom: optimeringen behöver minst en referensposition för Mars.");
        return false;
    }
    std::vector<std::array<double, 3>> reference;
    std::vector<double> referenceJD;
    reference.reserve(lines.size());
    referenceJD.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto fields = SplitFields(lines[n], ';');
        const auto position = Position(fields);
        if (!position) {
            Refuse(s, path + ", rad " + std::to_string(n + 1) +
                          ": fälten 2, 3 och 4 (räknat från 0, åtskilda av \";\") ska vara Mars x, y och z i km: \"" +
                          lines[n] + "\"");
            return false;
        }
        reference.push_back(*position);
        referenceJD.push_back(NumberOrNaN(fields[0]));
    }
    s.opt.reference = std::move(reference);
    s.opt.referenceJD = std::move(referenceJD);
    return true;
}

void CheckReferenceDates(RunState& s) {
    const double tolerance = std::fabs(s.stepSeconds) / 86400 / 2;
    for (std::size_t k = 1; k <= s.opt.referenceJD.size(); ++k) {
        const double lineJD = s.opt.referenceJD[k - 1];
        const double sampleJD = s.epochJD + s.elapsedDays + static_cast<double>(k) * s.outputInterval;
        if (!(std::fabs(lineJD - sampleJD) > tolerance)) continue;
        s.desk->ShowNotice("Optimera", OptRefDirectory(s) + "mar1.txt, rad " + std::to_string(k) + " gäller JD " +
                                           NumText(lineJD) + ", men Mars jämförs med den vid JD " + NumText(sampleJD) +
                                           " (starten plus " + std::to_string(k) + " intervall på " +
                                           NumText(s.outputInterval) + " dagar). Stämmer riktningen och intervallet?");
        return;
    }
}
