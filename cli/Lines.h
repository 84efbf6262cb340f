// The two numbers of a line of corvanel-cli's list: how a line is split into them.
#pragma once

#include <string_view>

namespace corvanel::cli {

// The two numbers' texts of a line of standard input, and how many there were. Where the line
// holds a tab or a semicolon, those separate its fields, blanks around them left out, and an
// empty field is an empty input; otherwise blanks separate them.
struct Fields {
    std::string_view x, y;
    int count = 0;
};
Fields SplitLine(std::string_view line);

} // namespace corvanel::cli
