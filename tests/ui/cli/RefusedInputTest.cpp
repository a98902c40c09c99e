// End-to-end: input that cannot make a right run is refused, as a new user
// meets it from a terminal: a Swedish message naming the file, line or key
// and the text, exit status 2, and not one file written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/DefaultData.h"
#include "ui/cli/TavProcess.h"

namespace fs = std::filesystem;

namespace {

struct Refusal {
    const char* what;
    std::function<void(SettingsText&)> edit;  // the change to Tav.ini
    std::vector<std::string> args;            // after "--batch" (and "--slutdatum 2006-09-02" unless given)
    std::vector<std::string> message;         // parts of standard error, in order
    std::function<void(const fs::path&)> spoil = {};  // a change to the data directory, when one is made
};

void Unchanged(SettingsText&) {}

// Runs each case on a fresh copy of the default data.
void ExpectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        DefaultDataCopy dir;
        dir.EditSettings(c.edit);
        if (c.spoil) c.spoil(dir.path());
        const auto before = FilesBelow(dir.path());
        std::vector<std::string> args{"--batch"};
        if (std::find(c.args.begin(), c.args.end(), "--slutdatum") == c.args.end())
            args.insert(args.end(), {"--slutdatum", "2006-09-02"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TavResult r = RunTav(dir.path(), args);
        EXPECT_EQ(r.status, 2) << r.err;
        // Every message is one line of its own.
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("tav: ", 0), 0u) << line;
        std::size_t at = 0;
        for (const std::string& part : c.message) {
            at = r.err.find(part, at);
            EXPECT_NE(at, std::string::npos) << "\"" << part << "\" missing in:\n" << r.err;
        }
        EXPECT_EQ(FilesBelow(dir.path()), before) << r.err;
    }
}

}  // namespace

