// The window's message boxes: its messages, and the About box.
#pragma once

class QMessageBox;
class QString;
class QWidget;

namespace corvanel::ui {

inline constexpr char ApplicationTitle[] = "Corvanel";

// Shows a message box, modal, once its title, icon and texts are set: in its parent's font, as
// plain text, with one OK button that reads 确定 and has no icon, and wide enough for its title.
void ShowMessageBox(QMessageBox& box);

// A message over a window, titled with the application title, with no icon.
void ShowMessage(QWidget* parent, const QString& text);

} // namespace corvanel::ui
