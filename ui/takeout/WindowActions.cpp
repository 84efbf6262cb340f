#include "ui/takeout/WindowActions.h"

#include "system/Shown.h"
#include "ui/boxes/Utf8Text.h"
#include "ui/takeout/HelpBoxes.h"
#include "ui/takeout/ReportPrint.h"
#include "ui/takeout/RingCopy.h"
#include "ui/takeout/Saving.h"
#include "ui/takeout/Shortcuts.h"
#include "ui/takeout/WindowPicture.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolTip>
#include <array>

namespace corvanel::ui {

namespace {

// What a shortcut for the ring says before the first press that gave one.
constexpr char NoRingYet[] = "请先按“计算”";

// The window's actions: each one's text, key, whether it needs a ring (and names it by its
// inputs), whether it asks for more before it acts (its text then ends in the cut mark), and,
// for a menu's entry, whether a separator stands before it; the menus' entries in their order.
// The menus, the window's shortcuts and the help's list of keys are made from this table alone.
enum class Place { Menu, MenuAfterSeparator, KeyOnly };
struct ActionRow {
    WindowActions::Action action;
    const char* text;
    QKeyCombination key;
    bool needsRing;
    bool namesRing;
    bool asks;
    Place place;
};
constexpr QKeyCombination NoKey(Qt::Key_unknown);
using Action = WindowActions::Action;
constexpr auto ActionTable = std::to_array<ActionRow>({
    {Action::Calculate, "计算", CalculateShortcut, false, false, false, Place::KeyOnly},
    {Action::CopyRing, "复制全部结果", CopyShortcut, true, true, false, Place::Menu},
    {Action::SaveResults, "保存结果", SaveShortcut, true, true, true, Place::Menu},
    {Action::SavePicture, "保存图片", NoKey, true, false, true, Place::Menu},
    {Action::Print, "打印", PrintShortcut, true, true, true, Place::Menu},
    {Action::PrintToPdf, "打印到PDF文件", NoKey, true, true, true, Place::Menu},
    {Action::History, "历史记录", HistoryShortcut, false, false, true, Place::MenuAfterSeparator},
    {Action::Help, "帮助", HelpShortcut, false, false, false, Place::Menu},
    {Action::About, "关于", NoKey, false, false, false, Place::Menu},
    {Action::Quit, "退出", QuitShortcut, false, false, false, Place::MenuAfterSeparator},
});
static_assert(ActionTable.size() == static_cast<std::size_t>(Action::Quit) + 1,
              "an action without its row, or a row without its action");

const ActionRow& RowOf(Action action) {
    return ActionTable[static_cast<std::size_t>(action)];
}
// Characters of an input that a menu entry names at most.
constexpr qsizetype NamedLength = 16;

// An input as a menu entry names it: cut short, so the menu stays narrow.
QString Named(const std::string& input) {
    const QString text = FromUtf8(input);
    return text.size() > NamedLength ? text.left(NamedLength - 1) + QChar(CutMark) : text;
}

// An entry's text, with the ring it takes where it takes one: "复制全部结果（X=100，Y=360）".
QString EntryText(const char* action, const Ring* ring, bool asks) {
    QString text = QString::fromUtf8(action);
    if (ring)
        text += QStringLiteral("（X=%1，Y=%2）").arg(Named(ring->xText), Named(ring->yText));
    return asks ? text + QChar(CutMark) : text;
}

// An action's text in the table, as the dialogs it opens are titled.
const char* TextOf(WindowActions::Action action) {
    return RowOf(action).text;
}

// The help's lines of shortcuts, from the table: each key as the system writes it, and its
// entry.
QString ShortcutLines() {
    QString lines;
    for (const ActionRow& row : ActionTable)
        if (row.key != NoKey)
            lines += QKeySequence(row.key).toString(QKeySequence::NativeText) +
                     QStringLiteral("  ") + QString::fromUtf8(row.text) + QLatin1Char('\n');
    return lines;
}

} // namespace

WindowActions::WindowActions(QWidget* window, QWidget* wheel, std::function<const Ring*()> lastRing,
                             std::function<void()> showHistory)
    : QObject(window), window_(window), wheel_(wheel), lastRing_(std::move(lastRing)),
      showHistory_(std::move(showHistory)) {}

WindowActions::Shortcuts WindowActions::MakeShortcuts(QWidget* window,
                                                      const std::function<void(Action)>& trigger) {
    Shortcuts made{};
    for (const ActionRow& row : ActionTable) {
        if (row.key == NoKey)
            continue;
        auto* shortcut = new QAction(window);
        shortcut->setShortcut(QKeySequence(row.key));
        shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QAction::triggered, window,
                [trigger, what = row.action] { trigger(what); });
        window->addAction(shortcut);
        made[static_cast<std::size_t>(row.action)] = shortcut;
    }
    return made;
}

void WindowActions::Trigger(Action action) {
    if (RowOf(action).needsRing && !lastRing_())
        SayNoRingYet();
    else
        Run(action);
}

