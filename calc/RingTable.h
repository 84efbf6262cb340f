// Rings as tables, to take elsewhere: one ring as the window copies and saves it, several as
// one table (the command line's list, the window's history), and one ring as JSON or as a table
// for a terminal.
//
// Every number in the delimited and HTML tables is written with the locale's decimal separator
// (degrees "11,25", percentages "3,125%" where it is a comma), so that a spreadsheet under the
// same regional settings reads each cell as a number and each percentage as a percentage.
#pragma once

#include "calc/NumberText.h"
#include "calc/Ring.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvanel {

// The column headings of one ring's table, below its two lines of inputs.
inline constexpr std::array<std::string_view, 4> RingColumns{"度数", "比例", "X", "Y"};
// The column headings of a table of several rings: each row carries its ring's inputs.
inline constexpr std::array<std::string_view, 6> RingsColumns{"输入X", "输入Y", "度数",
                                                              "比例",  "X",     "Y"};

enum class LineEnd { Lf, CrLf };

// The position and percentage of every division as the tables write them in a locale ("11,25",
// "3,125%" where the decimal separator is a comma), by division: [n - 1] is division n's.
struct DivisionLabels {
    std::array<std::string, DivisionCount> degrees;
    std::array<std::string, DivisionCount> percentages;
};
DivisionLabels DivisionLabelsIn(const NumberLocale& locale);

// The field separator of CSV in a locale: a semicolon where the decimal separator is a comma,
// as spreadsheets there expect; a comma elsewhere.
char CsvSeparator(const NumberLocale& locale);

// The forms of the delimited and HTML tables.
enum class TableForm { Tabs, Csv, Html };

// A table in one of its forms, written a piece at a time into a string: one ring's table (Open,
// AppendRing, Close) or several rings' (Open, AppendHeadings with RingsColumns, AppendRows for
// each ring, Close), so that rings too many to hold the table whole are written a ring at a
// time. The positions' and percentages' cells are made once, in the locale given; a ring's
// inputs and results are written as its own locale writes them.
//
// Tab-separated lines end in a line feed, a tab or line break inside a text becoming a space
// so that every cell stays in its place. CSV (RFC 4180) has CsvSeparator's separator, a field
// quoted where it holds the separator, a quote or a line break, its quotes doubled, and every
// line, the last included, ends in lineEnd. HTML is a whole document with its character set
// named, the headings in th cells, every text escaped; every number cell also carries its value
// and number format in the attributes that spreadsheets read on a paste (LibreOffice's sdval
// and sdnum, Excel's x:num and mso-number-format), so that a plain paste gives numbers, the
// percentages as percentages and the results with their three decimals, whatever the
// spreadsheet's regional settings.
class TableWriter {
public:
    TableWriter(TableForm form, const NumberLocale& locale, LineEnd lineEnd = LineEnd::Lf);

    // HTML's document around the table; nothing in the other forms.
    void Open(std::string& out) const;
    void Close(std::string& out) const;
    // A line of headings.
    void AppendHeadings(std::string& out, std::span<const std::string_view> headings) const;
    // One ring's table: the line "X" and X's number, the line "Y" and Y's number, the headings
    // RingColumns, then a row for each division in clockwise order: its position, its
    // percentage and its two results.
    void AppendRing(std::string& out, const Ring& ring) const;
    // A ring's rows in a table of several: a row for each division that starts with the ring's
    // two inputs, then as in AppendRing.
    void AppendRows(std::string& out, const Ring& ring) const;

private:
    // Calls write with this form's row writer.
    template <typename Writing> void WithRow(Writing&& write) const;

    TableForm form_;
    NumberLocale locale_;
    std::string_view lineEnd_;
    char separator_;    // between fields: a tab, or CSV's separator
    bool plainResults_; // whether no result's text needs a change in the form
    std::array<std::string, DivisionCount> labelCells_; // each division's, in the form
};

// One ring's table as a whole text, in the ring's locale. A single ring is saved as CSV in the
// form of several rings, RingsAs', so that every CSV the program writes is one table.
std::string RingAsTabs(const Ring& ring);
std::string RingAsHtml(const Ring& ring);

// Several rings as one table in a form, in the first ring's locale (one session's rings share
// it): the headings RingsColumns, then each ring's rows in the order given.
std::string RingsAs(TableForm form, std::span<const Ring* const> rings,
                    LineEnd lineEnd = LineEnd::Lf);
// The same, or none where the table takes more than mostBytes; it stops writing soon after.
std::optional<std::string> RingsAsUpTo(TableForm form, std::span<const Ring* const> rings,
                                       std::size_t mostBytes, LineEnd lineEnd = LineEnd::Lf);
// The slice of that table that holds the rows of rings[from, to), handed to `take` in parts as
// it is written, in order, each of at least partBytes but the last (a part ends with a ring's
// rows): the table's start before them where from is 0, its end after them where to is
// rings.size(). The slices of ranges that follow each other, in order, are the table, so that a
// caller keeping it elsewhere never holds it twice, and several threads can each write one.
// Writing stops where `take` returns false; returns whether the whole slice was taken.
constexpr std::size_t TablePartBytes = std::size_t{64} << 10; // a part that stays in the cache
bool RingsSliceInParts(TableForm form, std::span<const Ring* const> rings, std::size_t from,
                       std::size_t to, std::size_t partBytes,
                       const std::function<bool(std::string_view)>& take,
                       LineEnd lineEnd = LineEnd::Lf);

// A JSON object with the inputs as numbers and as read, and a row for each division, numbers as
// JSON numbers written from the ring's numbers (the results rounded as their boxes show them,
// to three decimals):
//   {"x": 1.5, "y": 360, "xText": "1,5", "yText": "360",
//    "ring": [{"degrees": 11.25, "percentage": 3.125, "x": 1.547, "y": 11.250}, ...]}
// Strings are escaped as JSON requires, control characters as \u00XX. On one line, or indented
// over several.
std::string RingAsJson(const Ring& ring, bool indented);

// One ring's table for reading on a terminal: the inputs, then the columns aligned by the
// characters' display width (a Chinese character counts two), right-aligned. Lines end in a
// line feed.
std::string RingAsText(const Ring& ring);

} // namespace corvanel
