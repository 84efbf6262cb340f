// What a box shows of its text without focus, and how that is drawn: the text itself where it
// fits, else a shorter form, at the largest of a few sizes that fits the box's room. The fonts'
// measurements this takes are made once for each font.
#pragma once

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

struct NumberParts;

// The sizes a text tries, largest first, as parts of the font's size: a few fixed steps, so that
// the glyphs are rendered at four sizes at most, however many results there are.
inline constexpr std::array<double, 4> ShownSizes{1, 0.9, 0.8, 0.75};

// A text as a box shows it, and at which of the ShownSizes.
struct TextAsShown {
    QString text;
    double size = 1;
};

// The forms a number takes where its text is too long for its box, best first.
enum class NumberForm {
    Whole,      // the text itself
    Cut,        // the integer digits whole, the decimals that fit, the cut mark
    Scientific, // "1.21875e15", as many digits as fit
};

// How the boxes of one side of a ring show their numbers: all at one size, each whole where it
// fits, else its integer digits whole with the decimals that fit and the cut mark, else (only a
// box whose integer digits do not fit at that size) its scientific form with at most
// scientificDigits significant digits, fewer where fewer fit.
struct SideLook {
    // More significant digits than any scientific form shows: no limit.
    static constexpr qsizetype AnyDigits = 1000;
    double size = 1;
    qsizetype scientificDigits = AnyDigits;
    bool operator==(const SideLook&) const = default;
};

// The room a box's text has: a width in a font, the text scaled as it is painted smaller.
class BoxRoom {
public:
    BoxRoom(const QFont& font, int width) : font_(font), width_(width) {}

    // Whether a text fits the width at a size (a part of the font's size). Exact to a pixel:
    // measured by the characters' advances where the text is a number, laid out only near the
    // edge and for other texts, and then only as far as its start could be seen.
    bool Fits(const QString& text, double size) const;

    // The text in a form at the first of the sizes, largest first, at which it fits: the text
    // itself wherever it fits; else, for a number, the form (the cut one for a number below ten,
    // which has no scientific form). None where it fits at none, or is not a number and the
    // form is not Whole.
    std::optional<TextAsShown> InForm(const QString& text, NumberForm form,
                                      std::span<const double> sizes) const;

    // Whether a number's integer digits fit whole at a size: the text itself, or its cut form.
    bool IntegerDigitsFit(const QString& text, double size) const;

    // The most significant digits of a number's scientific form that fit at a size: AnyDigits
    // where all of the number's fit, 0 where none fits or the text has no scientific form.
    qsizetype ScientificDigitsThatFit(const QString& text, double size) const;

    // The text in a side's look (SideLook); none where nothing of it fits at the look's size.
    std::optional<TextAsShown> InLook(const QString& text, const SideLook& look) const;

    // What a box shows of a text on its own: the text, else its cut form, else its scientific
    // one (as typed: the text alone), at the largest size that fits; else its start and an
    // ellipsis at the smallest size. Nothing for an empty text.
    TextAsShown OnItsOwn(const QString& text, bool asTyped) const;

private:
    // The cut form with the most decimals that fits at one of the sizes, at the largest size it
    // fits at.
    std::optional<TextAsShown> LongestCut(const NumberParts& number,
                                          std::span<const double> sizes) const;

    QFont font_;
    int width_;
};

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
