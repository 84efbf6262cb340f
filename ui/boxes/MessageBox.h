// The window's message boxes: how every one of them is shown, and the seam through which the
// tests answer them.
#pragma once

#include <functional>

class QAbstractButton;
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

// A message over a window, titled with the application title, with no icon.
void ShowMessage(QWidget* parent, const QString& text);

} // namespace corvanel::ui
