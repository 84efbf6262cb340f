#include "ui/takeout/RingReport.h"

#include "calc/RingTable.h"
#include "calc/WheelDivisions.h"
#include "ui/boxes/Fonts.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/ShortNumber.h"
#include "ui/boxes/Utf8Text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace corvanel::ui {

namespace {

constexpr double TextPoints = 9;
constexpr double TitlePoints = 16;
constexpr double HeadPoints = 8; // the running head and the page numbers
// The wheel takes at most this part of the first page's height.
constexpr double WheelShare = 0.18;
constexpr std::size_t Columns = RingColumns.size();
// The room between two columns, and around a cell's text, in points.
constexpr double ColumnGap = 14;
constexpr double CellPadding = 1;
// Characters of an input that the running head names at most.
constexpr qsizetype HeadInputLength = 24;

QString Shortened(const std::string& input) {
    const QString text = FromUtf8(input);
    return text.size() > HeadInputLength ? text.left(HeadInputLength - 1) + QChar(CutMark) : text;
}

// Where the report is laid out on the device, a page at a time, within the page's margins. It
// is laid out twice: once drawing nothing, to count the pages, then drawn, each page ending in
// its number and the count.
class Pages {
public:
    // total: the pages counted, 0 while counting.
    Pages(QPainter& painter, QPagedPaintDevice& device, int total, QString head, const QFont& font)
        : painter_(painter), device_(device), total_(total), head_(std::move(head)),
          area_(QPoint(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size()),
          points_(device.logicalDpiY() / 72.0), small_(font) {
        small_.setPointSizeF(HeadPoints);
        footHeight_ = QFontMetricsF(small_, painter.device()).height() + Points(6);
    }

    bool Drawing() const { return total_ > 0; }
    QPainter& Painter() { return painter_; }
    double Points(double pt) const { return pt * points_; }
    double Width() const { return area_.width(); }
    // Where the page's body ends: above its number.
    double Bottom() const { return area_.height() - footHeight_; }
    double Top() const { return top_; }
    void Advance(double by) { top_ += by; }
    int Count() const { return number_; }

    // Ends the page with its number, and starts the next under the running head.
    bool NewPage() {
        Foot();
        if (Drawing() && !device_.newPage())
            return false;
        ++number_;
        top_ = 0;
        const QFontMetricsF metrics(small_, painter_.device());
        if (Drawing()) {
            Line(head_, small_, 0, 0);
            painter_.drawLine(QPointF(0, metrics.height() + Points(1)),
                              QPointF(Width(), metrics.height() + Points(1)));
        }
        top_ = metrics.height() + Points(6);
        return true;
    }
    // The last page's number.
    void Finish() { Foot(); }

    // Text across the width at the current top, wrapped, and the top moved past it; after a
    // label of its own, where one is given.
    void Paragraph(const QString& text, const QFont& font, const QString& label = {}) {
        painter_.setFont(font);
        const QFontMetricsF metrics(font, painter_.device());
        QRectF room(0, top_, Width(), 1e9);
        // The label is laid out apart: shaped in one run with it, a number's digits can take
        // forms that a PDF reader does not give back as digits.
        QRectF used;
        if (!label.isEmpty()) {
            used = metrics.boundingRect(room, Qt::AlignLeft, label);
            if (Drawing())
                painter_.drawText(room, Qt::AlignLeft, label);
            room.setLeft(used.right());
        }
        // A line's glyphs straight from the face, which the PDF maps back to the characters:
        // shaped with a letter in it ("1e15"), its digits too would come out of the text layer
        // as nothing. A longer text wraps, laid out.
        const QFont onDevice(font, painter_.device());
        const QGlyphRun glyphs = PlainGlyphs(QRawFont::fromFont(onDevice), text);
        if (!glyphs.glyphIndexes().isEmpty() && metrics.horizontalAdvance(text) <= room.width()) {
            if (Drawing())
                painter_.drawGlyphRun(QPointF(room.left(), top_ + metrics.ascent()), glyphs);
            top_ += std::max(used.height(), metrics.height());
            return;
        }
        const int flags = Qt::AlignLeft | Qt::TextWrapAnywhere;
        if (Drawing())
            painter_.drawText(room, flags, text);
        top_ += metrics.boundingRect(room, flags, text).height();
    }

private:
    void Foot() {
        if (!Drawing())
            return;
        const QString foot = QStringLiteral("第 %1 页，共 %2 页").arg(number_).arg(total_);
        const QFontMetricsF metrics(small_, painter_.device());
        Line(foot, small_, (Width() - metrics.horizontalAdvance(foot)) / 2,
             area_.height() - metrics.height());
    }

    // One line of text from a point of its top, its glyphs straight from the face where it has
    // them all (Paragraph says why), else laid out.
    void Line(const QString& text, const QFont& font, double left, double top) {
        painter_.setFont(font);
        const QFont onDevice(font, painter_.device());
        const QFontMetricsF metrics(onDevice);
        const QGlyphRun glyphs = PlainGlyphs(QRawFont::fromFont(onDevice), text);
        if (!glyphs.glyphIndexes().isEmpty())
            painter_.drawGlyphRun(QPointF(left, top + metrics.ascent()), glyphs);
        else
            painter_.drawText(QPointF(left, top + metrics.ascent()), text);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    int total_;
    QString head_;
    QRect area_;
    double points_;
    QFont small_;
    double footHeight_ = 0;
    double top_ = 0;
    int number_ = 1;
};

using Row = std::array<QString, Columns>;

// The table below the wheel: a line of headings, then the rows, page after page. Each column is
// as wide as its widest cell, and the table stands in the middle of the page.
class Table {
public:
    Table(Pages& pages, const QFont& font, Row headings, const std::vector<Row>& rows)
        : pages_(pages), font_(font), bold_(font), headings_(std::move(headings)), rows_(rows),
          padding_(pages.Points(CellPadding)) {
        bold_.setBold(true);
        SetColumns();
    }

    bool Draw() {
        if (!DrawRow(headings_, bold_, true))
            return false;
        return std::all_of(rows_.begin(), rows_.end(),
                           [this](const Row& row) { return DrawRow(row, font_, false); });
    }

private:
    struct Column {
        double left;
        double width;
    };

    // The columns' widths from their cells; where together they are wider than the page, the
    // positions and percentages keep theirs and X and Y share the rest alike.
    void SetColumns() {
        const QFontMetricsF plain(font_, pages_.Painter().device());
        const QFontMetricsF heading(bold_, pages_.Painter().device());
        std::array<double, Columns> widths{};
        for (std::size_t i = 0; i < Columns; ++i) {
            widths[i] = heading.horizontalAdvance(headings_[i]);
            for (const Row& row : rows_)
                widths[i] = std::max(widths[i], plain.horizontalAdvance(row[i]));
            widths[i] += 2 * padding_ + 1; // and a pixel for the rounding of the advances
        }
        const double gap = pages_.Points(ColumnGap);
        const double gaps = gap * (Columns - 1);
        double total = gaps;
        for (const double w : widths)
            total += w;
        if (total > pages_.Width()) {
            const double shared = std::max(0.0, pages_.Width() - gaps - widths[0] - widths[1]);
            widths[2] = widths[3] = shared / 2;
            total = pages_.Width();
        }
        double left = (pages_.Width() - total) / 2;
        for (std::size_t i = 0; i < Columns; ++i) {
            columns_[i] = {left, widths[i]};
            left += widths[i] + gap;
        }
    }

    QRectF CellRoom(std::size_t column, double top) const {
        const Column& c = columns_[column];
        return {c.left + padding_, top + padding_, c.width - 2 * padding_, 1e9};
    }

    double HeightOf(const Row& row, const QFont& font) const {
        const QFontMetricsF metrics(font, pages_.Painter().device());
        double height = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const QRectF needed =
                metrics.boundingRect(CellRoom(i, 0), Qt::AlignRight | Qt::TextWrapAnywhere, row[i]);
            height = std::max(height, needed.height());
        }
        return height + 2 * padding_;
    }

    // A row at the current top, on the next page below the headings again where it does not fit
    // on this one. Every cell right-aligned: the numbers' decimal separators stand in line.
    bool DrawRow(const Row& row, const QFont& font, bool heading) {
        const double height = HeightOf(row, font);
        if (pages_.Top() + height > pages_.Bottom()) {
            if (!pages_.NewPage())
                return false;
            if (!heading && !DrawRow(headings_, bold_, true))
                return false;
        }
        const double top = pages_.Top();
        if (pages_.Drawing()) {
            QPainter& painter = pages_.Painter();
            painter.setFont(font);
            for (std::size_t i = 0; i < row.size(); ++i)
                painter.drawText(CellRoom(i, top),
                                 Qt::AlignRight | Qt::AlignTop | Qt::TextWrapAnywhere, row[i]);
            const double left = columns_.front().left;
            const double right = columns_.back().left + columns_.back().width;
            painter.drawLine(QPointF(left, top + height), QPointF(right, top + height));
        }
        pages_.Advance(height);
        return true;
    }

    Pages& pages_;
    QFont font_;
    QFont bold_;
    Row headings_;
    const std::vector<Row>& rows_;
    double padding_;
    std::array<Column, Columns> columns_{};
};

// The wheel picture across the width at the current top, as large as its share of the page.
void DrawWheel(Pages& pages, QWidget* wheel) {
    const QSizeF natural = wheel->size();
    const double scale =
        std::min(pages.Width() / natural.width(), pages.Bottom() * WheelShare / natural.height());
    const QSizeF size = natural * scale;
    if (pages.Drawing()) {
        QPainter& painter = pages.Painter();
        painter.save();
        painter.translate((pages.Width() - size.width()) / 2, pages.Top());
        painter.scale(scale, scale);
        wheel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
    pages.Advance(size.height());
}

// The report laid out on the pages: total the pages counted, 0 to count them. The pages it
// took, 0 where the device refused a new one.
int LayOut(QPainter& painter, QPagedPaintDevice& device, const RingReport& report, int total) {
    const Ring& ring = report.ring;
    const QString name = FromUtf8(Label2.text) + QStringLiteral(" 计算结果");
    Pages pages(
        painter, device, total,
        name + QStringLiteral("　X=%1　Y=%2").arg(Shortened(ring.xText), Shortened(ring.yText)),
        report.font);
    QFont text = report.font;
    text.setPointSizeF(TextPoints);
    QFont title = report.font;
    title.setPointSizeF(TitlePoints);
    title.setBold(true);
    painter.setPen(Qt::black);

    pages.Paragraph(name, title);
    pages.Advance(pages.Points(6));
    pages.Paragraph(FromUtf8(ring.xText), text, QStringLiteral("X："));
    pages.Paragraph(FromUtf8(ring.yText), text, QStringLiteral("Y："));
    pages.Paragraph(report.date.toString(QStringLiteral("yyyy-MM-dd HH:mm")), text,
                    QStringLiteral("日期："));
    pages.Advance(pages.Points(6));
    DrawWheel(pages, report.wheel);
    pages.Advance(pages.Points(6));

    Row headings;
    for (std::size_t i = 0; i < headings.size(); ++i)
        headings[i] = FromUtf8(RingColumns[i]);
    const DivisionLabels labels = DivisionLabelsIn(ring.locale);
    std::vector<Row> rows;
    rows.reserve(ring.results.size());
    for (std::size_t i = 0; i < ring.results.size(); ++i) {
        const DivisionResult& r = ring.results[i];
        rows.push_back({FromUtf8(labels.degrees[i]), FromUtf8(labels.percentages[i]),
                        FromUtf8(r.xText), FromUtf8(r.yText)});
    }
    if (!Table(pages, text, headings, rows).Draw())
        return 0;
    pages.Finish();
    return pages.Count();
}

} // namespace

QPageLayout WithReportMargins(const QPageLayout& layout) {
    QPageLayout report = layout;
    report.setUnits(QPageLayout::Millimeter);
    const QMarginsF given = report.margins();
    const QMarginsF least = report.minimumMargins();
    const auto side = [](double g, double l) { return std::max({g, ReportMarginMillimetres, l}); };
    report.setMargins(QMarginsF(side(given.left(), least.left()), side(given.top(), least.top()),
                                side(given.right(), least.right()),
                                side(given.bottom(), least.bottom())));
    return report;
}

bool PaintRingReport(QPainter& painter, QPagedPaintDevice& device, const RingReport& report) {
    // Counted first, so that each page can say how many there are.
    const int total = LayOut(painter, device, report, 0);
    return total > 0 && LayOut(painter, device, report, total) == total;
}

} // namespace corvanel::ui
