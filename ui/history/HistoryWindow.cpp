#include "ui/history/HistoryWindow.h"

#include "calc/RingTable.h"
#include "calc/Utf8.h"
#include "files/WholeFile.h"
#include "ui/boxes/BoxText.h"
#include "ui/boxes/Controls.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/ShortNumber.h"
#include "ui/boxes/Utf8Text.h"
#include "ui/takeout/Saving.h"
#include "ui/takeout/Shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <array>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace corvanel::ui {

namespace {

constexpr char Title[] = "历史记录";
constexpr char Description[] = "本次运行中每次按“计算”的结果，最新的在最前面";
// Room left between the main window and the history beside it.
constexpr int BesideGap = 8;
constexpr char EmptyText[] = "这里列出本次运行中每次按“计算”得到的结果，最新的在最前面。\n"
                             "选中一条后按 Enter 或双击，会把它的 X 和 Y 放回输入框并重新计算。\n"
                             "记录只保存在内存中（最多 %1 条），不会写入磁盘。";
constexpr int XColumn = HistoryModel::XColumn;
constexpr int YColumn = HistoryModel::YColumn;
// Under the list: what its keys do.
constexpr char Hint[] = "Enter 或双击：重新计算选中的一条　%1：删除它";
// Room beside the time's text in its column, as the view's own sizing leaves it.
constexpr int TimeColumnSpare = 8;

// The list's cells. In the X and Y columns, a number too long for its column is shown as the
// main window's boxes show one, its integer digits whole with the decimals that fit and the
// cut mark, or its scientific form, so that its size is never hidden; its tooltip gives it
// whole. Each cell's text is drawn from its layout, kept: a press moves every row down one, and
// the list is repainted whole, where laying out each cell's text again would cost the press as
// much again.
class HistoryCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& given,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QString text = std::exchange(option.text, QString());
        style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget); // all but text
        const QRect room = TextRoom(option);
        if (text.isEmpty() || room.isEmpty())
            return;
        const QStaticText& laidOut = LaidOut(text, option.font);
        const QPalette::ColorGroup group =
            !(option.state & QStyle::State_Enabled)  ? QPalette::Disabled
            : !(option.state & QStyle::State_Active) ? QPalette::Inactive
                                                     : QPalette::Normal;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        painter->setClipRect(room, Qt::IntersectClip);
        const qreal y = room.top() + (room.height() - laidOut.size().height()) / 2;
        // Numbers right-aligned, as a spreadsheet's: their digits stand in line.
        const bool number = index.column() == XColumn || index.column() == YColumn;
        const qreal x = number ? room.right() + 1 - laidOut.size().width() : room.left();
        painter->drawStaticText(QPointF(x, y), laidOut);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != XColumn && index.column() != YColumn)
            return;
        option->text = ShownInWidth(option->text, option->font, TextRoom(*option).width());
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip ||
            (index.column() != XColumn && index.column() != YColumn))
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), ValueForReading(index.data().toString()), view);
        return true;
    }

private:
    // Where a cell's text stands: the cell less the style's margin on either side (the cells
    // have no icon and no check).
    static QRect TextRoom(const QStyleOptionViewItem& option) {
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        return option.rect.adjusted(margin, 0, -margin, 0);
    }
    // A text's layout, made once: the rows in sight of the last presses, and their neighbours.
    const QStaticText& LaidOut(const QString& text, const QFont& font) const {
        if (font != font_) {
            laidOut_.clear();
            font_ = font;
        }
        auto found = laidOut_.find(text);
        if (found != laidOut_.end())
            return *found;
        if (laidOut_.size() >= MostKept)
            laidOut_.clear();
        QStaticText made(text);
        made.setTextFormat(Qt::PlainText);
        made.prepare(QTransform(), font);
        return *laidOut_.insert(text, made);
    }
    static constexpr qsizetype MostKept = 2048;
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QFont font_;
};
// The list's least size: room for a few dozen rows of time, X and Y.
constexpr QSize LeastSize{420, 320};

} // namespace

