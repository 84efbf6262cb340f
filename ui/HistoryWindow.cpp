/*
 * Shows the session's presses in a list, from which one can be computed again, and exports all of
 * them to the clipboard or a CSV file. The history keeps its records oldest first and the list
 * shows them newest first, so the two must change together: the constructor fills the list, Added
 * follows each later press and ClearAll empties both. Copying and saving read the history, not the
 * list, through pointers collected by Listed.
 */
#include "HistoryWindow.h"

#include "MessageBox.h"
#include "RingTable.h"
#include "Saving.h"
#include "Shortcuts.h"
#include "Utf8Text.h"
#include "WholeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvanel::ui {

namespace {

constexpr char Title[] = "历史记录";
constexpr char EmptyText[] = "这里列出本次运行中每次按“计算”得到的结果，最新的在最前面。\n"
                             "选中一条后按 Enter 或双击，会把它的 X 和 Y 放回输入框并重新计算。\n"
                             "记录只保存在内存中（最多 %1 条），不会写入磁盘。";
constexpr int Columns = 3;
// The list's least size: room for a few dozen rows of time, X and Y.
constexpr QSize LeastSize{420, 320};

} // namespace

// The history is held by reference and must outlive this window.
HistoryWindow::HistoryWindow(QWidget* window, History& history,
                             std::function<void(const Ring&)> recall, NumberLocale locale)
    : QWidget(window, Qt::Window), history_(history), recall_(std::move(recall)),
      locale_(std::move(locale)), list_(new QTreeWidget(this)),
      empty_(new QLabel(QString::fromUtf8(EmptyText).arg(History::Capacity), this)),
      copy_(new QPushButton(QStringLiteral("复制全部"), this)),
      save_(new QPushButton(QStringLiteral("保存…"), this)),
      clear_(new QPushButton(QStringLiteral("清除"), this)) {
    setWindowTitle(QString::fromUtf8(Title));
    setFont(window->font());
    setMinimumSize(LeastSize);
    list_->setColumnCount(Columns);
    list_->setHeaderLabels({QStringLiteral("时间"), QStringLiteral("X"), QStringLiteral("Y")});
    list_->setRootIsDecorated(false);
    // Lets the view take one row's height for all instead of measuring each.
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    list_->setAccessibleName(QString::fromUtf8(Title));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    copy_->setToolTip(QKeySequence(CopyShortcut).toString(QKeySequence::NativeText));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(clear_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(empty_);
    layout->addLayout(buttons);

    // Enter on a row, or a double-click: that ring again. The rows are the history's records,
    // newest first.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const auto& records = history_.Records();
        // Gives -1 for an item that is not a top-level row, which the test below rejects.
        const int row = list_->indexOfTopLevelItem(item);
        // Rows mirror the records: of 5, row 0 is record 4 and row 4 is record 0. The callback
        // gets a reference into the history, to which the repeated press is then added, so it must
        // read the inputs before that.
        if (row >= 0 && static_cast<std::size_t>(row) < records.size())
            recall_(records[records.size() - 1 - static_cast<std::size_t>(row)].ring);
    });
    connect(copy_, &QPushButton::clicked, this, &HistoryWindow::CopyAll);
    connect(save_, &QPushButton::clicked, this, &HistoryWindow::AskSave);
    connect(clear_, &QPushButton::clicked, this, &HistoryWindow::ClearAll);

    // The window is made on first opening, when there may be presses already.
    const auto& records = history_.Records();
    QList<QTreeWidgetItem*> items;
    std::transform(records.rbegin(), records.rend(), std::back_inserter(items),
                   [this](const PressRecord& record) { return Item(record); });
    list_->addTopLevelItems(items);
    list_->resizeColumnToContents(0);
    ShowEmptyState();
}

// The time is shown in the local time zone. The item has no parent yet; the list it is put into
// takes ownership.
QTreeWidgetItem* HistoryWindow::Item(const PressRecord& record) const {
    const QString time =
        QDateTime::fromMSecsSinceEpoch(record.time).toString(QStringLiteral("HH:mm:ss"));
    return new QTreeWidgetItem({time, FromUtf8(record.ring.xText), FromUtf8(record.ring.yText)});
}

// Call this after the history has changed, as the new row is read from its last record. Removing
// one row for a dropped record keeps the list as long as the history, which finding a record by
// its row relies on.
void HistoryWindow::Added(bool dropped) {
    if (dropped) // the oldest record is gone, and with it the last row
        delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
    list_->insertTopLevelItem(0, Item(history_.Records().back()));
    // Every time is as wide as the first: the column, sized for its heading alone while the list
    // was empty, takes the first one's width.
    if (list_->topLevelItemCount() == 1)
        list_->resizeColumnToContents(0);
    ShowEmptyState();
}

