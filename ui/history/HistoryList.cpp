#include "ui/history/HistoryList.h"

#include <QHeaderView>
#include <utility>

namespace corvanel::ui {

HistoryList::HistoryList(QWidget* parent) : QTreeView(parent) {
    setUniformRowHeights(true);
}

void HistoryList::rowsInserted(const QModelIndex& parent, int start, int end) {
    if (!parent.isValid() && start == 0 && end == 0)
        ++addedAtTop_;
    else
        otherChange_ = true;
    QTreeView::rowsInserted(parent, start, end);
}

void HistoryList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // The last row, which a full history lets go just before the new one comes in: it goes out
    // at the bottom, as the rows move down. (Taken after a new row, the view would move its
    // rows back up where it is scrolled to the end.)
    const bool last = !parent.isValid() && start == end && end == model()->rowCount() - 1;
    if (!last || addedAtTop_ > 0)
        otherChange_ = true;
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void HistoryList::reset() {
    otherChange_ = true;
    QTreeView::reset();
}

void HistoryList::doItemsLayout() {
    const int added = std::exchange(addedAtTop_, 0);
    const bool other = std::exchange(otherChange_, false);
    QWidget* rows = viewport();
    if (added != 1 || other || !rows->isVisible() || !rows->updatesEnabled()) {
        QTreeView::doItemsLayout();
        return;
    }
    // The tree view lays out the rows and asks for its rows and headings to be painted again,
    // whole: held off here, as the headings have not changed and the rows have only moved. (A
    // scroll bar the rows bring in narrows the headings later, and that is painted.)
    QWidget* headings = header()->viewport();
    const bool headingsHeld = !headings->updatesEnabled();
    rows->setAttribute(Qt::WA_UpdatesDisabled, true);
    headings->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTreeView::doItemsLayout();
    // Found while the headings are held: finding where a row stands lays the headings out,
    // which repaints them, changed or not.
    const int moved = rowHeight(model()->index(0, 0));
    // Below the last row, where a row let go at the bottom would still show one row lower.
    const int below = visualRect(model()->index(model()->rowCount() - 1, 0)).bottom() + 1;
    rows->setAttribute(Qt::WA_UpdatesDisabled, false);
    headings->setAttribute(Qt::WA_UpdatesDisabled, headingsHeld);
    rows->scroll(0, moved);
    if (below < rows->height())
        rows->update(0, below, rows->width(), rows->height() - below);
}

} // namespace corvanel::ui
