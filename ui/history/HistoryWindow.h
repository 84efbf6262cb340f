// The window 历史记录: the presses of this session, newest first, to go back to one, copy them
// all as one table or save them as CSV. Made when it is first opened.
#pragma once

#include "calc/Ring.h"
#include "ui/history/HistoryModel.h"

#include <QKeyCombination>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QFont;
class QLabel;
class QPushButton;
class QTreeView;

namespace corvanel::ui {

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // history: what it lists, owned by the main window, its changes shown as they are made;
    // recall: computes a ring again from its inputs, as a press does. The window is gone once
    // closed (a screen reader no longer finds it); left: told where it stood then, so that it opens
    // there again.
    HistoryWindow(QWidget* window, HistoryModel& history, std::function<void(const Ring&)> recall,
                  std::function<void(const QPoint&)> left = {});

    // Moves the window to where it opens the first time: beside the main window
    // (ui/history/HistoryPlacement.h).
    void PlaceBeside(const QWidget& window);

    // Copies every listed ring as one table, tab-separated and as HTML: a row for each division
    // of each ring, carrying its inputs, newest first. Where the table would pass ClipboardLimit
    // (ui/history/HistoryClipboard.h),
    // says so and offers to save it instead; false then.
    bool CopyAll();
    // Writes that table as CSV, as the main window saves a ring. False where nothing was written.
    bool SaveAll(const QString& path);
    // Asks whether to empty the history, naming how many rings go; empties it where the user says
    // yes.
    void AskClear();
    // Empties the history and the list.
    void ClearAll();

    // Asks whether to remove the ring of the current row, naming it; removes it where the user
    // says yes.
    void AskRemoveCurrent();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The time column as wide as the widest time listed (the newest's or the oldest's, which
    // alone may carry a date), or its heading.
    void FitTimeColumn();
    void ShowEmptyState();
    void AskSave();
    void OfferSave();
    HistoryModel& history_;
    std::function<void(const Ring&)> recall_;
    std::function<void(const QPoint&)> left_;
    QTreeView* list_;
    QLabel* empty_;
    QLabel* hint_; // how a row is recalled and deleted, under the list
    QPushButton* copy_;
    QPushButton* save_;
    QPushButton* clear_;
};

} // namespace corvanel::ui
