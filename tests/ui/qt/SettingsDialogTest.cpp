// The settings dialog "Inställningar" driven as a user drives it: its
// captions and presets, the two "Välj alla" boxes, and "Starta" refused or
// ending the program.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "WindowTestSupport.h"
#include "state/ProgramEnd.h"
#include "text/OutputFiles.h"

namespace {

// Every caption the dialog shows: labels, boxes, buttons and frames.
std::set<std::string> Captions(const QWidget& w) {
    std::set<std::string> captions;
    for (const QLabel* l : w.findChildren<QLabel*>()) captions.insert(l->text().toStdString());
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) captions.insert(b->text().toStdString());
    for (const QGroupBox* g : w.findChildren<QGroupBox*>()) captions.insert(g->title().toStdString());
    return captions;
}

std::size_t TextFilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().extension() == ".txt";
    return n;
}

}  // namespace

TEST(frmVal, ShowsEveryCaptionAndThePresetsOfTheSettingsFile) {
    WindowedProgram p({"bermåndata=n", "skrivbanelem=j"});
    frmVal& d = p.dialog();
    EXPECT_EQ(d.windowTitle().toStdString(), "Inställningar");
    const std::set<std::string> captions = Captions(d);
    for (const char* c : {"Startdatum", "Slutdatum", "Intervall", "Koordinater", "Välj alla", "BC", "Tav", "Jor",
                          "Mån", "Jup", "Mer", "Ven", "Mar", "Sat", "Ura", "Nep", "Plu", "Cer", "Pal", "Ves",
                          "Extra stjärna", "Typ", "Heliocent.", "Geocent.", "Topocent.", "RA/Dekl", "Koordsys",
                          "Ekliptikala", "Ekvatoriala", "Banelement", "Options", "Planetdata", "Måndata",
                          "Skriv måndata", "Långtidsber.", "Opp/Konj/Elong", "Synka UT-ET", "Ockultationer",
                          "Optimering", "Starta", "Command1"})
        EXPECT_TRUE(captions.count(c)) << c;
    ASSERT_EQ(d.cboIntervall->count(), 3);
    EXPECT_EQ(d.cboIntervall->itemText(0), "Timmar");
    EXPECT_EQ(d.cboIntervall->itemText(2), "År");

    // The presets: the start epoch, "10" "Dagar",
    // "Heliocent." and "Ekliptikala", and the boxes the settings tick.
    EXPECT_EQ(d.txtStart->text().toStdString(), "2006-09-01");
    EXPECT_EQ(d.txtIntervall->text().toStdString(), "10");
    EXPECT_EQ(d.cboIntervall->currentText(), "Dagar");
    EXPECT_TRUE(d.optHel->isChecked() && d.optEkl->isChecked());
    EXPECT_TRUE(d.chkSkrivKoord->isChecked() && d.Box("chkPlanetd")->isChecked() && d.Box("chkSkrivMåndata")->isChecked());
    EXPECT_TRUE(d.chkSkrivBanelem->isChecked());
    EXPECT_FALSE(d.Box("chkMånd")->isChecked() || d.Box("chkLångtid")->isChecked() || d.Box("chkOppKonj")->isChecked());
}

// Every control reaches the dialog's record and comes back from it.
TEST(frmVal, EveryControlIsReadIntoTheChoicesAndShownFromThem) {
    WindowedProgram p;
    for (bool odd : {false, true}) {
        DialogChoices d;
        d.txtStart = "2006-09-0" + std::string(odd ? "2" : "3");
        d.txtSlut = odd ? "2007-01-01" : "2006-01-01";
        d.txtIntervall = odd ? "6" : "1,5";
        d.cboIntervall = odd ? "Timmar" : "År";
        d.Box("chkSkrivKoord") = odd;
        d.chkPlanetAlla = !odd;
        for (std::size_t i = 0; i < 16; ++i) d.chkPlanet[i] = (i % 2 == 1) == odd;
        d.typ = odd ? 'T' : 'S';
        d.optEkv = odd;
        d.Box("chkSkrivBanelem") = !odd;
        for (std::size_t i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) d.chkPlanetB[i] = (i % 2 == 1) == odd;
        d.Box("chkPlanetd") = d.Box("chkSkrivMåndata") = d.Box("chkOppKonj") = d.Box("chkOckult") = odd;
        d.Box("chkMånd") = d.Box("chkLångtid") = d.Box("chkSynkaUTET") = d.Box("chkOptimera") = !odd;
        p.dialog().ShowChoices(d);
        const DialogChoices back = p.dialog().Choices();
        EXPECT_EQ(back.txtStart, d.txtStart);
        EXPECT_EQ(back.txtSlut, d.txtSlut);
        EXPECT_EQ(back.txtIntervall, d.txtIntervall);
        EXPECT_EQ(back.cboIntervall, d.cboIntervall);
        EXPECT_EQ(back.Box("chkSkrivKoord"), d.Box("chkSkrivKoord"));
        EXPECT_EQ(back.chkPlanetAlla, d.chkPlanetAlla);
        EXPECT_EQ(back.chkPlanet, d.chkPlanet);
        EXPECT_EQ(back.typ, d.typ);
        EXPECT_EQ(back.optEkv, d.optEkv);
        EXPECT_EQ(back.Box("chkSkrivBanelem"), d.Box("chkSkrivBanelem"));
        EXPECT_EQ(back.chkPlanetB, d.chkPlanetB);
        EXPECT_EQ(std::vector<bool>({back.Box("chkPlanetd"), back.Box("chkMånd"), back.Box("chkSkrivMåndata"), back.Box("chkLångtid"),
                                     back.Box("chkOppKonj"), back.Box("chkSynkaUTET"), back.Box("chkOckult"), back.Box("chkOptimera")}),
                  std::vector<bool>({d.Box("chkPlanetd"), d.Box("chkMånd"), d.Box("chkSkrivMåndata"), d.Box("chkLångtid"), d.Box("chkOppKonj"),
                                     d.Box("chkSynkaUTET"), d.Box("chkOckult"), d.Box("chkOptimera")}));
    }
}

