#include "ui/qt/PicturePainting.h"

#include <QFont>
#include <QPen>

#include <cmath>

#include "ui/qt/PaintingApplication.h"
#include "ui/qt/QtText.h"

void PaintDiscs(QPainter& painter, const std::vector<Disc>& discs) {
    for (const Disc& d : discs) {
        const QColor colour = QColor::fromRgb(d.rgb);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(d.centreX, d.centreY), d.radius, d.radius);
    }
}

QImage PictureImage(const std::vector<Disc>& discs, double side) {
    const int pixels = static_cast<int>(std::ceil(side));
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiscs(painter, discs);
    return image;
}

bool WritePngPicture(const std::vector<Disc>& discs, double side, const std::string& path) {
    return PictureImage(discs, side).save(ToQString(path), "PNG");
}

QImage PictureFileImage(const PictureFile& p) {
    QImage image = PictureImage(p.discs, p.side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font("sans-serif");
    font.setPixelSize(static_cast<int>(kPictureFontSize));
    painter.setFont(font);
    const PictureLayout l = LayOutPicture(p);

    painter.setPen(Qt::black);
    painter.drawText(QPointF(l.captionX, l.captionY), ToQString(p.caption));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(l.legendX, l.legendY, l.legendWidth, l.legendHeight));
    for (std::size_t k = 0; k < p.legend.size(); ++k) {
        const PictureLayout::Row row = l.LegendRow(k);
        PaintDiscs(painter, {{row.markX, row.markY, kLegendMarkRadius, p.legend[k].rgb}});
        painter.setPen(Qt::black);
        painter.drawText(QPointF(row.textX, row.textY), ToQString(p.legend[k].name));
    }
    painter.drawText(QPointF(l.noteX, l.noteY), ToQString(p.note));

    painter.setPen(QPen(Qt::black, kScaleBarWidth));
    const double end = l.barX + p.auLength;
    painter.drawLine(QPointF(l.barX, l.barY), QPointF(end, l.barY));
    painter.drawLine(QPointF(l.barX, l.barY - kScaleTick), QPointF(l.barX, l.barY + kScaleTick));
    painter.drawLine(QPointF(end, l.barY - kScaleTick), QPointF(end, l.barY + kScaleTick));
    painter.drawText(QPointF(l.barX, l.barY - 2 * kScaleTick), ToQString(p.scaleText));
    return image;
}

bool WritePngPictureFile(const PictureFile& picture, const std::string& path) {
    const PaintingApplication fonts;
    return PictureFileImage(picture).save(ToQString(path), "PNG");
}
