// The history window's list of presses.
#pragma once

#include <QTreeView>

namespace corvanel::ui {

// A list of rows of one height, in one level, newest at the top. A press adds its row at the top,
// and, the history being full, takes the oldest from the bottom: every row in sight then stands
// one row lower than it did. The list shows that by moving the pixels it has down by one row and
// painting only the row that comes into sight, where a tree view lays out and paints every row
// in sight again (docs/design.md has what that saves a press). Any other change of the rows is
// shown as a tree view shows it.
class HistoryList : public QTreeView {
public:
    explicit HistoryList(QWidget* parent);

    void doItemsLayout() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;

private:
    // Since the rows were last laid out: rows added at the top, and whether anything else
    // changed.
    int addedAtTop_ = 0;
    bool otherChange_ = false;
};

} // namespace corvanel::ui
