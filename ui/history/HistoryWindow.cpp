/*
 * Joins the history's model to a list, its buttons and its keys. Buttons and keys lead to the same
 * methods; those that delete ask first, then change the model alone. The model's signals bring the
 * window up to date, through ShowEmptyState and, for the first rows, FitTimeColumn, so a press
 * added from elsewhere shows in the same way. Copying and saving both take the rings from Listed.
 * The model is held by reference and has to outlive the window.
 */
#include "ui/history/HistoryWindow.h"

#include "ui/boxes/Controls.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/Utf8Text.h"
#include "ui/history/HistoryCells.h"
#include "ui/history/HistoryClipboard.h"
#include "ui/history/HistoryList.h"
#include "ui/history/HistoryPlacement.h"
#include "ui/takeout/Saving.h"
#include "ui/takeout/Shortcuts.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace corvanel::ui {

namespace {

constexpr char Title[] = "历史记录";
constexpr char Description[] = "本次运行中每次按“计算”的结果，最新的在最前面";
constexpr char EmptyText[] = "这里列出本次运行中每次按“计算”得到的结果，最新的在最前面。\n"
                             "选中一条后按 Enter 或双击，会把它的 X 和 Y 放回输入框并重新计算。\n"
                             "记录只保存在内存中（最多 %1 条），不会写入磁盘。";
// Under the list: what its keys do.
constexpr char Hint[] = "Enter 或双击：重新计算选中的一条　%1：删除它";
// Room beside the time's text in its column, as the view's own sizing leaves it.
constexpr int TimeColumnSpare = 8;
// The list's least size: room for a few dozen rows of time, X and Y.
constexpr QSize LeastSize{420, 320};

} // namespace

// The main window may not be null, as its font is read here; being the parent, it also destroys
// this window with itself. recall is called without a test and must hold a function, while left
// may be empty.
HistoryWindow::HistoryWindow(QWidget* window, HistoryModel& history,
                             std::function<void(const Ring&)> recall,
                             std::function<void(const QPoint&)> left)
    : QWidget(window, Qt::Window), history_(history), recall_(std::move(recall)),
      left_(std::move(left)), list_(new HistoryList(this)),
      empty_(new QLabel(QString::fromUtf8(EmptyText).arg(History::Capacity), this)),
      hint_(new QLabel(QString::fromUtf8(Hint).arg(
                           QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)),
                       this)),
      copy_(new Button(QStringLiteral("复制全部"), this)),
      save_(new Button(QStringLiteral("保存…"), this)),
      clear_(new Button(QStringLiteral("清除"), this)) {
    // Closing destroys the object, so a plain pointer to it is no good afterwards. The records
    // stay, as they are the model's.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Title));
    setAccessibleDescription(QString::fromUtf8(Description));
    setFont(window->font());
    setMinimumSize(LeastSize);
    // The model comes before the resize modes below: the header has no sections to set them on
    // until the model gives it columns.
    list_->setModel(&history_);
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    // X and Y share the width beside the time, so that a wider window shows more of both (a
    // long number's integer digits whole where they then fit).
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(HistoryModel::XColumn, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(HistoryModel::YColumn, QHeaderView::Stretch);
    list_->setAccessibleName(QString::fromUtf8(Title));
    // A view does not own its delegate; the list as parent is what deletes it.
    list_->setItemDelegate(new HistoryCells(list_));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    copy_->setToolTip(QKeySequence(CopyShortcut).toString(QKeySequence::NativeText));
    save_->setToolTip(QKeySequence(SaveShortcut).toString(QKeySequence::NativeText));
    clear_->setToolTip(QStringLiteral("清除全部记录；%1 删除选中的一条")
                           .arg(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(clear_);
    auto* layout = new QVBoxLayout(this);
    // The list with its hint and the empty text share this place: ShowEmptyState hides one or the
    // other, and a hidden widget takes no room in the layout.
    layout->addWidget(list_);
    layout->addWidget(hint_);
    layout->addWidget(empty_);
    layout->addLayout(buttons);

    // Enter on a row, or a double-click: that ring again.
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const PressRecord* record = history_.RecordAt(index.row()))
            recall_(record->ring);
    });
    // The first rows into an empty list set the time column's width.
    connect(&history_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // The signal comes after the rows are in, so the two counts agree just where there
                // were none before: one row into an empty list gives 1 and 1, one into a list of
                // five gives 1 and 6.
                if (last - first + 1 == history_.rowCount())
                    FitTimeColumn();
                ShowEmptyState();
            });
    connect(&history_, &QAbstractItemModel::rowsRemoved, this, &HistoryWindow::ShowEmptyState);
    connect(&history_, &QAbstractItemModel::modelReset, this, &HistoryWindow::ShowEmptyState);
    // Its keys, while the focus is in it: Ctrl+Shift+C 复制全部, Ctrl+S 保存…, Delete the
    // current row (asking first), Esc closes. F1 and Ctrl+Q are the main window's own, added
    // there.
    const auto key = [this](const QKeySequence& sequence, const std::function<void()>& does) {
        // An action's shortcut works once the action is added to a widget. The context lets it
        // work from the list and the buttons too, not just with the focus on the window itself.
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(sequence);
        shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QAction::triggered, this, does);
        addAction(shortcut);
    };
    key(QKeySequence(CopyShortcut), [this] { CopyAll(); });
    key(QKeySequence(SaveShortcut), [this] { AskSave(); });
    key(QKeySequence(Qt::Key_Delete), [this] { AskRemoveCurrent(); });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    connect(copy_, &QPushButton::clicked, this, &HistoryWindow::CopyAll);
    connect(save_, &QPushButton::clicked, this, &HistoryWindow::AskSave);
    connect(clear_, &QPushButton::clicked, this, &HistoryWindow::AskClear);

    // The history may hold presses from before this window was made, and no signal tells of those.
    FitTimeColumn();
    ShowEmptyState();
}

