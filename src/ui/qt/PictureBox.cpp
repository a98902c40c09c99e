#include "ui/qt/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ui/qt/PicturePainting.h"

namespace {

// A notch of a mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

}  // namespace

PictureBox::PictureBox(QWidget* parent, ViewControl control) : QWidget(parent), control_(std::move(control)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setCursor(Qt::OpenHandCursor);
}

void PictureBox::SetDiscs(std::vector<Disc> discs) { discs_ = std::move(discs); }

void PictureBox::SetPicture(PictureFile picture) {
    picture_ = std::move(picture);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    PaintPictureBody(painter, picture_);
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / kNotch;
    wheelAngle_ -= notches * kNotch;
    if (notches != 0) control_.zoom(notches, event->position());
    event->accept();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragFrom_ = event->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QWidget::mouseMoveEvent(event);
    const QPoint now = event->globalPosition().toPoint();
    const QPoint by = now - *dragFrom_;
    dragFrom_ = now;
    if (!by.isNull()) control_.pan(by);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragFrom_) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}
