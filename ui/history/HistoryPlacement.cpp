#include "ui/history/HistoryPlacement.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace corvanel::ui {

namespace {

// Room left between the main window and the one beside it.
constexpr int BesideGap = 8;

} // namespace

std::optional<QPoint> PlaceBeside(const QWidget& window, QSize own) {
    const QScreen* screen = window.screen();
    if (!screen)
        return std::nullopt;
    const QRect room = screen->availableGeometry();
    const QRect main = window.frameGeometry();
    // The window manager's frame is not there before the window is shown: taken as the main
    // window's.
    const QMargins frame(
        window.geometry().left() - main.left(), window.geometry().top() - main.top(),
        main.right() - window.geometry().right(), main.bottom() - window.geometry().bottom());
    const QSize size = own.grownBy(frame);
    const QList<QPoint> beside{
        {main.right() + 1 + BesideGap, main.top()},
        {main.left() - BesideGap - size.width(), main.top()},
        {main.left(), main.bottom() + 1 + BesideGap},
    };
    // Each kept on the screen; the first that covers none of the main window, else the one
    // that covers least of it.
    std::optional<QPoint> best;
    qint64 leastCovered = 0;
    for (QPoint at : beside) {
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), room.top(),
                           std::max(room.top(), room.bottom() + 1 - size.height())));
        const QRect covered = QRect(at, size).intersected(main);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (!best || area < leastCovered) {
            best = at;
            leastCovered = area;
        }
    }
    return best;
}

} // namespace corvanel::ui
