// What a screen reader is told of a text box, and what it may do with the box's text.
#pragma once

#include <QAccessibleWidget>

namespace corvanel::ui {

class TextBox;

// A text box as an editable text: its name and description as set on the box, its value the
// box's whole text whether or not the box has focus (a box without focus keeps its text out of
// the line edit's own layout, see TextBox, and Qt's line-edit interface would then tell it as an
// empty password field), its cursor and selection, and edits that set the text. Offsets count
// UTF-16 units of the text, as Qt's do; an offset past the text is taken as its end, and -2 as
// the cursor. Where a character is on the screen is measured on the text drawn from the start of
// the box at the box's font: true while the box shows its start, as it does without focus.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(TextBox* box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

    // The cursor and the selection: one selection at most.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Where the characters are, in global coordinates.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    // Edits, each setting the box's text as a program does.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextBox* Box() const;
    // An offset within the text: -2 the cursor, others kept between 0 and the text's end.
    int Within(int offset) const;
    // Where the character at an offset starts, from the text's start, in pixels.
    qreal XOf(int offset) const;
};

// Qt's accessibility factory for text boxes: a BoxAccessible for a TextBox, asked for by its
// own class name; none for anything else. TextBox installs it with its first box.
QAccessibleInterface* BoxAccessibleOf(const QString& className, QObject* object);

} // namespace corvanel::ui
