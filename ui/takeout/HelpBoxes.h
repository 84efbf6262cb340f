// The window's help and About boxes.
#pragma once

#include <QString>

class QWidget;

namespace corvanel::ui {

// A short help over the window: what the wheel shows, which box of a pair is X and which Y,
// arithmetic in the inputs, pointing at a box, the menus, then the keys: keyLines (a line for
// each, "Ctrl+S  保存结果") and Tab's.
void ShowHelpBox(QWidget& window, const QString& keyLines);

// The program's name and version, what it does, where its menus are, and its licence.
void ShowAboutBox(QWidget& window);

} // namespace corvanel::ui
