#include "Contrast.h"

#include <cmath>

namespace corvanel::ui {

namespace {

// Halvings of the move towards black or white: fine enough that the ratio is met to within a
// shade of grey.
constexpr int MoveHalvings = 10;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

// A colour between two, in the 8-bit channels the screen shows, so that the contrast worked
// out is the contrast seen.
QColor Mixed(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Contrasting(const QColor& colour, const QColor& background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio)
        return colour;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor target =
        ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    if (ContrastRatio(target, background) < ratio)
        return target;
    // The contrast grows as the colour moves towards the target: the least move that reaches it.
    double enough = 1;
    double tooLittle = 0;
    for (int i = 0; i < MoveHalvings; ++i) {
        const double t = (enough + tooLittle) / 2;
        (ContrastRatio(Mixed(colour, target, t), background) >= ratio ? enough : tooLittle) = t;
    }
    return Mixed(colour, target, enough);
}

QColor Over(const QColor& colour, double opacity, const QColor& below) {
    return Mixed(below, colour, opacity);
}

} // namespace corvanel::ui
