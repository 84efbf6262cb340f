#include "ui/boxes/Controls.h"

#include "calc/WheelDivisions.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/TextBox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

namespace corvanel::ui {

void Button::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift or Ctrl
    // held, the key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::paintEvent(QPaintEvent* event) {
    caption_.Set(text(), font());
    if (!caption_.Drawable() || !icon().isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button without its text, or the caption would show twice.
    QStyleOptionButton withoutText = option;
    withoutText.text.clear();
    painter.drawControl(QStyle::CE_PushButton, withoutText);
    painter.setPen(option.palette.color(QPalette::ButtonText)); // in the state's colours
    caption_.Draw(painter, CaptionStart(option));
}

QPointF Button::CaptionStart(const QStyleOptionButton& option) const {
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetricsF metrics(font());
    // With contents 20 high, ascent 11 and descent 3, the baseline lies 3 + 11 = 14 below their
    // top.
    const double lineHeight = metrics.ascent() + metrics.descent();
    return {contents.x() + (contents.width() - caption_.Advance()) / 2,
            contents.y() + (contents.height() - lineHeight) / 2 + metrics.ascent()};
}

FixedLabel::FixedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FixedLabel::FitInto(const QRect& visible) {
    caption_.Set(text(), font());
    qreal advance = caption_.Advance();
    ink_ = caption_.Ink();
    if (!caption_.Drawable()) {
        const QFontMetricsF metrics(font());
        advance = metrics.horizontalAdvance(text());
        ink_ = metrics.tightBoundingRect(text());
    }
    // Never enlarged: an advance of 120 in 90 visible pixels gives 0.75, unless the height asks
    // for less.
    scale_ = std::min({1.0, visible.width() / advance, visible.height() / ink_.height()});
}

void FixedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.scale(scale_, scale_);
    // An ink top of -10 puts the baseline at 10, before scaling, so the ink starts at the label's
    // top edge.
    const QPointF origin(0, -ink_.top());
    if (caption_.Drawable())
        caption_.Draw(painter, origin);
    else
        painter.drawText(origin, text());
}

EmptyBoxes::EmptyBoxes(QWidget* window, std::function<void()> afterFirstFrame)
    : QWidget(window), afterFirstFrame_(std::move(afterFirstFrame)) {
    // It covers the whole window, so clicks must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
}

void EmptyBoxes::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int n = FirstOutputBox; n <= BoxCount; ++n)
        TextBox::PaintEmpty(painter, ToPixels(BoxPlace(n)), palette());
    // After the frame this paint belongs to, before anything the user does is handled.
    if (!asked_)
        QTimer::singleShot(0, parentWidget(), afterFirstFrame_);
    // Later repaints must not queue the callback again.
    asked_ = true;
}

} // namespace corvanel::ui
