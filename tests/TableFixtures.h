// The tables' bytes as kept in tests/data/tables: every form of the table writers, for three
// locales' rings, one ring and two. RingTableTest compares them with the kept files, and
// corvanel_write_table_fixtures writes the files (tools/regenerate-fixtures.sh).
#pragma once

#include "calc/Ring.h"
#include "calc/RingTable.h"
#include "tests/TestLocales.h"

#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvanel::testing {

// Each kept file's name ("point.rings.csv") and the bytes it holds.
inline std::vector<std::pair<std::string, std::string>> TableFixtures() {
    struct Case {
        const char* name;
        NumberLocale locale;
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        bool withHtml;
    };
    const Case cases[] = {
        {"point", Plain, "1.5", "360", "-12345678.25", "", true},
        {"comma", German, "-0,5", "1e20", "1.234,5", "7", true},
        {"quote", {"\"", ",", ""}, "2", "7", "-3\"5", "1", false},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases) {
        const Ring a = std::get<Ring>(Calculate(c.x1, c.y1, c.locale));
        const Ring b = std::get<Ring>(Calculate(c.x2, c.y2, c.locale));
        const std::array<const Ring*, 2> rings{&a, &b};
        std::vector<std::pair<const char*, std::string>> forms{
            {"ring.tsv", RingAsTabs(a)},
            {"rings.tsv", RingsAs(TableForm::Tabs, rings)},
            {"rings.csv", RingsAs(TableForm::Csv, rings, LineEnd::CrLf)},
            {"rings-lf.csv", RingsAs(TableForm::Csv, rings, LineEnd::Lf)}};
        if (c.withHtml) {
            forms.emplace_back("ring.html", RingAsHtml(a));
            forms.emplace_back("rings.html", RingsAs(TableForm::Html, rings));
            forms.emplace_back("ring.json", RingAsJson(a, false) + "\n" + RingAsJson(b, true));
            forms.emplace_back("ring.txt", RingAsText(a));
        }
        for (const auto& [form, text] : forms)
            files.emplace_back(std::string(c.name) + "." + form, text);
    }
    return files;
}

} // namespace corvanel::testing
