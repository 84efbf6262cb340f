#include "RingTable.h"

#include "Utf8.h"
#include "WheelDivisions.h"

#include <algorithm>
#include <cstddef>

namespace corvanel {

namespace {

// Every line of the table as its cells: the inputs, the headings, the rows.
std::vector<std::vector<std::string>> Lines(const RingTable& table) {
    std::vector<std::vector<std::string>> lines;
    lines.push_back({"X", table.x});
    lines.push_back({"Y", table.y});
    lines.emplace_back(RingColumns.begin(), RingColumns.end());
    for (const RingRow& row : table.rows)
        lines.push_back({row.degrees, row.percentage, row.x, row.y});
    return lines;
}

std::string Replaced(std::string text, std::string_view from, char to) {
    std::replace_if(
        text.begin(), text.end(), [&](char c) { return from.find(c) != std::string_view::npos; },
        to);
    return text;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string HtmlText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string JsonString(const std::string& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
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

// Every line of the table, each cell as `cell` writes it, the cells of a line separated by
// `between` and the line closed by `end`.
template <typename Cell>
std::string Delimited(const RingTable& table, char between, std::string_view end, Cell&& cell) {
    std::string out;
    for (const std::vector<std::string>& line : Lines(table)) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                out += between;
            out += cell(line[i]);
        }
        out += end;
    }
    return out;
}

} // namespace

RingTable ReadRing(const std::function<std::string(int box)>& box) {
    RingTable table{box(InputXBox), box(InputYBox), {}};
    table.rows.reserve(WheelDivisions.size());
    for (const WheelDivision& d : WheelDivisions)
        table.rows.push_back(
            {PositionText(d.position), PercentText(d.fraction), box(d.xBox), box(d.yBox)});
    return table;
}

std::string RingAsTabs(const RingTable& table) {
    return Delimited(table, '\t', "\n",
                     [](const std::string& text) { return Replaced(text, "\t\r\n", ' '); });
}

std::string RingAsCsv(const RingTable& table) {
    return Delimited(table, ',', "\r\n", CsvField);
}

std::string RingAsHtml(const RingTable& table) {
    std::string out = "<html><head><meta charset=\"utf-8\"/></head><body><table>\n";
    const std::vector<std::vector<std::string>> lines = Lines(table);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const char* cell = n == 2 ? "th" : "td";
        out += "<tr>";
        for (const std::string& text : lines[n])
            out += std::string("<") + cell + ">" + HtmlText(text) + "</" + cell + ">";
        out += "</tr>\n";
    }
    return out + "</table></body></html>\n";
}

std::string RingAsJson(const RingTable& table, bool indented) {
    const std::string_view space = indented ? " " : "";
    const std::string_view newline = indented ? "\n" : "";
    const std::string_view indent = indented ? "  " : "";
    std::string out;
    const auto field = [&](std::string_view name, const std::string& value) {
        out.append("\"").append(name).append("\":").append(space).append(JsonString(value));
    };
    out.append("{").append(newline).append(indent);
    field("x", table.x);
    out.append(",").append(newline).append(indent);
    field("y", table.y);
    out.append(",").append(newline).append(indent).append("\"ring\":").append(space).append("[");
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const RingRow& row = table.rows[i];
        out.append(i > 0 ? "," : "").append(newline).append(indent).append(indent).append("{");
        field("degrees", row.degrees);
        out.append(",").append(space);
        field("percentage", row.percentage);
        out.append(",").append(space);
        field("x", row.x);
        out.append(",").append(space);
        field("y", row.y);
        out.append("}");
    }
    out.append(newline).append(indent).append("]").append(newline).append("}");
    return out;
}

std::string RingAsText(const RingTable& table) {
    const std::vector<std::vector<std::string>> lines = Lines(table);
    std::array<std::size_t, RingColumns.size()> widths{};
    for (std::size_t n = 2; n < lines.size(); ++n)
        for (std::size_t i = 0; i < lines[n].size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(lines[n][i]));
    std::string out = "X  " + table.x + "\nY  " + table.y + "\n\n";
    for (std::size_t n = 2; n < lines.size(); ++n) {
        std::string line;
        for (std::size_t i = 0; i < lines[n].size(); ++i) {
            const std::string& text = lines[n][i];
            const std::string pad(widths[i] - DisplayWidth(text), ' ');
            line.append(i > 0 ? "  " : "").append(pad).append(text);
        }
        out.append(line).append("\n");
    }
    return out;
}

} // namespace corvanel
