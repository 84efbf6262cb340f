// Where a second window of the program's first opens beside the main window.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace corvanel::ui {

// Where a window of `size` (without its frame, which is taken as the main window's) stands
// beside `window`, a gap between them, on the main window's screen: to its right where the
// screen has room, else its left, else below it; where none has room, at the screen's edge on
// the side where it covers least of the main window. Nothing where the main window is on no
// screen.
std::optional<QPoint> PlaceBeside(const QWidget& window, QSize size);

} // namespace corvanel::ui
