/*
 * Hands the last computed ring, and the window that shows it, to the clipboard, a CSV file, a
 * picture or a printer. One set of actions serves the context menus and the keyboard:
 * UpdateEntries makes them once and must run before they are read, since it also renews their
 * texts and enabled state. The ring is asked for through lastRing_ at each use and is null before
 * the first one. Pictures and PDF reports are drawn into memory first and reach the disk through
 * SaveWhole only when the drawing succeeded, so a failed drawing touches no file.
 */
#include "RingExport.h"

#include "Layout.h"
#include "MessageBox.h"
#include "PdfText.h"
#include "RingReport.h"
#include "RingTable.h"
#include "Saving.h"
#include "ShortNumber.h"
#include "Shortcuts.h"
#include "Utf8Text.h"
#include "WholeFile.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <array>

namespace corvanel::ui {

namespace {

// What a shortcut for the ring says before the first press that gave one.
constexpr char NoRingYet[] = "请先按“计算”";

// Written without the cut mark where EntryText adds it; two of them also serve as titles of the
// save dialogs, where the mark would be out of place.
constexpr char CopyText[] = "复制全部结果";
constexpr char SaveResultsText[] = "保存结果";
constexpr char SavePictureText[] = "保存图片";
constexpr char PrintText[] = "打印";
constexpr char HistoryText[] = "历史记录…";
constexpr char HelpText[] = "帮助";
constexpr char AboutText[] = "关于";
constexpr char QuitText[] = "退出";
// The entries that ask for more before they act end in the cut mark.
const QString Ellipsis = QString(QChar(CutMark));
// The window's pictures at 96 dots per inch, its size in pixels, on a PDF page of its own.
constexpr int PdfResolution = 96;
// Characters of an input that a menu entry names at most.
constexpr qsizetype NamedLength = 16;

// An input as a menu entry names it: cut short, so the menu stays narrow.
QString Named(const std::string& input) {
    // Sixteen characters stay as they are; seventeen become the first fifteen and the mark, so the
    // result is never longer than NamedLength.
    const QString text = FromUtf8(input);
    return text.size() > NamedLength ? text.left(NamedLength - 1) + Ellipsis : text;
}

// An entry's text, with the ring it takes where it takes one: "复制全部结果（X=100，Y=360）".
QString EntryText(const char* action, const Ring* ring, bool asks) {
    QString text = QString::fromUtf8(action);
    // Both inputs go in by one call of arg, so a "%2" inside the text of X is not taken for the
    // place of Y.
    if (ring)
        text += QStringLiteral("（X=%1，Y=%2）").arg(Named(ring->xText), Named(ring->yText));
    return asks ? text + Ellipsis : text;
}

} // namespace

// The window is the parent and so owns this object; the wheel is only borrowed and must outlive
// any print.
RingExport::RingExport(QWidget* window, QWidget* wheel, std::function<const Ring*()> lastRing,
                       std::function<void()> showHistory)
    : QObject(window), window_(window), wheel_(wheel), lastRing_(std::move(lastRing)),
      showHistory_(std::move(showHistory)) {}

// The action objects stay the same from call to call, so a menu that already holds them shows the
// new texts and states without being filled again.
void RingExport::UpdateEntries() {
    if (entries_.isEmpty()) {
        const auto entry = [this](const char* text, QKeyCombination shortcut, auto slot) {
            auto* action = new QAction(QString::fromUtf8(text), this);
            // Key_unknown marks an entry without a shortcut; its key sequence stays empty and
            // HandleShortcut cannot match it.
            if (shortcut.key() != Qt::Key_unknown)
                action->setShortcut(QKeySequence(shortcut));
            connect(action, &QAction::triggered, this, slot);
            return action;
        };
        const QKeyCombination none(Qt::Key_unknown);
        // The order is fixed: the texts below are set by index, 0 to 3.
        ringActions_ = {
            entry(CopyText, CopyShortcut, [this] { CopyRing(); }),
            entry(SaveResultsText, SaveShortcut, [this] { AskSaveResults(); }),
            entry(SavePictureText, none, [this] { AskSavePicture(); }),
            entry(PrintText, PrintShortcut, [this] { Print(); }),
        };
        // A null entry stands for a separator, so every loop over entries_ has to test for it.
        entries_ = ringActions_;
        entries_ << nullptr << entry(HistoryText, HistoryShortcut, [this] { showHistory_(); })
                 << entry(HelpText, HelpShortcut, [this] { ShowHelp(); })
                 << entry(AboutText, none, [this] { ShowAbout(); }) << nullptr
                 << entry(QuitText, QuitShortcut, [this] { window_->close(); });
    }
    const Ring* ring = lastRing_();
    ringActions_[0]->setText(EntryText(CopyText, ring, false));
    ringActions_[1]->setText(EntryText(SaveResultsText, ring, true));
    ringActions_[2]->setText(EntryText(SavePictureText, nullptr, true)); // the window as it stands
    ringActions_[3]->setText(EntryText(PrintText, ring, true));
    // Only these four wait for a ring, the picture among them; history, help, about and quit stay
    // enabled from the start.
    for (QAction* action : ringActions_)
        action->setEnabled(ring != nullptr);
}

// For a menu of the caller's: it shows the shared actions without owning them, so it may be
// destroyed after use while they live on.
void RingExport::AddEntriesTo(QMenu& menu) {
    UpdateEntries();
    menu.addSeparator();
    for (QAction* action : entries_) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
}

void RingExport::ShowMenu(const QPoint& at) {
    UpdateEntries();
    // Filled only once, as the shared actions carry every later change of text or state. The menu
    // is a member because popup returns at once, while the menu is still open.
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

// The match is exact, modifiers included. A new shortcut must be added here as well as to its
// entry, or HandleShortcut turns it away before looking at the entries.
bool RingExport::IsShortcut(QKeyCombination key) {
    for (QKeyCombination shortcut :
         {CopyShortcut, SaveShortcut, PrintShortcut, HistoryShortcut, HelpShortcut, QuitShortcut})
        if (key == shortcut)
            return true;
    return false;
}

// True means the key is used up, also when its entry is disabled: Ctrl+S before the first ring
// shows the note and still returns true.
bool RingExport::HandleShortcut(QKeyCombination key) {
    if (!IsShortcut(key))
        return false;
    // The first key may come before any menu was opened, when no actions exist yet; later on this
    // brings the enabled state up to date.
    UpdateEntries();
    for (QAction* action : entries_)
        if (action && action->shortcut() == QKeySequence(key)) {
            // Triggering a disabled action does nothing and says nothing, hence the note in its
            // place.
            if (action->isEnabled())
                action->trigger();
            else
                SayNoRingYet();
            return true;
        }
    return false;
}

void RingExport::SayNoRingYet() const {
    // A note where the user is looking, as a tooltip, not a box to close: nothing was done.
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
    // The note appears at the lower left corner of that widget and belongs to it.
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), QString::fromUtf8(NoRingYet), at);
}

