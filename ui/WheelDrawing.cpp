#include "WheelDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace corvanel::ui {

namespace {

void DrawPolygon(QPainter& p, QPointF centre, double radius, const QPen& pen, double first,
                 double step, int corners, int skip = 1) {
    p.setPen(pen);
    for (int k = 0; k < corners; ++k)
        p.drawLine(PointOnWheel(centre, radius, first + k * step),
                   PointOnWheel(centre, radius, first + (k + skip) * step));
}

} // namespace

QPointF PointOnWheel(QPointF centre, double radius, double position) {
    const double a = position * std::numbers::pi / 180.0;
    return {centre.x() - radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

void DrawWheel(QPainter& p, QPointF centre, double radius, double lineWidth) {
    const auto pen = [&](const QColor& colour) { return QPen(colour, lineWidth); };

    // Further chords in colour beneath the black figures: the outer sixteen-sided ring in
    // orange, the eight-pointed star turned by a sixteenth in magenta, the triangle of the
    // one-third marks in green.
    DrawPolygon(p, centre, radius, pen(QColor(230, 130, 0)), 0, 22.5, 16);
    DrawPolygon(p, centre, radius, pen(QColor(200, 0, 170)), 22.5, 45, 8, 2);
    DrawPolygon(p, centre, radius, pen(QColor(0, 150, 60)), 0, 120, 3);

    // The black lattice: the two inscribed squares and the eight-pointed star of the 45° marks.
    DrawPolygon(p, centre, radius, pen(Qt::black), 0, 90, 4);
    DrawPolygon(p, centre, radius, pen(Qt::black), 45, 90, 4);
    DrawPolygon(p, centre, radius, pen(Qt::black), 0, 45, 8, 3);

    // The 32 spokes and the circle.
    p.setPen(pen(Qt::black));
    for (int k = 0; k < 32; ++k)
        p.drawLine(centre, PointOnWheel(centre, radius, k * 11.25));
    p.setPen(QPen(Qt::black, lineWidth * 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

QIcon WheelIcon() {
    constexpr int Size = 64;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 250));
    p.drawEllipse(QRectF(1, 1, Size - 2, Size - 2));
    DrawWheel(p, QPointF(Size / 2.0, Size / 2.0), Size / 2.0 - 4, 1.0);
    p.end();
    return QIcon(pixmap);
}

} // namespace corvanel::ui
