// Answering the window's message boxes in the window tests, through the seam every box goes
// through (corvanel::ui::AnswerMessagesWith): no polling, no waiting.
#pragma once

#include "ui/boxes/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <variant>

// What a message box showed.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    QString informativeText;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    QString defaultButton; // what Enter presses
    int width = 0;
    bool applicationModal = false;
    bool buttonIcon = true;
};

// While it lives, answers the message boxes in place of the user: records the last one in
// `seen`, shows it (not waiting on it) and runs `whileOpen`, then presses its OK button, or its
// first where it has none.
class MessageWatcher {
public:
    explicit MessageWatcher(SeenMessage& seen, std::function<void()> whileOpen = {}) {
        corvanel::ui::AnswerMessagesWith(
            [&seen, whileOpen = std::move(whileOpen)](QMessageBox& box) -> QAbstractButton* {
                seen.shown = true;
                seen.title = box.windowTitle();
                seen.text = box.text();
                seen.informativeText = box.informativeText();
                seen.format = box.textFormat();
                seen.icon = box.icon();
                seen.buttons.clear();
                for (QAbstractButton* b : box.buttons())
                    seen.buttons << b->text().remove(QLatin1Char('&'));
                seen.defaultButton =
                    box.defaultButton() ? box.defaultButton()->text().remove('&') : QString();
                QAbstractButton* ok = box.button(QMessageBox::Ok);
                seen.buttonIcon = ok && !ok->icon().isNull();
                seen.width = box.sizeHint().width();
                seen.applicationModal = box.windowModality() == Qt::ApplicationModal;
                if (whileOpen) {
                    box.show();
                    whileOpen();
                }
                return ok ? ok : box.buttons().value(0);
            });
    }
    ~MessageWatcher() { corvanel::ui::AnswerMessagesWith({}); }
    MessageWatcher(const MessageWatcher&) = delete;
    MessageWatcher& operator=(const MessageWatcher&) = delete;
};

// Answers a message box as a keyboard user does: shown, then the key pressed on it (Enter takes
// its default button, Esc its escape button). Returns no button for the seam to press: the one
// the key pressed is the box's answer.
inline QAbstractButton* PressKeyOn(QMessageBox& box, Qt::Key key) {
    box.show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
    return nullptr;
}

// Answers the next message boxes by a key, or by a click on the button of a text ("替换"),
// recording each box's text in `asked`.
inline void AnswerMessagesBy(std::variant<Qt::Key, QString> answer, QString* asked = nullptr) {
    corvanel::ui::AnswerMessagesWith([answer, asked](QMessageBox& box) -> QAbstractButton* {
        if (asked)
            *asked = box.text();
        if (const Qt::Key* key = std::get_if<Qt::Key>(&answer))
            return PressKeyOn(box, *key);
        for (QAbstractButton* b : box.buttons())
            if (b->text().remove('&') == std::get<QString>(answer))
                return b;
        return nullptr;
    });
}
