#include "ui/wheel/WheelDrawing.h"

#include <QHash>
#include <QIconEngine>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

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

void DrawWheel(QPainter& p, QPointF centre, double radius, double lineWidth, bool cosmetic,
               WheelDetail detail) {
    const auto pen = [&](const QColor& colour, double width) {
        QPen made(colour, width);
        made.setCosmetic(cosmetic);
        return made;
    };
    // Each colour's lines go to the painter in one call.
    const auto draw = [&](const QColor& colour, const QList<QLineF>& lines) {
        p.setPen(pen(colour, lineWidth));
        p.drawLines(lines);
    };
    const bool full = detail == WheelDetail::Full;
    QList<QLineF> lines;

    // Further chords in colour beneath the black figures: the outer sixteen-sided ring in
    // orange, the eight-pointed star turned by a sixteenth in magenta, the triangle of the
    // one-third marks in green.
    if (detail == WheelDetail::Full || detail == WheelDetail::Reduced) {
        AddPolygon(lines, centre, radius, 0, 22.5, 16);
        draw(QColor(230, 130, 0), lines);
        lines.clear();
    }
    if (full) {
        AddPolygon(lines, centre, radius, 22.5, 45, 8, 2);
        draw(QColor(200, 0, 170), lines);
        lines.clear();
    }
    AddPolygon(lines, centre, radius, 0, 120, 3);
    draw(QColor(0, 150, 60), lines);

    // The black lattice: the two inscribed squares and the eight-pointed star of the 45° marks,
    // and the spokes.
    lines.clear();
    if (full) {
        AddPolygon(lines, centre, radius, 0, 90, 4);
        AddPolygon(lines, centre, radius, 45, 90, 4);
        AddPolygon(lines, centre, radius, 0, 45, 8, 3);
    }
    const int spokes = full                             ? 32
                       : detail == WheelDetail::Reduced ? 16
                       : detail == WheelDetail::Bare    ? 8
                                                        : 4;
    for (int k = 0; k < spokes; ++k)
        lines << QLineF(centre, PointOnWheel(centre, radius, k * 360.0 / spokes));
    draw(Qt::black, lines);

    p.setPen(pen(Qt::black, lineWidth * 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

QImage IconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DrawIcon(p, size);
    return image;
}

void DrawIcon(QPainter& p, int size) {
    p.setRenderHint(QPainter::Antialiasing);
    const WheelDetail detail = size < 20   ? WheelDetail::Minimal
                               : size < 32 ? WheelDetail::Bare
                               : size < 64 ? WheelDetail::Reduced
                                           : WheelDetail::Full;
    // The light disc; from 32 pixels up it has a dark rim with a gap before the wheel, below that
    // the wheel's own circle is its edge.
    const double half = size / 2.0;
    double radius = half - 1;
    p.setBrush(WheelBackground);
    if (size >= 32) {
        const double rim = size / 64.0;
        p.setPen(QPen(IconRim, rim));
        p.drawEllipse(QPointF(half, half), half - rim, half - rim);
        radius = half - rim - std::max(2.0, size / 16.0);
    } else {
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(half, half), half - 0.5, half - 0.5);
    }
    // Lines a pixel wide on pixel centres stay sharp; the largest icon has room for wider ones.
    const double width = size >= 128 ? size / 80.0 : 1.0;
    DrawWheel(p, QPointF(half, half), radius, width, size < 128, detail);
}

namespace {

// Draws the icon at whatever size is asked for, when it is asked for, and keeps it.
class WheelIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (!drawn_.contains(side))
            drawn_.insert(side, QPixmap::fromImage(IconImage(side)));
        return drawn_.value(side);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : WindowIconSizes)
            sizes << QSize(size, size);
        return sizes;
    }
    QIconEngine* clone() const override { return new WheelIconEngine; }

private:
    QHash<int, QPixmap> drawn_;
};

} // namespace

QIcon WheelIcon() {
    return QIcon(new WheelIconEngine);
}

} // namespace corvanel::ui
