#include "ui/boxes/BoxAccessible.h"

#include "ui/boxes/TextBox.h"

#include <QFontMetricsF>
#include <algorithm>

namespace corvanel::ui {

BoxAccessible::BoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

TextBox* BoxAccessible::Box() const {
    return static_cast<TextBox*>(widget());
}

QString BoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return Box()->text();
    return QAccessibleWidget::text(t);
}

void BoxAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value)
        Box()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State BoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

void* BoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int BoxAccessible::Within(int offset) const {
    if (offset == -2)
        return Box()->cursorPosition();
    return std::clamp(offset, 0, characterCount());
}

QString BoxAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return {};
    return Box()->text().mid(startOffset, endOffset - startOffset);
}

int BoxAccessible::characterCount() const {
    return static_cast<int>(Box()->text().size());
}

QString BoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset; // a box's text is plain
    return {};
}

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textBeforeOffset(Within(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(Within(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAtOffset(Within(offset), boundaryType, startOffset,
                                                  endOffset);
}

int BoxAccessible::cursorPosition() const {
    return Box()->cursorPosition();
}

void BoxAccessible::setCursorPosition(int position) {
    Box()->setCursorPosition(position);
}

int BoxAccessible::selectionCount() const {
    return Box()->hasSelectedText() ? 1 : 0;
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Box()->hasSelectedText())
        return;
    *startOffset = Box()->selectionStart();
    *endOffset = Box()->selectionEnd();
}

void BoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void BoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        Box()->setSelection(startOffset, endOffset - startOffset);
}

void BoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Box()->setCursorPosition(endIndex);
    Box()->setCursorPosition(startIndex);
}

qreal BoxAccessible::XOf(int offset) const {
    return QFontMetricsF(Box()->font()).horizontalAdvance(Box()->text().left(offset));
}

QRect BoxAccessible::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect room = Box()->TextRoom();
    const qreal left = XOf(offset);
    const QRect shown(room.left() + qRound(left), room.top(), qRound(XOf(offset + 1) - left),
                      room.height());
    return {Box()->mapToGlobal(shown.topLeft()), shown.size()};
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint at = Box()->mapFromGlobal(point);
    if (!Box()->rect().contains(at))
        return -1;
    const qreal x = at.x() - Box()->TextRoom().left();
    // The character the point is on: the first whose right edge is past it, else the end.
    int first = 0;
    int last = characterCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (x < XOf(middle + 1))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

void BoxAccessible::deleteText(int startOffset, int endOffset) {
    Box()->setText(Box()->text().remove(startOffset, endOffset - startOffset));
}

void BoxAccessible::insertText(int offset, const QString& text) {
    Box()->setText(Box()->text().insert(offset, text));
}

QAccessibleInterface* BoxAccessibleOf(const QString& className, QObject* object) {
    if (className != QLatin1String(TextBox::staticMetaObject.className()))
        return nullptr;
    return new BoxAccessible(static_cast<TextBox*>(object));
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace corvanel::ui
