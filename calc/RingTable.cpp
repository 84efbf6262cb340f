// The tables of rings: one ring or many, as tab-separated text, CSV, HTML and JSON, and the
// terminal's aligned text; every number in the ring's locale, JSON's with a point.
#include "calc/RingTable.h"

#include "calc/Utf8.h"
#include "calc/WheelDivisions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace corvanel {

namespace {

// ---------------------------------------------------------------------------------------------
// The cells of the tables

// A number's text written with a point, with the locale's decimal separator in its place.
std::string Localized(std::string_view plain, const NumberLocale& locale) {
    const std::size_t point = plain.find('.');
    if (point == std::string_view::npos || locale.decimalSeparator == ".")
        return std::string(plain);
    std::string out(plain.substr(0, point));
    out += locale.decimalSeparator;
    out += plain.substr(point + 1);
    return out;
}

// Each division's position and percentage with a point and without the percent sign ("11.25",
// "3.125"), made when the program is built: the command line writes them at every start.
struct PlainLabel {
    detail::FixedText degrees;
    detail::FixedText percentage;
};
constexpr std::array<PlainLabel, DivisionCount> MakePlainLabels() {
    std::array<PlainLabel, DivisionCount> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i] = {detail::DecimalText(WheelDivisions[i].position, 0),
                     detail::DecimalText(WheelDivisions[i].fraction, 2)};
    return labels;
}
constexpr std::array<PlainLabel, DivisionCount> PlainLabels = MakePlainLabels();

// What a cell of the tables holds. Only the HTML tells the kinds apart: it gives a spreadsheet
// each number's value and form beside its text, so that a plain paste reads numbers.
enum class CellKind {
    Text,
    Number,  // a number of its own form: the value is `number`
    Percent, // a percentage: the value is `number`, the fraction, the text its percentage
    Result,  // a result of three decimals: the value is the text's
};

struct Cell {
    Cell(std::string_view t) : text(t) {}   // NOLINT(google-explicit-constructor)
    Cell(const std::string& t) : text(t) {} // NOLINT(google-explicit-constructor)
    Cell(const char* t) : text(t) {}        // NOLINT(google-explicit-constructor)
    Cell(std::string_view t, CellKind k, double n = 0) : text(t), kind(k), number(n) {}

    std::string_view text;
    CellKind kind = CellKind::Text;
    double number = 0;
};

Cell Degrees(const DivisionLabels& labels, std::size_t i) {
    return {labels.degrees[i], CellKind::Number, WheelDivisions[i].position};
}
Cell Percentage(const DivisionLabels& labels, std::size_t i) {
    return {labels.percentages[i], CellKind::Percent, WheelDivisions[i].fraction};
}
Cell Result(std::string_view text) {
    return {text, CellKind::Result};
}

// ---------------------------------------------------------------------------------------------
// The fields of the forms

