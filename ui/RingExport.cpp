/*
 * Takes what the window shows out of the program: the ring's results to the clipboard or a CSV
 * file, the window's picture to PNG or PDF, or the window to a printer. A menu choice either acts
 * at once or first asks for a file name and passes it to the matching save method. Results and
 * pictures are fetched from the window when the action runs, so nothing here holds a copy that
 * could grow old. Files go through QSaveFile, which replaces the target only at commit, and a
 * failed save ends in one shared message.
 */
#include "RingExport.h"

#include "Form1.h"
#include "RingTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvanel::ui {

namespace {

constexpr char CopyText[] = "复制全部结果";
constexpr char SaveResultsText[] = "保存结果…";
constexpr char SavePictureText[] = "保存图片…";
constexpr char PrintText[] = "打印…";
constexpr char AboutText[] = "关于";
// The window's pictures at 96 dots per inch, its size in pixels, on a PDF page of its own.
constexpr int PdfResolution = 96;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Where the save dialogs start: the user's documents, with a name of the program's own.
QString Suggested(const QString& name) {
    // The location can come back empty or name a folder that does not exist; the home folder then
    // stands in.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder + QLatin1Char('/') + name;
}

} // namespace

// The window is also the QObject parent, so it deletes this object with itself and window_ stays
// valid until then.
RingExport::RingExport(Form1* window) : QObject(window), window_(window) {}

void RingExport::ShowMenu(const QPoint& at) {
    if (!menu_) {
        menu_ = new QMenu(window_);
        QAction* copy = menu_->addAction(QString::fromUtf8(CopyText), this, &RingExport::CopyRing);
        copy->setShortcut(QKeySequence(CopyShortcut));
        // Print goes through a lambda because the action's signal carries a bool, not a file name;
        // called without one, it opens the dialog.
        ringActions_ = {
            copy,
            menu_->addAction(QString::fromUtf8(SaveResultsText), this, &RingExport::AskSaveResults),
            menu_->addAction(QString::fromUtf8(SavePictureText), this, &RingExport::AskSavePicture),
            menu_->addAction(QString::fromUtf8(PrintText), this, [this] { Print(); }),
        };
        menu_->addSeparator();
        menu_->addAction(QString::fromUtf8(AboutText), this, &RingExport::ShowAbout);
    }
    // Set anew at each showing, since the menu is built once and a ring may have come since.
    for (QAction* action : ringActions_)
        action->setEnabled(window_->HasRing());
    menu_->popup(at);
}

void RingExport::CopyRing() {
    if (!window_->HasRing())
        return;
    const RingTable ring = window_->Ring();
    auto* data = new QMimeData;
    data->setText(Utf8(RingAsTabs(ring)));
    data->setHtml(Utf8(RingAsHtml(ring)));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool RingExport::SaveResults(const QString& path) {
    QSaveFile file(path);
    // The byte-order mark lets spreadsheet programs recognise UTF-8. It is part of csv, so the
    // size check below covers it too.
    const QByteArray csv = "\xEF\xBB\xBF" + QByteArray::fromStdString(RingAsCsv(window_->Ring()));
    // The order matters: commit runs only after a complete write. On any earlier failure the file
    // is dropped uncommitted, and one already at that path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        Refuse(path, file.errorString());
        return false;
    }
    return true;
}

bool RingExport::SavePicture(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Refuse(path, file.errorString());
        return false;
    }
    bool written = false;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(&file);
        pdf.setTitle(window_->windowTitle());
        pdf.setCreator(QCoreApplication::applicationName());
        pdf.setResolution(PdfResolution);
        // Points are 1/72 inch: a window 960 pixels wide gives a page of 720 points, 10 inches,
        // which at 96 dots per inch is 960 units again. So the window is drawn without scaling.
        pdf.setPageSize(
            QPageSize(QSizeF(window_->size()) * 72.0 / PdfResolution, QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        QPainter painter;
        written = painter.begin(&pdf);
        if (written) {
            window_->render(&painter);
            // Ending the painter completes the PDF, so it has to come before the commit below.
            written = painter.end();
        }
    } else {
        written = window_->grab().save(&file, "PNG");
    }
    // A failed drawing skips the commit, which discards the partial file. Its message has no
    // reason, since errorString is asked only about the commit.
    if (!written || !file.commit()) {
        Refuse(path, written ? file.errorString() : QString());
        return false;
    }
    return true;
}

bool RingExport::Print(const QString& pdfFile) {
    using PrintWindow = bool (*)(QWidget*, const char*);
    QLibrary module(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/" CORVANEL_PRINT_MODULE));
    // Resolving loads the module and checks only the name, so PrintWindow must match the exported
    // function's signature. The library stays loaded when the QLibrary object goes.
    const auto print = reinterpret_cast<PrintWindow>(module.resolve("CorvanelPrintWindow"));
    if (!print) {
        window_->ShowMessage(("无法打印：" + module.errorString()).toStdString());
        return false;
    }
    // Kept in a variable because the pointer passed on points into it; a null pointer asks for the
    // print dialog instead.
    const QByteArray file = pdfFile.toUtf8();
    return print(window_, pdfFile.isEmpty() ? nullptr : file.constData());
}

void RingExport::ShowAbout() {
    QMessageBox about(window_);
    about.setWindowTitle(QStringLiteral("关于 ") + window_->windowTitle());
    about.setIconPixmap(window_->windowIcon().pixmap(64));
    about.setText(QStringLiteral("Corvanel计算器 %1").arg(QCoreApplication::applicationVersion()));
    about.setInformativeText(
        QStringLiteral("围绕三十三分度轮盘的计算器：输入 X（和 Y），按“计算”，轮盘周围的 66 "
                       "个框显示每个分度的结果。\n\n"
                       "许可证：MIT"));
    window_->ShowMessageBox(about);
}

void RingExport::AskSaveResults() {
    // The title is the menu text less its closing ellipsis.
    const QString path = QFileDialog::getSaveFileName(
        window_, QString::fromUtf8(SaveResultsText).chopped(1), Suggested("corvanel-ring.csv"),
        QStringLiteral("CSV 文件 (*.csv)"));
    if (!path.isEmpty())
        SaveResults(path);
}

void RingExport::AskSavePicture() {
    const QString png = QStringLiteral("PNG 图像 (*.png)");
    const QString pdf = QStringLiteral("PDF 文档 (*.pdf)");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(
        window_, QString::fromUtf8(SavePictureText).chopped(1), Suggested("corvanel-wheel.png"),
        png + QStringLiteral(";;") + pdf, &filter);
    if (path.isEmpty())
        return;
    // SavePicture picks the format by the name's ending, so the chosen filter has to be turned
    // into one: "wheel" with the PDF filter becomes "wheel.pdf", and "wheel.txt" with the PNG
    // filter "wheel.txt.png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf"))
        path += filter == pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    SavePicture(path);
}

void RingExport::Refuse(const QString& path, const QString& reason) {
    QString text = QStringLiteral("无法保存文件“%1”").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("：") + reason;
    window_->ShowMessage(text.toStdString());
}

} // namespace corvanel::ui