TEST(frmVal, ValjAllaTicksAndClearsTheBoxesOfTheIntegratedBodies) {
    WindowedProgram p({"antp=11"});
    frmVal& d = p.dialog();
    d.chkPlanet[0]->setChecked(false);
    Click(d.chkPlanetAlla);
    EXPECT_FALSE(d.chkPlanet[0]->isChecked());  // the barycentre keeps its state
    for (int i = 1; i <= 11; ++i) EXPECT_TRUE(d.chkPlanet[static_cast<std::size_t>(i)]->isChecked()) << i;
    for (int i = 12; i <= 15; ++i) EXPECT_FALSE(d.chkPlanet[static_cast<std::size_t>(i)]->isChecked()) << i;
    Click(d.chkPlanetAlla);
    for (int i = 1; i <= 11; ++i) EXPECT_FALSE(d.chkPlanet[static_cast<std::size_t>(i)]->isChecked()) << i;

    d.chkSkrivBanelem->setChecked(true);
    Click(d.chkPlanetB[0]);
    for (int i = 2; i <= 11; ++i) EXPECT_TRUE(d.chkPlanetB[static_cast<std::size_t>(i)]->isChecked()) << i;
    for (int i = 12; i <= 14; ++i) EXPECT_FALSE(d.chkPlanetB[static_cast<std::size_t>(i)]->isChecked()) << i;
}

// A "Varning" keeps the dialog open for correction and writes nothing;
// corrected, the same dialog starts the run.
TEST(frmVal, RefusedStartKeepsTheDialogOpenForCorrection) {
    struct Case {
        std::vector<std::string> iniEdits;
        const char* slut;
        const char* intervall;
        bool lockHeld = false;
    };
    const std::vector<Case> cases{
        {{}, "2006-09-02", "tio"},                  // the interval is not a number
        {{}, "2006-13-02", "10"},                   // no such month
        {{"metod=GJ8"}, "2006-08-31 23:57", "10"},  // backwards, too short for the Gauss-Jackson start-up
        {{}, "2006-08-31", "1", true},              // another run writes the directory
    };
    for (const Case& c : cases) {
        WindowedProgram p(c.iniEdits);
        auto other = std::make_unique<OutputFiles>();
        if (c.lockHeld) {
            ASSERT_EQ(other->Lock(p.dir.prefix()).error, 0);
        }
        frmVal& d = p.dialog();
        d.txtSlut->setText(c.slut);
        d.txtIntervall->setText(c.intervall);
        {
            MessageAnswerer answers;
            QTest::mouseClick(d.cmdStart, Qt::LeftButton);
            ASSERT_EQ(answers.messages.size(), 1u) << c.slut;
            EXPECT_EQ(answers.messages[0].title, "Varning");
            EXPECT_EQ(answers.messages[0].icon, QMessageBox::Warning);
        }
        EXPECT_TRUE(d.isVisible()) << c.slut;
        EXPECT_FALSE(p.program->EndCode());
        EXPECT_EQ(p.program->Window(), nullptr);
        EXPECT_EQ(TextFilesIn(p.dir.path()), 0u);

        other.reset();
        d.txtSlut->setText("2006-08-31");
        d.txtIntervall->setText("1");
        MessageAnswerer none;
        QTest::mouseClick(d.cmdStart, Qt::LeftButton);
        EXPECT_EQ(none.messages.size(), 0u) << c.slut;
        ASSERT_NE(p.program->Window(), nullptr) << c.slut;
        EXPECT_EQ(p.window().txtTid->text(), "2006-08-31 00:00");
        EXPECT_FALSE(d.isVisible());
    }
}

