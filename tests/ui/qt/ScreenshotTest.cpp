// The windows on a real X display (the test command runs this under Xvfb
// when it is installed), grabbed from the screen and written as PNG files
// to screenshots/ in the build tree: the dialog as it opens, and with a
// tooltip; the solar-system window after a year's run started from it; the same zoomed
// ten times about the Sun; the picture "Spara bild…" writes of that view
// beside the one "tav --batch --bild-zoom 10" writes; the window and the
// dialog "Optimering" after an optimisation; the file dialog of "Spara
// bild…".
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "OptimisationWindow.h"
#include "WindowTestSupport.h"
#include "ui/cli/TavProcess.h"

namespace {

QImage GrabFromScreen(QWidget& w) {
    QTest::qWait(200);  // mapped and painted
    return w.screen()->grabWindow(w.winId()).toImage();
}

// Runs the test only on a real display, with the folder for the pictures.
#define REQUIRE_SCREEN()                                                                               \
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X display (Xvfb)"; \
    ASSERT_TRUE(QDir().mkpath(TAV_SCREENSHOT_DIR))

}  // namespace

TEST(Screenshots, DialogAndSolarSystemWindowAfterAYearZoomedAndSaved) {
    REQUIRE_SCREEN();
    WindowedProgram p;
    frmVal& d = p.dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(GrabFromScreen(d).save(TAV_SCREENSHOT_DIR "/installningar.png"));
    // With the tooltip of a box, which names its settings key and option:
    // the screen around the dialog, where the tooltip shows.
    QToolTip::showText(d.Box("chkMånd")->mapToGlobal(QPoint(12, d.Box("chkMånd")->height())),
                       d.Box("chkMånd")->toolTip(),
                       d.Box("chkMånd"));
    QTest::qWait(300);
    const QRect around = d.frameGeometry().adjusted(0, 0, 320, 120);
    ASSERT_TRUE(d.screen()
                    ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                    .save(TAV_SCREENSHOT_DIR "/installningar-tips.png"));
    QToolTip::hideText();

    d.txtSlut->setText("2007-09-01");
    QTest::mouseClick(d.cmdStart, Qt::LeftButton);
    frmTav& w = p.window();
    QTest::keyClicks(w.txtPlanet, "7");
    QTest::keyClick(w.txtPlanet, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(GrabFromScreen(w).save(TAV_SCREENSHOT_DIR "/solsystemet.png"));
    EXPECT_EQ(w.txtTid->text(), "2007-09-01 00:00");

    w.ZoomAboutSun(frmTav::kZoomStepsPerDecade);
    ASSERT_TRUE(GrabFromScreen(w).save(TAV_SCREENSHOT_DIR "/solsystemet-zoom10.png"));
    ASSERT_TRUE(w.SavePicture(TAV_SCREENSHOT_DIR "/spara-bild-zoom10.png"));
    WhileRunning grabFileDialog([] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return false;
        EXPECT_TRUE(GrabFromScreen(*dialog).save(TAV_SCREENSHOT_DIR "/spara-bild-dialog.png"));
        dialog->close();
        return true;
    });
    QTest::mouseClick(w.cmdSparaBild, Qt::LeftButton);

    // The terminal's picture of the same run, ten times about the Sun.
    DefaultDataCopy terminal;
    const TavResult r = RunTav(terminal.path(), {"--batch", "--slutdatum", "2007-09-01", "--bild",
                                                 TAV_SCREENSHOT_DIR "/bild-zoom10.png", "--bild-zoom", "10"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Screenshots, TheOptimisationsResult) {
    REQUIRE_SCREEN();
    OptimisationWindow o;
    o.Start();
    frmTav& w = o.p.window();
    ASSERT_NE(w.frmOptimering, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.frmOptimering));
    ASSERT_TRUE(GrabFromScreen(w).save(TAV_SCREENSHOT_DIR "/solsystemet-optimering.png"));
    ASSERT_TRUE(GrabFromScreen(*w.frmOptimering).save(TAV_SCREENSHOT_DIR "/optimering.png"));
}