// Whether a CSV field must be quoted: where it holds the separator, a quote or a line break.
bool NeedsQuotes(std::string_view text, char separator) {
    for (char c : text)
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

void AppendCsvField(std::string& out, std::string_view text, char separator) {
    if (!NeedsQuotes(text, separator)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A tab-separated field: a tab or a line break in it would start another cell, so each is a
// space.
bool BreaksALine(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

void AppendTabField(std::string& out, std::string_view text, char) {
    if (std::none_of(text.begin(), text.end(), BreaksALine)) {
        out += text; // the usual field, copied whole
        return;
    }
    for (char c : text)
        out += BreaksALine(c) ? ' ' : c;
}

std::string_view LineEndText(LineEnd lineEnd) {
    return lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
}

// A number's text as a table shows it (the locale's separator, no digit before it below one:
// "-,500") with a point and its leading zero ("-0.500").
void AppendPlainNumber(std::string& out, std::string_view shown, const NumberLocale& locale) {
    const std::string& separator = locale.decimalSeparator;
    if (!shown.empty() && shown.front() == '-') {
        out += '-';
        shown.remove_prefix(1);
    }
    const std::size_t at = separator.empty() ? std::string_view::npos : shown.find(separator);
    if (at == 0)
        out += '0';
    if (at == std::string_view::npos) {
        out += shown;
        return;
    }
    out.append(shown.substr(0, at)).append(1, '.').append(shown.substr(at + separator.size()));
}

// A double as its shortest text that reads back the same.
void AppendShortest(std::string& out, double value) {
    char buffer[32];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, res.ptr);
}

// A number's text ("-12,891", "-,500") as its digits and a power of ten, "-12891E-3", "-500E-3":
// no separator that a reader could take for another.
void AppendWithPowerOfTen(std::string& out, std::string_view shown, const NumberLocale& locale) {
    const std::size_t at = locale.decimalSeparator.empty() ? std::string_view::npos
                                                           : shown.find(locale.decimalSeparator);
    if (at == std::string_view::npos) {
        out += shown;
        return;
    }
    const std::string_view decimals = shown.substr(at + locale.decimalSeparator.size());
    out.append(shown.substr(0, at)).append(decimals).append("E-");
    char count[24];
    out.append(count, std::to_chars(count, count + sizeof count, decimals.size()).ptr);
}

// A double exactly, as its shortest digits and a power of ten: 11.25 as "1125E-2", 360 as
// "360" (zeros, up to MostZerosWritten of them), 1e300 as "1E300".
constexpr int MostZerosWritten = 20;
void AppendWithPowerOfTen(std::string& out, double value) {
    const ShortestDigits d = DigitsOf(value);
    out.append(d.negative ? "-" : "").append(d.digits);
    const int exponent = d.exponent - static_cast<int>(d.digits.size() - 1); // of the last digit
    if (exponent > 0 && exponent <= MostZerosWritten) {
        out.append(static_cast<std::size_t>(exponent), '0');
    } else if (exponent != 0) {
        char text[8];
        out.append("E").append(text, std::to_chars(text, text + sizeof text, exponent).ptr);
    }
}

// The digits after the decimal separator of a number's text.
std::size_t DecimalsOf(std::string_view shown, const NumberLocale& locale) {
    const std::size_t separator = shown.find(locale.decimalSeparator);
    if (separator == std::string_view::npos)
        return 0;
    std::size_t n = 0;
    for (std::size_t i = separator + locale.decimalSeparator.size();
         i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i)
        ++n;
    return n;
}

// Excel's number formats as classes of the document's style, named once rather than on every
// cell: "r" a result's three decimals, "p0" to "p3" a percentage with that many decimals.
constexpr std::size_t PercentClasses = 4;
// Every division's percentage has a class: at most three decimals (k times 3.125 %, or a third
// at two).
constexpr bool EveryPercentageHasAClass() {
    for (const PlainLabel& label : PlainLabels) {
        const std::string_view text = label.percentage.View();
        const std::size_t point = text.find('.');
        if (point != std::string_view::npos && text.size() - point - 1 >= PercentClasses)
            return false;
    }
    return true;
}
static_assert(EveryPercentageHasAClass());
constexpr std::string_view HtmlClasses = ".r{mso-number-format:'0.000'}"
                                         ".p0{mso-number-format:'0%'}"
                                         ".p1{mso-number-format:'0.0%'}"
                                         ".p2{mso-number-format:'0.00%'}"
                                         ".p3{mso-number-format:'0.000%'}";

// Whether HTML writes a text as it is: it has none of the characters escaped.
bool PlainInHtml(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '&' || c == '<' || c == '>' || c == '"'; });
}

void AppendEscaped(std::string& out, std::string_view text) {
    if (PlainInHtml(text)) {
        out += text; // the usual text, copied whole
        return;
    }
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The value a spreadsheet takes and the number format that shows it as the cell's text does,
// each cell's attributes as short as both spreadsheets allow: a history of a thousand rings
// is pasted as 33,000 such rows.
//
// LibreOffice reads sdval in the language sdnum names first; named the user's (1024), and
// written as digits and a power of ten ("12891E-3"), which read alike in every language, the
// value is exact and the cell shows the separators of the locale Calc runs in. Without sdnum
// it reads no sdval at all. It keeps only its own formats from a paste, in US English (the
// code's language, 1024 again), and a result shows as General whatever its sdnum says, so only
// a percentage names a format: it keeps its percent form where the user's language is US
// English; elsewhere it is the fraction, in the locale's notation rather than a point among
// commas. Excel reads x:num, with a point, and the format of the cell's class (HtmlClasses).
void AppendNumberAttributes(std::string& out, const Cell& cell, const NumberLocale& locale) {
    if (cell.kind == CellKind::Text)
        return;
    if (cell.kind == CellKind::Result) { // the busiest: written straight into the table
        out += " sdval=\"";
        AppendWithPowerOfTen(out, cell.text, locale);
        out += R"(" sdnum="1024" x:num=")";
        AppendPlainNumber(out, cell.text, locale);
        out += R"(" class="r")";
        return;
    }
    const bool percent = cell.kind == CellKind::Percent;
    const std::size_t decimals = percent ? DecimalsOf(cell.text, locale) : 0;
    out += " sdval=\"";
    AppendWithPowerOfTen(out, cell.number);
    out += "\" sdnum=\"1024";
    if (percent)
        out += decimals > 0 ? ";1024;0.00%" : ";1024;0%";
    out += "\" x:num=\"";
    AppendShortest(out, cell.number);
    out += '"';
    if (percent)
        out.append(" class=\"p").append(1, static_cast<char>('0' + decimals)).append("\"");
}

// ---------------------------------------------------------------------------------------------
// A table's rows, in each form

// The forms of a row: each starts a row, appends a cell (or a heading) with what follows it
// within the row, and ends the row after its last cell. Where its results need no change (no
// quotes, no escapes) and its rows have no start, a form says so with the texts that go between and
// after them, and the rows are copied at once: a list of pairs is the command line's busiest
// path.
struct PlainResults {
    std::string_view between; // the row is ..., x, between, y, rowEnd
    std::string_view rowEnd;
};

// A result has only digits, a minus sign and the decimal separator: its text needs no change
// where the separator needs none (plainResults).
struct TabRow {
    bool plainResults;
    static void Start(std::string&) {}
    static void Append(std::string& out, const Cell& cell) {
        AppendTabField(out, cell.text, '\t');
        out += '\t';
    }
    static void AppendHeading(std::string& out, std::string_view text) { Append(out, text); }
    static void End(std::string& out) { out.back() = '\n'; } // the last cell's tab
    std::optional<PlainResults> Plain() const {
        return plainResults ? std::optional<PlainResults>({"\t", "\n"}) : std::nullopt;
    }
};

struct CsvRow {
    std::string_view separator; // one character
    std::string_view lineEnd;
    bool plainResults;
    static void Start(std::string&) {}
    void Append(std::string& out, const Cell& cell) const {
        AppendCsvField(out, cell.text, separator.front());
        out += separator;
    }
    void AppendHeading(std::string& out, std::string_view text) const { Append(out, text); }
    void End(std::string& out) const {
        out.pop_back(); // the last field's separator
        out += lineEnd;
    }
    std::optional<PlainResults> Plain() const {
        return plainResults ? std::optional<PlainResults>({separator, lineEnd}) : std::nullopt;
    }
};

// Copies a piece of text to `to` and moves `to` past it, where most pieces are short: two copies
// of a fixed size that overlap, which the compiler writes as moves, in place of a call for each
// field.
inline void Put(char*& to, std::string_view piece) {
    const char* from = piece.data();
    const std::size_t n = piece.size();
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
    to += n;
}

// A result's whole cell, as the Result kind of AppendNumberAttributes and AppendEscaped write
// it, made room for at once: its text is a sign, digits and the decimal separator (at `at`),
// which HTML writes as it is.
void AppendPlainResultCell(std::string& out, std::string_view text, std::size_t at,
                           std::string_view separator) {
    const bool minus = !text.empty() && text.front() == '-';
    const std::string_view integer = text.substr(minus, at - minus);
    const std::string_view decimals = text.substr(at + separator.size());
    char count[24];
    const char* const countEnd = std::to_chars(count, count + sizeof count, decimals.size()).ptr;
    const std::string_view places(count, static_cast<std::size_t>(countEnd - count));
    constexpr std::string_view open = "<td sdval=\"";
    constexpr std::string_view middle = R"(" sdnum="1024" x:num=")";
    constexpr std::string_view close = R"(" class="r">)";
    constexpr std::string_view end = "</td>";
    const std::string_view zero = integer.empty() ? "0" : "";
    const std::size_t size = open.size() + minus + integer.size() + decimals.size() + 2 +
                             places.size() + middle.size() + minus + zero.size() + integer.size() +
                             1 + decimals.size() + close.size() + text.size() + end.size();
    const std::size_t start = out.size();
    out.resize(start + size);
    char* o = out.data() + start;
    const std::string_view sign = minus ? "-" : "";
    Put(o, open);
    Put(o, sign);
    Put(o, integer);
    Put(o, decimals);
    Put(o, "E-");
    Put(o, places);
    Put(o, middle);
    Put(o, sign);
    Put(o, zero);
    Put(o, integer);
    Put(o, ".");
    Put(o, decimals);
    Put(o, close);
    Put(o, text);
    Put(o, end);
}

