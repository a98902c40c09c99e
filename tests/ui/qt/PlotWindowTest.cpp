// The window "Diagram": the plot the controls ask for, the one-line message
// for a file it cannot draw, and "Spara…" writing what it shows.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "ui/qt/PlotWindow.h"

TEST(PlotWindow, ShowsTheChosenPlotAndSavesIt) {
    TempDir dir;
    dir.Write("Energi.txt", "2009-05-28 05:00\t1,1E-09\r\n2012-02-22 04:00\t1,7E-09\r\n");
    PlotWindow w(dir.prefix(), {}, "GJ8, t = 3600 s");
    ASSERT_TRUE(w.canvas->CurrentPlot().has_value());
    EXPECT_EQ(w.canvas->CurrentPlot()->title, "Energikontrollen (Energi.txt), 2009-05-28 – 2012-02-22, GJ8, t = 3600 s");
    EXPECT_TRUE(w.lblMeddelande->text().isEmpty());
    EXPECT_FALSE(w.txtElement->isEnabled());

    const QString png = QString::fromStdString((dir.path() / "energi.png").string());
    ASSERT_TRUE(w.SavePlot(png));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(1200, 800));
    ASSERT_TRUE(w.SavePlot(QString::fromStdString((dir.path() / "energi.svg").string())));
    EXPECT_NE(ReadAll(dir.path() / "energi.svg").find("Energikontrollen"), std::string::npos);
    EXPECT_FALSE(w.SavePlot(QString::fromStdString((dir.path() / "energi.gif").string())));
    EXPECT_TRUE(w.lblMeddelande->text().startsWith("Filnamnet ska sluta på .svg"));

    // Mean elements of a directory without them: said, nothing drawn, nothing to save.
    w.cboSlag->setCurrentIndex(2);
    EXPECT_FALSE(w.canvas->CurrentPlot().has_value());
    EXPECT_TRUE(w.lblMeddelande->text().startsWith("Ellipsdata.txt finns inte i ")) << w.lblMeddelande->text().toStdString();
    EXPECT_FALSE(w.cmdSpara->isEnabled());
    EXPECT_TRUE(w.txtElement->isEnabled());
}

// "Diagram…" of the solar-system window shows the plots of the run's own
// output files.
TEST(frmTav, DiagramShowsThePlotsOfTheRunsFiles) {
    WindowedProgram p;
    p.dialog().txtSlut->setText("2006-11-01");
    QTest::mouseClick(p.dialog().cmdStart, Qt::LeftButton);
    frmTav& w = p.window();
    ASSERT_TRUE(w.cmdDiagram->isEnabled());
    QTest::mouseClick(w.cmdDiagram, Qt::LeftButton);
    PlotWindow* plots = w.frmDiagram;
    ASSERT_NE(plots, nullptr);
    EXPECT_TRUE(plots->isVisible());
    plots->cboSlag->setCurrentIndex(3);
    ASSERT_TRUE(plots->canvas->CurrentPlot().has_value()) << plots->lblMeddelande->text().toStdString();
    const std::string title = plots->canvas->CurrentPlot()->title;
    EXPECT_EQ(title.rfind("Månens månader (Fullmåne.txt, MåneMinMax.txt), 2006-", 0), 0u) << title;
    EXPECT_NE(title.find("GJ8, t = 3600 s"), std::string::npos) << title;
}

// The window on a real X display (under Xvfb), with the mean elements of a
// 1000-year run, grabbed from the screen; and the energy check of the same
// run saved through "Spara…".
TEST(Screenshots, PlotWindowWithMeanElements) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X display (Xvfb)";
    ASSERT_TRUE(QDir().mkpath(TAV_SCREENSHOT_DIR));
    PlotWindow w(TAV_SOURCE_DIR "/tests/data/plots/", {{"Earth", "Jor"}, {"Mars", "Mar"}}, "GJ8, t = 3600 s");
    w.show();
    w.cboSlag->setCurrentIndex(2);
    w.txtKroppar->setText("Jor,Mar");
    w.txtElement->setText("Exc,Inkl L");
    w.Redraw();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200);
    ASSERT_TRUE(w.screen()->grabWindow(w.winId()).toImage().save(TAV_SCREENSHOT_DIR "/diagram.png"));
    w.cboSlag->setCurrentIndex(0);
    EXPECT_TRUE(w.SavePlot(TAV_SCREENSHOT_DIR "/diagram-energi.png"));
    w.cboSlag->setCurrentIndex(1);
    EXPECT_TRUE(w.SavePlot(TAV_SCREENSHOT_DIR "/diagram-jamforelse.png"));
}
