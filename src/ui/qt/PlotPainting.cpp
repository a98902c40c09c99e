#include "ui/qt/PlotPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>

#include "ui/qt/PaintingApplication.h"
#include "ui/qt/QtText.h"

namespace {

struct QtItem {
    QPainter& painter;

    void operator()(const DrawRect& r) const {
        painter.setPen(QColor::fromRgb(r.stroke));
        painter.setBrush(r.fill == kNoFill ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(r.fill)));
        painter.drawRect(QRectF(r.x, r.y, r.w, r.h));
    }
    void operator()(const DrawLine& l) const {
        painter.setPen(QPen(QColor::fromRgb(l.rgb), l.width));
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    void operator()(const DrawPath& p) const {
        QPolygonF line;
        for (const PlotPoint& q : p.points) line << QPointF(q.x, q.y);
        QPen pen(QColor::fromRgb(p.rgb), p.width);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(line);
    }
    void operator()(const DrawMark& m) const {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(m.rgb));
        painter.drawEllipse(QPointF(m.x, m.y), m.radius, m.radius);
    }
    void operator()(const DrawText& t) const {
        QFont font("sans-serif");
        font.setPixelSize(static_cast<int>(t.size));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString text = ToQString(t.text);
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        const double shift = t.anchor == TextAnchor::Start ? 0 : t.anchor == TextAnchor::Middle ? width / 2 : width;
        painter.save();
        painter.translate(t.x, t.y);
        if (t.vertical) painter.rotate(-90);
        painter.drawText(QPointF(-shift, 0), text);
        painter.restore();
    }
};

}  // namespace

void PaintPlot(QPainter& painter, const PlotDrawing& drawing) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawItem& item : drawing.items) std::visit(QtItem{painter}, item);
}

QImage PlotImage(const PlotDrawing& drawing) {
    QImage image(static_cast<int>(drawing.width), static_cast<int>(drawing.height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlot(painter, drawing);
    return image;
}

bool WritePlotImage(const PlotDrawing& drawing, const std::string& path) {
    const PaintingApplication fonts;
    return PlotImage(drawing).save(ToQString(path));
}
