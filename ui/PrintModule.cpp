// The window's print support, a module of its own: Qt's print support is loaded with it, on the
// first print, not when the program starts.
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

// Prints the window scaled to the page, through the print dialog; or, given a file name, into a
// PDF of that name without a dialog. False where nothing was printed.
extern "C" Q_DECL_EXPORT bool CorvanelPrintWindow(QWidget* window, const char* pdfFile) {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(window->windowTitle());
    if (pdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromUtf8(pdfFile));
    } else {
        QPrintDialog dialog(&printer, window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Recorded as drawing commands first: a widget rendered straight onto a printer goes as one
    // large image, while replayed from a recording its text and lines stay text and lines. The
    // recording is replayed at its own resolution, so it is scaled from the screen's.
    QPicture recording;
    window->render(&recording);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = QSizeF(window->size()) * printer.resolution() / recording.logicalDpiX();
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2,
                      (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, recording);
    return painter.end();
}
