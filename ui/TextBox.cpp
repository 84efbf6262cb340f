#include "TextBox.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QRawFont>
#include <QToolTip>
#include <array>
#include <cmath>
#include <type_traits>

namespace corvanel::ui {

namespace {

// Room left between the visible part's side edges and the text, besides QLineEdit's own margin.
constexpr int Padding = 2;
// Room kept between the digits' ink and the edges of the visible part, above and below.
constexpr int InkSpare = 1;
// QLineEdit's own margin inside its contents, at either side of the text.
constexpr int LineEditMargin = 2;
// The smaller sizes a wide text tries, as parts of the font's size: a few fixed steps, so that
// the faces are loaded at three sizes at most, however many results there are.
constexpr std::array<double, 3> ShrinkSteps{0.9, 0.8, 0.75};
// Combining marks a box keeps in a row, as Unicode's stream-safe text format does.
constexpr qsizetype MaxMarkRun = 30;
// Characters of the text that the tooltip and the accessible description carry at most.
constexpr qsizetype DescribedLength = 400;

QString Described(const QString& text) {
    return text.size() > DescribedLength ? text.left(DescribedLength) + QStringLiteral("…") : text;
}
// What the numbers are made of: their ink decides where the line stands.
const QString NumberCharacters = QStringLiteral("0123456789.,-");

// What placing a line of numbers needs of a font: QLineEdit's line metrics, and the ink of the
// number characters relative to the baseline.
struct NumberLine {
    int ascent;
    int height;
    QRectF ink;
};

// What a font gives, measured once for each font and kept: every box has the same one, and
// measuring it again for each of them would show at start-up and at each press.
template <typename Measure> const auto& KeptFor(const QFont& font, Measure&& measure) {
    static QHash<QString, std::invoke_result_t<Measure, const QFont&>> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    return *known.insert(key, measure(font));
}

// The line metrics, and the ink of the characters' glyphs taken straight from the face, which
// costs far less than laying the text out.
NumberLine MeasureNumberLine(const QFont& font) {
    const QFontMetrics metrics(font);
    const QRawFont face = QRawFont::fromFont(font);
    QRectF ink;
    for (quint32 glyph : face.glyphIndexesForString(NumberCharacters))
        ink |= face.boundingRect(glyph);
    if (ink.isEmpty())
        ink = QFontMetricsF(font).tightBoundingRect(NumberCharacters);
    return {metrics.ascent(), metrics.height(), ink};
}

// The advances of the printable ASCII characters, from the face in one call; zero where it
// lacks a character. Measured only once a box has text to fit, not for the empty boxes of the
// first paint.
using AsciiAdvances = std::array<qreal, 128>;
AsciiAdvances MeasureAsciiAdvances(const QFont& font) {
    QString ascii;
    for (char16_t c = u' '; c < 128; ++c)
        ascii += QChar(c);
    const QRawFont face = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(ascii);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    AsciiAdvances table{};
    for (qsizetype i = 0; i < advances.size() && i < ascii.size(); ++i)
        table[ascii[i].unicode()] = glyphs[i] != 0 ? advances[i].x() : 0;
    return table;
}

const NumberLine& NumberLineOf(const QFont& font) {
    return KeptFor(font, MeasureNumberLine);
}

// The outline, a device pixel wide along the box's edges as a one-pixel pen strokes it, drawn as
// four fills: they cost a fraction of the stroke, and every box is painted after each press.
void DrawOutline(QPainter& painter, const QRect& box, const QColor& colour) {
    const double pixel = 1 / painter.device()->devicePixelRatioF();
    const QRectF r(box.adjusted(0, 0, -1, -1));
    painter.fillRect(QRectF(r.left(), r.top(), r.width() + pixel, pixel), colour);
    painter.fillRect(QRectF(r.left(), r.bottom(), r.width() + pixel, pixel), colour);
    painter.fillRect(QRectF(r.left(), r.top(), pixel, r.height()), colour);
    painter.fillRect(QRectF(r.right(), r.top(), pixel, r.height()), colour);
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    // Qt's own default: setting it again would lay out the empty text anew, in all 68 boxes.
    if (maxLength() != BoxMaxLength)
        setMaxLength(BoxMaxLength);
    // Only what the user brings: no result of a press holds a mark.
    connect(this, &QLineEdit::textEdited, this, &TextBox::KeepMarkRunsShort);
}

// Each cursor blink draws every glyph under the cursor again: thousands of combining marks
// stacked on one character would keep a core busy. Unicode's stream-safe format allows 30 in a
// row, and so does a box. No number holds one, so a text is refused whether or not it loses some.
void TextBox::KeepMarkRunsShort(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isMark() ? run + 1 : 0;
        if (run <= MaxMarkRun)
            kept += c;
    }
    if (kept.size() == text.size())
        return;
    const int cursor = cursorPosition();
    setText(kept);
    setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
}

QRect TextBox::Visible() const {
    return visible_.isValid() ? visible_ : rect();
}

void TextBox::SetVisiblePart(const QRect& visible) {
    visible_ = visible;
    PlaceText();
}

void TextBox::ShowText(const QString& text) {
    if (text == this->text())
        return; // shown already: a repaint would only cost the press
    setText(text);
    setCursorPosition(0);
}

void TextBox::SetLabel(const QString& label) {
    label_ = label;
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { setAccessibleDescription(Described(text)); });
}

