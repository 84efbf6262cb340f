#include "ui/boxes/BoxText.h"

#include "ui/boxes/Fonts.h"
#include "ui/boxes/ShortNumber.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QStringList>
#include <cmath>

namespace corvanel::ui {

namespace {

// Characters of a text laid out at most to show its start: far more than a box can show.
constexpr qsizetype ElidedFrom = 1000;

// The digits: their ink decides where a number's line stands. A comma's tail below the baseline
// would lift every number by half of it.
const QString NumberCharacters = QStringLiteral("0123456789");

// The line metrics, and the ink of the characters' glyphs taken straight from the face, which
// costs far less than laying the text out.
NumberLine MeasureNumberLine(const QFont& font) {
    const QFontMetrics metrics(font);
    const QRawFont& face = RawFontOf(font);
    QRectF ink;
    for (quint32 glyph : face.glyphIndexesForString(NumberCharacters))
        ink |= face.boundingRect(glyph);
    if (ink.isEmpty())
        ink = QFontMetricsF(font).tightBoundingRect(NumberCharacters);
    return {metrics.ascent(), metrics.height(), ink};
}

// The characters the boxes' numbers are written with, the shortened forms' among them.
const QString MeasuredCharacters = QStringLiteral("0123456789.,-+eE'") + QChar(CutMark);

// The advances of those characters, from the face in one call; zero for any other, and where the
// face lacks one. Only those: the face loads each glyph to give its advance, and the first
// press pays for it. Measured once a box has text to fit, not for the empty boxes of the first
// paint.
struct AsciiAdvances {
    std::array<qreal, 128> ascii{};
    qreal ellipsis = 0;

    // The advance of a character, or 0 where it is not measured.
    qreal Of(QChar c) const {
        const char16_t u = c.unicode();
        return u < ascii.size() ? ascii[u] : u == CutMark ? ellipsis : 0;
    }
};

AsciiAdvances MeasureAsciiAdvances(const QFont& font) {
    const QRawFont& face = RawFontOf(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(MeasuredCharacters);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    AsciiAdvances table;
    for (qsizetype i = 0; i < advances.size() && i < MeasuredCharacters.size(); ++i) {
        const qreal advance = glyphs[i] != 0 ? advances[i].x() : 0;
        const char16_t c = MeasuredCharacters[i].unicode();
        (c == CutMark ? table.ellipsis : table.ascii[c]) = advance;
    }
    return table;
}

} // namespace

const NumberLine& NumberLineOf(const QFont& font) {
    static PerFont<NumberLine> measured;
    return measured.Of(font, MeasureNumberLine);
}

// The text is scaled as it is painted, not set in a smaller font, which would cost loading the
// face again at each size. Digits, separators and signs need no shaping: their advances add up,
// known for each character, which is far cheaper than laying out each result at each paint.
// Kerning moves them by less than a pixel; only near the edge is the text laid out to be sure.
bool BoxRoom::Fits(const QString& text, double size) const {
    static PerFont<AsciiAdvances> measured;
    const AsciiAdvances& advances = measured.Of(font_, MeasureAsciiAdvances);
    double advance = 0;
    for (QChar c : text) {
        const qreal one = advances.Of(c);
        if (one == 0) {
            advance = -1; // not measured, or not in the face: laid out below
            break;
        }
        advance += one;
        if (advance * size > width_ + 1)
            return false; // past the width already, however long the rest
    }
    if (advance >= 0 && std::abs(advance * size - width_) > 1)
        return advance * size < width_;
    // Laid out: a long text only as far as its start already passes the width.
    const QFontMetricsF metrics(font_);
    if (text.size() > ElidedFrom &&
        metrics.horizontalAdvance(text.left(ElidedFrom)) * size > width_)
        return false;
    return metrics.horizontalAdvance(text) * size <= width_;
}

TextAsShown BoxRoom::OnItsOwn(const QString& text, bool asTyped) const {
    if (text.isEmpty())
        return {};
    if (std::optional<TextAsShown> shown = ui::OnItsOwn(text, asTyped, ShownSizes, *this))
        return *shown;
    // Not a number, typed, or too long even so: its start, and an ellipsis. Only a start that
    // could be seen is laid out: a box holds thousands of characters.
    const double smallest = ShownSizes.back();
    const QString start = text.left(ElidedFrom);
    QString elided = QFontMetricsF(font_).elidedText(start, Qt::ElideRight, width_ / smallest);
    if (start.size() < text.size() && !elided.endsWith(QChar(CutMark)))
        elided = elided.chopped(1) + QChar(CutMark);
    return {elided, smallest};
}

QString ShownInWidth(const QString& text, const QFont& font, int width) {
    const std::array<double, 1> fullSize{1};
    const std::optional<TextAsShown> shown = OnItsOwn(text, false, fullSize, BoxRoom(font, width));
    return shown ? shown->text
                 : QFontMetrics(font).elidedText(text.left(width), Qt::ElideRight, width);
}

void PaintShownText(QPainter& painter, const TextAsShown& shown, const QGlyphRun& glyphs,
                    const QRect& room, const QRect& visible, const QColor& colour) {
    // The ink of the digits in the middle of the visible part.
    const QRectF& ink = NumberLineOf(painter.font()).ink;
    // On a whole device pixel: glyphs are placed to them, and a rounding in logical pixels
    // could put the line a device pixel or more off the middle on a scaled screen.
    const double ratio = painter.device()->devicePixelRatioF();
    const double middle =
        visible.top() + visible.height() / 2.0 - (ink.top() + ink.bottom()) * shown.size / 2;
    const double baseline = std::round(middle * ratio) / ratio;
    painter.save();
    painter.setClipRect(visible);
    painter.setPen(colour);
    painter.translate(room.left(), baseline);
    painter.scale(shown.size, shown.size);
    if (!glyphs.glyphIndexes().isEmpty())
        painter.drawGlyphRun(QPointF(0, 0), glyphs);
    else
        painter.drawText(QPointF(0, 0), shown.text);
    painter.restore();
}

} // namespace corvanel::ui
