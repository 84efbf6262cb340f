/*
 * Measures the contrast of two colours from their relative luminance, and moves a colour towards
 * black or white until it stands out enough from its background. The search and Over share one
 * straight-line mix of the channels; alpha is ignored and mixed colours come out opaque.
 */
#include "Contrast.h"

#include <cmath>

namespace corvanel::ui {

namespace {

// Steps of the move towards black or white: fine enough that the ratio is met to within a
// shade of grey.
constexpr int MoveSteps = 64;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Lighter over darker, so the order of the arguments does not matter: white and black give
    // 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Contrasting(const QColor& colour, const QColor& background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio)
        return colour;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target =
        ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // Stops at 63/64, as step 64 would be the target itself, which is returned below even if it
    // misses the ratio.
    for (int step = 1; step < MoveSteps; ++step) {
        const QColor moved = Mixed(colour, target, static_cast<double>(step) / MoveSteps);
        if (ContrastRatio(moved, background) >= ratio)
            return moved;
    }
    return target;
}

QColor Over(const QColor& colour, double opacity, const QColor& below) {
    return Mixed(below, colour, opacity);
}

} // namespace corvanel::ui
