// Rings as tables, to take elsewhere: one ring as the window copies and saves it, several as
// one table (the command line's list, the window's history), and one ring as JSON or as a table
// for a terminal.
//
// Every number in the delimited and HTML tables is written with the locale's decimal separator
// (degrees "11,25", percentages "3,125%" where it is a comma), so that a spreadsheet under the
// same regional settings reads each cell as a number and each percentage as a percentage.
#pragma once

#include "NumberText.h"
#include "Ring.h"

#include <array>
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

// Each ring is written in the locale it was computed in (Ring::locale); a table of several rings
// in the first one's, as one session's rings share it.
//
// One ring's table: the line "X" and X's text, the line "Y" and Y's text, the headings, then a
// row for each division in clockwise order: its position, its percentage and its two results.
//
// As tab-separated lines, each ending in a line feed; a tab or line break inside a text becomes
// a space, so that every cell stays in its place.
std::string RingAsTabs(const Ring& ring);
// As a whole HTML document with its character set named, the headings in th cells, every text
// escaped. Every number cell also carries its value and number format in the attributes that
// spreadsheets read on a paste (LibreOffice's sdval and sdnum, Excel's x:num and
// mso-number-format), so that a plain paste gives numbers, the percentages as percentages and
// the results with their three decimals, whatever the spreadsheet's regional settings.
std::string RingAsHtml(const Ring& ring);

// Several rings as one table: the headings RingsColumns, then for each ring, in the order given,
// a row for each division that carries the ring's two inputs. The same forms as above, and CSV
// (RFC 4180) with CsvSeparator's separator: a field is quoted where it holds the separator, a
// quote or a line break, its quotes doubled; every line, the last included, ends in lineEnd.
// A single ring is saved as this table too, so that every CSV the program writes is one table.
std::string RingsAsTabs(std::span<const Ring* const> rings);
std::string RingsAsCsv(std::span<const Ring* const> rings, LineEnd lineEnd);
std::string RingsAsHtml(std::span<const Ring* const> rings);
// The tab-separated or HTML table of several rings written a ring at a time, for rings too many
// to hold the table whole: Start, then each ring's rows, then End give RingsAsTabs' or
// RingsAsHtml's bytes. In the locale given: the rings'.
class RingsTable {
public:
    enum class Form { Tabs, Html };
    RingsTable(Form form, const NumberLocale& locale);
    void Start(std::string& out) const; // the headings, and HTML's start
    void AppendRows(std::string& out, const Ring& ring) const;
    void End(std::string& out) const;

private:
    Form form_;
    NumberLocale locale_;
    bool plainTabResults_; // whether no result needs a change in tab-separated text
    std::array<std::string, DivisionCount> labelCells_; // each division's, in the form
};

// The CSV of several rings written a ring at a time, for rings that come one by one: the
// headings' line first, then each ring's rows. The positions' and percentages' texts are made
// once, for all the rings.
class RingsCsv {
public:
    RingsCsv(const NumberLocale& locale, LineEnd lineEnd);
    void AppendHeadings(std::string& out) const;
    // The ring's rows, one for each division.
    void AppendRows(std::string& out, const Ring& ring) const;

private:
    char separator_;
    std::string_view lineEnd_;
    bool plainResults_; // whether no result needs quotes, for the decimal separator needs none
    // Each division's position and percentage as fields, each followed by the separator.
    std::array<std::string, DivisionCount> labelFields_;
};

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
