#include "ui/qt/PictureNotes.h"

#include <QPainter>

#include "ui/qt/PicturePainting.h"

PictureNotes::PictureNotes(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureNotes::SetPicture(PictureFile picture) {
    picture_ = std::move(picture);
    update();
}

void PictureNotes::paintEvent(QPaintEvent*) {
    if (picture_.discs.empty()) return;
    // A view is half as wide as a file: its notes are a quarter smaller, in
    // the same places at its edges, the scale bar as long.
    constexpr double kScale = 0.75;
    PictureFile smaller = picture_;
    smaller.side /= kScale;
    smaller.auLength /= kScale;
    QPainter painter(this);
    painter.scale(kScale, kScale);
    PaintPictureNotes(painter, smaller);
}