HistoryWindow::HistoryWindow(QWidget* window, HistoryModel& history,
                             std::function<void(const Ring&)> recall,
                             std::function<void(const QPoint&)> left)
    : QWidget(window, Qt::Window), history_(history), recall_(std::move(recall)),
      left_(std::move(left)), list_(new QTreeView(this)),
      empty_(new QLabel(QString::fromUtf8(EmptyText).arg(History::Capacity), this)),
      hint_(new QLabel(QString::fromUtf8(Hint).arg(
                           QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)),
                       this)),
      copy_(new Button(QStringLiteral("复制全部"), this)),
      save_(new Button(QStringLiteral("保存…"), this)),
      clear_(new Button(QStringLiteral("清除"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Title));
    setAccessibleDescription(QString::fromUtf8(Description));
    setFont(window->font());
    setMinimumSize(LeastSize);
    list_->setModel(&history_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // X and Y share the width beside the time, so that a wider window shows more of both (a
    // long number's integer digits whole where they then fit).
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(XColumn, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(YColumn, QHeaderView::Stretch);
    list_->setAccessibleName(QString::fromUtf8(Title));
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
                if (last - first + 1 == history_.rowCount())
                    FitTimeColumn();
                ShowEmptyState();
            });
    connect(&history_, &QAbstractItemModel::rowsRemoved, this, &HistoryWindow::ShowEmptyState);
    connect(&history_, &QAbstractItemModel::modelReset, this, &HistoryWindow::ShowEmptyState);
    // Its keys, while the focus is in it: Ctrl+Shift+C 复制全部, Ctrl+S 保存…, Delete the
    // current row (asking first), Esc closes. F1 and Ctrl+Q are the main window's own, added
    // there.
    const auto key = [this](QKeySequence sequence, const std::function<void()>& does) {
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

    FitTimeColumn();
    ShowEmptyState();
}

void HistoryWindow::AskRemoveCurrent() {
    // The row is followed while the question is open: presses may come meanwhile.
    const QPersistentModelIndex current = list_->currentIndex();
    const PressRecord* record = history_.RecordAt(current.row());
    if (!current.isValid() || !record)
        return;
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Title),
                    QStringLiteral("要删除 %1 的记录（X=%2，Y=%3）吗？")
                        .arg(history_.TimeText(record->time), FromUtf8(record->ring.xText),
                             FromUtf8(record->ring.yText)),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("删除"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("取消"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    if (ShowMessageBox(box) != yes || !current.isValid())
        return;
    history_.Remove(current.row());
}

void HistoryWindow::PlaceBeside(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect main = window.frameGeometry();
    // The window manager's frame is not there before the window is shown: taken as the main
    // window's.
    const QMargins frame(
        window.geometry().left() - main.left(), window.geometry().top() - main.top(),
        main.right() - window.geometry().right(), main.bottom() - window.geometry().bottom());
    const QSize size = this->size().expandedTo(minimumSize()).grownBy(frame);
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
    move(*best);
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    if (left_)
        left_(pos());
    QWidget::closeEvent(event);
}

void HistoryWindow::FitTimeColumn() {
    // The times of a form are alike in width: the column takes the newest's and the oldest's,
    // measured once, not each of a thousand rows laid out.
    const int rows = history_.rowCount();
    int text = list_->header()->fontMetrics().horizontalAdvance(
        history_.headerData(HistoryModel::TimeColumn, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int row : {0, rows - 1})
        if (const PressRecord* record = history_.RecordAt(row))
            text = std::max(
                text, list_->fontMetrics().horizontalAdvance(history_.TimeText(record->time)));
    const int margins =
        2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) +
        TimeColumnSpare;
    if (rows == 0 || list_->columnWidth(HistoryModel::TimeColumn) < text + margins)
        list_->setColumnWidth(HistoryModel::TimeColumn, text + margins);
}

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
    if (!empty && !list_->currentIndex().isValid())
        list_->setCurrentIndex(history_.index(0, 0));
}

namespace {

// The rings as the list shows them: newest first.
std::vector<const Ring*> Listed(const HistoryModel& history) {
    const auto& records = history.Presses().Records();
    std::vector<const Ring*> rings;
    std::transform(records.rbegin(), records.rend(), std::back_inserter(rings),
                   [](const PressRecord& record) { return &record.ring; });
    return rings;
}

} // namespace

namespace {

// The most bytes a row of the history's tables takes besides its inputs and results, what an
// input's byte may grow to when escaped for HTML, and how often HTML writes a result: a bound on
// the tables' size found without making them.
constexpr std::size_t RowBytes = 1024;
constexpr std::size_t EscapedBytes = 6;
constexpr std::size_t ResultCopies = 3;

std::size_t TablesBound(std::span<const Ring> rings) {
    std::size_t bytes = 0;
    for (const Ring& ring : rings) {
        const std::size_t inputs =
            WriteNumber(ring.x, ring.locale).size() + WriteNumber(ring.y, ring.locale).size();
        bytes += DivisionCount * (EscapedBytes * inputs + RowBytes);
        for (const DivisionResult& r : ring.results)
            bytes += ResultCopies * (r.xText.size() + r.yText.size());
    }
    return bytes;
}

// The history's tables on the clipboard, made when a program asks for them rather than when
// they are copied: the clipboard is the window's at once, and a paste pays only for the form
// it takes. The rings are kept as they were copied.
class HistoryTables : public QMimeData {
public:
    explicit HistoryTables(std::vector<Ring> rings) : rings_(std::move(rings)) {}

    QStringList formats() const override { return {TextPlain(), TextHtml()}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType as) const override {
        const bool html = type == TextHtml();
        if (!html && type != TextPlain())
            return {};
        std::optional<QByteArray>& made = html ? html_ : tabs_;
        if (!made) {
            try {
                made = Table(html ? TableForm::Html : TableForm::Tabs);
            } catch (const std::bad_alloc&) {
                return {}; // nothing to paste, and the window goes on
            }
        }
        if (as.id() == QMetaType::QString)
            return QString::fromUtf8(*made);
        return *made;
    }

private:
    static QString TextPlain() { return QStringLiteral("text/plain"); }
    static QString TextHtml() { return QStringLiteral("text/html"); }

    QByteArray Table(TableForm form) const {
        std::vector<const Ring*> rings;
        rings.reserve(rings_.size());
        for (const Ring& ring : rings_)
            rings.push_back(&ring);
        const std::string out = RingsAs(form, rings);
        return {out.data(), static_cast<qsizetype>(out.size())};
    }

    std::vector<Ring> rings_;
    mutable std::optional<QByteArray> tabs_;
    mutable std::optional<QByteArray> html_;
};

} // namespace

bool HistoryWindow::CopyAll() {
    const std::vector<const Ring*> listed = Listed(history_);
    if (listed.empty())
        return false;
    std::vector<Ring> rings;
    try {
        rings.reserve(listed.size());
        for (const Ring* ring : listed)
            rings.push_back(*ring);
        // Where the bound passes the limit, the tables are made to see whether they do.
        const bool fits = TablesBound(rings) <= ClipboardLimit ||
                          (RingsAsUpTo(TableForm::Tabs, listed, ClipboardLimit) &&
                           RingsAsUpTo(TableForm::Html, listed, ClipboardLimit));
        if (!fits) {
            OfferSave();
            return false;
        }
    } catch (const std::bad_alloc&) {
        OfferSave();
        return false;
    }
    QGuiApplication::clipboard()->setMimeData(new HistoryTables(std::move(rings)));
    return true;
}

void HistoryWindow::OfferSave() {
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
    return SaveCsvTable(this, path, Listed(history_));
}

void HistoryWindow::AskSave() {
    const QString path =
        AskSavePath(this, QStringLiteral("保存历史记录"),
                    SuggestedPath(QStringLiteral("corvanel-history.csv")), {CsvFile});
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

void HistoryWindow::ClearAll() {
    history_.Clear();
}

} // namespace corvanel::ui