void HistoryWindow::AskRemoveCurrent() {
    // The row is followed while the question is open: presses may come meanwhile.
    const QPersistentModelIndex current = list_->currentIndex();
    const PressRecord* record = history_.RecordAt(current.row());
    if (!current.isValid() || !record)
        return;
    // The record is read before the question opens and not again after it, as the records may have
    // changed by then. The index finds the row to remove.
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Title),
                    QStringLiteral("要删除 %1 的记录（X=%2，Y=%3）吗？")
                        .arg(history_.TimeText(record->time), FromUtf8(record->ring.xText),
                             FromUtf8(record->ring.yText)),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("删除"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("取消"), QMessageBox::NoRole);
    // Enter and Esc both keep the record: deleting it takes a deliberate choice.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    // The index moves with its row: where two presses came meanwhile, row 3 is now row 5. It turns
    // invalid if the row itself has gone, and then there is nothing left to delete.
    if (ShowMessageBox(box) != yes || !current.isValid())
        return;
    history_.Remove(current.row());
}

void HistoryWindow::PlaceBeside(const QWidget& window) {
    // The full name is needed, as this method hides the free function of the same name. A window
    // not yet shown may have a size below its minimum, so the place is found for the larger one.
    // With no place found, the window is not moved.
    if (const std::optional<QPoint> at =
            corvanel::ui::PlaceBeside(window, size().expandedTo(minimumSize())))
        move(*at);
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    // For a window of its own, pos() counts the frame, as move() does, so the point can be used to
    // put a later window in the same place.
    if (left_)
        left_(pos());
    QWidget::closeEvent(event);
}

