#include "ui/cli/PlotCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "plot/OutputFilePlots.h"
#include "plot/PlotFileFormat.h"
#include "run/ReadSettings.h"
#include "state/ProgramEnd.h"
#include "state/RunState.h"
#include "text/TextFile.h"
#include "ui/PlotSettings.h"

namespace {

constexpr const char* kOption = "--diagram";

struct KindName {
    const char* name;   // as the option takes it
    const char* ascii;  // the same without å, ä, ö
    PlotKind kind;
};
constexpr KindName kKinds[]{{"energi", "energi", PlotKind::Energy},
                            {"jämförelse", "jamforelse", PlotKind::Comparison},
                            {"banelement", "banelement", PlotKind::Elements},
                            {"månader", "manader", PlotKind::Months}};

// The data directory's settings, when there are any: the bodies' names, the
// method and step for the title, and the data directory unless one is given.
void ReadRunSettings(PlotRequest& r, const std::string& path, bool directoryGiven) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ResolveInputPath(path), ec)) return;
    const auto state = std::make_unique<RunState>();
    RunState& s = *state;
    ReadSettings(s, path);
    if (!s.settingsFault.empty()) return;
    r.names = PlotBodyNames(s);
    r.runText = PlotRunText(s);
    if (!directoryGiven) r.directory = s.datapath;
}

}  // namespace

bool IsPlotCommand(const std::vector<std::string>& args) { return args.size() > 1 && args[1] == kOption; }

int RunPlotCommand(const std::vector<std::string>& args, PlotImageWriter writeImage) {
    CLI::App app{"Ritar ett diagram av utfilerna i en datakatalog. SLAG är energi (Energi.txt), jämförelse "
                 "(Jämförelse.txt), banelement (Ellipsdata.txt) eller månader (Fullmåne.txt och MåneMinMax.txt); "
                 "FIL slutar på .svg, .png eller .jpg.",
                 "tav --diagram"};
    std::string kindText, path, datamapp, ini, bodies, elements;
    bool everyRun = false;
    app.add_option("SLAG", kindText, "energi, jämförelse, banelement eller månader")->required();
    app.add_option("FIL", path, "bildfilen: .svg, .png eller .jpg")->required();
    app.add_option("--datamapp", datamapp, "katalogen med utfilerna (förval: datapath i inställningsfilen, annars arbetskatalogen)");
    app.add_option("--ini", ini, "inställningsfilen (förval: Tav.ini i datakatalogen, eller i arbetskatalogen)");
    app.add_option("--kroppar", bodies, "jämförelse, banelement: kropparna, kommaseparerade namn1 eller namn2 "
                                        "(förval: alla i filen)");
    app.add_option("--element", elements, "banelement: kolumnerna, kommaseparerade (Storaxel, Exc, \"Long perh\", "
                                          "Inkl, \"Upp nod\", \"Inkl L\", \"Upp nod L\", Perih, Aph; förval Exc,Inkl)");
    app.add_flag("--alla-körningar,--alla-korningar", everyRun,
                 "varje körning i filen som en egen kurva (förval: bara den sista)");
    std::vector<std::string> rest(args.begin() + 2, args.end());
    std::reverse(rest.begin(), rest.end());
    try {
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tav --diagram: " << e.what() << " (se \"tav --diagram --help\")\n";
        return kInputRefused;
    }

    PlotRequest r;
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (FoldLower(kindText) == k.name || FoldLower(kindText) == k.ascii) kind = &k;
    if (!kind) {
        std::cerr << "tav --diagram: okänt slag \"" << kindText << "\": ange energi, jämförelse, banelement eller månader.\n";
        return kInputRefused;
    }
    r.kind = kind->kind;
    const PlotFileFormat format = PlotFileFormatOf(path);
    if (format == PlotFileFormat::Unknown) {
        std::cerr << "tav --diagram: \"" << path << "\": filnamnet ska sluta på .svg, .png eller .jpg.\n";
        return kInputRefused;
    }
    if (format == PlotFileFormat::Image && !writeImage) {
        std::cerr << "tav --diagram: den här versionen är byggd utan Qt och ritar bara SVG (.svg).\n";
        return kInputRefused;
    }
    const std::string settings = !ini.empty() ? ini : !datamapp.empty() ? DirectoryPrefix(datamapp) + "Tav.ini" : "Tav.ini";
    r.directory = DirectoryPrefix(datamapp);
    ReadRunSettings(r, settings, !datamapp.empty());
    r.everyRun = everyRun;
    for (const std::string_view b : SplitFields(bodies, ','))
        if (!TrimBlanks(b).empty() && FoldLower(TrimBlanks(b)) != "alla") r.bodies.push_back(TrimBlanks(b));
    for (const std::string_view e : SplitFields(elements, ','))
        if (!TrimBlanks(e).empty()) r.elements.push_back(TrimBlanks(e));

    try {
        const PlotDrawing drawing = DrawPlot(MakePlot(r));
        if (format == PlotFileFormat::Svg ? WriteSvgPlot(drawing, path) : writeImage(drawing, path)) return 0;
        std::cerr << "tav --diagram: kan inte skriva \"" << path << "\".\n";
        return 1;
    } catch (const PlotError& e) {
        std::cerr << "tav --diagram: " << e.what() << "\n";
        return kInputRefused;
    }
}