// Where the start command ends the program, its message is shown in a box
// of its own title first.
TEST(frmVal, StartThatEndsTheProgramShowsItsMessageAndEnds) {
    struct Case {
        const char* slut;
        const char* missingFile;
        const char* title;
        const char* text;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"2006-09-01", nullptr, "Varning", "Felaktig start eller sluttid, programmet avslutas.",
         QMessageBox::Warning},
        {"2006-09-02", "JPL/JPL_Mars_2006.txt", "LäsInitdata", "JPL_Mars_2006.txt saknas för planet 7",
         QMessageBox::Information},
    };
    for (const Case& c : cases) {
        WindowedProgram p;
        if (c.missingFile != nullptr) std::filesystem::remove(p.dir.path() / c.missingFile);
        p.dialog().txtSlut->setText(c.slut);
        MessageAnswerer answers;
        QTest::mouseClick(p.dialog().cmdStart, Qt::LeftButton);
        ASSERT_EQ(answers.messages.size(), 1u) << c.title;
        EXPECT_EQ(answers.messages[0].title, c.title);
        EXPECT_NE(answers.messages[0].text.find(c.text), std::string::npos) << answers.messages[0].text;
        EXPECT_EQ(answers.messages[0].icon, c.icon);
        EXPECT_EQ(p.program->EndCode(), kInputRefused);  // the exit status of "tav --batch" here too
        EXPECT_FALSE(p.dialog().isVisible());
    }
}

TEST(frmVal, ClosingTheDialogEndsTheProgram) {
    WindowedProgram p;
    p.dialog().close();
    EXPECT_EQ(p.program->EndCode(), 0);
    EXPECT_FALSE(p.dialog().isVisible());
}

// Return starts the run from the field the user is in, Escape ends the
// program as closing the dialog does.
TEST(frmVal, ReturnStartsAndEscapeEnds) {
    {
        WindowedProgram p;
        frmVal& d = p.dialog();
        d.txtSlut->setText("2006-09-02");
        QTest::keyClick(d.txtSlut, Qt::Key_Return);
        ASSERT_NE(p.program->Window(), nullptr);
        EXPECT_EQ(p.window().txtTid->text(), "2006-09-02 00:00");
        EXPECT_FALSE(d.isVisible());
    }
    WindowedProgram p;
    QTest::keyClick(p.dialog().Box("chkOckult"), Qt::Key_Escape);
    EXPECT_EQ(p.program->EndCode(), 0);
    EXPECT_FALSE(p.dialog().isVisible());
    EXPECT_EQ(p.program->Window(), nullptr);
}

// Each control's tooltip says what its row of the run choices says, with
// the settings key that presets it and the terminal option that sets it.
TEST(frmVal, EveryControlNamesItsSettingsKeyAndOptionInItsTooltip) {
    WindowedProgram p;
    frmVal& d = p.dialog();
    struct Case {
        QWidget* control;
        const char* key;
        const char* option;
    };
    const Case cases[] = {
        {d.txtStart, "starttid", "--startdatum DATUM"},
        {d.txtSlut, "ingen nyckel", "--slutdatum DATUM"},
        {d.cboIntervall, "ingen nyckel", "--enhet ENHET"},
        {d.chkSkrivKoord, "skrivkoord", "--koordinater"},
        {d.chkPlanet[7], "ingen nyckel", "--planeter LISTA"},
        {d.optRADekl, "ingen nyckel", "--typ H|G|T|S"},
        {d.chkPlanetB[4], "ingen nyckel", "--banelement-planeter LISTA"},
        {d.Box("chkMånd"), "bermåndata", "--måndata"},
        {d.Box("chkOckult"), "ingen nyckel", "--ockultationer"},
    };
    for (const Case& c : cases) {
        const std::string tip = c.control->toolTip().toStdString();
        EXPECT_NE(tip.find(std::string("Inställningsfilen: ") + c.key), std::string::npos) << tip;
        EXPECT_NE(tip.find(std::string("Terminalen: tav --batch ") + c.option), std::string::npos) << tip;
    }
    for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
        if (!box->isEnabled()) continue;
        EXPECT_FALSE(box->toolTip().isEmpty()) << box->text().toStdString();
    }
    for (QLineEdit* field : d.findChildren<QLineEdit*>()) EXPECT_FALSE(field->toolTip().isEmpty());
}
