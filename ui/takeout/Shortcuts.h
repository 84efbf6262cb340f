// The main window's shortcuts: each works anywhere in the window, a box with the focus included,
// and is shown beside its entry of the right-click menu.
#pragma once

#include <QKeyCombination>

namespace corvanel::ui {

// 计算: F9, the spreadsheet's key to calculate again.
inline constexpr QKeyCombination CalculateShortcut{Qt::Key_F9};
inline constexpr QKeyCombination CopyShortcut{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C};
inline constexpr QKeyCombination SaveShortcut{Qt::ControlModifier, Qt::Key_S};
inline constexpr QKeyCombination PrintShortcut{Qt::ControlModifier, Qt::Key_P};
inline constexpr QKeyCombination HistoryShortcut{Qt::ControlModifier, Qt::Key_H};
inline constexpr QKeyCombination HelpShortcut{Qt::Key_F1};
inline constexpr QKeyCombination QuitShortcut{Qt::ControlModifier, Qt::Key_Q};

} // namespace corvanel::ui
