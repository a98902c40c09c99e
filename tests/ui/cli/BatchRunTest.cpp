// End-to-end: "tav --batch" on a copy of the bundled default data, checked
// by the files it writes, its messages and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TavVersion.h"

#include "support/DefaultData.h"
#include "support/SmallFilesystem.h"
#include "text/OutputFiles.h"
#include "support/TabFields.h"
#include "ui/cli/BatchRun.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(p));
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << p << ": a line not ended by CR LF";
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

const std::vector<std::string> kTenDays{"--batch", "--startdatum", "2006-09-01", "--slutdatum", "2006-09-11",
                                        "--planeter", "Jor,Mån,Mar"};

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

}  // namespace

TEST(BatchRun, HeliocentricRunWritesEclipticLinesOfTheEndDate) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), With(kTenDays, {"--typ", "H"}));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string name : {"PosJor.txt", "PosMån.txt", "PosMar.txt"}) {
        const auto lines = Lines(dir.path() / name);
        ASSERT_EQ(lines.size(), 1u) << name;  // one 10-day interval
        const auto f = SplitTabs(lines[0]);
        ASSERT_EQ(f.size(), 8u) << lines[0];
        EXPECT_EQ(f[0], "2453989,5") << name;  // Julian Date of the written minute, first
        EXPECT_EQ(f[1], "2006-09-11 00:00") << name;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "PosJup.txt"));
    EXPECT_NE(r.out.find("Tid: 2006-09-11 00:00"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Körtid: "), std::string::npos) << r.out;
}

TEST(BatchRun, RightAscensionRunWritesTheHeaderThenOneLinePerSample) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), With(kTenDays, {"--typ", "S", "--intervall", "5"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "PosJorS.txt"));  // no apparent place of the Earth
    const auto moon = Lines(dir.path() / "PosMånS.txt");   // the first file written holds the header
    ASSERT_EQ(moon.size(), 3u);
    EXPECT_EQ(moon[0], "Datum\tRA\tDekl\tMagn\tFas\tDiameter\tAvst. jorden (AU)\tAvst solen (AU)");
    EXPECT_EQ(SplitTabs(moon[1]).size(), 8u) << moon[1];
    EXPECT_EQ(moon[2].rfind("2006-09-10 23:5", 0), 0u) << moon[2];  // UT: ΔT before 00:00 CT
    EXPECT_EQ(Lines(dir.path() / "PosMarS.txt").size(), 2u);
}

TEST(BatchRun, NastaContinuesTheIntegrationBitForBit) {
    DefaultDataCopy pressed, straight;
    const TavResult a = RunTav(pressed.path(), With(kTenDays, {"--nästa", "2", "--ockultationer"}));
    const TavResult b = RunTav(straight.path(), {"--batch", "--startdatum", "2006-09-01", "--slutdatum",
                                                 "2006-10-01", "--planeter", "Jor,Mån,Mar", "--ockultationer"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    for (const std::string name : {"PosJor.txt", "PosMån.txt", "PosMar.txt"})
        EXPECT_EQ(Lines(pressed.path() / name).size(), 3u) << name;
    EXPECT_GT(Lines(pressed.path() / "Ockultation.txt").size(), 10u);
    for (const std::string name : {"PosJor.txt", "PosMån.txt", "PosMar.txt", "Ockultation.txt"})
        EXPECT_EQ(ReadAll(pressed.path() / name), ReadAll(straight.path() / name)) << name;
}

TEST(BatchRun, EndDateBeforeTheStartRunsBackwards) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-08-22", "--planeter", "Mar"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(dir.path() / "PosMar.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(SplitTabs(lines[0])[1], "2006-08-22 00:00");
}

// Regression: without --slutdatum the run went to the dialog's 2001-01-01,
// six years behind the epoch, without a word. It still does (one-day steps
// here), and says so on standard error, as the window does in its notes.
TEST(BatchRun, AMissingEndDateIsNamedWithTheDateItStandsFor) {
    DefaultDataCopy dir({"antp=3", "t=86400"});
    const TavResult r = RunTav(dir.path(), {"--batch", "--koordinater=nej"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tav: Slutdatum: Slutdatum är tomt och står för 2001-01-01: körningen går bakåt 2069 dygn "
                         "från 2006-09-01 00:00.\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("Tid: 2001-01-01 00:00"), std::string::npos) << r.out;
}

TEST(BatchRun, KontrollPrintsTheStateTableAndExitsWithZero) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--kontroll"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("antp"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n1\tSol\t0\t0\t0\t0\t0\t0\n"), std::string::npos) << r.out;  // heliocentric
    EXPECT_NE(r.out.find("\n7\tMar\t"), std::string::npos) << r.out;
    EXPECT_EQ(FileNames(dir.path()).count("PosMar.txt"), 0u);
}

