// Limits on what a user's edits may leave in a line edit, for any line edit to take: no more
// than MaxMarkRun combining marks in a row, and an undo history of MostUndoBytes at most.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace corvanel::ui {

class EditLimits : public QObject {
public:
    // Combining marks a text keeps in a row, as Unicode's stream-safe text format allows: each
    // blink of the cursor draws every glyph under it again, and thousands stacked on one
    // character would keep a core busy. No number holds one.
    static constexpr qsizetype MaxMarkRun = 30;
    // What the edit's undo history may hold: past it, the history is let go (a user's undo of
    // the last edits is lost then), so that pastes cannot hold memory for ever.
    static constexpr qsizetype MostUndoBytes = qsizetype{1} << 20;
    // The characters of edits that come to MostUndoBytes: each a command of five fields, 20
    // bytes, in a list that grows by up to twice what it holds. The list keeps its room when it
    // is let go, so the bound is on what it ever holds: a paste that would pass it is seen
    // before it is made (TakePaste).
    static constexpr qsizetype MostUndoCharacters = MostUndoBytes / (qsizetype{2} * 20);

    // Watches the edit's user edits; the edit's child, gone with it.
    explicit EditLimits(QLineEdit* edit);

    // A paste in place of the selection is about to be made. Where it would take the undo
    // history past its bound, the history is let go first; where the paste alone would, it is
    // made here, with no undo: true then, and the edit pastes nothing itself.
    bool TakePaste(const QString& pasted);

    // The program has set the edit's text: its undo history is gone, and the count starts anew.
    void TextSet(const QString& text);

protected:
    // Notes the selection an edit may replace, as it stands before the event that edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edited(const QString& text);
    // Hands the heap back to the system once the text the edit now holds has its whole length.
    void TrimAfter(const QString& text);

    QLineEdit* edit_;
    QString edited_;            // the text as last seen
    qsizetype editedSince_ = 0; // characters the undo history holds since it was let go
    qsizetype selectedBefore_ = 0;
    bool undoing_ = false; // the key that edits is undo or redo
};

} // namespace corvanel::ui