// Regressions: each of these ran (or ended with status 0 or 1) on settings
// that could not give a right run.
TEST(RefusedInput, SettingsFile) {
    const std::string grund = "[Grund]";
    ExpectRefused({
        // A read error refuses the run, and --kontroll too.
        {"my without a value in the last section", [](SettingsText& f) { f.Set("[Planet14]", "my", ""); }, {},
         {"tav: Läs inifil: Tav.ini, rad ", ": my har inget värde", "tav: Varning: ", "Tav.ini, rad "}},
        {"a start date that is no date", [&](SettingsText& f) { f.Set(grund, "starttid", "abc"); }, {},
         {"Tav.ini, rad 25: ", "Kan inte tolka datumet \"abc\""}},
        {"--kontroll after a read error", [&](SettingsText& f) { f.Set(grund, "prectid", "25772,x"); }, {"--kontroll"},
         {"Tav.ini, rad ", "Kan inte tolka talet \"25772,x\""}},
        // The keys a run cannot do without.
        {"no starttid", [&](SettingsText& f) { f.Remove(grund, "starttid"); }, {},
         {"Nyckeln starttid saknas under [Grund]"}},
        {"no antp", [&](SettingsText& f) { f.Remove(grund, "antp"); }, {}, {"Nyckeln antp saknas under [Grund]"}},
        {"no metod", [&](SettingsText& f) { f.Remove(grund, "metod"); }, {}, {"Nyckeln metod saknas"}},
        {"no t", [&](SettingsText& f) { f.Remove(grund, "t"); }, {}, {"Nyckeln t saknas"}},
        {"no initjd", [&](SettingsText& f) { f.Remove(grund, "initjd"); }, {}, {"Nyckeln initjd saknas"}},
        {"no initver", [&](SettingsText& f) { f.Remove(grund, "initver"); }, {}, {"Nyckeln initver saknas"}},
        {"an empty initjd", [&](SettingsText& f) { f.Set(grund, "initjd", ""); }, {}, {"initjd har inget värde"}},
        {"Mars without my", [](SettingsText& f) { f.Remove("[Planet7]", "my"); }, {},
         {"Nyckeln my saknas under [Planet7]"}},
        {"Venus without radiee", [](SettingsText& f) { f.Remove("[Planet6]", "radiee"); }, {},
         {"Nyckeln radiee saknas under [Planet6]"}},
        {"the Moon without namn2", [](SettingsText& f) { f.Remove("[Planet3]", "namn2"); }, {},
         {"Nyckeln namn2 saknas under [Planet3]"}},
        {"a missing body section", [](SettingsText& f) { f.RemoveSection("[Planet9]"); }, {},
         {"Avsnittet [Planet9] saknas (antp = 14)"}},
        // Values out of range.
        {"obslat 91", [&](SettingsText& f) { f.Set(grund, "obslat", "91"); }, {},
         {"Tav.ini, rad ", "obslat = \"91\": ska vara från -90 till 90"}},
        {"obshöjd 1e308", [&](SettingsText& f) { f.Set(grund, "obshöjd", "1e308"); }, {},
         {"obshöjd = \"1e308\": ska vara från -1000 till 20000"}},
        {"obslong 400", [&](SettingsText& f) { f.Set(grund, "obslong", "400"); }, {}, {"obslong = \"400\""}},
        {"a negative radius", [](SettingsText& f) { f.Set("[Planet4]", "radiee", "-71492"); }, {},
         {"radiee = \"-71492\": ska vara från 0,001 till 7000000"}},
        {"a zero radius", [](SettingsText& f) { f.Set("[Planet2]", "radiep", "0"); }, {},
         {"radiep = \"0\": ska vara från 0,001"}},
        {"a negative GM", [](SettingsText& f) { f.Set("[Planet5]", "my", "-1"); }, {},
         {"my = \"-1\": ska vara från 0 till 1000000000000"}},
        {"prectid 0", [&](SettingsText& f) { f.Set(grund, "prectid", "0"); }, {}, {"prectid = \"0\""}},
        {"prectid negative", [&](SettingsText& f) { f.Set(grund, "prectid", "-25772"); }, {}, {"prectid = \"-25772\""}},
        {"t 0", [&](SettingsText& f) { f.Set(grund, "t", "0"); }, {}, {"t = \"0\": ska vara större än 0"}},
        {"t negative", [&](SettingsText& f) { f.Set(grund, "t", "-60"); }, {}, {"t = \"-60\""}},
        {"antp 0", [&](SettingsText& f) { f.Set(grund, "antp", "0"); }, {}, {"antp = \"0\": ska vara från 1 till 20"}},
        {"antp 21", [&](SettingsText& f) { f.Set(grund, "antp", "21"); }, {}, {"antp = \"21\""}},
        {"an altitude limit beyond the zenith", [&](SettingsText& f) { f.Set(grund, "ockultminpalt", "95"); }, {},
         {"ockultminpalt = \"95\""}},
        // Short names decide the output files.
        {"two bodies with one short name", [](SettingsText& f) { f.Set("[Planet12]", "namn2", "mån"); }, {},
         {"namn2 = \"mån\" under [Planet12] är samma kortnamn som under [Planet3]"}},
        {"a name of 300 characters", [](SettingsText& f) { f.Set("[Planet5]", "namn2", std::string(300, 'x')); }, {},
         {"namn2 är 300 tecken lång: högst 64 tecken"}},
        // The epoch of the reference line.
        {"an initjd that is a prefix of the epoch's", [&](SettingsText& f) { f.Set(grund, "initjd", "2453"); }, {},
         {"starttid 2006-09-01 (juliansk dag 2453979,5) och initjd 2453 är inte samma ögonblick"}},
        {"a start a day after the reference line", [&](SettingsText& f) { f.Set(grund, "starttid", "2006-09-02"); }, {},
         {"starttid 2006-09-02 (juliansk dag 2453980,5) och initjd 2453979.5", "(de skiljer 86400 s)"}},
        {"an initjd that is no number", [&](SettingsText& f) { f.Set(grund, "initjd", "2453979,5,"); }, {},
         {"initjd = \"2453979,5,\": ska vara en juliansk dag"}},
        {"metod RK4", [&](SettingsText& f) { f.Set(grund, "metod", "RK4"); }, {}, {"\"RK4\""}},
        {"a data directory that does not exist", [&](SettingsText& f) { f.Set(grund, "datapath", "./saknas/"); }, {},
         {"(datapath)"}},
        {"a namn1 without its reference file", [](SettingsText& f) { f.Set("[Planet7]", "namn1", "Marz"); }, {},
         {"LäsInitdata: ", "JPL/JPL_Marz_2006.txt saknas för planet 7"}},
        {"no settings file", Unchanged, {"--ini", "saknas.ini"},
         {"tav: Läs inifil: Inställningsfilen saknas.ini finns inte i mappen ", "--ini FIL", "tav: Varning: "}},
    });
}

