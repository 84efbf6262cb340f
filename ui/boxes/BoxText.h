// What a box shows of its text without focus, and how that is drawn: the text itself where it
// fits, else a shorter form, at the largest of a few sizes that fits the box's room. The fonts'
// measurements this takes are made once for each font.
#pragma once

#include "ui/boxes/ShortNumber.h"

#include <QFont>
#include <QGlyphRun>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <span>

class QColor;
class QPainter;
class QRect;

namespace corvanel::ui {

// The sizes a text tries, largest first, as parts of the font's size: a few fixed steps, so that
// the glyphs are rendered at four sizes at most, however many results there are.
inline constexpr std::array<double, 4> ShownSizes{1, 0.9, 0.8, 0.75};

// The room a box's text has: a width in a font, the text scaled as it is painted smaller. The
// one measure of fitting, for the boxes and the history's cells alike.
class BoxRoom {
public:
    BoxRoom(const QFont& font, int width) : font_(font), width_(width) {}

    // Whether a text fits the width at a size (a part of the font's size). Exact to a pixel:
    // measured by the characters' advances where the text is a number, laid out only near the
    // edge and for other texts, and then only as far as its start could be seen.
    bool Fits(const QString& text, double size) const;
    // Fits, as the shortening rule calls its measure.
    bool operator()(const QString& text, double size) const { return Fits(text, size); }

    // What a box shows of a text on its own: OnItsOwn's form at the largest of the ShownSizes
    // that fits; else its start and an ellipsis at the smallest size. Nothing for an empty
    // text.
    TextAsShown OnItsOwn(const QString& text, bool asTyped) const;

private:
    QFont font_;
    int width_;
};

// What a cell of the history's X and Y columns shows of an input in a width, at the font's own
// size: as the boxes show a number too long for them (OnItsOwn's rule), its integer digits whole
// with the decimals that fit and the cut mark, or its scientific form, so that its size is never
// hidden; any other text its start and the cut mark.
QString ShownInWidth(const QString& text, const QFont& font, int width);

// Where a line of numbers stands in a font: QLineEdit's line metrics, and the ink of the digits
// relative to the baseline (a comma's tail below it, or a minus sign, moves no number's line).
struct NumberLine {
    int ascent;
    int height;
    QRectF ink;
};
const NumberLine& NumberLineOf(const QFont& font);

// Paints a shown text in the painter's font and the colour given, from the left of the room,
// with the ink of its digits in the middle of the visible part and clipped to it, at every size:
// its glyphs as PlainGlyphs gives them for the painter's font, where it gives any, else the text
// laid out.
void PaintShownText(QPainter& painter, const TextAsShown& shown, const QGlyphRun& glyphs,
                    const QRect& room, const QRect& visible, const QColor& colour);

} // namespace corvanel::ui
