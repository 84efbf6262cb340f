// corvanel-cli: the wheel of 33 divisions on the command line, for one pair of numbers or a list
// of them. The numbers are exactly the window's: the same command, reading and writing.
#include "Ring.h"
#include "RingTable.h"
#include "WheelDivisions.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <langinfo.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using namespace corvanel;

constexpr int BadInput = 1;
constexpr int BadUsage = 2;
constexpr std::string_view Program = "corvanel-cli";
constexpr std::string_view Version = CORVANEL_VERSION;

constexpr std::string_view Usage = R"(Usage: corvanel-cli [OPTION]... X [Y]
       corvanel-cli [OPTION]... -
Print the wheel of 33 divisions for X and Y, exactly as the Corvanel window shows it: for each
division, X raised by its fraction and Y's share of it, with three decimals. Y is 0 if left out.
With -, read one "X [Y]" pair a line from standard input (separated by a tab, or else by blanks)
and print a ring for each; a line that is not a pair of numbers is reported on standard error
and the others are still printed.

  --format FORMAT   table (the default on a terminal), csv (the default otherwise) or json
                    (one object; with -, one object a line)
  --decimal SEP     the decimal separator to read and write, in place of the LC_NUMERIC one
  --help            show this help and exit
  --version         show the version and exit

Numbers are read and written with the separators of the LC_NUMERIC setting (and the currency
symbol of LC_MONETARY), as the window reads them from the regional settings.
Exit status: 0 if all went well, 1 if an input was not a number or out of range, 2 for bad usage.
)";

enum class Format { Table, Csv, Json };

struct Options {
    Format format = Format::Table;
    std::optional<std::string> decimal;
    std::vector<std::string> operands;
};

// The separators of the LC_NUMERIC setting (and LC_MONETARY's currency), whole as the C library
// gives them, multi-byte ones included; the decimal separator given on the command line in
// their place. Only nl_langinfo reads the setting: no number goes through the C library.
NumberLocale LocaleSeparators(const std::optional<std::string>& decimal) {
    NumberLocale locale;
    if (std::setlocale(LC_NUMERIC, "") && std::setlocale(LC_MONETARY, "")) {
        locale.decimalSeparator = nl_langinfo(RADIXCHAR);
        locale.groupSeparator = nl_langinfo(THOUSEP);
        // CRNCYSTR starts with a sign for where the symbol stands: "-" before, "+" after.
        const std::string currency = nl_langinfo(CRNCYSTR);
        if (currency.size() > 1)
            locale.currencySymbol = currency.substr(1);
    }
    if (locale.decimalSeparator.empty())
        locale.decimalSeparator = ".";
    if (decimal)
        locale.decimalSeparator = *decimal;
    if (locale.groupSeparator == locale.decimalSeparator)
        locale.groupSeparator.clear(); // none is read rather than a misreading
    return locale;
}

// The options and operands, or a usage message.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Options options;
    options.format = isatty(STDOUT_FILENO) ? Format::Table : Format::Csv;
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < args.size())
                return args[++i];
            error = "option " + arg + " needs a value";
            return std::nullopt;
        };
        if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-' ||
            (arg.size() > 1 && (arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9')))) {
            options.operands.push_back(arg); // a negative number is an operand, not an option
        } else if (arg == "--") {
            operandsOnly = true;
        } else if (arg == "--format") {
            const std::optional<std::string> format = value();
            if (!format)
                return std::nullopt;
            if (*format == "table")
                options.format = Format::Table;
            else if (*format == "csv")
                options.format = Format::Csv;
            else if (*format == "json")
                options.format = Format::Json;
            else {
                error = "unknown format '" + *format + "' (table, csv or json)";
                return std::nullopt;
            }
        } else if (arg == "--decimal") {
            options.decimal = value();
            if (!options.decimal)
                return std::nullopt;
            if (options.decimal->empty()) {
                error = "the decimal separator cannot be empty";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    const bool batch = options.operands.size() == 1 && options.operands[0] == "-";
    if (options.operands.empty() || options.operands.size() > 2 ||
        (!batch && (options.operands[0] == "-" ||
                    (options.operands.size() == 2 && options.operands[1] == "-")))) {
        error = "give X and, if you like, Y; or - to read pairs from standard input";
        return std::nullopt;
    }
    return options;
}

// One ring, or the window's message for inputs it refuses.
std::optional<Ring> RingOf(const std::string& x, const std::string& y, const NumberLocale& locale,
                           std::string& message) {
    std::variant<Ring, Refusal> outcome = Calculate(x, y, locale);
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
        message = refusal->message;
        return std::nullopt;
    }
    return std::move(std::get<Ring>(outcome));
}

std::string Formatted(const Ring& ring, Format format, bool batch, const NumberLocale& locale) {
    switch (format) {
    case Format::Table:
        return RingAsText(ring, locale);
    case Format::Csv:
        return RingAsCsv(ring, locale, LineEnd::CrLf);
    case Format::Json:
        return RingAsJson(ring, locale, !batch) + "\n";
    }
    return {};
}

// The fields of a line of standard input: split at tabs where it has any, else at blanks.
std::vector<std::string> Fields(const std::string& line) {
    const char* separators = line.find('\t') != std::string::npos ? "\t\r" : " \t\r";
    std::vector<std::string> fields;
    std::size_t start = line.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(separators, start);
        fields.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(separators, end);
    }
    return fields;
}

int RunBatch(const Options& options, const NumberLocale& locale) {
    int status = 0;
    bool first = true;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.empty())
            continue;
        std::string message;
        std::optional<Ring> ring;
        if (fields.size() > 2)
            message = "more than two numbers";
        else
            ring = RingOf(fields[0], fields.size() == 2 ? fields[1] : "", locale, message);
        if (!ring) {
            std::cerr << Program << ": line " << number << ": " << message << '\n';
            status = BadInput;
            continue;
        }
        if (!first && options.format != Format::Json)
            std::cout << '\n';
        std::cout << Formatted(*ring, options.format, true, locale) << std::flush;
        first = false;
    }
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << Program << ' ' << Version << '\n';
            return 0;
        }
    }
    std::string error;
    const std::optional<Options> options = ParseArguments(args, error);
    if (!options) {
        std::cerr << Program << ": " << error << "\nTry '" << Program << " --help'.\n";
        return BadUsage;
    }
    const NumberLocale locale = LocaleSeparators(options->decimal);
    if (options->operands[0] == "-")
        return RunBatch(*options, locale);

    std::string message;
    const std::optional<Ring> ring =
        RingOf(options->operands[0], options->operands.size() == 2 ? options->operands[1] : "",
               locale, message);
    if (!ring) {
        std::cerr << Program << ": " << message << '\n';
        return BadInput;
    }
    std::cout << Formatted(*ring, options->format, false, locale);
    return 0;
}