void WindowActions::UpdateEntries() {
    if (entries_.isEmpty()) {
        for (const ActionRow& row : ActionTable) {
            if (row.place == Place::KeyOnly)
                continue;
            auto* action = new QAction(QString::fromUtf8(row.text), this);
            // The key shown beside the entry; the window's own shortcut presses it.
            if (row.key != NoKey)
                action->setShortcut(QKeySequence(row.key));
            connect(action, &QAction::triggered, this, [this, what = row.action] { Run(what); });
            if (row.place == Place::MenuAfterSeparator)
                entries_ << nullptr;
            entries_ << action;
            byAction_[static_cast<std::size_t>(row.action)] = action;
        }
    }
    const Ring* ring = lastRing_();
    for (const ActionRow& row : ActionTable) {
        if (QAction* action = byAction_[static_cast<std::size_t>(row.action)]) {
            action->setText(EntryText(row.text, row.namesRing ? ring : nullptr, row.asks));
            action->setEnabled(!row.needsRing || ring != nullptr);
        }
    }
}

QAction* WindowActions::EntryOf(Action action) {
    UpdateEntries();
    return byAction_[static_cast<std::size_t>(action)];
}

void WindowActions::Run(Action action) {
    switch (action) {
    case Action::Calculate: // the window's own: its shortcut presses 计算
        break;
    case Action::CopyRing:
        CopyRing();
        break;
    case Action::SaveResults:
        AskSaveResults();
        break;
    case Action::SavePicture:
        AskSavePicture();
        break;
    case Action::Print:
        Print();
        break;
    case Action::PrintToPdf:
        AskPrintToPdf();
        break;
    case Action::History:
        showHistory_();
        break;
    case Action::Help:
        ShowHelp();
        break;
    case Action::About:
        ShowAbout();
        break;
    case Action::Quit:
        window_->close();
        break;
    }
}

void WindowActions::AddEntriesTo(QMenu& menu) {
    UpdateEntries();
    menu.addSeparator();
    for (QAction* action : entries_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
}

void WindowActions::ShowMenu(const QPoint& at) {
    UpdateEntries();
    if (!menu_) {
        menu_ = new QMenu(window_);
        for (QAction* action : entries_) {
            if (action)
                menu_->addAction(action);
            else
                menu_->addSeparator();
        }
    }
    menu_->popup(at);
}

void WindowActions::SayNoRingYet() const {
    // A note where the user is looking, as a tooltip, not a box to close: nothing was done.
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), QString::fromUtf8(NoRingYet), at);
}

void WindowActions::CopyRing() {
    if (const Ring* ring = lastRing_())
        CopyRingToClipboard(*ring);
}

bool WindowActions::SaveResults(const QString& path) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    const std::array<const Ring*, 1> rings{ring};
    return SaveCsvTable(window_, path, rings);
}

bool WindowActions::SavePicture(const QString& path) {
    return SaveWindowPicture(*window_, path);
}

RingReport WindowActions::ReportOf(const Ring& ring) const {
    return {ring, QDateTime::currentDateTime(), wheel_, window_->font()};
}

bool WindowActions::Print(const QString& pdfFile) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    if (!pdfFile.isEmpty())
        return SaveReportPdf(*window_, ReportOf(*ring), pdfFile);
    if (!HasPrinter())
        return AskPrintToPdf();
    return PrintReport(*window_, ReportOf(*ring));
}

namespace {

// A report saved for reading or printing elsewhere.
const FileKind PdfFile{QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("pdf")};

} // namespace

bool WindowActions::AskPrintToPdf() {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    const QString path = AskSavePath(window_, QString::fromUtf8(TextOf(Action::PrintToPdf)),
                                     SuggestedPath(SuggestedName(ring, PdfFile.suffix)), {PdfFile});
    return !path.isEmpty() && SaveReportPdf(*window_, ReportOf(*ring), path);
}

void WindowActions::ShowAbout() {
    ShowAboutBox(*window_);
}

void WindowActions::ShowHelp() {
    ShowHelpBox(*window_, ShortcutLines());
}

void WindowActions::AskSaveResults() {
    const QString path =
        AskSavePath(window_, QString::fromUtf8(TextOf(Action::SaveResults)),
                    SuggestedPath(SuggestedName(lastRing_(), QStringLiteral("csv"))), {CsvFile});
    if (!path.isEmpty())
        SaveResults(path);
}

void WindowActions::AskSavePicture() {
    const QString path =
        AskSavePath(window_, QString::fromUtf8(TextOf(Action::SavePicture)),
                    SuggestedPath(SuggestedName(lastRing_(), QStringLiteral("png"))),
                    {{QStringLiteral("PNG 图像 (*.png)"), QStringLiteral("png")}, PdfFile});
    if (!path.isEmpty())
        SavePicture(path);
}

} // namespace corvanel::ui