struct HtmlRow {
    const NumberLocale& locale;
    bool plainResults; // whether the decimal separator is written as it is
    static void Start(std::string& out) { out += "<tr>"; }
    void Append(std::string& out, const Cell& cell) const {
        const std::string& separator = locale.decimalSeparator;
        const std::size_t at = cell.kind == CellKind::Result && plainResults && !separator.empty()
                                   ? cell.text.find(separator)
                                   : std::string_view::npos;
        if (at != std::string_view::npos) {
            AppendPlainResultCell(out, cell.text, at, separator);
            return;
        }
        out += "<td";
        AppendNumberAttributes(out, cell, locale);
        out += ">";
        AppendEscaped(out, cell.text);
        out += "</td>";
    }
    static void AppendHeading(std::string& out, std::string_view text) {
        out += "<th>";
        AppendEscaped(out, text);
        out += "</th>";
    }
    static void End(std::string& out) { out += "</tr>\n"; }
    static std::optional<PlainResults> Plain() { return std::nullopt; }
};
// Each division's position and percentage as a row's cells, the same in every ring's rows:
// made once for a table.
template <typename Row>
std::array<std::string, DivisionCount> LabelCells(const Row& row, const DivisionLabels& labels) {
    std::array<std::string, DivisionCount> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        row.Append(cells[i], Degrees(labels, i));
        row.Append(cells[i], Percentage(labels, i));
    }
    return cells;
}

