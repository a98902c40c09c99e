// picTav, the drawing box of the solar-system window: a white square that
// keeps its picture between repaints. It paints the picture as large as the
// window's zoom makes it, the names beside the discs; the wheel over it
// zooms about the cursor and dragging it pans the view, both through the
// window that owns the view. Its context menu holds the actions the window
// adds to it ("Spara bild…" and the zoom).
#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "state/Desk.h"
#include "ui/PictureFile.h"

class PictureBox final : public QWidget {
public:
    // What the mouse asks of the view: zoom by `notches` steps of the wheel
    // (positive: larger) keeping the point `at` (the box's pixels) under
    // the cursor; pan the view by `by` pixels (the picture follows the
    // mouse).
    struct ViewControl {
        std::function<void(int notches, QPointF at)> zoom;
        std::function<void(QPoint by)> pan;
    };
    PictureBox(QWidget* parent, ViewControl control);

    // The run's display list, in the unmagnified picture's pixels.
    void SetDiscs(std::vector<Disc> discs);
    const std::vector<Disc>& Discs() const { return discs_; }
    // What the box paints: the picture at the box's own size.
    void SetPicture(PictureFile picture);
    const PictureFile& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ViewControl control_;
    std::vector<Disc> discs_;
    PictureFile picture_;
    int wheelAngle_ = 0;              // eighths of a degree not yet a whole notch
    std::optional<QPoint> dragFrom_;  // the global position the drag last reached
};
