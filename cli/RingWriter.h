// Where corvanel-cli's rings go, in the format asked for: CSV a block at a time, the terminal's
// table, or JSON.
#pragma once

#include "calc/NumberText.h"
#include "calc/Ring.h"
#include "calc/RingTable.h"
#include "cli/Options.h"
#include "cli/Streams.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvanel::cli {

// Where the rings go, in the format asked for.
class RingWriter {
public:
    RingWriter(Output& out, Format format, bool batch, const NumberLocale& locale)
        : out_(out), format_(format), batch_(batch), csv_(TableForm::Csv, locale, LineEnd::Lf) {}

    // The ring of two inputs as this writer needs it: the list's CSV writes the results from
    // their numbers straight into the output, the other forms from their texts.
    std::variant<Ring, Refusal> RingOf(std::string_view x, std::string_view y,
                                       const NumberLocale& locale) const {
        return format_ == Format::Csv ? CalculateValues(x, y, locale) : Calculate(x, y, locale);
    }

    void Add(const Ring& ring) {
        if (rings_ == 0 && format_ == Format::Csv) // one line of headings for all the rings
            Append([&](std::string& text) { csv_.AppendHeadings(text, RingsColumns); });
        switch (format_) {
        case Format::Csv: // the inputs as numbers: a ring's rows are a few kilobytes at most
            Append([&](std::string& text) { csv_.AppendRows(text, ring); });
            break;
        case Format::Table:
            if (rings_ > 0)
                out_.Write("\n");
            out_.Write(RingAsText(ring));
            break;
        case Format::Json:
            out_.Write(RingAsJson(ring, !batch_) + "\n");
            break;
        }
        ++rings_;
    }

private:
    // Appends straight to the output's buffer where it is UTF-8, the common case.
    template <typename Writing> void Append(Writing&& write) {
        if (std::string* direct = out_.Direct()) {
            write(*direct);
            out_.WroteDirectly();
            return;
        }
        std::string text;
        write(text);
        out_.Write(text);
    }

    Output& out_;
    Format format_;
    bool batch_;
    TableWriter csv_;
    std::uint64_t rings_ = 0;
};

} // namespace corvanel::cli
