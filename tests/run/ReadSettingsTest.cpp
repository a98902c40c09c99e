#include "run/ReadSettings.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "astro/DateText.h"
#include "run/SettingsReport.h"
#include "state/RunState.h"
#include "support/RecordingDesk.h"
#include "support/SettingsText.h"
#include "support/TempDir.h"
#include "text/TextFile.h"

namespace {

const std::string kBundledSettings = std::string(TAV_SOURCE_DIR) + "/data/Tav.ini";

// A fresh program that has read the settings text `ini`.
struct Loaded {
    RecordingDesk desk;
    RunState s;
    std::string messages() const {
        std::string all;
        for (const auto& m : desk.messages) all += m.text + "|";
        return all;
    }
};

// A warning that a key with a default is absent, which the small files
// below give for every such key they leave out (AbsentKeys checks them).
bool IsAbsentKeyWarning(const RecordedMessage& m) {
    return m.icon == MessageIcon::Exclamation && m.text.find(" saknas under ") != std::string::npos &&
           m.text.ends_with(" används.");
}

void Load(Loaded& l, const TempDir& dir, const std::string& ini) {
    dir.Write("Tav.ini", ini);
    l.s.desk = &l.desk;
    ReadSettings(l.s, dir.prefix() + "Tav.ini");
    std::erase_if(l.desk.messages, IsAbsentKeyWarning);
}

TEST(ReadSettings, BundledFile) {
    Loaded l;
    l.s.desk = &l.desk;
    ReadSettings(l.s, kBundledSettings);
    const RunState& s = l.s;
    EXPECT_TRUE(l.desk.messages.empty()) << l.messages();
    EXPECT_EQ(s.antp, 14);
    EXPECT_EQ(s.metod, "GJ8");
    EXPECT_EQ(s.datapath, "./");
    EXPECT_EQ(s.stepSeconds, 3600);
    EXPECT_TRUE(s.kompsumma);
    EXPECT_EQ(s.epochJD, 2453979.5);  // 2006-09-01 00:00, the initjd of the reference files
    EXPECT_EQ(s.starttid, 2453979.5 - 2415018.5);
    EXPECT_EQ(s.initjd, "2453979.5");
    EXPECT_EQ(s.initver, "2006");
    EXPECT_TRUE(s.eber && s.relkorr && s.figurkorr && s.bermåndata && s.skrivkoord);
    EXPECT_FALSE(s.skrivbanelem || s.långtidber || s.hastkorr);
    EXPECT_EQ(s.antep, 10);
    EXPECT_EQ(s.koffunodma, -0.0529920038651306);
    EXPECT_EQ(s.obshöjd, 30);
    EXPECT_EQ(s.obsort, "Stockholm");
    EXPECT_EQ(s.stjärnkatalog, "BSC");
    EXPECT_EQ(s.bodyName(1, 1), "Sun");
    EXPECT_EQ(s.bodyName(3, 2), "Mån");
    EXPECT_EQ(s.bodyName(14, 1), "Vesta");
    EXPECT_EQ(s.bodyGM[1], 132712440017.987);
    EXPECT_EQ(s.bodyRadius(2, 1), 6378.137);
    EXPECT_EQ(s.bodyRadius(2, 2), 6356.752);
    EXPECT_EQ(s.bodyJ2[3], 2.04312006654653E-04);
    EXPECT_EQ(s.bodyMag(3, 1), 0.21);
    EXPECT_EQ(s.elemSchedule(3, 2), 27.3 / 10);
}

// The same settings saved on Windows: Windows-1252 and CR LF line ends.
TEST(ReadSettings, Windows1252WithCrLfReadsAsUtf8) {
    const std::string utf8 = ReadAll(kBundledSettings);
    std::string windows;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c == 0xC3) {  // U+00C0..U+00FF (å, ä, ö, Å, Ä, Ö) is one byte in Windows-1252
            windows += static_cast<char>(static_cast<unsigned char>(utf8[++k]) + 0x40);
        } else {
            ASSERT_LT(c, 0x80) << "only Latin letters expected in the bundled file";
            windows += c == '\n' ? std::string("\r\n") : std::string(1, utf8[k]);
        }
    }
    ASSERT_NE(windows.find("obsh\xF6jd"), std::string::npos);

    TempDir dir;
    Loaded fromWindows, fromUtf8;
    Load(fromWindows, dir, windows);
    fromUtf8.s.desk = &fromUtf8.desk;
    ReadSettings(fromUtf8.s, kBundledSettings);
    EXPECT_TRUE(fromWindows.desk.messages.empty()) << fromWindows.messages();
    EXPECT_EQ(fromWindows.s.obshöjd, 30);
    EXPECT_TRUE(fromWindows.s.bermåndata);
    EXPECT_TRUE(fromWindows.s.skrivkoord);  // "j\r" would not be a yes-value
    EXPECT_EQ(fromWindows.s.bodyName(3, 2), "Mån");
    EXPECT_EQ(SettingsReport(fromWindows.s), SettingsReport(fromUtf8.s));
}

