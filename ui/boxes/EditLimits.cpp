#include "ui/boxes/EditLimits.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <malloc.h>
#include <utility>

namespace corvanel::ui {

namespace {

// The characters one text differs from another in: what was taken out and what was put in.
qsizetype Changed(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return before.size() - prefix - suffix + after.size() - prefix - suffix;
}

// The text with no more than MaxMarkRun combining marks in a row.
QString WithoutLongMarkRuns(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isMark() ? run + 1 : 0;
        if (run <= EditLimits::MaxMarkRun)
            kept += c;
    }
    return kept;
}

} // namespace

EditLimits::EditLimits(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
    // Only what the user brings: no text the program sets holds a mark, nor needs undoing.
    connect(edit, &QLineEdit::textEdited, this, &EditLimits::Edited);
}

void EditLimits::TextSet(const QString& text) {
    edited_ = text;
    editedSince_ = 0;
}

bool EditLimits::TakePaste(const QString& pasted) {
    const qsizetype replaced = edit_->selectedText().size();
    const qsizetype edit = replaced + pasted.size();
    if (editedSince_ + edit <= MostUndoCharacters)
        return false;
    const QString before = edit_->text();
    const int start = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    if (edit <= MostUndoCharacters) { // the history let go first, the selection kept
        const bool cursorAtStart = edit_->cursorPosition() == start;
        edit_->setText(before);
        if (replaced > 0)
            edit_->setSelection(cursorAtStart ? start + static_cast<int>(replaced) : start,
                                static_cast<int>(cursorAtStart ? -replaced : replaced));
        else
            edit_->setCursorPosition(start);
        TextSet(before);
        return false;
    }
    const QString after = WithoutLongMarkRuns(QString(before).replace(start, replaced, pasted));
    edit_->setText(after);
    edit_->setCursorPosition(
        std::min(start + static_cast<int>(pasted.size()), static_cast<int>(after.size())));
    TextSet(after);
    TrimAfter(after);
    return true;
}

bool EditLimits::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        undoing_ = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        selectedBefore_ = edit_->hasSelectedText() ? edit_->selectedText().size() : 0;
        break;
    default:
        break;
    }
    return false;
}

// A text with too many marks is refused whether or not it loses some, and setting the text
// lets the undo history go.
void EditLimits::Edited(const QString& text) {
    // An undo or a redo moves along the history and adds nothing to it: not counted, or a
    // user's undo near the bound would let the rest of the history go. After any other edit
    // nothing is left to redo.
    if (std::exchange(undoing_, false) || edit_->isRedoAvailable()) {
        edited_ = text;
        selectedBefore_ = 0;
        return;
    }
    const QString kept = WithoutLongMarkRuns(text);
    // What the edit took out (at least the selection it replaced) and put in: a paste over a
    // selection of the same text changes nothing that can be seen, but its undo keeps both.
    // The least diff takes out (changed - grown) / 2 characters and puts in that and grown.
    const qsizetype grown = kept.size() - edited_.size();
    const qsizetype removed =
        std::max({selectedBefore_, -grown, (Changed(edited_, kept) - grown) / 2});
    editedSince_ += removed + std::max<qsizetype>(grown + removed, 0);
    selectedBefore_ = 0;
    if (kept.size() != text.size() || editedSince_ > MostUndoCharacters) {
        const int cursor = edit_->cursorPosition();
        edit_->setText(kept);
        edit_->setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
        editedSince_ = 0;
    }
    edited_ = kept;
    TrimAfter(kept);
}

// A text of the edit's whole length (a paste of the most it takes) leaves a heap as large: freed
// once the paste is over, and handed back to the system then, not kept for ever.
void EditLimits::TrimAfter(const QString& text) {
    if (text.size() >= edit_->maxLength())
        QTimer::singleShot(0, this, [] { malloc_trim(0); });
}

} // namespace corvanel::ui
