// tav_jpl.so: the JPL ephemerides through casacore's MeasJPL. Compiled as
// C++17, the language casacore's headers are written for; only the plain C
// interface of JplPlugIn.h leaves this file.
#include <casacore/casa/Arrays/Vector.h>
#include <casacore/casa/Quanta/MVEpoch.h>
#include <casacore/casa/System/Aipsrc.h>
#include <casacore/measures/Measures/MeasJPL.h>
#include <casacore/tables/Tables/Table.h>
#include <casacore/tables/Tables/TableRecord.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "datafiles/jpl/JplPlugIn.h"

namespace {

namespace fs = std::filesystem;
using casacore::MeasJPL;

constexpr double kMjdZeroJD = 2400000.5;

std::mutex guard;

void SetWhy(char* why, int whyLength, const std::string& text) {
    if (why && whyLength > 0) std::snprintf(why, static_cast<std::size_t>(whyLength), "%s", text.c_str());
}

std::optional<MeasJPL::Files> FileOf(const std::string& name) {
    if (name == "DE405") return MeasJPL::DE405;
    if (name == "DE200") return MeasJPL::DE200;
    return std::nullopt;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The folder of table name as casacore will look for it: the resource
// measures.<name>.directory, else measures.directory + "/ephemerides/<name>",
// else (nothing in the user's resources) the folder Debian installs the
// tables in, which casacore's own default does not search: the resource
// is then given to casacore through a resource file of our own, read once.
std::string TableFolder(const std::string& name) {
    casacore::String value;
    if (casacore::Aipsrc::find(value, "measures." + name + ".directory")) return value;
    if (casacore::Aipsrc::find(value, "measures.directory")) return std::string(value) + "/ephemerides/" + name;
    char path[] = "/tmp/tav_casarc.XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return TAV_CASACORE_DATA "/ephemerides/" + name;
    close(fd);
    std::ofstream(path) << "measures.directory: " TAV_CASACORE_DATA "\n";
    const char* before = std::getenv("CASARCFILES");
    const std::string saved = before ? before : "";
    setenv("CASARCFILES", path, 1);
    casacore::Aipsrc::reRead();
    casacore::Aipsrc::find(value, "measures.directory");
    if (before)
        setenv("CASARCFILES", saved.c_str(), 1);
    else
        unsetenv("CASARCFILES");
    std::remove(path);
    return std::string(value) + "/ephemerides/" + name;
}

// The tables opened so far.
std::map<std::string, TavJplTable> opened;

int Open(const std::string& name, TavJplTable* table, char* why, int whyLength) {
    const auto file = FileOf(name);
    if (!file) {
        SetWhy(why, whyLength, "okänd efemerid \"" + name + "\" (DE405 eller DE200).");
        return 1;
    }
    if (const auto found = opened.find(name); found != opened.end()) {
        *table = found->second;
        return 0;
    }
    const std::string folder = TableFolder(name);
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(folder) / "table.dat", ec)) {
        SetWhy(why, whyLength,
               "efemeriden " + name + " finns inte i " + folder + "; installera den med \"sudo apt-get install "
               "casacore-data-jpl-" + Lower(name) + "\" (eller kör tools/setup.sh).");
        return 1;
    }
    const casacore::Table t(folder);
    const casacore::TableRecord& keywords = t.keywordSet();
    const double mjd0 = keywords.asDouble("MJD0");
    const double step = keywords.asDouble("dMJD");
    TavJplTable entry{};
    if (!MeasJPL::getConst(entry.au, *file, MeasJPL::AU)) {
        SetWhy(why, whyLength, "efemeriden " + name + " i " + folder + " saknar AU.");
        return 1;
    }
    // The span from the table's keywords: rows of dMJD days from MJD0, of
    // which MeasJPL serves the days from the first row's to one row beyond
    // the last.
    entry.firstJD = kMjdZeroJD + mjd0 + step;
    entry.endJD = kMjdZeroJD + mjd0 + step * (static_cast<double>(t.nrow()) + 1);
    opened[name] = entry;
    *table = entry;
    return 0;
}

// Barycentric AU and AU/day of a casacore body at the MJD day + fraction.
bool Get(MeasJPL::Files file, int body, double jd, casacore::Vector<casacore::Double>& out) {
    const double mjd = jd - kMjdZeroJD;
    return MeasJPL::get(out, file, static_cast<MeasJPL::Types>(body), casacore::MVEpoch(mjd));
}

}  // namespace

extern "C" int tav_jpl_open(const char* name, TavJplTable* table, char* why, int whyLength) {
    try {
        const std::lock_guard lock(guard);
        return Open(name, table, why, whyLength);
    } catch (const std::exception& e) {
        SetWhy(why, whyLength, std::string("efemeriden ") + name + " kan inte läsas: " + e.what() + ".");
        return 1;
    }
}

extern "C" int tav_jpl_state(const char* name, int body, double jd, double state[6], char* why, int whyLength) {
    try {
        const std::lock_guard lock(guard);
        const auto file = FileOf(name);
        if (!file || !opened.count(name)) {
            SetWhy(why, whyLength, std::string("efemeriden ") + name + " är inte öppnad.");
            return 1;
        }
        const double au = opened[name].au;
        casacore::Vector<casacore::Double> v(6);
        bool ok = Get(*file, body, jd, v);
        // casacore's Moon is the geocentric Moon added to the Earth-Moon
        // barycentre; the barycentric Moon is the geocentric Moon added to
        // the Earth.
        if (ok && body == kTavJplMoon) {
            casacore::Vector<casacore::Double> earth(6), emb(6);
            ok = Get(*file, MeasJPL::EARTH, jd, earth) && Get(*file, MeasJPL::BARYEARTH, jd, emb);
            for (int k = 0; k < 6 && ok; ++k) v(k) = earth(k) + (v(k) - emb(k));
        }
        if (!ok) {
            SetWhy(why, whyLength, "efemeriden " + std::string(name) + " har inget läge för JD " +
                                       std::to_string(jd) + ".");
            return 1;
        }
        for (int k = 0; k < 3; ++k) {
            state[k] = v(k) * au;
            state[k + 3] = v(k + 3) * au / 86400;
        }
        return 0;
    } catch (const std::exception& e) {
        SetWhy(why, whyLength, std::string("efemeriden ") + name + " kan inte läsas: " + e.what() + ".");
        return 1;
    }
}

extern "C" int tav_jpl_constant(const char* name, const char* keyword, double* value) {
    try {
        const std::lock_guard lock(guard);
        const auto file = FileOf(name);
        return file && MeasJPL::getConst(*value, *file, casacore::String(keyword)) ? 0 : 1;
    } catch (const std::exception&) {
        return 1;
    }
}
