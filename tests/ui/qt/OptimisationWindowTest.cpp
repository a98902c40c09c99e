// The optimisation run from the windows: no modal box while the factors
// run, their scores and "Bästa val" in the dialog "Optimering" at the end,
// the line when the best factor lies at an end of the range, and the
// status bar's note on what "Nästa" then does.
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "OptimisationWindow.h"
#include "WindowTestSupport.h"

TEST(frmTav, TheOptimisationEndsWithItsTableAndNoModalBox) {
    OptimisationWindow o;
    MessageAnswerer answers;
    o.Start();
    EXPECT_TRUE(answers.messages.empty()) << answers.messages.size();
    frmTav& w = o.p.window();
    ASSERT_NE(w.frmOptimering, nullptr);
    EXPECT_TRUE(w.frmOptimering->isVisible());
    EXPECT_FALSE(w.frmOptimering->isModal());
    const QTableWidget& table = *w.frmOptimering->table;
    ASSERT_EQ(table.rowCount(), 10);
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text().toStdString(), "Avståndssumma (km²)");
    // The rows are the lines of OptInit.txt, without their two zeros.
    const std::vector<Fields> lines = TabFileLines((o.p.dir.path() / "OptInit.txt").string());
    ASSERT_EQ(lines.size(), 11u);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(table.item(r, 0)->text().toStdString(), lines[static_cast<std::size_t>(r)][0]);
        EXPECT_EQ(table.item(r, 4)->text().toStdString(), lines[static_cast<std::size_t>(r)][6]);
    }
    // The reference is the unscaled run's: the smallest factor is best,
    // at the start of the range.
    EXPECT_EQ(lines[10][0], "Bästa val 8,2E-11");
    const std::string best = w.frmOptimering->bestChoice->text().toStdString();
    EXPECT_NE(best.find("Avståndssumma (km²): f = 8,2E-11"), std::string::npos) << best;
    EXPECT_NE(best.find("Bästa faktorn för avståndssumman, f = 8,2E-11, ligger vid början"), std::string::npos) << best;
    const std::string notes = w.txtMeddelanden->toPlainText().toStdString();
    EXPECT_NE(notes.find("Optimera: Bästa faktorn för avståndssumman, f = 8,2E-11, ligger vid början av det "
                         "genomsökta intervallet"),
              std::string::npos)
        << notes;
    EXPECT_NE(w.statusBar->currentMessage().toStdString().find("\"Nästa\" kör vidare från det nyss förberedda"),
              std::string::npos);
    EXPECT_EQ(w.windowTitle().toStdString(), "Solsystemet");
    // The scan's progress stays in the status bar, done.
    EXPECT_EQ(w.lblProgress->text().toStdString(), "Optimering 10/10  100,0 %  kvar 0:00:00");
}
