/*
 * Paints a ring's report through PaintRingReport, either on a printer picked in a dialog or into a
 * PDF held in memory. Both ways count as done only if the painting and the painter's end succeed.
 * A PDF is complete in memory before SaveWhole is given the path.
 */
#include "ui/takeout/ReportPrint.h"

#include "ui/boxes/MessageBox.h"
#include "ui/takeout/PdfText.h"
#include "ui/takeout/Saving.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace corvanel::ui {

bool HasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintReport(QWidget& window, const RingReport& report) {
    QPrinter printer;
    printer.setDocName(window.windowTitle());
    // The dialog's own print to a file opens the file to check it, and would wait for ever on
    // a FIFO.
    QPrintDialog dialog(&printer, &window);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (ShowDialog(dialog) != QDialog::Accepted)
        return false;
    // Set after the dialog, since the paper and the least margins depend on what the user picked
    // there.
    printer.setPageLayout(WithReportMargins(printer.pageLayout()));
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        printed = PaintRingReport(painter, printer, report);
        // end() stands first so that it runs even after a failed painting.
        printed = painter.end() && printed;
    }
    if (!printed || printer.printerState() == QPrinter::Error) {
        ShowMessage(&window, QStringLiteral("无法打印到“%1”").arg(printer.printerName()));
        return false;
    }
    return true;
}

QByteArray ReportPdf(const RingReport& report, const QPageLayout& layout, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&pdf))
        return {};
    const bool painted = PaintRingReport(painter, pdf, report);
    // The buffer is read only after end(), which completes the PDF; an empty array stands for
    // failure.
    return painter.end() && painted ? WithIdeographsForRadicals(buffer.data()) : QByteArray();
}

bool SaveReportPdf(QWidget& window, const RingReport& report, const QString& path) {
    // This QPrinter lends only its default page layout; nothing is printed on it.
    const QByteArray pdf =
        ReportPdf(report, WithReportMargins(QPrinter().pageLayout()), window.windowTitle());
    if (pdf.isEmpty()) {
        ShowMessage(&window, QStringLiteral("无法打印：无法生成PDF"));
        return false;
    }
    return SaveWhole(&window, path, pdf);
}

} // namespace corvanel::ui
