#include "ui/qt/SwedishFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// The file types, each with the ending a name without one is given.
struct PictureType {
    const char* filter;
    const char* ending;
};
constexpr PictureType kTypes[] = {
    {"PNG-bild (*.png)", "png"},
    {"SVG-bild (*.svg)", "svg"},
    {"JPEG-bild (*.jpg *.jpeg)", "jpg"},
};

}  // namespace

QString AskPictureFileName(QWidget* parent, const QString& start, const QString& title) {
    QFileDialog dialog(parent, title, start);
    QStringList filters;
    for (const PictureType& t : kTypes) filters << t.filter;
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Only Qt's own dialog takes the labels below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, "Leta i:");
    dialog.setLabelText(QFileDialog::FileName, "Filnamn:");
    dialog.setLabelText(QFileDialog::FileType, "Filtyp:");
    dialog.setLabelText(QFileDialog::Accept, "Spara");
    dialog.setLabelText(QFileDialog::Reject, "Avbryt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().first();
    if (QFileInfo(path).suffix().isEmpty()) {
        const qsizetype type = filters.indexOf(dialog.selectedNameFilter());
        path += QString(".") + kTypes[type < 0 ? 0 : type].ending;
    }
    return path;
}
