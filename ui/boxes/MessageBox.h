// The window's message boxes and dialogs: how every one of them is shown, and the seams through
// which the tests answer them.
#pragma once

#include <functional>

class QAbstractButton;
class QDialog;
class QMessageBox;
class QString;
class QWidget;

namespace corvanel::ui {

inline constexpr char ApplicationTitle[] = "Corvanel";

// Shows a message box, modal, once its title, icon and texts are set, in its parent's font, as
// plain text, wide enough for its title; a box without buttons of its own gets one OK button
// that reads 确定 and has no icon. The button the user pressed (null where the box was closed
// otherwise).
QAbstractButton* ShowMessageBox(QMessageBox& box);

// For the tests: while an answerer is set, a box is not shown but handed to it, made as it
// would be shown, and the button it gives is pressed (none: the box is closed).
using MessageAnswerer = std::function<QAbstractButton*(QMessageBox&)>;
void AnswerMessagesWith(MessageAnswerer answerer);

// Shows another modal dialog (the file and print dialogs) and gives what its exec gives.
int ShowDialog(QDialog& dialog);

// For the tests: while an answerer is set, it is handed each dialog ShowDialog shows, once the
// dialog is open and its event loop runs, to answer it (accept, reject, fill in) as a user would.
using DialogAnswerer = std::function<void(QDialog&)>;
void AnswerDialogsWith(DialogAnswerer answerer);

// A message over a window, titled with the application title, with no icon.
void ShowMessage(QWidget* parent, const QString& text);

} // namespace corvanel::ui
