// tav_reference: the extended-precision reference integration of the tests.
//
// Reads the settings file and the initial states with the program's own
// readers, integrates the point masses of bodies 1..antp with
// Gragg-Bulirsch-Stoer extrapolation in __float128 or long double, and
// writes heliocentric states of chosen bodies at chosen times; or compares
// two such tables. Run it in the data directory, as the program.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "astro/DateText.h"
#include "datafiles/InitialStates.h"
#include "reference/HorizonsTables.h"
#include "reference/ReferenceRun.h"
#include "reference/StateTable.h"
#include "run/PrepareRun.h"
#include "run/ReadSettings.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "text/NumberText.h"
#include "text/TextFile.h"

namespace {

// The readers' message boxes on standard error; remembers that one was shown.
class ToolDesk final : public SilentDesk {
public:
    void ShowMessage(std::string_view title, std::string_view text, MessageIcon) override {
        std::cerr << title << ": " << text << "\n";
        shown = true;
    }

    bool shown = false;
};

// The body numbers of a comma-separated list, each 1..antp.
std::optional<std::vector<int>> BodyNumbers(const std::string& list, int antp) {
    std::vector<int> bodies;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        try {
            const double x = ParseNumber(list.substr(begin, end - begin));
            if (x != static_cast<int>(x) || x < 1 || x > antp) return std::nullopt;
            bodies.push_back(static_cast<int>(x));
        } catch (const NumberFormatError&) {
            return std::nullopt;
        }
        begin = end + 1;
    }
    return bodies;
}

// "dag 1234 av 3653" on a terminal, a few times a second.
class Progress {
public:
    explicit Progress(double lastDay) : lastDay_(lastDay), shown_(isatty(STDERR_FILENO) == 1) {}
    ~Progress() {
        if (drawn_) std::fputs("\r\033[K", stderr);
    }
    void operator()(double day) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        drawn_ = true;
        std::fprintf(stderr, "\rdag %.0f av %.0f", std::fabs(day), lastDay_);
    }

private:
    double lastDay_;
    bool shown_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// What the command line asks for.
struct Options {
    std::string ini = "Tav.ini", model, bodies, precision = "quad", out;
    std::optional<int> antp;
    std::vector<std::string> dates, compared, horizons;
    double stepDays = ReferenceRequest{}.stepDays;
    std::optional<double> tolerance;
};

// Input the tool cannot use: the text says which and why (exit status 2).
struct Refusal {
    std::string text;
};

// Runs a command on state tables: status 0, or 2 after the message of a
// table that cannot be read or a file that cannot be written.
int TableCommand(const std::function<void()>& command) {
    try {
        command();
        return 0;
    } catch (const FileError& e) {
        std::cerr << "tav_reference: " << e.path << ": " << e.description << "\n";
    } catch (const StateTableError& e) {
        std::cerr << "tav_reference: " << e.what() << "\n";
    }
    return 2;
}

int Compare(const std::vector<std::string>& files) {
    return TableCommand([&] { CompareStateTables(ReadStateTable(files[0]), ReadStateTable(files[1]), std::cout); });
}

int WriteHorizons(const Options& o) {
    ToolDesk desk;
    const auto s = std::make_unique<RunState>();
    s->desk = &desk;
    ReadSettings(*s, o.ini);
    if (desk.shown) return 2;
    return TableCommand([&] { WriteHorizonsTables(*s, ReadStateTable(o.horizons[0]), o.horizons[1]); });
}

// The model, precision, step and tolerance of the options. Throws Refusal.
ReferenceRequest IntegrationOf(const Options& o) {
    ReferenceRequest request;
    if (o.model == "newton") request.model = ReferenceModel::Newton;
    else if (o.model == "relativitet") request.model = ReferenceModel::Relativity;
    else throw Refusal{"--modell: ange newton eller relativitet"};
    if (o.precision == "quad") request.precision = Precision::Quad;
    else if (o.precision == "long") request.precision = Precision::LongDouble;
    else throw Refusal{"--precision: ange quad eller long"};
    request.stepDays = o.stepDays;
    request.tolerance = o.tolerance.value_or(request.precision == Precision::Quad ? 1e-26 : 1e-17);
    if (!(request.stepDays > 0) || !(request.tolerance > 0)) throw Refusal{"--steg och --tolerans måste vara > 0"};
    if (o.dates.empty()) throw Refusal{"--tider: ange minst en tidpunkt"};
    return request;
}

// The settings and initial states through the program's readers, and the
// bodies and times of the request. Throws Refusal, and ProgramEnd where a
// reader ends the program.
std::unique_ptr<RunState> ReadRun(const Options& o, ReferenceRequest& request, ToolDesk& desk) {
    auto s = std::make_unique<RunState>();
    s->desk = &desk;
    ReadSettings(*s, o.ini);
    if (desk.shown) throw ProgramEnd{2};
    if (o.antp) {
        if (*o.antp < 1 || *o.antp > s->antp)
            throw Refusal{"--antp: " + std::to_string(*o.antp) + " ligger inte i 1.." + std::to_string(s->antp)};
        s->antp = *o.antp;
    }
    const auto bodies = BodyNumbers(o.bodies, s->antp);
    if (!bodies) throw Refusal{"--kroppar: \"" + o.bodies + "\": kroppsnummer 1.." + std::to_string(s->antp)};
    request.bodies = *bodies;
    try {
        for (const std::string& date : o.dates) request.days.push_back(DateTextToJD(date) - s->epochJD);
    } catch (const DateTextError& e) {
        throw Refusal{std::string("--tider: ") + e.what()};
    }
    LäsInitdata(*s);
    FillRelativisticPairs(*s);
    return s;
}

