#include "ui/boxes/MessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QSpacerItem>

namespace corvanel::ui {

namespace {

constexpr char MessageButtonText[] = "确定";
// The message box's least width in logical pixels: room for the title "Corvanel" and the
// close, minimise and maximise controls of common window managers.
constexpr int MessageMinimumWidth = 280;

MessageAnswerer& Answerer() {
    static MessageAnswerer answerer;
    return answerer;
}

DialogAnswerer& DialogAnswer() {
    static DialogAnswerer answerer;
    return answerer;
}

} // namespace

void AnswerMessagesWith(MessageAnswerer answerer) {
    Answerer() = std::move(answerer);
}

void AnswerDialogsWith(DialogAnswerer answerer) {
    DialogAnswer() = std::move(answerer);
}

int ShowDialog(QDialog& dialog) {
    if (DialogAnswerer answerer = DialogAnswer())
        // Posted: run by the dialog's own event loop, once it is open.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, answerer] { answerer(dialog); }, Qt::QueuedConnection);
    return dialog.exec();
}

QAbstractButton* ShowMessageBox(QMessageBox& box) {
    if (const QWidget* parent = box.parentWidget())
        box.setFont(parent->font());
    box.setTextFormat(Qt::PlainText);
    if (box.buttons().isEmpty()) {
        box.setStandardButtons(QMessageBox::Ok);
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ok->setText(QString::fromUtf8(MessageButtonText));
        ok->setIcon(QIcon()); // some styles put an icon on the button
    }
    // Wide enough that a window manager shows the title whole beside its controls. Added last:
    // setting the box's icon or texts lays it out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MessageMinimumWidth, 0, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    box.setWindowModality(Qt::ApplicationModal);
    if (const MessageAnswerer answerer = Answerer()) {
        if (QAbstractButton* answer = answerer(box))
            answer->click();
        return box.clickedButton();
    }
    box.exec();
    return box.clickedButton();
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(ApplicationTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    ShowMessageBox(box);
}

} // namespace corvanel::ui