void HistoryWindow::FitTimeColumn() {
    // The times of a form are alike in width: the column takes the newest's and the oldest's,
    // measured once, not each of a thousand rows laid out.
    const int rows = history_.rowCount();
    // The heading is the least the column has to hold, measured in the header's font; the times
    // below are measured in the list's.
    int text = list_->header()->fontMetrics().horizontalAdvance(
        history_.headerData(HistoryModel::TimeColumn, Qt::Horizontal, Qt::DisplayRole).toString());
    // With one row both are row 0. With none they are 0 and -1, RecordAt gives null for both, and
    // the heading alone sets the width.
    for (int row : {0, rows - 1})
        if (const PressRecord* record = history_.RecordAt(row))
            text = std::max(
                text, list_->fontMetrics().horizontalAdvance(history_.TimeText(record->time)));
    const int margins =
        2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) +
        TimeColumnSpare;
    // With rows there the column grows but does not shrink, so a width the user has dragged wider
    // stays: needing 72 pixels, a column of 100 is left alone and one of 60 is set to 72.
    if (rows == 0 || list_->columnWidth(HistoryModel::TimeColumn) < text + margins)
        list_->setColumnWidth(HistoryModel::TimeColumn, text + margins);
}

// Works from the model's count alone, so it can follow any change, and calling it again does no
// harm.
void HistoryWindow::ShowEmptyState() {
    const int rows = history_.rowCount();
    const bool empty = rows == 0;
    list_->setAccessibleDescription(QStringLiteral("%1 条记录").arg(rows));
    list_->setVisible(!empty);
    hint_->setVisible(!empty);
    empty_->setVisible(empty);
    copy_->setEnabled(!empty);
    save_->setEnabled(!empty);
    clear_->setEnabled(!empty);
    // Without a current row, Enter and Delete would have nothing to act on, so the newest is made
    // current. A current row further down is left as it is.
    if (!empty && !list_->currentIndex().isValid())
        list_->setCurrentIndex(history_.index(0, 0));
}

namespace {

// The rings as the list shows them: newest first.
std::vector<const Ring*> Listed(const HistoryModel& history) {
    // The pointers lead into the history's own records and are meant for use at once, before the
    // history changes. Records 1, 2, 3 come out as 3, 2, 1.
    const auto& records = history.Presses().Records();
    std::vector<const Ring*> rings;
    std::transform(records.rbegin(), records.rend(), std::back_inserter(rings),
                   [](const PressRecord& record) { return &record.ring; });
    return rings;
}

} // namespace

bool HistoryWindow::CopyAll() {
    const std::vector<const Ring*> listed = Listed(history_);
    // The key still works while the button is disabled, so an empty history is turned away here,
    // without the offer to save.
    if (listed.empty())
        return false;
    // The rings are copied in the call, so the pointers need not outlast it. Where it fails, the
    // clipboard keeps what it had.
    if (CopyRingsToClipboard(listed))
        return true;
    OfferSave();
    return false;
}

void HistoryWindow::OfferSave() {
    // The shift turns bytes into MiB: 64 << 20 is shown as 64.
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(ApplicationTitle),
                    QStringLiteral("这些记录的表格超过 %1 MiB，电子表格无法从剪贴板接收。\n"
                                   "可以改为保存为 CSV 文件。")
                        .arg(ClipboardLimit >> 20),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("保存…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Enter goes on to saving here, unlike in the questions that delete, as saving loses no
    // record.
    box.setDefaultButton(save);
    if (ShowMessageBox(box) == save)
        AskSave();
}

// The rings are listed here, after AskSave has its path, so presses added while the path was being
// chosen are in the table too.
bool HistoryWindow::SaveAll(const QString& path) {
    return SaveCsvTable(this, path, Listed(history_));
}

void HistoryWindow::AskSave() {
    const QString path =
        AskSavePath(this, QStringLiteral("保存历史记录"),
                    SuggestedPath(QStringLiteral("corvanel-history.csv")), {CsvFile});
    // An empty path means there is no file to write to, and nothing is saved.
    if (!path.isEmpty())
        SaveAll(path);
}

void HistoryWindow::AskClear() {
    const std::size_t count = history_.Presses().Records().size();
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Title),
                    QStringLiteral("要清除全部 %1 条历史记录吗？清除后无法恢复。").arg(count),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    if (ShowMessageBox(box) == yes)
        ClearAll();
}

// Asks nothing; AskClear does that. The model's reset then hides the list and disables the buttons
// through ShowEmptyState.
void HistoryWindow::ClearAll() {
    history_.Clear();
}

} // namespace corvanel::ui