TEST(BatchRun, BildWritesThePictureAsSvgWithItsDateAndLegend) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-02", "--koordinater=nej",
                                            "--bild", "sol.svg", "--bild-zoom", "2,5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadAll(dir.path() / "sol.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<circle"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#ffff00\""), std::string::npos);  // the Sun
    EXPECT_NE(svg.find(">Solsystemet 2006-09-02 00:00 (CT), sett från ekliptikans nordpol (J2000), förstorat 2,5 "
                       "gånger</text>"),
              std::string::npos);
    EXPECT_NE(svg.find(">Mån, Cer, Pal, Ves</text>"), std::string::npos);
}

TEST(BatchRun, VersionIsTheProjectsWithOrWithoutBatch) {
    DefaultDataCopy dir;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"--batch", "--version"}}) {
        const TavResult r = RunTav(dir.path(), args);
        EXPECT_EQ(r.status, 0) << args.size();
        EXPECT_EQ(r.out, std::string(kTavVersionText) + "\n");
    }
    EXPECT_TRUE(std::string(kTavVersionText).starts_with("Tav "));
}

// A front end without a PNG painter (a build without the windows) refuses
// a PNG picture before anything runs.
TEST(BatchRun, PngPictureWithoutAPainterIsRefusedBeforeTheRun) {
    DefaultDataCopy dir;
    const std::string png = (dir.path() / "sol.png").string();
    EXPECT_EQ(RunBatch({"tav", "--batch", "--ini", dir.settingsFile(), "--bild", png}, nullptr), 2);
    EXPECT_FALSE(fs::exists(png));
}