void HistoryWindow::ShowEmptyState() {
    const bool empty = history_.Records().empty();
    list_->setVisible(!empty);
    empty_->setVisible(empty);
    copy_->setEnabled(!empty);
    save_->setEnabled(!empty);
    clear_->setEnabled(!empty);
    // Picks the newest row only when none is current, so a later press does not move the user's
    // selection.
    if (!empty && !list_->currentItem())
        list_->setCurrentItem(list_->topLevelItem(0));
}

namespace {

// The rings as the list shows them: newest first.
std::vector<const Ring*> Listed(const History& history) {
    // The pointers lead into the history's own records and hold only while it is unchanged.
    const auto& records = history.Records();
    std::vector<const Ring*> rings;
    std::transform(records.rbegin(), records.rend(), std::back_inserter(rings),
                   [](const PressRecord& record) { return &record.ring; });
    return rings;
}

} // namespace

namespace {

// The table of the rings in a form, made a ring at a time; none once it passes the limit.
std::optional<std::string> TableUpTo(RingsTable::Form form, std::span<const Ring* const> rings,
                                     const NumberLocale& locale, std::size_t limit) {
    const RingsTable table(form, locale);
    std::string out;
    table.Start(out);
    for (const Ring* ring : rings) {
        table.AppendRows(out, *ring);
        // Tested after each ring, so the text grows past the limit by one ring's rows at most
        // before it is given up.
        if (out.size() > limit)
            return std::nullopt;
    }
    table.End(out);
    return out;
}

} // namespace

bool HistoryWindow::CopyAll() {
    const std::vector<const Ring*> rings = Listed(history_);
    // The shortcut gets here even while the button is disabled for an empty history.
    if (rings.empty())
        return false;
    std::optional<std::string> tabs;
    std::optional<std::string> html;
    try {
        tabs = TableUpTo(RingsTable::Form::Tabs, rings, locale_, ClipboardLimit);
        // The HTML is not built when the tab-separated table is already too large.
        html =
            tabs ? TableUpTo(RingsTable::Form::Html, rings, locale_, ClipboardLimit) : std::nullopt;
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as too large: both are dropped, which frees a finished
        // first table before the offer to save.
        tabs.reset();
        html.reset();
    }
    if (!tabs || !html) {
        OfferSave();
        return false;
    }
    // Both forms go into one object, so the program pasting can choose; the clipboard takes
    // ownership of it.
    auto* data = new QMimeData;
    data->setText(FromUtf8(*tabs));
    data->setHtml(FromUtf8(*html));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void HistoryWindow::OfferSave() {
    // The shift turns bytes into MiB for the message: 67108864 >> 20 is 64.
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(ApplicationTitle),
                    QStringLiteral("这些记录的表格超过 %1 MiB，电子表格无法从剪贴板接收。\n"
                                   "可以改为保存为 CSV 文件。")
                        .arg(ClipboardLimit >> 20),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("保存…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    if (ShowMessageBox(box) == save)
        AskSave();
}

bool HistoryWindow::SaveAll(const QString& path) {
    // Collected here rather than handed over by CopyAll, since the dialogs in between run their
    // own event loops.
    const std::vector<const Ring*> rings = Listed(history_);
    const RingsCsv csv(locale_, LineEnd::CrLf);
    // Written a ring at a time: every row repeats its ring's inputs, and a thousand rings of
    // long inputs would make a table of gigabytes.
    return SaveWhole(this, path, [&](FileSink& sink) {
        // The mark and the headings wait in the buffer and go out with the first ring's rows.
        std::string rows(ByteOrderMark);
        csv.AppendHeadings(rows);
        for (const Ring* ring : rings) {
            csv.AppendRows(rows, *ring);
            if (!sink.Write(rows))
                return false;
            // Keeps the buffer to one ring's rows; without it every write would repeat the earlier
            // rings.
            rows.clear();
        }
        // After at least one ring the buffer is empty here; with no rings this writes the mark and
        // headings alone.
        return sink.Write(rows);
    });
}

void HistoryWindow::AskSave() {
    const QString path =
        AskSavePath(this, QStringLiteral("保存历史记录"),
                    SuggestedPath(QStringLiteral("corvanel-history.csv")), {CsvFile});
    // An empty path means no file was chosen, and nothing is written.
    if (!path.isEmpty())
        SaveAll(path);
}

void HistoryWindow::ClearAll() {
    // Must come before ShowEmptyState, which goes by the history's records and not by the list's
    // rows.
    history_.Clear();
    list_->clear();
    ShowEmptyState();
}

void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->keyCombination() == CopyShortcut) {
        CopyAll();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Closing only hides the window; the main window shows the same one again, with its list
        // intact.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvanel::ui
