#include "ui/qt/PicturePainting.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageWriter>
#include <QPen>

#include <cmath>

#include "ui/cli/SvgPicture.h"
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

namespace {

QFont PictureFont(double pixels) {
    QFont font("sans-serif");
    font.setPixelSize(static_cast<int>(pixels));
    return font;
}

}  // namespace

void PaintPictureBody(QPainter& painter, const PictureFile& p) {
    PaintDiscs(painter, p.discs);
    if (p.labels.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(PictureFont(kLabelFontSize));
    painter.setPen(Qt::black);
    for (const PictureLabel& label : p.labels) painter.drawText(QPointF(label.x, label.y), ToQString(label.text));
    painter.restore();
}

QImage PictureFileImage(const PictureFile& p) {
    QImage image = PictureImage({}, p.side);
    QPainter painter(&image);
    PaintPictureBody(painter, p);
    PaintPictureNotes(painter, p);
    return image;
}

void PaintPictureNotes(QPainter& painter, const PictureFile& p) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(PictureFont(kPictureFontSize));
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
    painter.restore();
}

std::optional<std::string> WritePictureFileAs(const PictureFile& picture, const std::string& path) {
    const QString name = ToQString(path);
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (format == "svg") {
        QFile file(name);
        const std::string svg = SvgPicture(picture);
        if (file.open(QIODevice::WriteOnly) &&
            file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size()) &&
            file.flush())
            return std::nullopt;
        return file.errorString().toStdString();
    }
    if (!QImageWriter::supportedImageFormats().contains(format))
        return "bildformatet \"" + format.toStdString() + "\" går inte att skriva; välj .png, .svg eller .jpg";
    QImageWriter writer(name, format);
    if (writer.write(PictureFileImage(picture))) return std::nullopt;
    return writer.errorString().toStdString();
}

bool WritePngPictureFile(const PictureFile& picture, const std::string& path) {
    const PaintingApplication fonts;
    return PictureFileImage(picture).save(ToQString(path), "PNG");
}