// The characters of UTF-8 text, as a terminal shows them.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every option of the help shows its default, and its text begins at the
// same character of every line, however many å, ä and ö (two bytes each)
// stand before it: "--måndata[=ja|nej]" and "--planetdata[=ja|nej]" line up.
TEST(BatchRun, HelpShowsEveryOptionWithItsDefaultInAlignedColumns) {
    DefaultDataCopy dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--batch", "--help"}, {"--batch", "-h"}, {"--help"}}) {
        const TavResult r = RunTav(dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream in(r.out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);

        std::set<std::size_t> columns;
        std::set<std::string> options;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (!lines[n].starts_with("  -")) continue;
            const std::string& head = lines[n];
            const std::size_t gap = head.find("  ", 2);
            ASSERT_NE(gap, std::string::npos) << head;
            const std::size_t text = head.find_first_not_of(' ', gap);
            const std::size_t column = Characters(head.substr(0, text));
            columns.insert(column);
            std::string entry = head.substr(text);
            for (std::size_t k = n + 1; k < lines.size() && lines[k].starts_with(std::string(column, ' ')); ++k) {
                columns.insert(Characters(lines[k].substr(0, lines[k].find_first_not_of(' '))));
                entry.append(1, ' ').append(lines[k], lines[k].find_first_not_of(' '));
            }
            const std::string name = head.substr(2, head.find_first_of(" [", 2) - 2);
            options.insert(name);
            // Help and version end the program at once: they have no default.
            if (name != "-h," && name != "--version") {
                EXPECT_NE(entry.find("Förval: "), std::string::npos) << name << ": " << entry;
            }
        }
        EXPECT_EQ(columns.size(), 1u) << r.out;
        for (const std::string option : {"--startdatum", "--måndata", "--energi", "--datamapp", "--nästa", "--bild",
                                          "--planet", "--ini", "--kontroll", "--batch", "--version"})
            EXPECT_EQ(options.count(option), 1u) << option;
        for (const std::string part : {"\n   1 Tav  solen, skrivs också Sol", "14 Ves  Vesta\n", "Slutstatus:",
                                        "\n  130  avbruten med Ctrl-C", "Exempel"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        for (const std::string& line : lines) {
            if (!line.starts_with("  tav ")) {
                EXPECT_LE(Characters(line), 79u) << line;
            }
        }
    }
}

TEST(BatchRun, HelpNamesEveryDialogCaption) {
    DefaultDataCopy dir;
    const TavResult r = RunTav(dir.path(), {"--batch", "--help"});
    ASSERT_EQ(r.status, 0);
    for (const std::string caption :
         {"\"Startdatum\"", "\"Slutdatum\"", "\"Intervall\"", "\"Koordinater\"", "\"Välj alla\"", "\"Heliocent.\"",
          "\"Ekliptikala\"", "\"Banelement\"", "\"Planetdata\"", "\"Måndata\"", "\"Skriv måndata\"",
          "\"Långtidsber.\"", "\"Opp/Konj/Elong\"", "\"Synka UT-ET\"", "\"Ockultationer\"", "\"Optimering\"",
          "\"Nästa\"", "\"Planet:\""})
        EXPECT_NE(r.out.find(caption), std::string::npos) << caption;
}

// Regression: a full disk stopped the run but left lines cut in half, some
// ending in a number that still looked whole. On a filesystem of 128 KiB the
// run stops with "Disken är full", and every file holds the first lines of
// the same run on a disk with room, each of them whole.
TEST(BatchRun, AFullDiskLeavesEveryFileEndingInAWholeLine) {
    SmallFilesystem small(128);
    if (!small.mounted()) GTEST_SKIP() << "Inget eget litet filsystem för testet (" << small.reason() << ")";
    DefaultDataCopy data, roomy;
    fs::copy_file(data.settingsFile(), small.path() / "Tav.ini");
    fs::create_directory_symlink(data.path() / "JPL", small.path() / "JPL");
    const std::vector<std::string> hourly{"--batch", "--planeter", "alla", "--intervall", "1", "--enhet", "Timmar"};
    const TavResult full = RunTav(small.path(), With(hourly, {"--slutdatum", "2006-10-01"}));
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("Disken är full"), std::string::npos) << full.err;
    const TavResult reference = RunTav(roomy.path(), With(hourly, {"--slutdatum", "2006-09-04"}));
    ASSERT_EQ(reference.status, 0) << reference.err;
    int written = 0;
    for (const auto& e : fs::directory_iterator(small.path())) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with(".txt")) continue;
        const std::string text = ReadAll(e.path());
        const std::string whole = ReadAll(roomy.path() / name);
        EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << name;
        EXPECT_LT(text.size(), whole.size()) << name << ": the reference run is too short to compare with";
        EXPECT_EQ(whole.compare(0, text.size(), text), 0) << name;
        written += !text.empty();
    }
    EXPECT_GT(written, 5);
}

