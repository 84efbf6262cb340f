// The printed report of a ring: what a printer or a PDF of the print receives.
#pragma once

#include "Ring.h"

#include <QDateTime>
#include <QFont>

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

// Paints the report on the device's pages, from the painter's first page on: a title, the two
// inputs and the date, the wheel picture, and the ring as a table of 33 rows (度数, 比例, X, Y)
// across the printable width. Long numbers wrap within their cells, and rows that do not fit a
// page go on to the next, below the headings again. Everything is lines and text, so a PDF of it
// keeps the text as text. False where the device refused a new page.
bool PaintRingReport(QPainter& painter, QPagedPaintDevice& device, const RingReport& report);

} // namespace corvanel::ui
