#include "cli/Options.h"

#include "calc/Expression.h"
#include "calc/NumberText.h"
#include "calc/Utf8.h"
#include "system/Shown.h"

#include <array>
#include <getopt.h>
#include <string>
#include <string_view>

namespace corvanel::cli {

namespace {

// The long options, as getopt_long takes them.
constexpr option LongOptions[] = {
    {"format", required_argument, nullptr, 'f'},
    {"decimal", required_argument, nullptr, 'd'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Whether an argument is a negative number rather than an option: a minus sign and a digit, a
// point or a parenthesis, anything after a minus sign that the number reader reads in one of
// the locales, or arithmetic after it ("-5+2": an option's name holds no operator).
bool IsNegativeNumber(const std::string& arg, std::initializer_list<const NumberLocale*> locales) {
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-')
        return false;
    if (arg[1] == '.' || arg[1] == '(' || (arg[1] >= '0' && arg[1] <= '9'))
        return true;
    for (const NumberLocale* locale : locales)
        if (locale && (ParseNumber(arg, *locale) || WrittenAsExpression(arg, *locale)))
            return true;
    return false;
}

// The value of "--decimal=VALUE" or "--decimal VALUE" among the arguments, before "--"; none
// where it is not given so.
std::optional<std::string> DecimalGiven(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (args[i].starts_with("--decimal="))
            return args[i].substr(10);
        if (args[i] == "--decimal" && i + 1 < args.size())
            return args[i + 1];
    }
    return std::nullopt;
}

// Whether a code is one getopt_long returns for a long option.
bool IsLongOptionCode(int code) {
    for (const option& o : LongOptions)
        if (o.name && o.val == code)
            return true;
    return false;
}

// What a negative number is given to getopt as: a text that does not start with a minus sign.
constexpr std::string_view NegativeStandIn = "negative number";
constexpr std::string_view ProgramName = "corvanel-cli";

// Why a character cannot be the decimal separator, or empty where it can.
std::string DecimalRefusal(const std::string& text, const std::string& currencySymbol) {
    char32_t c = 0;
    const std::size_t length = text.empty() ? 0 : DecodeUtf8(text, 0, c);
    if (length == 0)
        return "不是有效的 UTF-8 字符";
    if (length != text.size())
        return "只能是一个字符";
    const bool digit = (c >= '0' && c <= '9');
    const bool sign = c == '+' || c == '-' || c == 0x2212;
    if (digit || sign || c == 'e' || c == 'E')
        return "它本身可以是数字的一部分";
    if (IsBlank(c))
        return "它是空白字符";
    if (IsInvisible(c))
        return "它是控制字符、不可见字符或组合字符";
    if (c == ';')
        return "它分隔一行中的两个数值";
    if (TypedAscii(c, false) != 0) // a full-width form: read as the ASCII character it stands for
        return "全角字符按其半角字符读取，请使用半角形式";
    if (!currencySymbol.empty() && CurrencyAsRead(text) == CurrencyAsRead(currencySymbol))
        return "它是货币符号";
    return {};
}

class Parser {
public:
    Parser(const std::vector<std::string>& args, Format defaultFormat, const NumberLocale& locale,
           std::string& error)
        : args_(args), locale_(locale), currency_(locale.currencySymbol), error_(error) {
        options_.format = defaultFormat;
    }

    // Options as glibc's getopt_long reads them, as every GNU program does: "--name value",
    // "--name=value", an unambiguous start of a name, "-h", and "--" before operands. A
    // negative number is an operand: it is given to getopt in a stand-in form that does not
    // start with a minus sign, and taken back as it was.
    std::optional<Options> Run() {
        std::vector<std::string> given{std::string(ProgramName)};
        std::vector<bool> standIn{false}; // by argument: a negative number's stand-in
        bool operandsOnly = false;
        const std::optional<std::string> decimal = DecimalGiven(args_);
        const std::optional<NumberLocale> withDecimal =
            decimal && !decimal->empty() ? std::optional(WithDecimalSeparator(locale_, *decimal))
                                         : std::nullopt;
        for (const std::string& arg : args_) {
            operandsOnly = operandsOnly || arg == "--";
            const bool negative =
                !operandsOnly &&
                IsNegativeNumber(arg, {&locale_, withDecimal ? &*withDecimal : nullptr});
            given.push_back(negative ? std::string(NegativeStandIn) : arg);
            standIn.push_back(negative);
        }
        std::vector<char*> argv;
        argv.reserve(given.size() + 1);
        for (std::string& arg : given)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // An operand as it was given: a stand-in, found by where getopt's text points, taken
        // back (getopt moves the arguments about, but not their texts).
        const auto operand = [&](const char* text) {
            for (std::size_t i = 1; i < given.size(); ++i)
                if (given[i].data() == text)
                    return standIn[i] ? args_[i - 1] : given[i];
            return std::string(text);
        };
        opterr = 0; // the messages are the program's own, in Chinese
        optind = 0; // getopt starts afresh
        const int argc = static_cast<int>(given.size());
        // '-': operands come back in order, as code 1; ':': a missing value is told apart.
        for (int code;
             (code = getopt_long(argc, argv.data(), "-:h", LongOptions, nullptr)) != -1;) {
            const std::string arg = argv[static_cast<std::size_t>(optind - 1)];
            switch (code) {
            case 1:
                options_.operands.push_back(operand(optarg));
                break;
            case 'h':
                options_.help = true;
                break;
            case 'V':
                options_.version = true;
                break;
            case 'f':
                if (!TakeFormat(operand(optarg)))
                    return std::nullopt;
                break;
            case 'd':
                if (!TakeDecimal(operand(optarg)))
                    return std::nullopt;
                break;
            case ':':
                error_ = "选项“" + Shown(arg) + "”需要一个值";
                return std::nullopt;
            default:
                // A short option's letter: getopt moves on to the next argument only after the
                // last letter of a group, so the argument it points past may be another.
                // A long option given a value it does not take also sets optopt, to the option's
                // code: told apart by the argument getopt has just read.
                error_ = optopt != 0 && optopt != '?' &&
                                 !(IsLongOptionCode(optopt) && arg.starts_with("--"))
                             ? "未知选项“-" + Shown(std::string(1, static_cast<char>(optopt))) + "”"
                             : WhyRefused(arg);
                return std::nullopt;
            }
        }
        for (int i = optind; i < argc; ++i) // after "--"
            options_.operands.push_back(operand(argv[static_cast<std::size_t>(i)]));
        if (options_.help || options_.version)
            return options_;
        return CheckOperands() ? std::optional<Options>(options_) : std::nullopt;
    }

private:
    // What getopt refused in an argument, as the message says it: an option unknown, or a
    // start of more than one name, or a value given to one that takes none.
    static std::string WhyRefused(const std::string& arg) {
        if (!arg.starts_with("--"))
            return "未知选项“" + Shown(arg) + "”";
        const std::string name = arg.substr(2, arg.find('=') - 2);
        int matching = 0;
        std::string_view exact;
        for (const option& o : LongOptions) {
            const std::string_view known = o.name ? o.name : "";
            if (known.empty())
                continue;
            if (known.substr(0, name.size()) == name)
                ++matching;
            if (known == name || (matching == 1 && known.substr(0, name.size()) == name))
                exact = known;
        }
        if (matching > 1 && exact != name)
            return "选项“--" + Shown(name) + "”有歧义";
        if (matching == 0)
            return "未知选项“--" + Shown(name) + "”";
        return "选项“--" + std::string(exact) + "”不带值";
    }

    bool TakeFormat(const std::string& value) {
        if (value == "table")
            options_.format = Format::Table;
        else if (value == "csv")
            options_.format = Format::Csv;
        else if (value == "json")
            options_.format = Format::Json;
        else {
            error_ = "未知格式“" + Shown(value) + "”（可用 table、csv 或 json）";
            return false;
        }
        return true;
    }

    bool TakeDecimal(const std::string& value) {
        if (value.empty()) {
            error_ = "选项“--decimal”需要一个值";
            return false;
        }
        if (const std::string why = DecimalRefusal(value, currency_); !why.empty()) {
            // Quoted as Shown quotes it: bytes that are not UTF-8 are written as \xFF.
            error_ = "小数点" + (value.empty() ? std::string() : "“" + Shown(value) + "”") +
                     "不可用：" + why;
            return false;
        }
        options_.decimal = value;
        return true;
    }

    bool CheckOperands() {
        const std::vector<std::string>& operands = options_.operands;
        bool dashes = false;
        for (const std::string& operand : operands)
            dashes = dashes || operand == "-";
        if (operands.size() > 2 && !dashes) {
            error_ = "多于两个数值：请给出 X（以及可选的 Y）";
            return false;
        }
        if (operands.empty() || operands.size() > 2 || (dashes && !options_.Batch())) {
            error_ = "请给出 X（以及可选的 Y），或用 - 从标准输入逐行读取";
            return false;
        }
        return true;
    }

    const std::vector<std::string>& args_;
    const NumberLocale& locale_;
    const std::string& currency_;
    std::string& error_;
    Options options_;
};

} // namespace

std::optional<Options> ParseArguments(const std::vector<std::string>& args, Format defaultFormat,
                                      const NumberLocale& locale, std::string& error) {
    return Parser(args, defaultFormat, locale, error).Run();
}

} // namespace corvanel::cli