QString TextBox::toolTipText() const {
    const QString shown = Described(text());
    return shown.isEmpty() ? label_ : label_ + QLatin1Char('\n') + shown;
}

bool TextBox::event(QEvent* event) {
    // The tooltip is made when it is shown, not at every change of the text: a press changes 66.
    if (event->type() == QEvent::ToolTip && !label_.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
        return true;
    }
    return QLineEdit::event(event);
}

bool TextBox::Fits() const {
    const QString shown = text();
    const int room = TextRoom().width();
    // Digits, separators and signs need no shaping: their advances add up, known for each
    // character, which is far cheaper than laying out each result at each paint. Kerning moves
    // them by less than a pixel; only near the edge is the text laid out to be sure.
    if (shown.isEmpty())
        return true;
    const AsciiAdvances& advances = KeptFor(font(), MeasureAsciiAdvances);
    double advance = 0;
    for (QChar c : shown) {
        const ushort u = c.unicode();
        if (u >= advances.size() || advances[u] == 0) {
            advance = -1; // not ASCII, or not in the face: laid out below
            break;
        }
        advance += advances[u];
    }
    if (advance >= 0 && std::abs(advance - room) > 1)
        return advance < room;
    return QFontMetricsF(font()).horizontalAdvance(shown) <= room;
}

// QLineEdit centres its line, ascent and descent, in its contents less the text margins, and
// clips to them. Of the margins that keep the contents inside the visible part, these are the
// ones that bring the digits' ink nearest the middle of that part, with a pixel to spare above
// and below it: on a screen scaled by a fraction the glyphs are placed to device pixels.
void TextBox::PlaceText() {
    const QRect visible = Visible();
    const NumberLine& line = NumberLineOf(font());
    const QRectF& ink = line.ink;
    const double middle = visible.top() + visible.height() / 2.0;
    const int lowestTop = visible.top();
    const int lowestBottom = height() - 1 - visible.bottom();
    int bestTop = lowestTop;
    int bestBottom = lowestBottom;
    double bestOffset = 1e9;
    for (int top = lowestTop; top < lowestTop + visible.height() / 2; ++top) {
        for (int bottom = lowestBottom; bottom < lowestBottom + visible.height() / 2; ++bottom) {
            const int contentsHeight = height() - top - bottom;
            const int baseline = top + (contentsHeight - line.height + 1) / 2 + line.ascent;
            const double inkTop = baseline + ink.top();
            const double inkBottom = baseline + ink.bottom();
            if (inkTop < top + InkSpare || inkBottom > height() - bottom - InkSpare)
                continue;
            const double offset = std::abs((inkTop + inkBottom) / 2 - middle);
            if (offset < bestOffset) {
                bestOffset = offset;
                bestTop = top;
                bestBottom = bottom;
            }
        }
    }
    setTextMargins(visible.left() + Padding, bestTop, width() - 1 - visible.right() + Padding,
                   bestBottom);
}

QRect TextBox::TextRoom() const {
    const QMargins margins = textMargins();
    return rect().marginsRemoved(margins).adjusted(LineEditMargin, 0, -LineEditMargin, 0);
}

void TextBox::paintEvent(QPaintEvent* event) {
    QPainter painter;
    const QPalette& colours = palette();
    if (!hasFocus() && text().isEmpty() && placeholderText().isEmpty()) {
        // An empty box without focus shows only its background: most boxes at most paints.
        painter.begin(this);
        PaintEmpty(painter, rect(), colours);
        return;
    }
    if (hasFocus() || Fits()) {
        QLineEdit::paintEvent(event);
        painter.begin(this);
    } else {
        painter.begin(this);
        painter.fillRect(rect(), colours.color(QPalette::Base));
        PaintFitted(painter);
    }
    DrawOutline(painter, rect(),
                hasFocus() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Dark));
}

void TextBox::PaintEmpty(QPainter& painter, const QRect& box, const QPalette& colours) {
    painter.fillRect(box, colours.color(QPalette::Base));
    DrawOutline(painter, box, colours.color(QPalette::Dark));
}

void TextBox::PaintFitted(QPainter& painter) const {
    const QRect room = TextRoom();
    const QString shown = text();
    QFont small = font();
    QString drawn;
    for (double step : ShrinkSteps) {
        small.setPixelSize(static_cast<int>(std::lround(font().pixelSize() * step)));
        const QFontMetricsF metrics(small);
        if (metrics.horizontalAdvance(shown) <= room.width()) {
            drawn = shown;
            break;
        }
        if (step == ShrinkSteps.back())
            drawn = metrics.elidedText(shown, Qt::ElideRight, room.width());
    }
    // The ink of the digits in the middle of the visible part.
    const QRect visible = Visible();
    const QRectF& ink = NumberLineOf(small).ink;
    const double baseline = visible.top() + visible.height() / 2.0 - (ink.top() + ink.bottom()) / 2;
    painter.save();
    painter.setClipRect(visible);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(room.left(), std::round(baseline)), drawn);
    painter.restore();
}

} // namespace corvanel::ui
