#include "Options.h"

#include "NumberText.h"
#include "Shown.h"
#include "Utf8.h"

#include <array>
#include <string_view>

namespace corvanel::cli {

namespace {

struct OptionName {
    std::string_view name;
    bool takesValue;
};
constexpr std::array<OptionName, 4> OptionNames{{
    {"format", true},
    {"decimal", true},
    {"help", false},
    {"version", false},
}};

bool IsNegativeNumber(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && (arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9'));
}

bool IsOperand(const std::string& arg) {
    return arg == "-" || arg.empty() || arg[0] != '-' || IsNegativeNumber(arg);
}

// The option a long name or an unambiguous start of one names, or nothing with the reason.
std::optional<OptionName> FindOption(std::string_view name, std::string& error) {
    std::optional<OptionName> found;
    for (const OptionName& option : OptionNames) {
        if (option.name == name)
            return option;
        if (option.name.substr(0, name.size()) == name) {
            if (found) {
                error = "选项“--" + Shown(name) + "”有歧义";
                return std::nullopt;
            }
            found = option;
        }
    }
    if (!found)
        error = "未知选项“--" + Shown(name) + "”";
    return found;
}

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
    if (text == currencySymbol)
        return "它是货币符号";
    return {};
}

class Parser {
public:
    Parser(const std::vector<std::string>& args, Format defaultFormat,
           const std::string& currencySymbol, std::string& error)
        : args_(args), currency_(currencySymbol), error_(error) {
        options_.format = defaultFormat;
    }

    std::optional<Options> Run() {
        bool operandsOnly = false;
        for (i_ = 0; i_ < args_.size(); ++i_) {
            const std::string& arg = args_[i_];
            if (operandsOnly || IsOperand(arg))
                options_.operands.push_back(arg);
            else if (arg == "--")
                operandsOnly = true;
            else if (!TakeOption(arg))
                return std::nullopt;
        }
        if (options_.help || options_.version)
            return options_;
        return CheckOperands() ? std::optional<Options>(options_) : std::nullopt;
    }

private:
    // One option, "-h", "--name", "--name value" or "--name=value".
    bool TakeOption(const std::string& arg) {
        if (arg == "-h") {
            options_.help = true;
            return true;
        }
        if (arg.substr(0, 2) != "--") {
            error_ = "未知选项“" + Shown(arg) + "”";
            return false;
        }
        const std::size_t equals = arg.find('=');
        const std::optional<OptionName> option = FindOption(arg.substr(2, equals - 2), error_);
        if (!option)
            return false;
        const std::string shown = "--" + std::string(option->name);
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                error_ = "选项“" + shown + "”不带值";
                return false;
            }
            (option->name == "help" ? options_.help : options_.version) = true;
            return true;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i_ + 1 < args_.size()) {
            value = args_[++i_];
        } else {
            error_ = "选项“" + shown + "”需要一个值";
            return false;
        }
        return option->name == "format" ? TakeFormat(value) : TakeDecimal(value);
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
    const std::string& currency_;
    std::string& error_;
    Options options_;
    std::size_t i_ = 0;
};

} // namespace

std::optional<Options> ParseArguments(const std::vector<std::string>& args, Format defaultFormat,
                                      const std::string& currencySymbol, std::string& error) {
    return Parser(args, defaultFormat, currencySymbol, error).Run();
}

} // namespace corvanel::cli
