// The lines of the wheel, drawn alike for the picture in the window and for the program's icon.
#pragma once

#include <QIcon>
#include <QPointF>

class QPainter;

namespace corvanel::ui {

// The point of a circle at a position in degrees, clockwise from the left end of its horizontal
// diameter: 90 at the top, 180 at the right, 270 at the bottom.
QPointF PointOnWheel(QPointF centre, double radius, double position);

// The circle, its 32 spokes, the black lattice of inscribed squares and stars and the coloured
// chords, with lines of the given width: in device pixels where cosmetic (the raster engine draws
// one-pixel cosmetic lines by a fast path), else in the painter's units.
void DrawWheel(QPainter& painter, QPointF centre, double radius, double lineWidth, bool cosmetic);

// The program's icon: the wheel on a light disc, drawn once.
QIcon WheelIcon();

} // namespace corvanel::ui
