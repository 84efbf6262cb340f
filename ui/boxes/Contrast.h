// Colours that stay visible against what they are drawn on, whatever the palette: light, dark
// or high-contrast.
#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;

namespace corvanel::ui {

// The least contrast a line or a mark of the window keeps against what it stands on, as WCAG
// asks of graphics that carry meaning (the box outlines, the lit division).
inline constexpr double GraphicsContrast = 3.0;
// The least contrast text the program colours itself keeps, as WCAG asks of small text (the lit
// division's label).
inline constexpr double TextContrast = 4.5;

// The contrast ratio of two opaque colours as WCAG defines it: from 1 (alike) to 21 (black on
// white), the same either way round.
double ContrastRatio(const QColor& a, const QColor& b);

// The colour itself where it has at least `ratio` of contrast against the background; else the
// colour moved towards black or white, whichever lies farther from the background, just far
// enough to reach it (or all the way, where even black or white cannot).
QColor Contrasting(const QColor& colour, const QColor& background, double ratio = GraphicsContrast);

// A colour laid over another with an opacity from 0 to 1, as the painter would draw it.
QColor Over(const QColor& colour, double opacity, const QColor& below);

// The outline of a box: plain; in the highlight colour while it has the focus; lighter, the
// highlight over the box's base, while marked. Each keeps GraphicsContrast against the window's
// background in any palette.
enum class Outline { Plain, Focused, Marked };
QColor OutlineColour(const QPalette& colours, Outline kind);

// Draws an outline a device pixel wide along a box's edges, inside it, as a one-pixel pen
// strokes it.
void DrawOutline(QPainter& painter, const QRect& box, const QColor& colour);

} // namespace corvanel::ui
