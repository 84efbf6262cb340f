// The window 历史记录: the presses of this session, newest first, to go back to one, copy them
// all as one table or save them as CSV. Made when it is first opened.
#pragma once

#include "History.h"
#include "NumberText.h"
#include "Ring.h"

#include <QKeyCombination>
#include <QWidget>
#include <cstddef>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvanel::ui {

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // history: what it lists, owned by the main window; recall: computes a ring again from its
    // inputs, as a press does; locale: the one the rings are computed in.
    HistoryWindow(QWidget* window, History& history, std::function<void(const Ring&)> recall,
                  NumberLocale locale);

    // The newest press has been added to the history; dropped: the oldest went for it.
    void Added(bool dropped);

    // The most bytes either table of the clipboard may take: a spreadsheet takes no more from a
    // paste, and making more would hold gigabytes.
    static constexpr std::size_t ClipboardLimit = std::size_t{64} << 20;

    // Copies every listed ring as one table, tab-separated and as HTML: a row for each division
    // of each ring, carrying its inputs, newest first. Where the table would pass ClipboardLimit,
    // says so and offers to save it instead; false then.
    bool CopyAll();
    // Writes that table as CSV, as the main window saves a ring. False where nothing was written.
    bool SaveAll(const QString& path);
    // Empties the history and the list.
    void ClearAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* Item(const PressRecord& record) const;
    void ShowEmptyState();
    void AskSave();
    void OfferSave();

    History& history_;
    std::function<void(const Ring&)> recall_;
    NumberLocale locale_;
    QTreeWidget* list_;
    QLabel* empty_;
    QPushButton* copy_;
    QPushButton* save_;
    QPushButton* clear_;
};

} // namespace corvanel::ui
