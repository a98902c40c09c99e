// The notes over the solar-system window's view: the caption with the
// date, the legend and the bar of one astronomical unit of the part of the
// picture in view, painted as the picture file has them. They stay where
// they are while the picture under them is zoomed and panned, and let the
// mouse through to it.
#pragma once

#include <QWidget>

#include "ui/PictureFile.h"

class PictureNotes final : public QWidget {
public:
    explicit PictureNotes(QWidget* parent);

    // The picture of the view, whose notes are painted; a picture without
    // discs (no run has ended yet) has none.
    void SetPicture(PictureFile picture);
    const PictureFile& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureFile picture_;
};
