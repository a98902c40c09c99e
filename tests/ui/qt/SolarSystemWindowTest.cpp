// The solar-system window "Solsystemet" on runs started from the dialog:
// its layout, the figures and the picture a run leaves, the body-number
// field, "Nästa" continuing a run, and "Slut" or closing the window during
// a ten-year run.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

#include "WindowTestSupport.h"
#include "astro/ApparentPlaces.h"
#include "astro/RaDecText.h"
#include "state/WindowFields.h"
#include "support/TabFields.h"
#include "text/NumberText.h"
#include "ui/PictureFile.h"
#include "ui/qt/PicturePainting.h"
#include "ui/qt/Twips.h"

namespace fs = std::filesystem;

namespace {

// A run from the dialog to this end date, with daily coordinates of the
// Earth, the Moon and Mars.
void StartDaily(WindowedProgram& p, const char* end) {
    frmVal& d = p.dialog();
    d.txtSlut->setText(end);
    d.txtIntervall->setText("1");
    d.chkSkrivKoord->setChecked(true);
    for (int i : {2, 3, 7}) d.chkPlanet[static_cast<std::size_t>(i)]->setChecked(true);
    QTest::mouseClick(d.cmdStart, Qt::LeftButton);
}

std::map<std::string, std::string> TextFilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".txt") files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

QRgb PixelAt(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
}

}  // namespace

TEST(frmTav, LaidOutInTwipsWithEveryCaption) {
    WindowedProgram p;
    StartDaily(p, "2006-09-02");
    frmTav& w = p.window();
    EXPECT_EQ(w.windowTitle().toStdString(), "Solsystemet");
    std::multiset<std::string> captions;
    for (const QLabel* l : w.findChildren<QLabel*>()) captions.insert(l->text().toStdString());
    for (const char* c : {"Tid", "Jorden", "Omlopp med", "Omlopp sen", "Månen", "Sid Mån med",
                          "Sid Mån sen", "Syn Mån med", "Syn Mån sen", "Fullmåne sen", "Nymåne sen", "Planet:",
                          "Mag  ", "Energi", "Körtid"})
        EXPECT_EQ(captions.count(c), 1u) << c;
    EXPECT_EQ(captions.count("Avstånd"), 2u);
    EXPECT_EQ(captions.count("Hastighet"), 2u);
    EXPECT_EQ(captions.count("Medelavst."), 2u);
    p.program->Desk().ShowScanProgress(3, 10, 0.25);  // the optimisation's scan, in the title
    EXPECT_EQ(w.windowTitle().toStdString(), "Solsystemet – Optimering 3/10");
    p.program->Desk().ShowScanProgress(0, 0, 1);
    EXPECT_EQ(w.windowTitle().toStdString(), "Solsystemet");
    EXPECT_EQ(w.cmdStega->text(), "Nästa");
    EXPECT_EQ(w.cmdSlut->text(), "Slut");

    // Left, top, width and height in twips. The units take a column of
    // 1380 twips after the value boxes, which moves the commands and the
    // picture right by as much.
    constexpr double units = 1380;
    const double dpi = w.logicalDpiY();
    const auto Tw = [dpi](double twips) { return TwipsToPixels(twips, dpi); };
    struct Place {
        QWidget* widget;
        double left, top, width, height;
    };
    const Place places[] = {
        {w.txtTid, 960, 120, 1695, 285},     {w.txtR, 1200, 960, 1695, 285},
        {w.txtNym, 1200, 6000, 1695, 285},   {w.txtPlanet, 1200, 6480, 375, 285},
        {w.txtMag, 2280, 6480, 615, 285},    {w.txtRA, 120, 6840, 1455, 285},
        {w.txtDekl, 1680, 6840, 1215, 285},  {w.txtTimer, 1200, 7680, 1695, 285},
        {w.cmdStega, 3000 + units, 120, 975, 375},   {w.cmdSlut, 4200 + units, 120, 975, 375},
        {w.pic1, 3000 + units, 720, 10200, 10200},
    };
    for (const Place& at : places)
        EXPECT_EQ(at.widget->geometry(), QRect(Tw(at.left), Tw(at.top), Tw(at.width), Tw(at.height)))
            << at.widget->objectName().toStdString() << " at twips " << at.left << ", " << at.top;
    // The status bar below the Part's window.
    EXPECT_EQ(w.size(), QSize(Tw(14000 + units), Tw(11500) + w.statusBar->height()));
    EXPECT_EQ(w.statusBar->geometry().top(), Tw(11500));

    // Each figure's unit beside its box, as the table of window fields
    // gives it; right ascension and declination share theirs, after both.
    std::set<std::string> unitsShown;
    for (const frmTav::Field& f : w.Fields()) {
        const auto row = std::find_if(std::begin(kWindowFields), std::end(kWindowFields),
                                      [&](const WindowField& r) { return r.name == f.name; });
        ASSERT_NE(row, std::end(kWindowFields)) << f.name;
        if (f.name == "txtRA" || row->unit.empty()) {
            EXPECT_EQ(f.unit, nullptr) << f.name;
            continue;
        }
        ASSERT_NE(f.unit, nullptr) << f.name;
        EXPECT_EQ(f.unit->text().toStdString(), row->unit) << f.name;
        EXPECT_EQ(f.unit->y(), f.box->y()) << f.name;
        EXPECT_GT(f.unit->x(), f.box->geometry().right()) << f.name;
        EXPECT_LT(f.unit->geometry().right(), w.pic1->x()) << f.name;
        unitsShown.insert(f.unit->text().toStdString());
    }
    EXPECT_EQ(unitsShown, (std::set<std::string>{"(CT)", "tusen km", "km/s", "dygn", "(UT)", "(J2000)",
                                                 "(relativ ändring)", "s"}));

    // The drawing box: square, the frame's inner width less a scroll bar
    // and 10000 twips more; centred in the view by its scroll bars, which
    // reach both of its edges.
    const int inner = w.pic1->contentsRect().width();
    const int side = inner - w.hscr1->height() + Tw(10000);
    EXPECT_EQ(w.picTav->size(), QSize(side, side));
    EXPECT_EQ(p.state().window.pictureInnerHeight, side);
    const int view = inner - w.vscr1->width();
    EXPECT_EQ(w.hscr1->maximum(), side - view);
    EXPECT_EQ(w.picTav->x(), -(side - view) / 2);
    w.hscr1->setValue(w.hscr1->maximum());
    EXPECT_EQ(w.picTav->x() + side, view);
    w.vscr1->setValue(0);
    EXPECT_EQ(w.picTav->y(), 0);
    EXPECT_EQ(w.hscr1->singleStep(), 10);
    EXPECT_EQ(w.vscr1->pageStep(), 100);
}

