// The printed report of a ring: what a printer or a PDF of the print receives.
#pragma once

#include "calc/Ring.h"

#include <QDateTime>
#include <QFont>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace corvanel::ui {

struct RingReport {
    const Ring& ring;
    QDateTime date; // shown on the first page
    QWidget* wheel; // the wheel picture, drawn on the first page
    QFont font;     // the face for the text; its size is the report's own
};

// The least margin of the report's pages, clear of many printers' unprintable edge.
inline constexpr double ReportMarginMillimetres = 15;

// A page layout with margins of at least ReportMarginMillimetres on every side, or the
// printer's own least margins where they are larger, or the layout's where those are larger
// still.
QPageLayout WithReportMargins(const QPageLayout& layout);

// Paints the report on the device's pages, from the painter's first page on, within the pages'
// margins: a title, the two inputs and the date, the wheel picture, and the ring as a table of
// 33 rows (度数, 比例, X, Y). The columns are as wide as their widest cell, the table centred
// on the page, every number right-aligned so that the decimal separators line up; where the
// numbers are too long for the page, X and Y share what is left and their numbers wrap within
// their cells. Rows that do not fit a page go on to the next, under a line naming the report
// and below the headings again; every page ends with "第 N 页，共 M 页". Everything is lines
// and text, so a PDF of it keeps the text as text. False where the device refused a new page.
bool PaintRingReport(QPainter& painter, QPagedPaintDevice& device, const RingReport& report);

} // namespace corvanel::ui