TEST(RefusedInput, DatesStepsAndOptions) {
    ExpectRefused({
        {"an end date equal to the epoch", Unchanged, {"--slutdatum", "2006-09-01"},
         {"Varning: Felaktig start eller sluttid, programmet avslutas."}},
        {"an hour 25", Unchanged, {"--slutdatum", "2006-09-02 25:00"}, {"Slutdatum", "\"2006-09-02 25:00\""}},
        {"a minute 60", Unchanged, {"--slutdatum", "2006-09-02 12:60"}, {"\"2006-09-02 12:60\""}},
        {"a day the month does not have", Unchanged, {"--startdatum", "2006-02-30"}, {"Startdatum", "\"2006-02-30\""}},
        {"a start date that is no date", Unchanged, {"--startdatum", "igår"}, {"\"igår\""}},
        {"an interval of 0", Unchanged, {"--intervall", "0"}, {"Intervall"}},
        // Regressions: these ran, and "Nästa" then ended in "oväntat fel".
        {"an interval beyond the dates written", Unchanged, {"--intervall", "1E300", "--nästa", "1"},
         {"Intervall 1E300 dagar är för långt", "år -999999 till 999999", "Största intervallet här är 364509579 dagar."}},
        {"an end date beyond the dates written", Unchanged, {"--slutdatum", "2000000-01-01"},
         {"Slutdatum går inte att läsa som datum inom år -999999 till 999999: \"2000000-01-01\""}},
        // Step counts that make no sense.
        {"an end 30 s after the start", Unchanged, {"--slutdatum", "2006-09-01 00:00:30"},
         {"Steget t = 3600 s i inställningsfilen är längre än körningen"}},
        {"a step longer than the run", [](SettingsText& f) { f.Set("[Grund]", "t", "1e7"); }, {},
         {"Steget t = 10000000 s i inställningsfilen är längre än körningen (86400 s till slutdatum)"}},
        {"a step so short that the steps cannot be counted", [](SettingsText& f) { f.Set("[Grund]", "t", "1e-320"); },
         {}, {"Steget t = 9,99988867182683E-321 s i inställningsfilen är för kort", "fler än 2^53 steg"}},
        // Options.
        {"--planet 99", Unchanged, {"--planet", "99"},
         {"--planet: \"99\" går inte att använda (ett kroppsnummer 0-14)"}},
        {"--planet abc", Unchanged, {"--planet", "abc"}, {"--planet: \"abc\""}},
        {"--bild in a folder that does not exist", Unchanged, {"--bild", "saknas/sol.svg"},
         {"--bild: kan inte skriva bilden till \"saknas/sol.svg\": mappen \"saknas\" finns inte."}},
        {"--enhet Veckor", Unchanged, {"--enhet", "Veckor"}, {"--enhet"}},
        {"--bild-zoom 0", Unchanged, {"--bild-zoom", "0"},
         {"tav: --bild-zoom: \"0\" går inte att använda (ett tal större än 0)."}},
        {"--datamapp in a folder that does not exist", Unchanged, {"--datamapp", "saknas"},
         {"tav: --datamapp: utfilerna kan inte skrivas i \"saknas\": mappen \"saknas\" finns inte."}},
        {"a body that is not in the list", Unchanged, {"--planeter", "Jor,Solen"}, {"\"Solen\""}},
        {"a switch value that is neither yes nor no", Unchanged, {"--koordinater=kanske"}, {"--koordinater"}},
        {"--jämför without the Sun's reference file", Unchanged, {"--jämför", "saknas"},
         {"Jämförelse: Solens referensfil saknas/JPL_Sun_2006.txt saknas"}},
        {"--jämför of a geocentric run", Unchanged,
         {"--jämför", std::string(TAV_SOURCE_DIR) + "/tests/data/comparison", "--typ", "G"}, {"--typ H"}},
        {"antep 49 with \"Banelement\"", [](SettingsText& f) { f.Set("[Grund]", "antep", "49"); }, {"--banelement"},
         {"(antep)"}},
        // Regressions: said "behöver ett värde", gave no hint, or ran.
        {"an option given twice", Unchanged, {"--slutdatum", "2006-09-02", "--slutdatum", "2006-09-03"},
         {"tav: --slutdatum är angivet mer än en gång"}},
        {"an option under two of its names", Unchanged, {"--trådar", "2", "--tradar", "3"},
         {"tav: --trådar är angivet mer än en gång"}},
        {"a misspelt option", Unchanged, {"--planter", "Mar"}, {"okänt argument: ", "--planter – menade du --planeter?"}},
        {"--trådar 100000", Unchanged, {"--trådar", "100000"}, {"tav: --trådar: 100000: ska vara 1 till 64"}},
        {"--trådar 0", Unchanged, {"--trådar", "0"}, {"tav: --trådar: 0: ska vara 1 till 64"}},
        {"a year with a sign", Unchanged, {"--slutdatum", "+2006-09-03"}, {"Slutdatum", "\"+2006-09-03\""}},
        {"a year with an exponent", Unchanged, {"--startdatum", "1e3-01-01"}, {"Startdatum", "\"1e3-01-01\""}},
        // Found by fuzzing a whole run: the Sun's RA was "-0oh-0om" from an Earth that was not there.
        {"RA/Dec without the Earth", [](SettingsText& f) { f.Set("[Grund]", "antp", "1"); },
         {"--koordinater", "--planeter", "Sol", "--typ", "S"},
         {"Koordinater av typ S räknas från jorden, som inte integreras (antp = 1)"}},
        // CLI11's own failures, in Swedish.
        {"an unknown option", Unchanged, {"--okänd"}, {"tav: okänt argument: --okänd"}},
        {"an option without its value", Unchanged, {"--nästa"}, {"tav: --nästa behöver ett värde (N)"}},
        {"a value that is no integer", Unchanged, {"--nästa", "två"}, {"tav: --nästa: \"två\" går inte att läsa"}},
        {"a value given to a flag", Unchanged, {"--kontroll=ja"}, {"tav: --kontroll tar inget värde"}},
    });
}

