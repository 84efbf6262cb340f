// The window's controls besides its text boxes and picture: its buttons, its fixed labels, and
// the stand-in that paints the output boxes in the first frame.
#pragma once

#include "ui/boxes/GlyphCaption.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <functional>

class QStyleOptionButton;

namespace corvanel::ui {

// A push button that Enter and Return press while it has focus, as the platform's buttons do.
// It is never the window's default button: Enter in a text box presses nothing. Its caption is
// a GlyphCaption, placed where the style would put it.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the style puts the caption's baseline: its line centred in the button's contents.
    QPointF CaptionStart(const QStyleOptionButton& option) const;

    GlyphCaption caption_;
};

// A label with a fixed place whose text always shows whole. The CJK sans faces carry a tall line
// gap above their glyphs, which would push the text of the labels at the window's bottom edge out
// of sight; so the glyphs are drawn from the label's top edge, as the traditional Chinese faces
// draw them, and text too large for the part of the label inside the window is drawn smaller,
// scaled as it is painted rather than set in a smaller font, which would cost loading the face
// again at another size. Its text is a GlyphCaption.
class FixedLabel : public QLabel {
public:
    FixedLabel(const QString& text, QWidget* parent);

    // Fits the text into the part of the label left in sight, once its font is set.
    void FitInto(const QRect& visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlyphCaption caption_;
    QRectF ink_; // relative to the start of the baseline
    qreal scale_ = 1;
};

// Stands in for the output boxes in the window's first frame: making 66 text boxes is one of the
// costliest steps of the start-up, and no box needs to exist to be seen empty. It paints them
// as they look empty and without focus, box over box as they are stacked, and once that frame
// is painted, before anything the user does is handled, calls for them to be made; they then lie
// over it, and it is hidden. Asked for sooner, the boxes are made at once, so that seen from
// outside every box is there from the start.
class EmptyBoxes : public QWidget {
public:
    EmptyBoxes(QWidget* window, std::function<void()> afterFirstFrame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> afterFirstFrame_;
    bool asked_ = false;
};

} // namespace corvanel::ui
