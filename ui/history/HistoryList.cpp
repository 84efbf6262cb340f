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
    // The oldest row, which a full history lets go for the new one: it goes out at the bottom.
    const bool oldest = !parent.isValid() && start == end && end == model()->rowCount() - 1;
    if (!oldest || addedAtTop_ > 0)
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
    // whole: held off here, as the headings have not changed and the rows have only moved.
    QWidget* headings = header()->viewport();
    const bool headingsHeld = !headings->updatesEnabled();
    rows->setAttribute(Qt::WA_UpdatesDisabled, true);
    headings->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTreeView::doItemsLayout();
    rows->setAttribute(Qt::WA_UpdatesDisabled, false);
    headings->setAttribute(Qt::WA_UpdatesDisabled, headingsHeld);
    rows->scroll(0, rowHeight(model()->index(0, 0)));
}

} // namespace corvanel::ui
