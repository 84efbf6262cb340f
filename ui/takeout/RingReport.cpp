#include "RingReport.h"

#include "Fonts.h"
#include "Layout.h"
#include "RingTable.h"
#include "Utf8Text.h"
#include "WheelDivisions.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>

namespace corvanel::ui {

namespace {

constexpr double TextPoints = 9;
constexpr double TitlePoints = 16;
// The wheel takes at most this part of the first page's height.
constexpr double WheelShare = 0.27;
constexpr std::size_t Columns = RingColumns.size();
// The narrow columns' widths, as parts of the width: positions and percentages are short.
constexpr std::array<double, Columns> ColumnShares{0.14, 0.16, 0.35, 0.35};

// Where the report is laid out on the device, a page at a time.
class Pages {
public:
    Pages(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter), device_(device),
          area_(QPoint(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size()),
          points_(device.logicalDpiY() / 72.0) {}

    double Points(double pt) const { return pt * points_; }
    const QRect& Area() const { return area_; }
    double Top() const { return top_; }
    void Advance(double by) { top_ += by; }

    // A new page, its top the area's.
    bool NewPage() {
        top_ = 0;
        return device_.newPage();
    }

    // Text across the width at the current top, wrapped, and the top moved past it; after a
    // label of its own, where one is given.
    void Paragraph(const QString& text, const QFont& font, const QString& label = {}) {
        painter_.setFont(font);
        QRectF room(0, top_, area_.width(), area_.height() - top_);
        // The label is laid out apart: shaped in one run with it, a number's digits can take
        // forms that a PDF reader does not give back as digits.
        QRectF used;
        if (!label.isEmpty()) {
            painter_.drawText(room, Qt::AlignLeft, label, &used);
            room.setLeft(used.right());
        }
        // A line's glyphs straight from the face, which the PDF maps back to the characters:
        // shaped with a letter in it ("1e15"), its digits too would come out of the text layer
        // as nothing. A longer text wraps, laid out.
        const QFont onDevice(font, painter_.device());
        const QFontMetricsF metrics(onDevice);
        const QGlyphRun glyphs = PlainGlyphs(QRawFont::fromFont(onDevice), text);
        if (!glyphs.glyphIndexes().isEmpty() && metrics.horizontalAdvance(text) <= room.width()) {
            painter_.drawGlyphRun(QPointF(room.left(), top_ + metrics.ascent()), glyphs);
            top_ += std::max(used.height(), metrics.height());
            return;
        }
        painter_.drawText(room, Qt::AlignLeft | Qt::TextWrapAnywhere, text, &used);
        top_ += used.height();
    }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    QRect area_;
    double points_;
    double top_ = 0;
};

using Row = std::array<QString, Columns>;

// The table below the wheel: a line of headings, then the rows, page after page.
class Table {
public:
    Table(QPainter& painter, Pages& pages, const QFont& font)
        : painter_(painter), pages_(pages), font_(font), bold_(font), padding_(pages.Points(1)) {
        bold_.setBold(true);
        double left = 0;
        for (std::size_t i = 0; i < Columns; ++i) {
            const double width = ColumnShares[i] * pages.Area().width();
            columns_[i] = {left, width};
            left += width;
        }
    }

    bool Headings(const Row& headings) {
        headings_ = headings;
        return Draw(headings_, bold_, true);
    }
    bool Add(const Row& row) { return Draw(row, font_, false); }

private:
    struct Column {
        double left;
        double width;
    };

    QRectF CellRoom(std::size_t column, double top) const {
        const Column& c = columns_[column];
        return {c.left + padding_, top + padding_, c.width - 2 * padding_, 1e9};
    }

    double HeightOf(const Row& row, const QFont& font) const {
        const QFontMetricsF metrics(font, painter_.device());
        double height = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const QRectF room = CellRoom(i, 0);
            const QRectF needed = metrics.boundingRect(room, Qt::TextWrapAnywhere, row[i]);
            height = std::max(height, needed.height());
        }
        return height + 2 * padding_;
    }

    // A row at the current top, on the next page below the headings again where it does not fit
    // on this one.
    bool Draw(const Row& row, const QFont& font, bool heading) {
        const double height = HeightOf(row, font);
        if (pages_.Top() + height > pages_.Area().height() && pages_.Top() > 0) {
            if (!pages_.NewPage())
                return false;
            if (!heading && !Draw(headings_, bold_, true))
                return false;
        }
        const double top = pages_.Top();
        painter_.setFont(font);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Qt::Alignment align = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
            painter_.drawText(CellRoom(i, top), static_cast<int>(align | Qt::TextWrapAnywhere),
                              row[i]);
        }
        const double right = columns_.back().left + columns_.back().width;
        painter_.drawLine(QPointF(0, top + height), QPointF(right, top + height));
        pages_.Advance(height);
        return true;
    }

    QPainter& painter_;
    Pages& pages_;
    QFont font_;
    QFont bold_;
    double padding_;
    std::array<Column, Columns> columns_{};
    Row headings_;
};

// The wheel picture across the width at the current top, as large as its share of the page.
void DrawWheel(QPainter& painter, Pages& pages, QWidget* wheel) {
    const QSizeF natural = wheel->size();
    const QRect& area = pages.Area();
    const double scale =
        std::min(area.width() / natural.width(), area.height() * WheelShare / natural.height());
    const QSizeF size = natural * scale;
    painter.save();
    painter.translate((area.width() - size.width()) / 2, pages.Top());
    painter.scale(scale, scale);
    wheel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    pages.Advance(size.height());
}

} // namespace

bool PaintRingReport(QPainter& painter, QPagedPaintDevice& device, const RingReport& report) {
    Pages pages(painter, device);
    QFont text = report.font;
    text.setPointSizeF(TextPoints);
    QFont title = report.font;
    title.setPointSizeF(TitlePoints);
    title.setBold(true);
    painter.setPen(Qt::black);

    const Ring& ring = report.ring;
    pages.Paragraph(FromUtf8(Label2.text) + QStringLiteral(" 计算结果"), title);
    pages.Advance(pages.Points(6));
    pages.Paragraph(FromUtf8(ring.xText), text, QStringLiteral("X："));
    pages.Paragraph(FromUtf8(ring.yText), text, QStringLiteral("Y："));
    pages.Paragraph(report.date.toString(QStringLiteral("yyyy-MM-dd HH:mm")), text,
                    QStringLiteral("日期："));
    pages.Advance(pages.Points(6));
    DrawWheel(painter, pages, report.wheel);
    pages.Advance(pages.Points(6));

    Table table(painter, pages, text);
    Row headings;
    for (std::size_t i = 0; i < headings.size(); ++i)
        headings[i] = FromUtf8(RingColumns[i]);
    if (!table.Headings(headings))
        return false;
    const DivisionLabels labels = DivisionLabelsIn(ring.locale);
    for (std::size_t i = 0; i < ring.results.size(); ++i) {
        const DivisionResult& r = ring.results[i];
        if (!table.Add({FromUtf8(labels.degrees[i]), FromUtf8(labels.percentages[i]),
                        FromUtf8(r.xText), FromUtf8(r.yText)}))
            return false;
    }
    return true;
}

} // namespace corvanel::ui