TEST(frmTav, StartaFillsTheFiguresAndDrawsThePicture) {
    WindowedProgram p;
    StartDaily(p, "2006-09-03");
    EXPECT_FALSE(p.dialog().isVisible());
    frmTav& w = p.window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtTid->text(), "2006-09-03 00:00");
    // The Earth about 1 AU from the Sun (in thousands of km) at about
    // 30 km/s, the Moon about 380 thousand km away at about 1 km/s.
    const auto Figure = [](QLineEdit* box) { return ParseNumber(box->text().toStdString()); };
    EXPECT_NEAR(Figure(w.txtR), 149.6e3, 2.5e3);
    EXPECT_NEAR(Figure(w.txtV), 29.8, 0.5);
    EXPECT_NEAR(Figure(w.txtRm), 380, 25);
    EXPECT_NEAR(Figure(w.txtVm), 1.0, 0.1);
    EXPECT_NEAR(Figure(w.txtRMed), 149.6e3, 2.5e3);
    EXPECT_NEAR(Figure(w.txtRmMed), 380, 25);
    EXPECT_GT(Figure(w.txtTimer), 0);
    EXPECT_TRUE(w.cmdStega->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The Sun and the 13 other bodies, drawn where the display list puts
    // them: the Sun yellow at the centre, the Earth green.
    const std::vector<Disc>& discs = w.picTav->Discs();
    ASSERT_EQ(discs.size(), 14u);
    const QImage drawn = w.picTav->grab().toImage();
    EXPECT_EQ(PixelAt(drawn, discs[0].centreX, discs[0].centreY), 0xFFFF00u);
    EXPECT_EQ(PixelAt(drawn, discs[1].centreX, discs[1].centreY), 0x00C832u);
    EXPECT_EQ(PixelAt(drawn, 5, 5), 0xFFFFFFu);
}

