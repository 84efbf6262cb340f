#include "cli/Lines.h"

#include "calc/NumberText.h"
#include "calc/Utf8.h"

#include <algorithm>

namespace corvanel::cli {

Fields SplitLine(std::string_view line) {
    Fields fields;
    const auto add = [&](std::string_view field) {
        if (fields.count == 0)
            fields.x = field;
        else if (fields.count == 1)
            fields.y = field;
        ++fields.count;
    };
    // A row as a spreadsheet writes it, read as the window reads a pasted one.
    if (const std::optional<RowFields> row = FieldsOfRow(line)) {
        fields.x = row->first[0];
        fields.y = row->first[1];
        fields.count = row->count == 1 && fields.x.empty() ? 0 : row->count;
        return fields;
    }
    // Otherwise the blanks the number reader skips separate them: spaces of every width, the
    // no-break ones, form feeds and vertical tabs among them.
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= line.size() && fields.count <= 2;) {
        char32_t c = 0;
        const std::size_t length = i < line.size() ? DecodeUtf8(line, i, c) : 1;
        const bool blank = i == line.size() || (length > 0 && IsBlank(c));
        if (blank && start != std::string_view::npos) {
            add(line.substr(start, i - start));
            start = std::string_view::npos;
        } else if (!blank && start == std::string_view::npos) {
            start = i;
        }
        i += length > 0 ? length : 1; // a byte that is not UTF-8 belongs to its field
    }
    return fields;
}

} // namespace corvanel::cli
