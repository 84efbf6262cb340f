/*
 * Steps in before a line edit makes a paste. The event filter sees key presses, middle-button
 * releases and drops ahead of the edit, reads the incoming text from its source and puts it to one
 * shared decision. Where that says true, the event is consumed; otherwise it goes on and the edit
 * pastes as usual.
 */
#include "ui/boxes/PasteGuard.h"

#include "ui/boxes/EditLimits.h"
#include "ui/boxes/MessageBox.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <utility>

namespace corvanel::ui {

PasteGuard::PasteGuard(QLineEdit* edit, EditLimits& limits)
    : QObject(edit), edit_(edit), limits_(limits) {
    edit->installEventFilter(this);
}

void PasteGuard::WhenPasting(std::function<bool(const QString&)> take) {
    take_ = std::move(take);
}

bool PasteGuard::Offer(const QString& pasted) {
    // What the edit would hold: the paste in place of the selection.
    const qsizetype after = edit_->text().size() - edit_->selectedText().size() + pasted.size();
    // With a limit of 10, 8 characters held and 3 of them selected, a paste of 5 gives 10 and
    // passes; one of 6 gives 11 and is refused.
    if (after > edit_->maxLength()) {
        const QString name =
            edit_->accessibleName().isEmpty() ? edit_->objectName() : edit_->accessibleName();
        ShowMessage(edit_, QStringLiteral("粘贴的文本太长：“%1”框最多容纳 %2 个字符，"
                                          "粘贴后会有 %3 个。没有粘贴。")
                               .arg(name)
                               .arg(edit_->maxLength())
                               .arg(after));
        return true;
    }
    // The limits see the text only where no function is set or it returned false.
    return (take_ && take_(pasted)) || limits_.TakePaste(pasted);
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_ || edit_->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Offer stands last because it can show a message or hand the text on, which must happen
        // for a paste key only.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
            Offer(QGuiApplication::clipboard()->text())) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection, where the system has one (X11).
        const QClipboard* clipboard = QGuiApplication::clipboard();
        // QLineEdit pastes the selection on release, so the release is what has to be held back.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            clipboard->supportsSelection() && Offer(clipboard->text(QClipboard::Selection))) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasText() && Offer(drop->mimeData()->text())) {
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace corvanel::ui
