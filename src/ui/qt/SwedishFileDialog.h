// Qt's own file dialog with Swedish texts: Debian's Qt translations carry
// only an old partial Swedish catalogue, without the dialog's labels, so the
// program sets them itself.
#pragma once

#include <QString>
#include <QWidget>

// Asks where to save a picture (the dialog titled `title`), starting at
// `start`; the name the user chose, given the ending of the chosen file
// type when it has none, or empty when the user cancelled.
QString AskPictureFileName(QWidget* parent, const QString& start, const QString& title = "Spara bild");
