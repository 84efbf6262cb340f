// The command line of corvanel-cli, as GNU programs take theirs.
#pragma once

#include "calc/NumberText.h"

#include <optional>
#include <string>
#include <vector>

namespace corvanel::cli {

enum class Format { Table, Csv, Json };

struct Options {
    bool help = false;
    bool version = false;
    Format format = Format::Csv;
    std::optional<std::string> decimal;
    std::vector<std::string> operands; // X and Y, or "-"
    bool Batch() const { return operands.size() == 1 && operands[0] == "-"; }
};

// The options and operands, or nothing with the reason (in Chinese) in error. Options are
// "--name value", "--name=value" or an unambiguous start of the name ("--form json"); -h is
// --help; after "--" everything is an operand; a text that starts with a minus sign and then a
// digit or a point, or that ParseNumber reads in the locale (or with the decimal separator that
// "--decimal=" gives), is a negative number, an operand: "-,5" in German, "-５", "-。5".
// defaultFormat is the one without --format. --decimal takes one character that cannot
// otherwise be part of a number or of a list line: not a digit, a sign, e or E, a blank, a
// full-width form, a semicolon (it separates a line's two numbers), a control, invisible or
// combining character (IsInvisible), nor the locale's currency symbol as the reading takes it
// (the full-width yen sign is the yen sign). An unknown letter in a group of short options is
// named itself ("-x"). A text the messages quote is escaped (Shown).
std::optional<Options> ParseArguments(const std::vector<std::string>& args, Format defaultFormat,
                                      const NumberLocale& locale, std::string& error);

} // namespace corvanel::cli