// Regressions: a reference line without its calendar field shifted every
// number by one, a header line that began with the epoch was taken, and a
// named pipe blocked the program for ever.
TEST(RefusedInput, ReferenceFiles) {
    const auto mars = [](const fs::path& dir) { return dir / "JPL" / "JPL_Mars_2006.txt"; };
    const auto replaceLine = [mars](const std::string& from, const std::string& to) {
        return [=](const fs::path& dir) {
            std::string text = ReadAll(mars(dir));
            text.replace(text.find(from), from.size(), to);
            std::ofstream(mars(dir), std::ios::binary) << text;
        };
    };
    ExpectRefused({
        {"the calendar field missing", Unchanged, {},
         {"LäsInitdata: ", "JPL_Mars_2006.txt, rad ", ": raden har 11 fält, kolumnraden (rad 31) 12"},
         replaceLine("2453979.500000000, A.D. 2006-Sep-01 00:00:00.0000,", "2453979.500000000,")},
        {"a calendar date that is not the Julian Date", Unchanged, {},
         {"LäsInitdata: ", "JPL_Mars_2006.txt, rad ", ": kalenderdatumet \"A.D. 2006-Sep-02 00:00:00.0000\""},
         replaceLine("2453979.500000000, A.D. 2006-Sep-01", "2453979.500000000, A.D. 2006-Sep-02")},
        {"a table centred on the Sun", Unchanged, {},
         {"LäsInitdata: ", "JPL_Mars_2006.txt: Center body name är \"Sun (10)\""},
         replaceLine("Center body name: Solar System Barycenter (0)", "Center body name: Sun (10)")},
        {"a table in unknown units", Unchanged, {}, {"JPL_Mars_2006.txt: Output units är \"AU-S\""},
         replaceLine("Output units    : KM-S", "Output units    : AU-S")},
        {"the epoch's line only in the header", Unchanged, {},
         {"Hittar inte data för planet: 7 från 2453979.5 för Mars"},
         [mars](const fs::path& dir) {
             std::string text = ReadAll(mars(dir));
             const auto at = text.find("\n2453979.500000000,");
             const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at);
             text.erase(at + 1, line.size());
             std::ofstream(mars(dir), std::ios::binary) << line << text;
         }},
        {"a named pipe", Unchanged, {}, {"LäsInitdata: ", "JPL_Mars_2006.txt: Ingen vanlig fil"},
         [mars](const fs::path& dir) {
             fs::remove(mars(dir));
             ASSERT_EQ(mkfifo(mars(dir).c_str(), 0600), 0);
         }},
    });
}