// A ring's inputs as cells: the numbers they were read as, not as typed, for a reader of the
// table takes "１２．５" or "1,234,567.5" for text.
Cell XCell(const Ring& ring, std::string& text) {
    text = WriteNumber(ring.x, ring.locale);
    return {text, CellKind::Number, ring.x};
}
Cell YCell(const Ring& ring, std::string& text) {
    text = WriteNumber(ring.y, ring.locale);
    return {text, CellKind::Number, ring.y};
}

template <typename Row>
void AppendLine(std::string& out, const Row& row, const Cell& a, const Cell& b) {
    row.Start(out);
    row.Append(out, a);
    row.Append(out, b);
    row.End(out);
}

template <typename Row>
void AppendHeadingsLine(std::string& out, const Row& row, std::span<const std::string_view> texts) {
    row.Start(out);
    for (std::string_view text : texts)
        row.AppendHeading(out, text);
    row.End(out);
}

// A ring's rows a cell at a time, for a form whose result cells are not plain: each result's
// cell as cellOf makes it from the division's result (x, then y).
template <typename Row, typename CellOf>
void AppendRingRowsByCell(std::string& out, const Row& row, std::string_view inputs,
                          const std::array<std::string, DivisionCount>& labelCells,
                          const Ring& ring, CellOf&& cellOf) {
    for (std::size_t i = 0; i < DivisionCount; ++i) {
        row.Start(out);
        out.append(inputs).append(labelCells[i]);
        row.Append(out, cellOf(ring.results[i], true));
        row.Append(out, cellOf(ring.results[i], false));
        row.End(out);
    }
}

