// The report of a ring on paper, or in a PDF file as it would be printed.
#pragma once

#include "ui/takeout/RingReport.h"

#include <QByteArray>
#include <QString>

class QPageLayout;
class QWidget;

namespace corvanel::ui {

// Whether the system offers a printer to print on.
bool HasPrinter();

// Prints the report through the print dialog over `window`, which offers the system's printers
// and no file of its own (a file goes the way of every save: SaveReportPdf), on the pages the
// user chose, within the report's margins. A printer that fails gives a message naming it.
// False where nothing was printed, the dialog cancelled included.
bool PrintReport(QWidget& window, const RingReport& report);

// The report as a PDF of the layout's pages, titled `title`; empty where it could not be made.
QByteArray ReportPdf(const RingReport& report, const QPageLayout& layout, const QString& title);

// Writes the report into a PDF file, on the paper the system's default printer takes (or else
// its locale), within the report's margins, titled as the window is; as every save is written,
// with a message over the window where it cannot be. False where nothing was written.
bool SaveReportPdf(QWidget& window, const RingReport& report, const QString& path);

} // namespace corvanel::ui