// Integrates and writes the table to the file named (standard output when
// none), then the cost to standard error. The file is opened first, so that
// a bad name is told at once, and written whole at the end, so that a
// failed integration leaves none.
int WriteTable(const RunState& s, const ReferenceRequest& request, const std::string& outName) {
    std::ofstream file;
    if (!outName.empty()) {
        file.open(outName, std::ios::binary);
        if (!file) throw Refusal{outName + ": " + DescribeError(errno)};
    }
    double lastDay = 0;
    for (double d : request.days) lastDay = std::max(lastDay, std::fabs(d));
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream table;
    ReferenceStats stats;
    try {
        Progress progress(lastDay);
        stats = WriteReferenceTable(s, request, table, std::ref(progress));
    } catch (const std::runtime_error& e) {
        std::cerr << "tav_reference: " << e.what() << "\n";
        if (!outName.empty()) std::remove(outName.c_str());
        return 1;
    }
    std::ostream& out = outName.empty() ? std::cout : file;
    out << table.str() << std::flush;
    if (!out) {
        std::cerr << "tav_reference: " << (outName.empty() ? "standard ut" : outName) << ": kunde inte skrivas\n";
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%llu steg, %llu kraftberäkningar (%.1f kolumner per steg), %.1f s\n",
                 static_cast<unsigned long long>(stats.steps), static_cast<unsigned long long>(stats.evaluations),
                 stats.steps ? static_cast<double>(stats.columns) / static_cast<double>(stats.steps) : 0.0,
                 wall.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Referensintegration i utökad precision (testernas verktyg, inte en del av Tav). Läser "
                 "inställningsfilen och begynnelsetillstånden som programmet, integrerar kropparna 1..antp som "
                 "punktmassor med Gragg-Bulirsch-Stoer-extrapolation och skriver heliocentriska tillstånd "
                 "(J2000-ekliptikan, km, km/s) med 21 siffror. Körs i datakatalogen.",
                 "tav_reference"};
    app.get_formatter()->label("Usage", "Användning");
    app.get_formatter()->label("OPTIONS", "FLAGGOR");
    app.get_formatter()->column_width(30);
    app.option_defaults()->group("Flaggor");
    app.set_help_flag("--help", "Visa den här hjälptexten och avsluta");
    Options o;
    app.add_option("--ini", o.ini, "Inställningsfilen (förval Tav.ini)")->type_name("FIL");
    app.add_option("--modell", o.model, "newton: punktmassor; relativitet: med de post-newtonska termerna")
        ->type_name("newton|relativitet");
    app.add_option("--antp", o.antp, "Antal kroppar, högst inställningsfilens antp (förval den)")->type_name("N");
    app.add_option("--kroppar", o.bodies, "Kropparnas nummer, kommaseparerade (t.ex. 2,3,7,4)")->type_name("LISTA");
    app.add_option("--tider", o.dates, "Tidpunkterna (TDB), ÅÅÅÅ-MM-DD [TT:MI[:SS]], kommaseparerade")
        ->delimiter(',')
        ->type_name("DATUM,...");
    app.add_option("--steg", o.stepDays, "Största steg, dagar (förval 1)")->type_name("DAGAR");
    app.add_option("--tolerans", o.tolerance, "Stegets relativa tolerans (förval 1e-26, med long 1e-17)")
        ->type_name("TAL");
    app.add_option("--precision", o.precision, "Talsort: quad (__float128) eller long (long double)")
        ->type_name("quad|long");
    app.add_option("--ut", o.out, "Skriv tabellen till FIL (förval standard ut)")->type_name("FIL");
    app.add_option("--jämför,--jamfor", o.compared, "Jämför två tabeller: största skillnad per kropp")
        ->expected(2)
        ->type_name("FIL");
    app.add_option("--horisont", o.horizons,
                   "Skriv tabellen TABELL som JPL-tabeller (begynnelsefilernas format och namn, inställningsfilens "
                   "namn1 och initver) i KATALOG, referensfilerna till tav --jämför")
        ->expected(2)
        ->type_name("TABELL KATALOG");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!o.compared.empty()) return Compare(o.compared);
    if (!o.horizons.empty()) return WriteHorizons(o);

    try {
        ReferenceRequest request = IntegrationOf(o);
        ToolDesk desk;
        const auto s = ReadRun(o, request, desk);
        return WriteTable(*s, request, o.out);
    } catch (const Refusal& r) {
        std::cerr << "tav_reference: " << r.text << "\n";
        return 2;
    } catch (const ProgramEnd& end) {
        return end.exitCode;
    }
}