// Whether every result of the ring is one WriteShortResult writes.
bool AllShort(const Ring& ring) {
    for (const DivisionResult& result : ring.results)
        if (std::fabs(result.x) >= ShortResultHigh || std::fabs(result.y) >= ShortResultHigh)
            return false;
    return true;
}

// A ring's rows as AppendRingRows writes them, each result written from its number straight
// into out where its cell is plain and every result short, else through one text that every
// cell reuses.
template <typename Row>
void AppendRingRowsOfValues(std::string& out, const Row& row, std::string_view inputs,
                            const std::array<std::string, DivisionCount>& labelCells,
                            const Ring& ring) {
    const std::optional<PlainResults> plain = row.Plain();
    if (!plain || !AllShort(ring)) { // a result of 10^14 up is rare: the cells' general way
        std::string text;
        AppendRingRowsByCell(out, row, inputs, labelCells, ring,
                             [&](const DivisionResult& result, bool x) {
                                 text.clear();
                                 AppendResult(text, x ? result.x : result.y, ring.locale);
                                 return Result(text);
                             });
        return;
    }
    // The rows written in place, in room made for the longest they could be, then cut to size.
    std::size_t most = 0;
    for (std::size_t i = 0; i < DivisionCount; ++i)
        most += inputs.size() + labelCells[i].size() + plain->between.size() +
                plain->rowEnd.size() + 2 * MostShortResultBytes(ring.locale);
    const std::size_t start = out.size();
    out.resize(start + most);
    char* o = out.data() + start;
    for (std::size_t i = 0; i < DivisionCount; ++i) {
        Put(o, inputs);
        Put(o, labelCells[i]);
        o = WriteShortResult(o, ring.results[i].x, ring.locale);
        Put(o, plain->between);
        o = WriteShortResult(o, ring.results[i].y, ring.locale);
        Put(o, plain->rowEnd);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

// The rows of a ring, one for each division: the cells `inputs` (none, or the ring's two
// inputs), the division's position and percentage (labelCells, of LabelCells), its two
// results: their texts, or, for a ring of CalculateValues, written from their numbers.
template <typename Row>
void AppendRingRows(std::string& out, const Row& row, std::string_view inputs,
                    const std::array<std::string, DivisionCount>& labelCells, const Ring& ring) {
    if (ring.results.front().xText.empty()) {
        AppendRingRowsOfValues(out, row, inputs, labelCells, ring);
        return;
    }
    const std::optional<PlainResults> plain = row.Plain();
    if (!plain) {
        AppendRingRowsByCell(out, row, inputs, labelCells, ring,
                             [](const DivisionResult& result, bool x) {
                                 return Result(x ? result.xText : result.yText);
                             });
        return;
    }
    // The same rows, their size made room for at once.
    std::size_t size = 0;
    for (std::size_t i = 0; i < DivisionCount; ++i)
        size += inputs.size() + labelCells[i].size() + ring.results[i].xText.size() +
                plain->between.size() + ring.results[i].yText.size() + plain->rowEnd.size();
    const std::size_t start = out.size();
    out.resize(start + size);
    char* o = out.data() + start;
    for (std::size_t i = 0; i < DivisionCount; ++i) {
        Put(o, inputs);
        Put(o, labelCells[i]);
        Put(o, ring.results[i].xText);
        Put(o, plain->between);
        Put(o, ring.results[i].yText);
        Put(o, plain->rowEnd);
    }
}

// ---------------------------------------------------------------------------------------------
// JSON and the terminal

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The columns a text takes on a terminal: two for a wide East Asian character, one for others.
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = std::max<std::size_t>(DecodeUtf8(text, i, cp), 1);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

} // namespace

DivisionLabels DivisionLabelsIn(const NumberLocale& locale) {
    DivisionLabels labels;
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        labels.degrees[i] = Localized(PlainLabels[i].degrees.View(), locale);
        labels.percentages[i] = Localized(PlainLabels[i].percentage.View(), locale);
        labels.percentages[i] += '%';
    }
    return labels;
}