TEST(frmTav, TypingABodyNumberShowsItsPlaceAndMagnitude) {
    WindowedProgram p;
    StartDaily(p, "2006-09-02");
    frmTav& w = p.window();
    // The number is taken when the entry is complete, not at "1".
    QTest::keyClicks(w.txtPlanet, "12");
    EXPECT_TRUE(w.txtRA->text().isEmpty());
    QTest::keyClick(w.txtPlanet, Qt::Key_Return);
    double ra = 0, dec = 0;
    ApparentRaDec(p.state(), 12, p.state().elapsedDays, ra, dec);
    EXPECT_EQ(w.txtRA->text().toStdString(), FormatRa(ra));
    EXPECT_EQ(w.txtDekl->text().toStdString(), FormatDec(dec));
    EXPECT_EQ(w.txtMag->text().toStdString(), FormatPattern(VisualMagnitude(p.state(), 12), "#0.00"));
    EXPECT_NEAR(ParseNumber(w.txtMag->text().toStdString()), 8.5, 1.5);  // Ceres

    // The loop keeps the place of the typed body current.
    QTest::mouseClick(w.cmdStega, Qt::LeftButton);
    ApparentRaDec(p.state(), 12, p.state().elapsedDays, ra, dec);
    EXPECT_EQ(w.txtRA->text().toStdString(), FormatRa(ra));

    // A text that names no body leaves no figures of the one before and
    // says so in the status bar, also after the next run.
    for (const char* typed : {"99", "x"}) {
        w.txtPlanet->setFocus();
        w.txtPlanet->selectAll();
        QTest::keyClicks(w.txtPlanet, typed);
        QTest::keyClick(w.txtPlanet, Qt::Key_Return);
        for (QLineEdit* box : {w.txtRA, w.txtDekl, w.txtMag}) EXPECT_TRUE(box->text().isEmpty()) << typed;
        EXPECT_EQ(w.statusBar->currentMessage().toStdString(),
                  "Planet: \"" + std::string(typed) +
                      "\" är inget kroppsnummer: skriv ett heltal 1–14 (1 solen, 3 månen, 7 Mars).");
    }
    QTest::mouseClick(w.cmdStega, Qt::LeftButton);
    EXPECT_TRUE(w.txtRA->text().isEmpty());
}

TEST(frmTav, NastaContinuesTheRunAsOneLongerRunWouldHaveGoneOn) {
    WindowedProgram pressed;
    StartDaily(pressed, "2006-09-05");
    for (int press = 0; press < 2; ++press) QTest::mouseClick(pressed.window().cmdStega, Qt::LeftButton);
    EXPECT_EQ(pressed.window().txtTid->text(), "2006-09-07 00:00");

    WindowedProgram longer;
    StartDaily(longer, "2006-09-07");
    const auto files = TextFilesIn(pressed.dir.path());
    EXPECT_EQ(files, TextFilesIn(longer.dir.path()));
    EXPECT_EQ(std::count(files.at("PosJor.txt").begin(), files.at("PosJor.txt").end(), '\n'), 6);
}

// "Slut", or closing the window, during a ten-year run: while the run goes
// on the figures move, the pointer is busy and "Nästa" is off; the run
// stops after its step within a second, makes its end-of-run actions (the
// picture, or in a long-term run the snapshot), and the program ends; every
// line written is whole.
TEST(frmTav, SlutOrClosingDuringARunStopsItAfterAStepAndEnds) {
    enum class Stop { Slut, Close, Term, Interrupt };
    struct Case {
        Stop how;
        bool longTerm;
        int exitCode;
    };
    for (const Case c : {Case{Stop::Slut, false, 0}, Case{Stop::Close, false, 0}, Case{Stop::Slut, true, 0},
                         Case{Stop::Term, true, 143}, Case{Stop::Interrupt, false, 130}}) {
        WindowedProgram p;
        p.program->ListenForStopSignals();
        p.dialog().Box("chkLångtid")->setChecked(c.longTerm);
        std::set<QString> times;
        QString progress;
        bool busy = true, nastaOff = true;
        std::chrono::steady_clock::time_point asked{};
        WhileRunning act([&] {
            frmTav* w = p.program->Window();
            if (w == nullptr || !p.state().loop.runInProgress) return false;
            times.insert(w->txtTid->text());
            busy = busy && QApplication::overrideCursor() != nullptr &&
                   QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            nastaOff = nastaOff && !w->cmdStega->isEnabled();
            if (times.size() < 3) return false;
            progress = w->lblProgress->text();
            asked = std::chrono::steady_clock::now();
            switch (c.how) {
                case Stop::Slut: QTest::mouseClick(w->cmdSlut, Qt::LeftButton); break;
                case Stop::Close: w->close(); break;
                case Stop::Term: std::raise(SIGTERM); break;
                case Stop::Interrupt: std::raise(SIGINT); break;
            }
            return true;
        });
        StartDaily(p, "2016-09-01");
        const auto stopped = std::chrono::steady_clock::now();
        ASSERT_NE(asked, std::chrono::steady_clock::time_point{}) << "the run ended before it was stopped";
        EXPECT_LT(stopped - asked, std::chrono::seconds(1));
        EXPECT_GE(times.size(), 3u);
        // The status bar's progress: model time, per cent, speed, time left.
        const QRegularExpression line("^Tid \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d +\\d+,\\d % +\\d+ steg/s +kvar \\d+:\\d\\d:\\d\\d$");
        EXPECT_TRUE(line.match(progress).hasMatch()) << progress.toStdString();
        EXPECT_TRUE(busy);
        EXPECT_TRUE(nastaOff);
        EXPECT_LT(p.state().elapsedDays, 3652);
        EXPECT_EQ(p.program->EndCode(), c.exitCode);
        EXPECT_FALSE(p.window().isVisible());
        EXPECT_FALSE(p.window().txtTimer->text().isEmpty());  // the end-of-run actions ran
        EXPECT_EQ(p.window().picTav->Discs().size(), c.longTerm ? 0u : 14u);
        EXPECT_EQ(fs::exists(p.dir.path() / "PlanetPos.txt"), c.longTerm);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        const std::string text = ReadAll(p.dir.path() / "PosJor.txt");
        ASSERT_TRUE(text.ends_with("\r\n"));
        std::istringstream lines(text);
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_TRUE(line.ends_with('\r'));
            EXPECT_EQ(SplitTabs(line.substr(0, line.size() - 1)).size(), 8u) << line;
        }
        EXPECT_EQ(count, static_cast<std::size_t>(p.state().elapsedDays));
    }
}