void RingExport::CopyRing() {
    const Ring* ring = lastRing_();
    if (!ring)
        return;
    // Both forms go in one object, so the program that pastes picks the one it understands. The
    // clipboard takes ownership of it, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(FromUtf8(RingAsTabs(*ring)));
    data->setHtml(FromUtf8(RingAsHtml(*ring)));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool RingExport::SaveResults(const QString& path) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    // The CSV writer takes a list of rings, so a single ring goes as a list of one and gets the
    // same table as a longer list.
    const std::array<const Ring*, 1> rings{ring};
    return SaveCsv(window_, path, RingsAsCsv(rings, LineEnd::CrLf));
}

// The suffix alone picks the format: "a.PDF" gives a PDF, and any name not ending in .pdf gets PNG
// data.
bool RingExport::SavePicture(const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    const bool drawnPdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    if (drawnPdf) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(window_->windowTitle());
        pdf.setCreator(QCoreApplication::applicationName());
        pdf.setResolution(PdfResolution);
        // Points are 72 to the inch: a window 960 pixels wide gives a page of 960 * 72 / 96 = 720
        // points, which at 96 dots per inch is 960 units again, so the window is drawn unscaled
        // and fills the page.
        pdf.setPageSize(
            QPageSize(QSizeF(window_->size()) * 72.0 / PdfResolution, QPageSize::Point));
        // With margins the drawing would start inside the page and its far edges would be cut off.
        pdf.setPageMargins(QMarginsF());
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn) {
            window_->render(&painter);
            // Ending the painter completes the PDF in the buffer, so its result counts as part of
            // the drawing.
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

// The report refers to the ring without copying it, so it must not outlive the ring. Its date is
// the moment of printing, not that of the calculation.
RingReport RingExport::ReportOf(const Ring& ring) const {
    return {ring, QDateTime::currentDateTime(), wheel_, window_->font()};
}

// Takes the printer's page layout, so the PDF has the paper and orientation chosen in the dialog.
// An empty result means failure.
QByteArray RingExport::ReportPdf(const Ring& ring, const QPageLayout& layout) const {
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
    // The painter is ended first, whether or not the report was painted; only then is the PDF in
    // the buffer complete and ready for its text to be mapped.
    return painter.end() && painted ? WithIdeographsForRadicals(buffer.data()) : QByteArray();
}

namespace {

// The print dialog, with its print to a file checked as every save is, before anything opens
// the file. Qt's own check opens the file to see that it can: that waits for ever on a FIFO,
// and makes the file a dangling link names, then removes the link.
class PrintDialog : public QPrintDialog {
public:
    // suggested: the file a print to a file is offered, as a save suggests its file.
    PrintDialog(QPrinter* printer, const QString& suggested, QWidget* parent)
        : QPrintDialog(printer, parent) {
        auto* buttons = findChild<QDialogButtonBox*>();
        file_ = findChild<QLineEdit*>(QStringLiteral("filename"));
        // Set in the field, not as the printer's file, which would choose the print to a file
        // over the user's printer.
        if (file_)
            file_->setText(suggested);
        // Check takes over only if Qt's own connection was there and could be removed; otherwise
        // the dialog keeps its usual behaviour, and the two checks never run side by side.
        if (buttons && file_ &&
            disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::Check);
    }

private:
    void Check() {
        if (!file_->isEnabled()) { // a printer: Qt's own checks
            QMetaObject::invokeMethod(this, "_q_checkFields");
            return;
        }
        // Each refusal below returns without accepting, so the dialog stays open and another name
        // can be entered.
        const QString path = file_->text();
        QString reason;
        if (!CanWriteWholeFile(path, &reason)) {
            ShowCannotSave(this, path, reason);
            return;
        }
        // Asked last, so nobody agrees to replace a file that then turns out not to be writable.
        if (QFileInfo::exists(path) && !AskReplace(this, windowTitle(), path))
            return;
        accept();
    }

    QLineEdit* file_ = nullptr;
};

} // namespace

// Without pdfFile the user chooses in the dialog; with it the report goes straight to that file
// and no dialog is shown. Cancelling gives false, as a failure does.
bool RingExport::Print(const QString& pdfFile) {
    const Ring* ring = lastRing_();
    if (!ring)
        return false;
    QPrinter printer;
    printer.setDocName(window_->windowTitle());
    if (pdfFile.isEmpty()) {
        PrintDialog dialog(&printer, SuggestedPath(SuggestedName(ring, QStringLiteral("pdf"))),
                           window_);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    // A print to a file goes as any other file the program writes: whole, or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The printer lends only its layout and file name here; it is never painted on, so it does
        // not open the file itself.
        const QByteArray pdf = ReportPdf(*ring, printer.pageLayout());
        if (pdf.isEmpty()) {
            ShowMessage(window_, QStringLiteral("无法打印：无法生成PDF"));
            return false;
        }
        return SaveWhole(window_, printer.outputFileName(), pdf);
    }
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = PaintRingReport(painter, printer, ReportOf(*ring));
        // The painter is ended before the earlier result is looked at, so the job is closed also
        // when the report broke off.
        printed = painter.end() && printed;
    }
    // The printer can report an error even though painting went through, so its state is asked
    // too.
    if (!printed || printer.printerState() == QPrinter::Error) {
        ShowMessage(window_, QStringLiteral("无法打印到“%1”").arg(printer.printerName()));
        return false;
    }
    return true;
}

