#include "ui/boxes/Contrast.h"

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace corvanel::ui {

namespace {

// How strong the light outline of a marked box is: the highlight colour over the base.
constexpr double MarkedOutlineAlpha = 0.55;

// OutlineColour, worked out.
QColor OutlineColourIn(const QPalette& colours, Outline kind) {
    QColor colour = colours.color(QPalette::Dark);
    if (kind == Outline::Focused)
        colour = colours.color(QPalette::Highlight);
    else if (kind == Outline::Marked) // light: the highlight partly over the base
        colour = Over(colours.color(QPalette::Highlight), MarkedOutlineAlpha,
                      colours.color(QPalette::Base));
    // Boxes overlap and stand on the window's background: an outline that faded into it, as the
    // dark palettes' own frame colour does, would merge them.
    return Contrasting(colour, colours.color(QPalette::Window));
}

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

QColor OutlineColour(const QPalette& colours, Outline kind) {
    // Asked for at every paint of every box: worked out once for each palette.
    static qint64 cachedFor = 0;
    static std::array<std::optional<QColor>, 3> cached;
    if (colours.cacheKey() != cachedFor) {
        cachedFor = colours.cacheKey();
        cached = {};
    }
    std::optional<QColor>& known = cached.at(static_cast<std::size_t>(kind));
    if (!known)
        known = OutlineColourIn(colours, kind);
    return *known;
}

// Four fills in place of the stroke: they cost a fraction of it, and every box is painted after
// each press.
void DrawOutline(QPainter& painter, const QRect& box, const QColor& colour) {
    const double pixel = 1 / painter.device()->devicePixelRatioF();
    const QRectF r(box.adjusted(0, 0, -1, -1));
    painter.fillRect(QRectF(r.left(), r.top(), r.width() + pixel, pixel), colour);
    painter.fillRect(QRectF(r.left(), r.bottom(), r.width() + pixel, pixel), colour);
    painter.fillRect(QRectF(r.left(), r.top(), pixel, r.height()), colour);
    painter.fillRect(QRectF(r.right(), r.top(), pixel, r.height()), colour);
}

} // namespace corvanel::ui