char CsvSeparator(const NumberLocale& locale) {
    return locale.decimalSeparator == "," ? ';' : ',';
}

TableWriter::TableWriter(TableForm form, const NumberLocale& locale, LineEnd lineEnd)
    : form_(form), locale_(locale), lineEnd_(form == TableForm::Csv ? LineEndText(lineEnd) : "\n"),
      separator_(form == TableForm::Csv ? CsvSeparator(locale) : '\t'),
      plainResults_(form == TableForm::Csv ? !NeedsQuotes(locale.decimalSeparator, separator_)
                    : form == TableForm::Html
                        ? PlainInHtml(locale.decimalSeparator)
                        : std::none_of(locale.decimalSeparator.begin(),
                                       locale.decimalSeparator.end(), BreaksALine)) {
    const DivisionLabels labels = DivisionLabelsIn(locale);
    WithRow([&](const auto& row) { labelCells_ = LabelCells(row, labels); });
}

template <typename Writing> void TableWriter::WithRow(Writing&& write) const {
    switch (form_) {
    case TableForm::Tabs:
        write(TabRow{plainResults_});
        return;
    case TableForm::Csv:
        write(CsvRow{{&separator_, 1}, lineEnd_, plainResults_});
        return;
    case TableForm::Html:
        write(HtmlRow{locale_, plainResults_});
        return;
    }
}

void TableWriter::Open(std::string& out) const {
    // The x: attributes and the classes' formats are Excel's; LibreOffice reads sdval and sdnum.
    if (form_ == TableForm::Html)
        out.append("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
                   "<head><meta charset=\"utf-8\"/><style>")
            .append(HtmlClasses)
            .append("</style></head><body><table>\n");
}

void TableWriter::Close(std::string& out) const {
    if (form_ == TableForm::Html)
        out += "</table></body></html>\n";
}

void TableWriter::AppendHeadings(std::string& out,
                                 std::span<const std::string_view> headings) const {
    WithRow([&](const auto& row) { AppendHeadingsLine(out, row, headings); });
}

void TableWriter::AppendRing(std::string& out, const Ring& ring) const {
    WithRow([&](const auto& row) {
        std::string text;
        AppendLine(out, row, "X", XCell(ring, text));
        AppendLine(out, row, "Y", YCell(ring, text));
        AppendHeadingsLine(out, row, RingColumns);
        AppendRingRows(out, row, {}, labelCells_, ring);
    });
}

void TableWriter::AppendRows(std::string& out, const Ring& ring) const {
    WithRow([&](const auto& row) {
        std::string inputs;
        std::string text;
        row.Append(inputs, XCell(ring, text));
        row.Append(inputs, YCell(ring, text));
        AppendRingRows(out, row, inputs, labelCells_, ring);
    });
}

namespace {

std::string WholeRing(TableForm form, const Ring& ring) {
    const TableWriter writer(form, ring.locale);
    std::string out;
    writer.Open(out);
    writer.AppendRing(out, ring);
    writer.Close(out);
    return out;
}

} // namespace

std::string RingAsTabs(const Ring& ring) {
    return WholeRing(TableForm::Tabs, ring);
}

std::string RingAsHtml(const Ring& ring) {
    return WholeRing(TableForm::Html, ring);
}

bool RingsSliceInParts(TableForm form, std::span<const Ring* const> rings, std::size_t from,
                       std::size_t to, std::size_t partBytes,
                       const std::function<bool(std::string_view)>& take, LineEnd lineEnd) {
    static const NumberLocale plain;
    const TableWriter writer(form, rings.empty() ? plain : rings.front()->locale, lineEnd);
    std::string part;
    if (from == 0) {
        writer.Open(part);
        writer.AppendHeadings(part, RingsColumns);
    }
    for (const Ring* ring : rings.subspan(from, to - from)) {
        writer.AppendRows(part, *ring);
        if (part.size() >= partBytes) {
            if (!take(part))
                return false;
            part.clear();
        }
    }
    if (to == rings.size())
        writer.Close(part);
    return part.empty() || take(part);
}

