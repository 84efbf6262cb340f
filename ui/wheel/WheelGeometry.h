// Positions on the wheel, in degrees clockwise from the left end of its horizontal diameter, as
// the divisions' positions are measured: 90 at the top, 180 at the right, 270 at the bottom.
#pragma once

#include <QPointF>
#include <cmath>
#include <numbers>

namespace corvanel::ui {

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The unit vector from the centre out toward a position.
inline QPointF Outward(double position) {
    const double a = Radians(position);
    return {-std::cos(a), -std::sin(a)};
}

// The point of a circle at a position.
inline QPointF PointOnWheel(QPointF centre, double radius, double position) {
    return centre + radius * Outward(position);
}

// The position at which a point is seen from the centre, from 0 up to 360.
inline double AngleSeen(QPointF centre, QPointF point) {
    const double degrees =
        std::atan2(centre.y() - point.y(), centre.x() - point.x()) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

} // namespace corvanel::ui