// Regression: two runs at once in one data directory both ran and
// interleaved every file.
TEST(BatchRun, ASecondRunInTheSameDirectoryIsRefused) {
    DefaultDataCopy dir;
    OutputFiles first;  // the first run, holding the directory
    ASSERT_EQ(first.Lock(dir.prefix()).error, 0);
    const auto before = FileNames(dir.path());
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-02", "--planeter", "Jor"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Datakatalogen \"" + fs::canonical(dir.path()).string() +
                         "\" används redan av en annan körning av Tav (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(FileNames(dir.path()), before);
    first.Unlock();
    EXPECT_EQ(RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-02", "--planeter", "Jor"}).status, 0);
}

// Regression: a step that does not divide the run ended it six weeks late,
// and nothing said so.
TEST(BatchRun, ARunThatEndsBesideTheEndDateSaysWhere) {
    DefaultDataCopy dir({"t=1e7"});
    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2010-09-01", "--koordinater=nej"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 1461 days are 12.6 steps of 1e7 s: 13 steps end 43.6 days later.
    EXPECT_NE(r.err.find("Slutdatum: Slutdatum 2010-09-01 ligger inte ett helt antal steg (t = 10000000 s) från "
                         "starten: körningen slutade 2010-10-14 15:06:40 (CT), 43,63 dygn efter slutdatum."),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("Tid: 2010-10-14 15:07"), std::string::npos) << r.out;
}

// Regression: one Windows-1252 byte in a comment made the whole file decode
// as Windows-1252, so that bermåndata, obshöjd and "Mån" stopped matching.
TEST(BatchRun, AStrayByteInACommentChangesNothingElse) {
    DefaultDataCopy dir;
    dir.EditSettings([](SettingsText& f) { f.Add("[Grund]", "# caf\xE9"); });
    const TavResult r = RunTav(dir.path(), {"--batch", "--kontroll"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string line : {"\nobshöjd\t30\n", "\nbermåndata\tja\n", "\nnamn2\tMån\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

// The outputs go to --datamapp, and so do the snapshot that a long-term run
// writes and the next link reads, and the lock; the reference files are
// still read from datapath.
TEST(BatchRun, DatamappTakesTheOutputsTheSnapshotAndTheLock) {
    DefaultDataCopy dir;
    fs::create_directory(dir.path() / "ut");
    const auto before = FileNames(dir.path());
    const std::vector<std::string> link{"--batch", "--långtid", "--planeter", "Mar", "--datamapp", "ut"};
    const TavResult first = RunTav(dir.path(), With(link, {"--slutdatum", "2006-09-11"}));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(FileNames(dir.path()), before);
    for (const std::string name : {"PosMar.txt", "PlanetPos.txt", "Tav.lås"})
        EXPECT_TRUE(fs::exists(dir.path() / "ut" / name)) << name;

    const TavResult second = RunTav(dir.path(), With(link, {"--slutdatum", "2006-09-21"}));
    ASSERT_EQ(second.status, 0) << second.err;
    const auto lines = Lines(dir.path() / "ut" / "PosMar.txt");
    ASSERT_EQ(lines.size(), 2u);  // the second link began at the first one's end
    EXPECT_EQ(SplitTabs(lines[1])[1], "2006-09-21 00:00");
    EXPECT_EQ(FileNames(dir.path()), before);
}

// --energi sets the settings file's eber, on or off, like the dialog's
// switches. One-day steps of three bodies reach the first sample at day
// 1000 in a moment.
TEST(BatchRun, EnergiTurnsTheEnergyCheckOnAndOff) {
    const struct {
        const char* eber;
        std::vector<std::string> option;
        bool written;
    } cases[] = {
        {"eber=j", {}, true},
        {"eber=j", {"--energi=nej"}, false},
        {"eber=n", {"--energi"}, true},
        {"eber=n", {}, false},
    };
    for (const auto& c : cases) {
        DefaultDataCopy dir({"antp=3", "t=86400", c.eber});
        std::vector<std::string> args{"--batch", "--slutdatum", "2009-06-01", "--koordinater=nej"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        const TavResult r = RunTav(dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(fs::exists(dir.path() / "Energi.txt"), c.written) << c.eber << " " << c.option.size();
        EXPECT_EQ(r.out.find("Energi: ") != std::string::npos, c.written) << r.out;
    }
}

// --skenbar sets the settings file's skenbar, on or off: the full moon and
// the partial lunar eclipse of 2006-09-07 on apparent places, with what
// Stockholm saw of it, or on the geometric conventions, 80 s later.
TEST(BatchRun, SkenbarTurnsTheApparentPlacesOnAndOff) {
    const struct {
        const char* skenbar;
        std::vector<std::string> option;
        bool on;
    } cases[] = {
        {"skenbar=j", {}, true},
        {"skenbar=j", {"--skenbar=nej"}, false},
        {"skenbar=n", {"--skenbar"}, true},
        {"skenbar=n", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skenbar << " " << c.option.size());
        DefaultDataCopy dir({c.skenbar});
        std::vector<std::string> args{"--batch", "--slutdatum", "2006-09-10", "--koordinater=nej", "--måndata",
                                      "--skriv-måndata"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        const TavResult r = RunTav(dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(dir.path() / "Fullmåne.txt");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].starts_with("2006-09-07 18:42:03\tP "), c.on) << lines[0];
        EXPECT_EQ(lines[0].find(", syns i Stockholm") != std::string::npos, c.on) << lines[0];
    }
}

// What the program does with what it was not given, or given beyond the
// run, is said on one line each, and the run goes on.
TEST(BatchRun, StartDatesBeyondTheRunAndEarlierOutputFilesAreSaid) {
    DefaultDataCopy dir;
    const std::vector<std::string> mars{"--batch", "--slutdatum", "2006-09-11", "--planeter", "Mar"};
    const TavResult early = RunTav(dir.path(), With(mars, {"--startdatum", "2006-08-01"}));
    ASSERT_EQ(early.status, 0) << early.err;
    EXPECT_NE(early.err.find("tav: Startdatum: 2006-08-01 ligger före körningens början 2006-09-01 00:00 "
                             "(starttid i inställningsfilen): utdata skrivs från början.\n"),
              std::string::npos)
        << early.err;
    EXPECT_EQ(early.err.find("Utfiler"), std::string::npos) << early.err;  // nothing there before
    EXPECT_EQ(Lines(dir.path() / "PosMar.txt").size(), 1u);

    const TavResult late = RunTav(dir.path(), With(mars, {"--startdatum", "2007-01-01"}));
    ASSERT_EQ(late.status, 0) << late.err;
    EXPECT_NE(late.err.find("tav: Startdatum: 2007-01-01 ligger efter slutdatum 2006-09-11: körningen når aldrig "
                            "startdatum"),
              std::string::npos)
        << late.err;
    EXPECT_NE(late.err.find("tav: Utfiler: I \"" + fs::canonical(dir.path()).string() +
                            "\" finns redan Fullmåne.txt och PosMar.txt: körningen lägger sina rader "
                            "sist i de filer den skriver, och tömmer dem aldrig.\n"),
              std::string::npos)
        << late.err;
    EXPECT_EQ(Lines(dir.path() / "PosMar.txt").size(), 1u);
}

// A typo in a key is named with its line, by --kontroll and before a run,
// and the run goes on without the line.
TEST(BatchRun, ATypoInASettingsKeyIsNamedAndTheRunGoesOn) {
    DefaultDataCopy dir;
    dir.EditSettings([](SettingsText& f) {
        f.Add("[Grund]", "relkor=n");
        f.Add("[Planet7]", "obslat=0");
    });
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--batch", "--kontroll"},
          {"--batch", "--slutdatum", "2006-09-02", "--koordinater=nej"}}) {
        const TavResult r = RunTav(dir.path(), args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("tav: Läs inifil: Tav.ini, rad "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(": okänd nyckel \"relkor\" under [Grund]; raden hoppas över.\n"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(": nyckeln \"obslat\" hör till [Grund], inte till [Planet7]; raden hoppas över.\n"),
                  std::string::npos)
            << r.err;
    }
}

// The figures at the end carry their units, and only those of this run are
// printed: without "Planetdata" the Earth's speed and the mean distances are
// the start's (the mean was half the distance), so they are left out.
TEST(BatchRun, TheEndFiguresCarryUnitsAndOnlyWhatTheRunComputed) {
    DefaultDataCopy dir;
    const std::vector<std::string> run{"--batch", "--slutdatum", "2006-09-11", "--koordinater=nej", "--planet", "7"};
    const TavResult with = RunTav(dir.path(), run);
    ASSERT_EQ(with.status, 0) << with.err;
    for (const std::string line :
         {"\nJorden, Avstånd: 150", " tusen km\nJorden, Hastighet: 29,", " km/s\nJorden, Medelavst.: 15",
          " tusen km\nMånen, Avstånd: ", "\nPlanet: 7\nMag: ", "\nRA: 12h", " (J2000)\nDekl: ", " s\n"})
        EXPECT_NE(with.out.find(line), std::string::npos) << line << " in\n" << with.out;
    EXPECT_EQ(with.out.rfind("Tid: 2006-09-11 00:00 (CT)\n", 0), 0u) << with.out;
    EXPECT_EQ(with.out.find("::"), std::string::npos) << with.out;

    const TavResult without = RunTav(dir.path(), With(run, {"--planetdata=nej"}));
    ASSERT_EQ(without.status, 0) << without.err;
    for (const std::string caption : {"Hastighet: 29", "Jorden, Medelavst.", "Månen, Medelavst."})
        EXPECT_EQ(without.out.find(caption), std::string::npos) << caption << " in\n" << without.out;
    EXPECT_NE(without.out.find("Månen, Hastighet: "), std::string::npos) << without.out;
}