std::optional<std::string> RingsAsUpTo(TableForm form, std::span<const Ring* const> rings,
                                       std::size_t mostBytes, LineEnd lineEnd) {
    std::string out;
    const bool whole = RingsSliceInParts(
        form, rings, 0, rings.size(), TablePartBytes,
        [&](std::string_view part) {
            out.append(part);
            return out.size() <= mostBytes;
        },
        lineEnd);
    if (!whole)
        return std::nullopt;
    return out;
}

std::string RingsAs(TableForm form, std::span<const Ring* const> rings, LineEnd lineEnd) {
    // Without a limit there is always a table.
    return RingsAsUpTo(form, rings, std::numeric_limits<std::size_t>::max(), lineEnd)
        .value_or(std::string());
}

std::string RingAsJson(const Ring& ring, bool indented) {
    static const NumberLocale point; // JSON's numbers have a point
    std::string result;
    const std::string_view space = indented ? " " : "";
    const std::string_view newline = indented ? "\n" : "";
    const std::string_view indent = indented ? "  " : "";
    std::string out;
    const auto name = [&](std::string_view key) {
        out.append("\"").append(key).append("\":").append(space);
    };
    out.append("{").append(newline).append(indent);
    name("x");
    AppendShortest(out, ring.x);
    out.append(",").append(space);
    name("y");
    AppendShortest(out, ring.y);
    out.append(",").append(space);
    name("xText");
    AppendJsonString(out, ring.xText);
    out.append(",").append(space);
    name("yText");
    AppendJsonString(out, ring.yText);
    out.append(",").append(newline).append(indent);
    name("ring");
    out.append("[");
    for (std::size_t i = 0; i < ring.results.size(); ++i) {
        const DivisionResult& r = ring.results[i];
        out.append(i > 0 ? "," : "").append(newline).append(indent).append(indent).append("{");
        name("degrees");
        AppendPlainNumber(out, PlainLabels[i].degrees.View(), {});
        out.append(",").append(space);
        name("percentage");
        AppendPlainNumber(out, PlainLabels[i].percentage.View(), {});
        out.append(",").append(space);
        name("x");
        FormatResultInto(r.x, point, result);
        AppendPlainNumber(out, result, point);
        out.append(",").append(space);
        name("y");
        FormatResultInto(r.y, point, result);
        AppendPlainNumber(out, result, point);
        out.append("}");
    }
    out.append(newline).append(indent).append("]").append(newline).append("}");
    return out;
}

std::string RingAsText(const Ring& ring) {
    const DivisionLabels labels = DivisionLabelsIn(ring.locale);
    using Line = std::array<std::string_view, RingColumns.size()>;
    std::vector<Line> lines{RingColumns};
    for (std::size_t i = 0; i < ring.results.size(); ++i)
        lines.push_back({labels.degrees[i], labels.percentages[i], ring.results[i].xText,
                         ring.results[i].yText});
    constexpr std::size_t columns = RingColumns.size();
    std::array<std::size_t, RingColumns.size()> widths{};
    for (const Line& line : lines)
        for (std::size_t i = 0; i < columns; ++i)
            widths[i] = std::max(widths[i], DisplayWidth(line[i]));
    std::string out = "X  " + WriteNumber(ring.x, ring.locale) + "\nY  " +
                      WriteNumber(ring.y, ring.locale) + "\n\n";
    for (const Line& line : lines) {
        for (std::size_t i = 0; i < columns; ++i) {
            out.append(i > 0 ? "  " : "").append(widths[i] - DisplayWidth(line[i]), ' ');
            out.append(line[i]);
        }
        out += '\n';
    }
    return out;
}

} // namespace corvanel
