#include "WheelDrawing.h"

#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace corvanel::ui {

namespace {

// The chords of a regular polygon (or, with skip above one, a star) of the circle's points.
void AddPolygon(QList<QLineF>& lines, QPointF centre, double radius, double first, double step,
                int corners, int skip = 1) {
    for (int k = 0; k < corners; ++k)
        lines << QLineF(PointOnWheel(centre, radius, first + k * step),
                        PointOnWheel(centre, radius, first + (k + skip) * step));
}

} // namespace

QPointF PointOnWheel(QPointF centre, double radius, double position) {
    const double a = position * std::numbers::pi / 180.0;
    return {centre.x() - radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

void DrawWheel(QPainter& p, QPointF centre, double radius, double lineWidth, bool cosmetic) {
    const auto pen = [&](const QColor& colour, double width) {
        QPen pen(colour, width);
        pen.setCosmetic(cosmetic);
        return pen;
    };
    // Each colour's lines go to the painter in one call.
    const auto draw = [&](const QColor& colour, const QList<QLineF>& lines) {
        p.setPen(pen(colour, lineWidth));
        p.drawLines(lines);
    };
    QList<QLineF> lines;

    // Further chords in colour beneath the black figures: the outer sixteen-sided ring in
    // orange, the eight-pointed star turned by a sixteenth in magenta, the triangle of the
    // one-third marks in green.
    AddPolygon(lines, centre, radius, 0, 22.5, 16);
    draw(QColor(230, 130, 0), lines);
    lines.clear();
    AddPolygon(lines, centre, radius, 22.5, 45, 8, 2);
    draw(QColor(200, 0, 170), lines);
    lines.clear();
    AddPolygon(lines, centre, radius, 0, 120, 3);
    draw(QColor(0, 150, 60), lines);

    // The black lattice: the two inscribed squares and the eight-pointed star of the 45° marks,
    // and the 32 spokes.
    lines.clear();
    AddPolygon(lines, centre, radius, 0, 90, 4);
    AddPolygon(lines, centre, radius, 45, 90, 4);
    AddPolygon(lines, centre, radius, 0, 45, 8, 3);
    for (int k = 0; k < 32; ++k)
        lines << QLineF(centre, PointOnWheel(centre, radius, k * 11.25));
    draw(Qt::black, lines);

    p.setPen(pen(Qt::black, lineWidth * 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

QIcon WheelIcon() {
    constexpr int Size = 32;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 250));
    p.drawEllipse(QRectF(1, 1, Size - 2, Size - 2));
    DrawWheel(p, QPointF(Size / 2.0, Size / 2.0), Size / 2.0 - 4, 1.0, true);
    p.end();
    return {pixmap};
}

} // namespace corvanel::ui
