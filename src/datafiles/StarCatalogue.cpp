// Reading the Bright Star Catalogue and SKY2000 into the star tables.
#include "datafiles/StarCatalogue.h"

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/Angles.h"
#include "datafiles/ReadError.h"
#include "datafiles/StarTables.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

constexpr const char* kTitle = "LäsStjärndata";

// A star as a catalogue line gives it.
struct CatalogueStar {
    std::string designation, name;
    double magnitude = 0;
    double ra = 0, dec = 0;        // degrees, J2000
    double pmRa = 0, pmDec = 0;    // degrees per Julian year
};

// Columns first..last (1-based, inclusive) of a line; columns beyond its
// end read as blanks.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

double Number(std::string_view line, std::size_t first, std::size_t last) {
    return ParseNumber(Columns(line, first, last));
}

// h m s and sign, d m s of the two catalogues' position fields.
struct PositionColumns {
    std::size_t raH, raM, raS, raEnd, decSign, decD, decM, decS, decEnd;
};

void ReadPosition(std::string_view line, const PositionColumns& c, CatalogueStar& star) {
    star.ra = Number(line, c.raH, c.raM - 1) * 15 + Number(line, c.raM, c.raS - 1) / 4 +
              Number(line, c.raS, c.raEnd) / 240;
    const double dec = Number(line, c.decD, c.decM - 1) + Number(line, c.decM, c.decS - 1) / 60 +
                       Number(line, c.decS, c.decEnd) / 3600;
    star.dec = Columns(line, c.decSign, c.decSign) == "-" ? -dec : dec;
}

constexpr PositionColumns kBscPosition{76, 78, 80, 83, 84, 85, 87, 89, 90};
constexpr PositionColumns kSkyPosition{119, 121, 123, 129, 130, 131, 133, 135, 140};

// A Bright Star Catalogue line: the star when it has a position and is
// brighter than minMagnitude.
std::optional<CatalogueStar> ReadBscLine(std::string_view line, double minMagnitude) {
    if (line.size() < kBscPosition.decEnd || Columns(line, 76, 76) == " ") return std::nullopt;
    CatalogueStar star;
    try {
        star.magnitude = Number(line, 103, 107);
    } catch (const NumberFormatError&) {
        star.magnitude = 99;
    }
    if (!(star.magnitude < minMagnitude)) return std::nullopt;
    ReadPosition(line, kBscPosition, star);
    star.designation = TrimBlanks(Columns(line, 1, 4));
    star.name = TrimBlanks(Columns(line, 5, 14));
    star.pmRa = Number(line, 149, 154) / 3600 / CosDeg(star.dec);
    star.pmDec = Number(line, 155, 160) / 3600;
    return star;
}

// The SKY2000 designation: HR, else HD, else SAO number, with its prefix.
std::string SkyDesignation(std::string_view line) {
    const std::string hr = TrimBlanks(Columns(line, 64, 67));
    if (!hr.empty()) return "HR" + hr;
    const std::string hd = TrimBlanks(Columns(line, 36, 41));
    if (!hd.empty()) return "HD" + hd;
    const std::string sao = TrimBlanks(Columns(line, 44, 49));
    if (!sao.empty()) return "SAO" + sao;
    return {};
}

// The SKY2000 name from its Flamsteed or Bayer part and the constellation;
// an "AG+" number is no name.
std::string SkyName(std::string_view line) {
    const std::string part1 = TrimBlanks(Columns(line, 99, 101));
    const std::string part2 = TrimBlanks(Columns(line, 102, 105));
    const std::string suffix = TrimBlanks(Columns(line, 106, 108));
    if (part1 == "AG+") return {};
    if (!part2.empty()) return part2 + " " + suffix;
    if (!part1.empty()) return part1 + " " + suffix;
    return {};
}

// A SKY2000 line: the star when it has a position and is not fainter than
// minMagnitude.
std::optional<CatalogueStar> ReadSkyLine(std::string_view line, double minMagnitude) {
    if (line.size() < kSkyPosition.decEnd) return std::nullopt;
    CatalogueStar star;
    if (!Blank(Columns(line, 233, 238))) {
        star.magnitude = Number(line, 233, 238);
    } else if (!Blank(Columns(line, 239, 243))) {
        star.magnitude = Number(line, 239, 243);
    } else {
        star.magnitude = 99;
    }
    if (!(star.magnitude <= minMagnitude)) return std::nullopt;
    ReadPosition(line, kSkyPosition, star);
    star.designation = SkyDesignation(line);
    star.name = SkyName(line);
    star.pmRa = Number(line, 150, 157) / 240;
    star.pmDec = Number(line, 158, 165) / 3600;
    return star;
}

// Entry starCount + 1: its grid cell, its texts and coordinates, its
// direction.
void AddCatalogueStar(RunState& s, const CatalogueStar& star) {
    StarTables& t = s.stars;
    const std::int32_t entry = t.starCount + 1;
    AddToStarGrid(t, star.ra, star.dec, entry);
    t.starText.push_back({star.designation, star.name, NumText(star.magnitude)});
    t.starCoord.push_back({star.ra, star.dec, star.pmRa, star.pmDec, 0});
    t.starDir.push_back(StarDirection(s, star.ra, star.dec));
    t.starCount = entry;
}

using LineReader = std::optional<CatalogueStar> (*)(std::string_view, double);

// What a message about a stopped reading adds: the run goes on with the
// stars read.
std::string GoesOnWith(const RunState& s) {
    return "; körningen fortsätter med de " + std::to_string(s.stars.starCount) + " stjärnor som lästes.";
}

// Reads one catalogue file into the tables; false, with its message, when
// the reading stopped at a missing or failed file or a line it could not
// read.
bool ReadCatalogueFile(RunState& s, const std::string& path, LineReader readLine) {
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        if (e.number == ENOENT)
            s.desk->ShowMessage(kTitle, "Stjärnkatalog saknas." + std::to_string(s.stars.starCount) + " " + path,
                                MessageIcon::Information);
        else
            s.desk->ShowMessage(kTitle, path + ": " + ErrorDescription(e) + GoesOnWith(s), MessageIcon::Exclamation);
        return false;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        try {
            if (const auto star = readLine(lines[n], s.stjärnminmag)) AddCatalogueStar(s, *star);
        } catch (const std::runtime_error& e) {
            s.desk->ShowMessage(kTitle, path + ", rad " + std::to_string(n + 1) + ": " + ErrorDescription(e) + GoesOnWith(s),
                                MessageIcon::Exclamation);
            return false;
        }
    }
    return true;
}

}  // namespace

void LäsStjärndata(RunState& s) {
    std::vector<std::string> paths;
    LineReader readLine = nullptr;
    if (s.stjärnkatalog == "BSC") {
        paths.push_back(s.datapath + "BSC/catalog.txt");
        readLine = ReadBscLine;
    } else if (s.stjärnkatalog == "SKYMAP") {
        for (int hour = 0; hour < 24; ++hour)
            paths.push_back(s.datapath + "SKY2000/sky2kv4.dat." + (hour < 10 ? "0" : "") + std::to_string(hour));
        readLine = ReadSkyLine;
    }
    for (const std::string& path : paths)
        if (!ReadCatalogueFile(s, path, readLine)) return;
}
