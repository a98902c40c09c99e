// Initial states from the reference ephemeris tables, vector tables of JPL
// Horizons (datafiles/HorizonsTable.h): of every body's file, the one record
// whose Julian Date is initjd. All files share one origin, the solar-system
// barycentre, which drops out when the state is made heliocentric.
#include "datafiles/InitialStates.h"

#include <cerrno>
#include <vector>

#include "astro/Frames.h"
#include "datafiles/HorizonsTable.h"
#include "datafiles/ReadError.h"
#include "datafiles/VectorTable.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

[[noreturn]] void EndProgram(RunState& s, const std::string& text) {
    s.desk->ShowMessage("LäsInitdata", text, MessageIcon::Information);
    throw ProgramEnd{kInputRefused};
}

// Position and velocity of body i from the one record of its file whose
// Julian Date is initjd.
void ReadBodyState(RunState& s, int i, double epochJD) {
    const std::string name = s.datapath + "JPL/" + VectorTableFileName(s, i);
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(name);
    } catch (const FileError& e) {
        if (e.number == ENOENT) EndProgram(s, name + " saknas för planet " + std::to_string(i));
        EndProgram(s, name + ": " + ErrorDescription(e));
    }

    HorizonsHeader header;
    try {
        header = ReadHorizonsHeader(lines);
    } catch (const ValueError& e) {
        EndProgram(s, name + ": " + e.what());
    }
    const std::vector<std::size_t> records = HorizonsRecordsAt(header, lines, epochJD);
    if (records.empty())
        EndProgram(s, "Hittar inte data för planet: " + std::to_string(i) + " från " + s.initjd + " för " +
                          s.bodyName(i, 1) + " i " + name);
    const std::string place = name + ", rad " + std::to_string(records[0] + 1) + ": ";
    if (records.size() > 1)
        EndProgram(s, place + "juliansk dag " + s.initjd + " står också på rad " + std::to_string(records[1] + 1) +
                          ": vilket tillstånd som gäller går inte att veta");
    StateVector v{};
    try {
        v = HorizonsState(header, lines, records[0]);
    } catch (const std::runtime_error& e) {
        EndProgram(s, place + ErrorDescription(e));
    }
    if (const std::string wrong = StateOutOfRange(v); !wrong.empty()) EndProgram(s, place + wrong);
    SetStateVector(s, i, v);
}

}  // namespace

void LäsInitdata(RunState& s) {
    double epochJD = 0;
    try {
        epochJD = ParseNumber(s.initjd);
    } catch (const NumberFormatError&) {
        EndProgram(s, "initjd = \"" + s.initjd +
                          "\" i inställningsfilen är ingen juliansk dag: ingen rad i JPL-filerna kan väljas");
    }
    for (int i = 1; i <= s.antp; ++i) ReadBodyState(s, i, epochJD);
    ReCentreOnSun(s);
}