// The picture zoomed and panned: the wheel about the cursor, the keys
// about the Sun, dragging; the scroll bars follow the view; "Hela bilden"
// brings back the Part's view.
TEST(frmTav, ZoomAndPanChangeTheViewAndTheScrollBarsFollowIt) {
    WindowedProgram p;
    StartDaily(p, "2006-09-02");
    frmTav& w = p.window();
    const int side = w.picTav->width(), view = w.hscr1->maximum() == 0 ? side : side - w.hscr1->maximum();
    const std::vector<Disc> discs = w.picTav->Discs();
    const auto onScreen = [&](const Disc& d) {  // where a disc is drawn in the view
        return QPointF(w.picTav->x(), w.picTav->y()) + QPointF(d.centreX, d.centreY) * w.Zoom();
    };
    const QPointF sun = onScreen(discs[0]);

    // "+" twice about the Sun, each key two of the wheel's steps: 10^(4/8);
    // the Sun stays where it was.
    w.picTav->setFocus();
    QTest::keyClick(w.picTav, Qt::Key_Plus);
    QTest::keyClick(w.picTav, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(w.Zoom(), std::pow(10.0, 0.5));
    EXPECT_NEAR(onScreen(discs[0]).x(), sun.x(), 1);
    EXPECT_NEAR(onScreen(discs[0]).y(), sun.y(), 1);
    EXPECT_EQ(w.picTav->width(), std::lround(std::pow(10.0, 0.5) * side));
    EXPECT_EQ(w.hscr1->maximum(), w.picTav->width() - view);
    EXPECT_EQ(w.hscr1->value(), -w.picTav->x());
    EXPECT_EQ(w.vscr1->value(), -w.picTav->y());

    // The wheel over the Earth zooms about it: the Earth stays under the cursor.
    const QPointF earth = onScreen(discs[1]);
    const QPointF at = earth - QPointF(w.picTav->x(), w.picTav->y());
    QWheelEvent wheel(at, w.picTav->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.picTav, &wheel);
    EXPECT_DOUBLE_EQ(w.Zoom(), std::pow(10.0, 5.0 / 8));
    EXPECT_NEAR(onScreen(discs[1]).x(), earth.x(), 1.5);
    EXPECT_NEAR(onScreen(discs[1]).y(), earth.y(), 1.5);
    const QPointF before = onScreen(discs[1]);

    // Dragging moves the picture with the mouse, and the bars with it.
    const int barX = w.hscr1->value(), barY = w.vscr1->value();
    QTest::mousePress(w.picTav, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 130), w.picTav->mapToGlobal(QPointF(140, 130)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.picTav, &move);
    QTest::mouseRelease(w.picTav, Qt::LeftButton, {}, QPoint(140, 130));
    EXPECT_EQ(w.hscr1->value(), barX - 40);
    EXPECT_EQ(w.vscr1->value(), barY - 30);
    EXPECT_NEAR(onScreen(discs[1]).x(), before.x() + 40, 1e-9);

    // The notes over the view are those of the view's picture: its caption
    // says the zoom.
    EXPECT_NE(w.picNotes->Picture().caption.find("förstorat"), std::string::npos);
    EXPECT_FALSE(w.picTav->Picture().labels.empty());

    QTest::mouseClick(w.cmdHelaBilden, Qt::LeftButton);
    EXPECT_EQ(w.Zoom(), 1);
    EXPECT_EQ(w.picTav->size(), QSize(side, side));
    EXPECT_EQ(w.hscr1->value(), w.hscr1->maximum() / 2);
    EXPECT_EQ(onScreen(discs[0]), sun);
}

// "Spara bild…" writes the view in the format its name says: about the
// Sun, what the terminal's picture file is for the same zoom.
TEST(frmTav, SparaBildWritesTheViewInTheFormatItsNameSays) {
    WindowedProgram p;
    StartDaily(p, "2006-09-02");
    frmTav& w = p.window();
    w.ZoomAboutSun(frmTav::kZoomStepsPerDecade);
    EXPECT_DOUBLE_EQ(w.Zoom(), 10);
    const PictureFile terminal = MakePictureFile(p.state(), w.picTav->Discs(), 10);
    const PictureFile view = MakePictureFile(p.state(), w.picTav->Discs(), w.SavedView());
    EXPECT_EQ(view.caption, terminal.caption);
    ASSERT_EQ(view.discs.size(), terminal.discs.size());
    for (std::size_t k = 0; k < view.discs.size(); ++k) {
        EXPECT_DOUBLE_EQ(view.discs[k].centreX, terminal.discs[k].centreX) << k;
        EXPECT_DOUBLE_EQ(view.discs[k].centreY, terminal.discs[k].centreY) << k;
    }
    EXPECT_FALSE(view.labels.empty());

    const fs::path png = p.dir.path() / "bild.png";
    ASSERT_TRUE(w.SavePicture(QString::fromStdString(png.string())));
    const QImage saved(QString::fromStdString(png.string()), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved, PictureFileImage(terminal).convertToFormat(saved.format()));

    // Panned away from the Sun, the file follows the view.
    w.hscr1->setValue(w.hscr1->value() + 200);
    ASSERT_TRUE(w.SavePicture(QString::fromStdString(png.string())));
    EXPECT_NE(QImage(QString::fromStdString(png.string()), "PNG"), saved);

    const fs::path svg = p.dir.path() / "bild.svg", jpeg = p.dir.path() / "bild.jpg";
    ASSERT_TRUE(w.SavePicture(QString::fromStdString(svg.string())));
    EXPECT_EQ(ReadAll(svg).rfind("<?xml", 0), 0u);
    ASSERT_TRUE(w.SavePicture(QString::fromStdString(jpeg.string())));
    EXPECT_EQ(ReadAll(jpeg).substr(0, 3), "\xFF\xD8\xFF");  // JPEG, not PNG

    MessageAnswerer answers;
    EXPECT_FALSE(w.SavePicture(QString::fromStdString((p.dir.path() / "saknas" / "bild.png").string())));
    EXPECT_FALSE(w.SavePicture(QString::fromStdString((p.dir.path() / "bild.xyz").string())));
    EXPECT_FALSE(fs::exists(p.dir.path() / "bild.xyz"));
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[0].title, "Spara bild");
    EXPECT_NE(answers.messages[1].text.find("\"xyz\" går inte att skriva"), std::string::npos)
        << answers.messages[1].text;
}

// "Spara bild…" asks with Qt's own file dialog, in Swedish.
TEST(frmTav, TheFileDialogSpeaksSwedish) {
    WindowedProgram p;
    StartDaily(p, "2006-09-02");
    std::set<std::string> texts;
    WhileRunning answer([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return false;
        for (const QLabel* l : dialog->findChildren<QLabel*>()) texts.insert(l->text().toStdString());
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) texts.insert(b->text().toStdString());
        texts.insert(dialog->windowTitle().toStdString());
        dialog->reject();
        return true;
    });
    QTest::mouseClick(p.window().cmdSparaBild, Qt::LeftButton);
    for (const char* text : {"Spara bild", "Leta i:", "Filnamn:", "Filtyp:", "Spara", "Avbryt"})
        EXPECT_TRUE(texts.count(text)) << text;
    for (const char* english : {"Look in:", "File name:", "Cancel", "Save"}) EXPECT_FALSE(texts.count(english)) << english;
}
