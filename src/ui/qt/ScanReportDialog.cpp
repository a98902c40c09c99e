#include "ui/qt/ScanReportDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/QtText.h"

ScanReportDialog::ScanReportDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Optimering");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    layout->addWidget(table);
    bestChoice = new QLabel(this);
    bestChoice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(bestChoice);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Stäng", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void ScanReportDialog::ShowReport(const ScanReport& report) {
    table->clear();
    table->setColumnCount(static_cast<int>(report.columns.size()));
    table->setRowCount(static_cast<int>(report.rows.size()));
    QStringList captions;
    for (const std::string& c : report.columns) captions << ToQString(c);
    table->setHorizontalHeaderLabels(captions);
    for (std::size_t r = 0; r < report.rows.size(); ++r)
        for (std::size_t c = 0; c < report.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(ToQString(report.rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    table->resizeColumnsToContents();
    QString best = "Bästa val:";
    if (report.best.empty()) best += " inget, optimeringen avbröts före sista faktorn.";
    for (std::size_t k = 0; k < report.best.size() && k + 1 < report.columns.size(); ++k)
        best += "\n    " + ToQString(report.columns[k + 1]) + ": f = " + ToQString(report.best[k]);
    for (const std::string& remark : report.remarks) best += "\n" + ToQString(remark);
    bestChoice->setText(best);
    bestChoice->setWordWrap(true);
    int width = 0;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    resize(width + 60, table->rowHeight(0) * (table->rowCount() + 1) + bestChoice->sizeHint().height() + 100);
    show();
    raise();
}