void RingExport::ShowAbout() {
    QMessageBox about(window_);
    about.setWindowTitle(QStringLiteral("关于 ") + window_->windowTitle());
    about.setIconPixmap(window_->windowIcon().pixmap(64));
    about.setText(FromUtf8(Label2.text) + QLatin1Char(' ') +
                  QCoreApplication::applicationVersion());
    about.setInformativeText(QStringLiteral(
        "围绕三十三分度轮盘的计算器：输入 X（和 Y），按“计算”，轮盘周围的 66 "
        "个框显示每个分度的结果。\n"
        "右击框或窗口背景可复制、保存、打印结果和查看历史记录；按 F1 查看帮助和快捷键。"
        "\n\n"
        "许可证：MIT"));
    ShowMessageBox(about);
}

void RingExport::ShowHelp() {
    QMessageBox help(window_);
    help.setWindowTitle(QStringLiteral("帮助 - ") + window_->windowTitle());
    help.setText(FromUtf8(Label2.text) + QStringLiteral(" 帮助"));
    // The keys are plain text, not made from the shortcut constants, so a change to a constant
    // needs the same change here.
    help.setInformativeText(QStringLiteral(
        "在左侧的“计算值”后输入 X（和可选的 Y），按“计算”：轮盘周围的 33 对框显示每个分度的结果。"
        "每对框中，一个是 X 加上其分度比例的值，另一个是 Y 的对应份额；"
        "把鼠标指向一个框或让它获得焦点，轮盘上它的分度就会亮起，同一对的另一个框会有浅色边框，"
        "提示中写明它是 X 还是 Y 以及分度的度数和比例。\n\n"
        "在框中或窗口背景上右击（或按菜单键、Shift+"
        "F10）可以复制、保存、打印结果，查看历史记录。\n\n"
        "快捷键：\n"
        "Ctrl+Shift+C  复制全部结果\n"
        "Ctrl+S  保存结果\n"
        "Ctrl+P  打印\n"
        "Ctrl+H  历史记录\n"
        "F1  帮助\n"
        "Ctrl+Q  退出\n"
        "Tab / Shift+Tab  在框和按钮之间移动；在按钮上按 Enter 或空格键按下它"));
    ShowMessageBox(help);
}

void RingExport::AskSaveResults() {
    const QString path =
        AskSavePath(window_, QString::fromUtf8(SaveResultsText),
                    SuggestedPath(SuggestedName(lastRing_(), QStringLiteral("csv"))), {CsvFile});
    // An empty path means the user cancelled; SaveResults itself reports a failed write.
    if (!path.isEmpty())
        SaveResults(path);
}

void RingExport::AskSavePicture() {
    // PNG comes first and so is the default, in keeping with the suggested name. The path returned
    // ends in one of the two suffixes, which is what SavePicture goes by.
    const QString path =
        AskSavePath(window_, QString::fromUtf8(SavePictureText),
                    SuggestedPath(SuggestedName(lastRing_(), QStringLiteral("png"))),
                    {{QStringLiteral("PNG 图像 (*.png)"), QStringLiteral("png")},
                     {QStringLiteral("PDF 文档 (*.pdf)"), QStringLiteral("pdf")}});
    if (!path.isEmpty())
        SavePicture(path);
}

} // namespace corvanel::ui