namespace {

// What a user sees of input that ran, or crashed, before it was checked.
enum class Outcome {
    Refused,       // one Swedish line naming the file, line or option; exit 2; nothing written
    Warned,        // one warning line; the run goes on and ends with exit 0
    RunWithWhatWasRead,  // a message; the run goes on with what was read, exit 0
};

struct Case {
    const char* what;
    Outcome outcome;
    std::function<void(SettingsText&)> edit;
    std::vector<std::string> args;     // after "--batch --slutdatum 2006-09-02"
    std::vector<std::string> message;  // parts of one line of standard error, in order
    std::function<void(const fs::path&)> spoil = {};  // a change to the data directory, when one is made
};

void ExpectOutcomes(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefaultDataCopy dir;
        dir.EditSettings(c.edit);
        if (c.spoil) c.spoil(dir.path());
        const auto before = FilesBelow(dir.path());
        std::vector<std::string> args{"--batch", "--slutdatum", "2006-09-02"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TavResult r = RunTav(dir.path(), args);
        EXPECT_EQ(r.status, c.outcome == Outcome::Refused ? 2 : 0) << r.err;
        std::istringstream lines(r.err);
        bool found = false;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.rfind("tav: ", 0), 0u) << line;
            std::size_t at = 0;
            for (const std::string& part : c.message)
                if (at != std::string::npos) at = line.find(part, at);
            found = found || at != std::string::npos;
        }
        EXPECT_TRUE(found) << "no line with every part of the message in:\n" << r.err;
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(FilesBelow(dir.path()), before) << r.err;
        }
    }
}

}  // namespace

// Regressions: each of these ran to a wrong end, or crashed, without a word.
TEST(RefusedInput, SwitchesRangesAndMissingKeys) {
    const std::string grund = "[Grund]";
    const auto occultations = std::vector<std::string>{"--ockultationer"};
    ExpectOutcomes({
        {"relkorr=jaa", Outcome::Refused, [&](SettingsText& f) { f.Set(grund, "relkorr", "jaa"); }, {},
         {"Tav.ini, rad ", "relkorr = \"jaa\": ska vara j, ja, y, yes, true eller n, nej, no, false"}},
        {"figurkorr=1", Outcome::Refused, [&](SettingsText& f) { f.Set(grund, "figurkorr", "1"); }, {},
         {"figurkorr = \"1\""}},
        {"a key twice", Outcome::Refused, [&](SettingsText& f) { f.Add(grund, "obslat=0"); }, {},
         {"Tav.ini, rad ", "nyckeln obslat står redan på rad "}},
        {"a section twice", Outcome::Refused, [](SettingsText& f) { f.Add("[Planet14]", "[Planet3]\nnamn1=Moon"); },
         {}, {"Tav.ini, rad ", "avsnittet [Planet3] står redan på rad "}},
        // Regression: the limb look-up indexed its table with a NaN angle.
        {"koffunodma=1e308", Outcome::Refused, [&](SettingsText& f) { f.Set(grund, "koffunodma", "1e308"); },
         occultations, {"koffunodma = \"1e308\": ska vara från -360 till 360"}},
        // Regression: -nan in PosMarT.txt.
        {"an Earth radius of 4e-320 km", Outcome::Refused,
         [](SettingsText& f) { f.Set("[Planet2]", "radiee", "4e-320"); }, {}, {"radiee = \"4e-320\""}},
        {"a GM of 1e30", Outcome::Refused, [](SettingsText& f) { f.Set("[Planet5]", "my", "1e30"); }, {},
         {"my = \"1e30\": ska vara från 0 till"}},
        {"an unknown catalogue", Outcome::Refused, [&](SettingsText& f) { f.Set(grund, "stjärnkatalog", "bsc"); },
         occultations, {"stjärnkatalog = \"bsc\": ska vara BSC eller SKYMAP"}},
        // Regression: the run failed at step 1, blaming body 2.
        {"no prectid", Outcome::Refused, [&](SettingsText& f) { f.Remove(grund, "prectid"); }, {},
         {"Nyckeln prectid saknas under [Grund]"}},
        // Regression: the observer moved to latitude 0 without a word.
        {"no obslat", Outcome::Warned, [&](SettingsText& f) { f.Remove(grund, "obslat"); }, {},
         {"Läs inifil: ", "Tav.ini: nyckeln obslat saknas under [Grund]; värdet 0 används."}},
        {"no j3 for the Moon", Outcome::Warned, [](SettingsText& f) { f.Remove("[Planet3]", "j3"); }, {},
         {"nyckeln j3 saknas under [Planet3]; värdet 0 används."}},
        {"no eber", Outcome::Warned, [&](SettingsText& f) { f.Remove(grund, "eber"); }, {},
         {"nyckeln eber saknas under [Grund]; av används."}},
    });
}

