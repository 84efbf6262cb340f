// The results of a press as a table, to take elsewhere: the two inputs, then one row for each
// division in clockwise order with its position, its percentage and its two results.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanel {

struct RingRow {
    std::string degrees;    // the division's position, "11.25"
    std::string percentage; // "3.125%"
    std::string x;          // the X box's text, exactly as shown
    std::string y;          // the Y box's text
};

struct RingTable {
    std::string x; // the inputs' texts, exactly as typed
    std::string y;
    std::vector<RingRow> rows; // the 33 divisions, in clockwise order
};

// The column headings, in the order of RingRow's fields.
inline constexpr std::array<std::string_view, 4> RingColumns{"度数", "比例", "X", "Y"};

// The table of the boxes' texts; box(n) gives the text of box Text<n>. The numbers are the
// boxes' own texts, separators and all.
RingTable ReadRing(const std::function<std::string(int box)>& box);

// The table as lines of tab-separated cells, each line ending in a line feed: "X" and the input,
// "Y" and the input, the headings, then the 33 rows. Tabs and line breaks inside a text become
// spaces, so that every cell stays in its place.
std::string RingAsTabs(const RingTable& table);

// The same lines as comma-separated values (RFC 4180): a field is quoted where it holds a comma,
// a quote or a line break, so a decimal comma stays inside its number; CRLF line ends.
std::string RingAsCsv(const RingTable& table);

// An HTML table of the same cells, the inputs as two rows above the headings, the headings in th
// cells; every text escaped. A whole document, with its character set named.
std::string RingAsHtml(const RingTable& table);

// A JSON object {"x": ..., "y": ..., "ring": [{"degrees", "percentage", "x", "y"}, ...]} whose
// values are the texts as strings; on one line, or indented over several.
std::string RingAsJson(const RingTable& table, bool indented);

// The same cells as a table for reading on a terminal: columns aligned by the characters'
// display width (a Chinese character counts two), right-aligned.
std::string RingAsText(const RingTable& table);

} // namespace corvanel