// The keys a run cannot do without, for one body: what the cases below add
// their own lines to.
const std::string kRequiredGrund =
    "metod=YO6\nantp=1\nt=60\nstarttid=2006-09-01\ninitjd=2453979.5\ninitver=2006\nprectid=25772\n";
const std::string kSun = "[Planet1]\nnamn1=Sun\nnamn2=Sol\nmy=1\nradiee=1\nradiep=1\n";

// The key of a settings line, folded to lower case.
std::string KeyOf(const std::string& line) { return FoldLower(TrimBlanks(line.substr(0, line.find('=')))); }

// The lines of `base` with each line of `changes` in place of the line of
// its key, or after them when base has no such key: each key stands once.
std::string With(const std::string& base, const std::string& changes) {
    std::vector<std::string> lines = SplitTextLines(base), added;
    for (const std::string& change : SplitTextLines(changes)) {
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find('=') != std::string::npos && KeyOf(line) == KeyOf(change);
        });
        if (same != lines.end() && change.find('=') != std::string::npos) *same = change;
        else added.push_back(change);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    for (const std::string& line : added) text += line + "\n";
    return text;
}

TEST(ReadSettings, FileLayoutAndValueForms) {
    struct Case {
        const char* name;
        std::string ini;
        std::function<void(const RunState&)> check;
    } const cases[] = {
        {"keys in mixed case, values keep theirs",
         "[Grund]\n" + With(kRequiredGrund, "Antp = 1\nOBSHÖJD=12,5\nObsOrt=StockHolm") + kSun,
         [](const RunState& s) {
             EXPECT_EQ(s.antp, 1);
             EXPECT_EQ(s.obshöjd, 12.5);
             EXPECT_EQ(s.obsort, "StockHolm");
         }},
        {"switches turn on by a yes-value; a no-value leaves them off",
         "[Grund]\n" + kRequiredGrund + "relkorr=Ja\neber=TRUE\nfigurkorr=N\nskrivkoord=y\nlångtidber=nej\n" + kSun,
         [](const RunState& s) {
             EXPECT_TRUE(s.relkorr);
             EXPECT_TRUE(s.eber);
             EXPECT_FALSE(s.figurkorr);
             EXPECT_TRUE(s.skrivkoord);
             EXPECT_FALSE(s.långtidber);
         }},
        {"the velocity tuning starts on", "[Grund]\n" + kRequiredGrund + kSun,
         [](const RunState& s) { EXPECT_TRUE(s.hastkorr); }},
        {"a no-value turns the velocity tuning off, a yes-value on again",
         "[Grund]\n" + kRequiredGrund + "hastkorr=Nej\n" + kSun, [](const RunState& s) { EXPECT_FALSE(s.hastkorr); }},
        {"blanks around key and value, further = in the value",
         "[Grund]\n" + With(kRequiredGrund, "  t  =  45  \nobsort=a = b\nstjärnkatalog= SKYMAP ") + kSun,
         [](const RunState& s) {
             EXPECT_EQ(s.stepSeconds, 45);
             EXPECT_EQ(s.obsort, "a = b");
             EXPECT_EQ(s.stjärnkatalog, "SKYMAP");
         }},
        {"comments and blank lines", "[Grund]\n" + kRequiredGrund + "# t=1\n' t=2\n\n   \nobslat=10\n" + kSun,
         [](const RunState& s) {
             EXPECT_EQ(s.stepSeconds, 60);
             EXPECT_EQ(s.obslat, 10);
         }},
        {"a stray Windows-1252 byte changes only its own line",
         "[Grund]\n# caf\xE9\n" + kRequiredGrund + "bermåndata=j\nobshöjd=30\n[Planet1]\nnamn1=Sun\nnamn2=Mån\nmy=1\n"
             "radiee=1\nradiep=1\n",
         [](const RunState& s) {
             EXPECT_TRUE(s.bermåndata);
             EXPECT_EQ(s.obshöjd, 30);
             EXPECT_EQ(s.bodyName(1, 2), "Mån");
         }},
        {"the last line is read without a line end; a last comment is harmless",
         kSun + "[Grund]\n" + With(kRequiredGrund, "t=30") + "# sista",
         [](const RunState& s) { EXPECT_EQ(s.stepSeconds, 30); }},
        {"the last line of the file holds a setting", kSun + "[Grund]\n" + kRequiredGrund + "obslat=30",
         [](const RunState& s) { EXPECT_EQ(s.obslat, 30); }},
        {"a section ends at the next heading",
         "[Grund]\n" + kRequiredGrund + "[Annat]\nt=30\n" + kSun + "[Planet2]\nnamn1=Earth\n",
         [](const RunState& s) {
             EXPECT_EQ(s.stepSeconds, 60);
             EXPECT_EQ(s.bodyName(1, 1), "Sun");
             EXPECT_EQ(s.bodyName(2, 1), "");  // body 2 is beyond antp
         }},
        {"[Planet10] is not taken for body 1; sections in any order",
         "[Planet10]\nnamn1=Neptune\n" + With(kSun, "my=1,5") + "[Grund]\n" + kRequiredGrund,
         [](const RunState& s) {
             EXPECT_EQ(s.bodyName(1, 1), "Sun");
             EXPECT_EQ(s.bodyGM[1], 1.5);
         }},
        {"ellipstid is stored divided by antep", "[Grund]\n" + kRequiredGrund + "antep=10\n" + kSun + "ellipstid=730\n",
         [](const RunState& s) { EXPECT_EQ(s.elemSchedule(1, 2), 73); }},
        {"integers round half to even; a decimal point is accepted",
         "[Grund]\n" + With(kRequiredGrund, "antp=2,5\nantep=10.5\nt=60.25\nobslat=59,3293") + kSun +
             "[Planet2]\nnamn1=Earth\nnamn2=Jor\nmy=1\nradiee=1\nradiep=1\n",
         [](const RunState& s) {
             EXPECT_EQ(s.antp, 2);
             EXPECT_EQ(s.antep, 10);
             EXPECT_EQ(s.stepSeconds, 60.25);
             EXPECT_EQ(s.obslat, 59.3293);
         }},
        {"metod is upper-cased", "[Grund]\n" + With(kRequiredGrund, "metod=gj8s") + kSun,
         [](const RunState& s) { EXPECT_EQ(s.metod, "GJ8S"); }},
        {"datapath with backslashes and without a final separator",
         "[Grund]\n" + kRequiredGrund + "datapath=C:\\Tav\\data\n" + kSun,
         [](const RunState& s) { EXPECT_EQ(s.datapath, "C:/Tav/data/"); }},
        {"an empty datapath stays the working directory", "[Grund]\n" + kRequiredGrund + "datapath=\n" + kSun,
         [](const RunState& s) { EXPECT_EQ(s.datapath, ""); }},
        {"optpath is read like datapath",
         "[Grund]\n" + kRequiredGrund + "datapath=data\noptpath=D:\\Ref\\Mars\n" + kSun,
         [](const RunState& s) { EXPECT_EQ(OptRefDirectory(s), "D:/Ref/Mars/"); }},
        {"without optpath the data directory's OptRef/", "[Grund]\n" + kRequiredGrund + "datapath=data\n" + kSun,
         [](const RunState& s) { EXPECT_EQ(OptRefDirectory(s), "data/OptRef/"); }},
        {"starttid keeps its seconds",
         "[Grund]\n" + With(kRequiredGrund, "starttid=2006-09-01 12:34:56\ninitjd=2453980.0242592593") + kSun,
         [](const RunState& s) {
             const double jd = 2453979.5 + (12 * 3600 + 34 * 60 + 56) / 86400.0;
             EXPECT_NEAR(s.epochJD, jd, 1e-9);
             EXPECT_EQ(s.starttid, s.epochJD - 2415018.5);
             EXPECT_EQ(DateValueText(s.starttid), "2006-09-01 12:34:56");
         }},
        {"the extremes of every range; a massless body",
         "[Grund]\n" +
             With(kRequiredGrund, "antp=2\nobslat=-90\nobslong=360\nobshöjd=20000\nockultmaxsalt=90\n"
                                  "ockultminpalt=-90\nprectid=1000\nkoffunodma=-360\nkoffrotma=360\nt=1E+09") +
             kSun + "[Planet2]\nnamn1=Ceres\nnamn2=Cer\nmy=0\nradiee=0,001\nradiep=7E+06\nj2=-1\n",
         [](const RunState& s) {
             EXPECT_EQ(s.obslat, -90);
             EXPECT_EQ(s.obshöjd, 20000);
             EXPECT_EQ(s.bodyGM[2], 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Loaded l;
        Load(l, dir, c.ini);
        EXPECT_TRUE(l.desk.messages.empty()) << l.messages();
        EXPECT_EQ(l.s.settingsFault, "");
        c.check(l.s);
    }
}

// A line that looks like a setting but is none of its section's is passed
// over with a warning naming its line, and the reading goes on: a typo in a
// key does not go unseen.
TEST(ReadSettings, LinesThatAreNoSettingOfTheirSectionAreWarnedOfAndPassedOver) {
    struct Case {
        const char* name;
        std::string ini;
        std::string warning;  // after "Läs inifil: <file>, "
    } const cases[] = {
        {"a key the program does not know", "[Grund]\n" + kRequiredGrund + "antpp=2\n" + kSun,
         "rad 9: okänd nyckel \"antpp\" under [Grund]; raden hoppas över."},
        {"a body's key in [Grund]", "[Grund]\n" + kRequiredGrund + "My=2\n" + kSun,
         "rad 9: nyckeln \"my\" hör till [PlanetN], inte till [Grund]; raden hoppas över."},
        {"a key of [Grund] in a body section", "[Grund]\n" + kRequiredGrund + kSun + "obslat=59\n",
         "rad 15: nyckeln \"obslat\" hör till [Grund], inte till [Planet1]; raden hoppas över."},
        {"a line without =", "[Grund]\n" + kRequiredGrund + "relkorr j\n" + kSun,
         "rad 9: raden \"relkorr j\" har inget \"=\" och hoppas över."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Loaded l;
        Load(l, dir, c.ini);
        ASSERT_EQ(l.desk.messages.size(), 1u) << l.messages();
        EXPECT_EQ(l.desk.messages[0].text, "Läs inifil: " + dir.prefix() + "Tav.ini, " + c.warning);
        EXPECT_EQ(l.desk.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(l.s.settingsFault, "");
        EXPECT_FALSE(l.s.relkorr);
        EXPECT_EQ(l.s.bodyGM[1], 1);
        EXPECT_EQ(l.s.obslat, 0);
    }
}

// A failure shows one message of one line, "Läs inifil: file, rad N:
// description", stops the reading there and keeps what was read before it;
// the place stays in settingsFault, so that no run starts.
TEST(ReadSettings, FailuresStopTheReadingWithOneMessage) {
    struct Case {
        const char* name;
        std::string ini;
        std::string messageHas;
        std::function<void(const RunState&)> check;
    } const cases[] = {
        {"hastkorr neither yes nor no", "[Grund]\nt=60\nhastkorr=kanske\n", "hastkorr = \"kanske\"",
         [](const RunState& s) {
             EXPECT_TRUE(s.hastkorr);
             EXPECT_NE(s.settingsFault.find("rad 3"), std::string::npos) << s.settingsFault;
         }},
        {"a switch neither yes nor no", "[Grund]\nt=60\nfigurkorr=jo\n", "figurkorr = \"jo\": ska vara j, ja",
         [](const RunState& s) { EXPECT_FALSE(s.figurkorr); }},
        {"a key twice", "[Grund]\nt=60\nhastkorr=false\nHASTKORR = j\n", "rad 4: nyckeln hastkorr står redan på rad 3",
         [](const RunState& s) { EXPECT_FALSE(s.hastkorr); }},
        {"a section twice", "[Grund]\nt=60\n[Grund]\nt=30\n", "rad 3: avsnittet [Grund] står redan på rad 1",
         [](const RunState& s) { EXPECT_EQ(s.stepSeconds, 0); }},
        {"tabs are not blanks: a catalogue name with one", "[Grund]\nstjärnkatalog=\tBSC\n",
         "stjärnkatalog = \"\tBSC\": ska vara BSC eller SKYMAP",
         [](const RunState& s) { EXPECT_EQ(s.stjärnkatalog, ""); }},
        {"prectid absent", "[Grund]\nmetod=YO6\nantp=1\nt=60\nstarttid=2006-09-01\ninitjd=2453979.5\ninitver=2006\n",
         "Nyckeln prectid saknas under [Grund]", [](const RunState& s) { EXPECT_EQ(s.prectid, 0); }},
        {"a number that does not parse", "[Grund]\nt=60\nprectid=6o\nantep=10\n", "6o",
         [](const RunState& s) {
             EXPECT_EQ(s.stepSeconds, 60);
             EXPECT_EQ(s.antep, 0);
             EXPECT_EQ(s.epochJD, 0);  // the reader returned before the epoch
         }},
        {"a thousands separator is no number", "[Grund]\nt=1.000,5\n", "1.000,5",
         [](const RunState& s) { EXPECT_EQ(s.stepSeconds, 0); }},
        {"a date that does not parse", "[Grund]\nstarttid=2006-09\n", "2006-09",
         [](const RunState& s) { EXPECT_EQ(s.starttid, 0); }},
        {"ellipstid with antep 0", "[Grund]\n" + kRequiredGrund + "[Planet1]\nnamn1=Sun\nellipstid=365\nmy=1\n",
         "antep",
         [](const RunState& s) {
             EXPECT_EQ(s.bodyName(1, 1), "Sun");
             EXPECT_EQ(s.bodyGM[1], 0);
         }},
        {"antp above 20 reads no body", "[Grund]\nantp=21\n[Planet1]\nnamn1=Sun\n", "antp",
         [](const RunState& s) {
             EXPECT_EQ(s.antp, 0);
             EXPECT_EQ(s.bodyName(1, 1), "");
         }},
        {"a short name that leaves the data directory", "[Grund]\n" + kRequiredGrund + "[Planet1]\nnamn2=../x\n", "namn2", [](const RunState& s) { EXPECT_EQ(s.bodyName(1, 2), ""); }},
        {"a reference name with a separator", "[Grund]\n" + kRequiredGrund + "[Planet1]\nnamn1=a\\b\n", "namn1",
         [](const RunState& s) { EXPECT_EQ(s.bodyName(1, 1), ""); }},
        {"a reference name with a control character", "[Grund]\n" + kRequiredGrund + "[Planet1]\nnamn1=Ju\rpiter\n",
         "namn1", [](const RunState& s) { EXPECT_EQ(s.bodyName(1, 1), ""); }},
        {"a version tag with ..", "[Grund]\ninitver=..\n", "initver",
         [](const RunState& s) { EXPECT_EQ(s.initver, ""); }},
        {"a place name with a tab", "[Grund]\nobsort=Stock\tholm\n", "obsort",
         [](const RunState& s) { EXPECT_EQ(s.obsort, ""); }},
        {"[Grund] as the last line reads nothing", "t=60\n[Grund]", "saknas under [Grund]",
         [](const RunState& s) {
             EXPECT_EQ(s.stepSeconds, 0);
             EXPECT_EQ(s.epochJD, 2415018.5);
         }},
        {"missing [Grund]: the zero date and no bodies", "[Planet1]\nnamn1=Sun\n", "[Grund] saknas",
         [](const RunState& s) {
             EXPECT_EQ(s.epochJD, 2415018.5);
             EXPECT_EQ(s.antp, 0);
             EXPECT_EQ(s.bodyName(1, 1), "");
         }},
        {"a massless Sun", "[Grund]\n" + kRequiredGrund + With(kSun, "my=0"), "(solen)",
         [](const RunState& s) { EXPECT_EQ(s.bodyGM[1], 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Loaded l;
        Load(l, dir, c.ini);
        ASSERT_EQ(l.desk.messages.size(), 1u);
        const RecordedMessage& m = l.desk.messages[0];
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_NE(l.s.settingsFault, "");
        EXPECT_EQ(m.text.rfind("Läs inifil: " + l.s.settingsFault + ": ", 0), 0u) << m.text;
        EXPECT_NE(m.text.find(c.messageHas), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find('\n'), std::string::npos) << m.text;
        c.check(l.s);
    }
}

// A key with a default that the file lacks keeps its program-start value,
// and one warning line says so; keys of this program's own (hastkorr,
// kompsumma, optpath) mean something when absent and stay silent.
TEST(ReadSettings, AbsentKeysWithADefaultAreWarnedOf) {
    SettingsText ini(ReadAll(kBundledSettings));
    ini.Remove("[Grund]", "obslat").Remove("[Grund]", "hastkorr").Remove("[Grund]", "kompsumma");
    ini.Remove("[Planet3]", "j3");
    TempDir dir;
    Loaded l;
    dir.Write("Tav.ini", ini.text);
    l.s.desk = &l.desk;
    ReadSettings(l.s, dir.prefix() + "Tav.ini");
    EXPECT_EQ(l.s.settingsFault, "");
    ASSERT_EQ(l.desk.messages.size(), 2u) << l.messages();
    const std::string file = "Läs inifil: " + dir.prefix() + "Tav.ini: ";
    EXPECT_EQ(l.desk.messages[0].text, file + "nyckeln obslat saknas under [Grund]; värdet 0 används.");
    EXPECT_EQ(l.desk.messages[1].text, file + "nyckeln j3 saknas under [Planet3]; värdet 0 används.");
    EXPECT_EQ(l.desk.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(l.s.obslat, 0);
    EXPECT_TRUE(l.s.hastkorr);
}

// A missing settings file is what a new user meets first: the message says
// where it was looked for and where one is to be had.
TEST(ReadSettings, MissingFileNamesTheFolderSearchedAndLeavesTheStateEmpty) {
    TempDir dir;
    Loaded l;
    l.s.desk = &l.desk;
    ReadSettings(l.s, dir.prefix() + "Tav.ini");
    ASSERT_EQ(l.desk.messages.size(), 1u);
    EXPECT_EQ(l.desk.messages[0].text, "Läs inifil: Inställningsfilen Tav.ini finns inte i mappen " +
                                           dir.path().string() +
                                           ". Kör Tav i en kopia av mappen data/, eller ange inställningsfilen med "
                                           "tav --batch --ini FIL.");
    EXPECT_EQ(l.s.antp, 0);
    EXPECT_EQ(l.s.starttid, 0);
}

}  // namespace