// A catalogue or limb file that cannot be read whole says where, and the run
// goes on with what was read.
TEST(RefusedInput, CatalogueAndLimbFailuresRunWithWhatWasRead) {
    const auto replace = [](const std::string& name, const std::string& from, const std::string& to) {
        return [=](const fs::path& dir) {
            fs::copy_file(fs::path(TAV_SOURCE_DIR) / "tests/data/limb/Månradie.ini", dir / "Månradie.ini");
            if (from.empty()) {
                fs::remove(dir / name);
                return;
            }
            std::string text = ReadAll(dir / name);
            ASSERT_NE(text.find(from), std::string::npos);
            text.replace(text.find(from), from.size(), to);
            std::ofstream(dir / name, std::ios::binary) << text;
        };
    };
    const std::vector<std::string> occultations{"--ockultationer"};
    ExpectOutcomes({
        {"a catalogue line that cannot be read", Outcome::RunWithWhatWasRead, Unchanged, occultations,
         {"LäsStjärndata: ./BSC/catalog.txt, rad 2: Kan inte tolka talet \"0x\"",
          "körningen fortsätter med de 0 stjärnor som lästes."},
         replace("BSC/catalog.txt", "000503.8-003011", "000x03.8-003011")},
        {"a missing catalogue", Outcome::RunWithWhatWasRead, Unchanged, occultations,
         {"LäsStjärndata: Stjärnkatalog saknas.0 ./BSC/catalog.txt"}, replace("BSC/catalog.txt", "", "")},
        {"a limb value that is no number", Outcome::RunWithWhatWasRead, Unchanged, occultations,
         {"LäsMånradie: ./Månradie.ini, rad 28: \"1737,4x3\" är inget tal; de platserna behåller sina värden"},
         replace("Månradie.ini", "17=1737,483", "17=1737,4x3")},
    });
}

// Regression: an Earth moved 10 million km in the snapshot's line 4 was
// ignored without a word, the continuation block winning. The edited line
// wins, and one line says that the run is no longer an exact continuation.
TEST(RefusedInput, AnEditedSnapshotIsWarnedOfAndRunsFromItsLines) {
    DefaultDataCopy dir;
    ASSERT_EQ(RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-02", "--långtid"}).status, 0);
    const fs::path snapshot = dir.path() / "PlanetPos.txt";
    std::string text = ReadAll(snapshot);
    const std::size_t line4 = [&] {
        std::size_t at = 0;
        for (int n = 0; n < 3; ++n) at = text.find('\n', at) + 1;
        return at;
    }();
    const std::string earthX = text.substr(line4, text.find(';', line4) - line4);
    const double moved = std::stod(earthX.substr(0, earthX.find(','))) + 1e7;
    text.replace(line4, earthX.size(), std::to_string(static_cast<long long>(moved)));
    std::ofstream(snapshot, std::ios::binary) << text;

    const TavResult r = RunTav(dir.path(), {"--batch", "--slutdatum", "2006-09-03", "--långtid"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tav: LäsPlanetPos: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PlanetPos.txt: läges- eller elementraderna är ändrade sedan fortsättningsblocket skrevs: "
                         "körningen börjar från de ändrade lägena och är inte längre en exakt fortsättning."),
              std::string::npos)
        << r.err;
    // The Earth of the new snapshot has gone on from the moved one.
    const std::string after = ReadAll(snapshot);
    const std::size_t at = [&] {
        std::size_t p = 0;
        for (int n = 0; n < 3; ++n) p = after.find('\n', p) + 1;
        return p;
    }();
    EXPECT_GT(std::stod(after.substr(at, after.find(',', at) - at)), moved - 5e6) << after.substr(at, 40);
}
