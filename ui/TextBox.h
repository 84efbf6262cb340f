// The window's text boxes: single-line, editable, with a plain outline.
#pragma once

#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace corvanel::ui {

// The most characters a box holds: a paste beyond it is cut there, as a platform's single-line
// text boxes cut it, so that no text is too long to lay out between two keystrokes.
inline constexpr int BoxMaxLength = 32767;

// A box keeps at most 30 combining marks in a row (Unicode's stream-safe format), so that no text
// is too slow to draw at each blink of the cursor.
//
// A text box with a plain one-pixel outline, in the highlight colour while it has focus: the
// style's own rounded and shaded frame, drawn 68 times, would be the costliest part of the
// window's first paint, and the outline leaves the text more room in the low boxes. While it
// has focus it is an ordinary text box. Without focus it shows its text from the first character
// and whole where it can: a text wider than the box is drawn smaller, at one of a few sizes down
// to about 70 % of the font's, and past that shows its start with an ellipsis at the right edge.
// The box's text itself always stays whole, for selecting and copying. The text is kept inside
// the part of the box that overlapping boxes and the window's edge leave in sight.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent);

    // The part of the box left in sight, in its own coordinates; the whole box until set.
    void SetVisiblePart(const QRect& visible);

    // Shows text set by the program from its first character.
    void ShowText(const QString& text);

    // The division's label: the tooltip then shows it with the full text on the next line, and
    // the accessible description carries the text.
    void SetLabel(const QString& label);

    // What the tooltip shows: the label, and the text on the next line.
    QString toolTipText() const;

    // Paints a box as it looks empty and without focus, at a place of the painter's device.
    static void PaintEmpty(QPainter& painter, const QRect& box, const QPalette& colours);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The part left in sight, in the box's own coordinates.
    QRect Visible() const;
    // Where the text is drawn: the visible part less the padding at either end.
    QRect TextRoom() const;
    // Whether the text fits the room at the font's own size.
    bool Fits() const;
    void KeepMarkRunsShort(const QString& text);
    // Text margins that keep the ink of the digits inside the visible part.
    void PlaceText();
    // Paints a text too wide for the room at a smaller size or cut with an ellipsis.
    void PaintFitted(QPainter& painter) const;

    QRect visible_;
    QString label_;
};

} // namespace corvanel::ui
