// The optimisation's outcome in the window: a dialog, not modal, with the
// scores of the factors as a table, the best factor by each score on the
// line "Bästa val", and a button that closes it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTableWidget>

#include "state/Desk.h"

class ScanReportDialog final : public QDialog {
public:
    explicit ScanReportDialog(QWidget* parent);

    // Shows this report, in place of any before it.
    void ShowReport(const ScanReport& report);

    QTableWidget* table;
    QLabel* bestChoice;
};
