#include "ui/takeout/WindowActions.h"

#include "calc/RingTable.h"
#include "files/WholeFile.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/ShortNumber.h"
#include "ui/boxes/Utf8Text.h"
#include "ui/takeout/PdfText.h"
#include "ui/takeout/RingReport.h"
#include "ui/takeout/Saving.h"
#include "ui/takeout/Shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolTip>
#include <algorithm>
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
// The window's pictures at 96 dots per inch, its size in pixels, on a PDF page of its own.
constexpr int PdfResolution = 96;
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
    const Ring* ring = lastRing_();
    if (!ring)
        return;
    auto* data = new QMimeData;
    data->setText(FromUtf8(RingAsTabs(*ring)));
    data->setHtml(FromUtf8(RingAsHtml(*ring)));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool WindowActions::SaveResults(const QString& path) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    const std::array<const Ring*, 1> rings{ring};
    return SaveCsvTable(window_, path, rings);
}

bool WindowActions::SavePicture(const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    const bool drawnPdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    if (drawnPdf) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(window_->windowTitle());
        pdf.setCreator(QCoreApplication::applicationName());
        pdf.setResolution(PdfResolution);
        pdf.setPageSize(
            QPageSize(QSizeF(window_->size()) * 72.0 / PdfResolution, QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn) {
            window_->render(&painter);
            drawn = painter.end();
        }
    } else {
        drawn = window_->grab().save(&buffer, "PNG");
    }
    if (!drawn) {
        ShowCannotSave(window_, path, QStringLiteral("无法绘制图片"));
        return false;
    }
    return SaveWhole(window_, path,
                     drawnPdf ? WithIdeographsForRadicals(buffer.data()) : buffer.data());
}

RingReport WindowActions::ReportOf(const Ring& ring) const {
    return {ring, QDateTime::currentDateTime(), wheel_, window_->font()};
}

QByteArray WindowActions::ReportPdf(const Ring& ring, const QPageLayout& layout) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(window_->windowTitle());
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&pdf))
        return {};
    const bool painted = PaintRingReport(painter, pdf, ReportOf(ring));
    return painter.end() && painted ? WithIdeographsForRadicals(buffer.data()) : QByteArray();
}

namespace {

// A report saved for reading or printing elsewhere.
const FileKind PdfFile{QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("pdf")};

// Whether the system offers a printer to print on.
bool HasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace

bool WindowActions::Print(const QString& pdfFile) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    if (!pdfFile.isEmpty())
        return PrintToPdf(*ring, pdfFile);
    if (!HasPrinter())
        return AskPrintToPdf();
    QPrinter printer;
    printer.setDocName(window_->windowTitle());
    // The dialog's own print to a file opens the file to check it, and would wait for ever on
    // a FIFO: a file goes the way of every save instead (AskPrintToPdf).
    QPrintDialog dialog(&printer, window_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (ShowDialog(dialog) != QDialog::Accepted)
        return false;
    printer.setPageLayout(WithReportMargins(printer.pageLayout()));
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = PaintRingReport(painter, printer, ReportOf(*ring));
        printed = painter.end() && printed;
    }
    if (!printed || printer.printerState() == QPrinter::Error) {
        ShowMessage(window_, QStringLiteral("无法打印到“%1”").arg(printer.printerName()));
        return false;
    }
    return true;
}

bool WindowActions::AskPrintToPdf() {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    const QString path = AskSavePath(window_, QString::fromUtf8(TextOf(Action::PrintToPdf)),
                                     SuggestedPath(SuggestedName(ring, PdfFile.suffix)), {PdfFile});
    return !path.isEmpty() && PrintToPdf(*ring, path);
}

bool WindowActions::PrintToPdf(const Ring& ring, const QString& path) {
    // On the paper the system's default printer, or else its locale, takes.
    const QByteArray pdf = ReportPdf(ring, WithReportMargins(QPrinter().pageLayout()));
    if (pdf.isEmpty()) {
        ShowMessage(window_, QStringLiteral("无法打印：无法生成PDF"));
        return false;
    }
    return SaveWhole(window_, path, pdf);
}

void WindowActions::ShowAbout() {
    QMessageBox about(window_);
    about.setWindowTitle(QStringLiteral("关于 ") + window_->windowTitle());
    about.setIconPixmap(window_->windowIcon().pixmap(64));
    about.setText(FromUtf8(Label2.text) + QLatin1Char(' ') +
                  QCoreApplication::applicationVersion());
    about.setInformativeText(
        QStringLiteral("围绕 %1 分度轮盘的计算器：输入 X（和 Y），按“计算”，轮盘周围的 %2 "
                       "个框显示每个分度的结果。\n"
                       "右击框或窗口背景可复制、保存、打印结果和查看历史记录；按 F1 "
                       "查看帮助和快捷键。\n\n"
                       "许可证：MIT")
            .arg(DivisionCount)
            .arg(ResultCount));
    ShowMessageBox(about);
}

void WindowActions::ShowHelp() {
    QMessageBox help(window_);
    help.setWindowTitle(QStringLiteral("帮助 - ") + window_->windowTitle());
    help.setText(FromUtf8(Label2.text) + QStringLiteral(" 帮助"));
    help.setInformativeText(
        QStringLiteral(
            "在左侧的“计算值”后输入 X（和可选的 Y），按“计算”：轮盘周围的 %1 "
            "对框显示每个分度的结果。"
            "输入框中也可以写算式，例如区间 1234.5-987.25 或 (12+8)*3：可用 + - * / 和括号，"
            "精确计算后只舍入一次。"
            "每对框中，一个是 X ×（1 + f），另一个是 Y × f，f 为该分度的比例；"
            "把鼠标指向一个框或让它获得焦点，轮盘上它的分度就会亮起，同一对的另一个框会有浅色边框，"
            "提示中写明它是 X 还是 Y 以及分度的度数和比例。\n\n"
            "在框中或窗口背景上右击（或按菜单键、Shift+"
            "F10）可以复制、保存、打印结果，查看历史记录。\n\n"
            "快捷键：\n")
            .arg(DivisionCount) +
        ShortcutLines() +
        QStringLiteral("Tab / Shift+Tab  在框和按钮之间移动；在按钮上按 Enter 或空格键按下它"));
    ShowMessageBox(help);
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
                    {{QStringLiteral("PNG 图像 (*.png)"), QStringLiteral("png")},
                     {QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("pdf")}});
    if (!path.isEmpty())
        SavePicture(path);
}

} // namespace corvanel::ui
