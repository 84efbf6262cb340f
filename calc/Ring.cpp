#include "calc/Ring.h"

#include <cmath>
#include <iterator>
#include <string>

namespace corvanel {

namespace {

// Why an input gave no number: beyond the range, or no number, and then whether it would be one
// with the other of the point and the comma as the decimal separator.
RefusalReason ReasonOf(ParseFailure failure, bool isX, std::string_view text,
                       const NumberLocale& locale) {
    if (failure == ParseFailure::OutOfRange)
        return isX ? RefusalReason::XOutOfRange : RefusalReason::YOutOfRange;
    const std::string other = locale.decimalSeparator == "." ? "," : ".";
    if (locale.decimalSeparator != other && ParseNumber(text, WithDecimalSeparator(locale, other)))
        return isX ? RefusalReason::XOtherDecimal : RefusalReason::YOtherDecimal;
    return isX ? RefusalReason::XNotANumber : RefusalReason::YNotANumber;
}

// The words of each reason, in the order of RefusalReason; "%s" stands for the locale's decimal
// separator.
struct Words {
    std::string_view chinese;
    std::string_view english;
};
constexpr Words ReasonWords[] = {
    {"请输入X的数值！", "give a value for X"},
    {"X的数值无效，请输入一个数字！", "X is not a number"},
    {"Y的数值无效，请输入一个数字！", "Y is not a number"},
    {"X的数值超出范围！", "X is beyond the range of numbers"},
    {"Y的数值超出范围！", "Y is beyond the range of numbers"},
    {"计算结果超出数值范围！", "a result is beyond the range of numbers"},
    {"X的数值无效：区域设置的小数点是“%s”！",
     "X is not a number: the decimal separator of the locale is \"%s\""},
    {"Y的数值无效：区域设置的小数点是“%s”！",
     "Y is not a number: the decimal separator of the locale is \"%s\""},
};
static_assert(std::size(ReasonWords) == static_cast<std::size_t>(RefusalReason::YOtherDecimal) + 1,
              "a reason without its words, or words without their reason");

// The words of what is wrong with an expression, in the order of ExpressionFault: "%n" stands
// for the character's place, "%c" for the character (or the number the reader refused), "%x"
// for the input's name; an expression's fault at its end has the second form.
struct FaultWords {
    Words at;
    Words atEnd;
};
constexpr FaultWords ExpressionWords[] = {
    {{"%x的算式有误：第 %n 个字符“%c”前缺少“(”",
      R"w(the expression of %x has no "(" before character %n "%c")w"},
     {}},
    {{"%x的算式有误：第 %n 个字符“%c”没有对应的“)”",
      R"w(the expression of %x does not close the "(" of character %n)w"},
     {}},
    {{"%x的算式有误：第 %n 个字符“%c”前缺少数字",
      R"w(the expression of %x lacks a number before character %n "%c")w"},
     {"%x的算式有误：末尾缺少数字", R"w(the expression of %x lacks a number at its end)w"}},
    {{"%x的算式有误：第 %n 个字符“%c”前已有运算符",
      R"w(the expression of %x has two operators in a row at character %n "%c")w"},
     {}},
    {{"%x的算式有误：第 %n 个字符“%c”前缺少运算符",
      R"w(the expression of %x lacks an operator before character %n "%c")w"},
     {}},
    {{"%x的算式有误：第 %n 个字符“%c”不是数字、运算符或括号",
      R"w(the expression of %x has character %n "%c", which is no digit, operator or parenthesis)w"},
     {}},
    {{"%x的算式有误：从第 %n 个字符起的“%c”不是有效的数字",
      R"w(the expression of %x has "%c" at character %n, which is no number)w"},
     {}},
    {{"%x的算式中除数为零", R"w(the expression of %x divides by zero)w"}, {}},
    {{"%x的算式中括号嵌套超过 64 层",
      R"w(the expression of %x nests parentheses more than 64 deep)w"},
     {}},
    {{"%x的算式中数字超过 1000 个", R"w(the expression of %x has more than 1000 numbers)w"}, {}},
    {{}, {}}, // OutOfRange: the reason's own words
};
static_assert(std::size(ExpressionWords) ==
                  static_cast<std::size_t>(ExpressionFault::OutOfRange) + 1,
              "a fault without its words, or words without their fault");
static_assert(MostNesting == 64 && MostNumbers == 1000, "the limits the words name");

std::string Filled(std::string_view words, std::string_view input, const ExpressionError& error) {
    std::string text(words);
    for (const auto& [mark, value] :
         {std::pair<std::string_view, std::string>{"%x", std::string(input)},
          {"%n", std::to_string(error.character)},
          {"%c", error.text}})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    return text;
}

std::string WithDecimal(std::string_view words, const NumberLocale& locale) {
    std::string text(words);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, locale.decimalSeparator);
    return text;
}

// An input's number: read by the number reader, or, where it refuses a text written as
// arithmetic, the expression's value; else why there is none.
std::variant<double, Refusal> InputValue(std::string_view text, bool isX,
                                         const NumberLocale& locale) {
    const int box = isX ? InputXBox : InputYBox;
    ParseFailure failure{};
    if (const std::optional<double> number = ParseNumber(text, locale, &failure))
        return *number;
    if (failure == ParseFailure::NotANumber && WrittenAsExpression(text, locale)) {
        const std::variant<double, ExpressionError> value = ExpressionValue(text, locale);
        if (const double* d = std::get_if<double>(&value))
            return *d;
        const auto& error = std::get<ExpressionError>(value);
        if (error.fault == ExpressionFault::OutOfRange)
            return Refusal{isX ? RefusalReason::XOutOfRange : RefusalReason::YOutOfRange, box, {}};
        // With the other decimal separator, it would be one: as for a number, say so.
        const std::string other = locale.decimalSeparator == "." ? "," : ".";
        if (error.fault == ExpressionFault::NotANumber && locale.decimalSeparator != other &&
            std::holds_alternative<double>(
                ExpressionValue(text, WithDecimalSeparator(locale, other))))
            return Refusal{
                isX ? RefusalReason::XOtherDecimal : RefusalReason::YOtherDecimal, box, {}};
        return Refusal{isX ? RefusalReason::XExpression : RefusalReason::YExpression, box, error};
    }
    return Refusal{ReasonOf(failure, isX, text, locale), box, {}};
}

} // namespace

RefusalWords WordsOf(RefusalReason reason, const NumberLocale& locale) {
    if (reason == RefusalReason::XExpression || reason == RefusalReason::YExpression)
        return WordsOf(
            Refusal{reason, reason == RefusalReason::XExpression ? InputXBox : InputYBox, {}},
            locale);
    const Words& words = ReasonWords[static_cast<std::size_t>(reason)];
    return {WithDecimal(words.chinese, locale), WithDecimal(words.english, locale)};
}

RefusalWords WordsOf(const Refusal& refusal, const NumberLocale& locale) {
    const bool x = refusal.reason == RefusalReason::XExpression;
    if (!x && refusal.reason != RefusalReason::YExpression)
        return WordsOf(refusal.reason, locale);
    const ExpressionError& error = refusal.expression;
    const FaultWords& fault = ExpressionWords[static_cast<std::size_t>(error.fault)];
    const Words& words =
        error.character == 0 && !fault.atEnd.chinese.empty() ? fault.atEnd : fault.at;
    return {Filled(words.chinese, x ? "X" : "Y", error),
            Filled(words.english, x ? "X" : "Y", error)};
}

std::variant<Ring, Refusal> CalculateValues(std::string_view xText, std::string_view yText,
                                            const NumberLocale& locale) {
    // The ring is made where it is returned, and every return returns this one value: moving a
    // finished ring would copy each of its 66 short texts (docs/design.md has what it cost).
    std::variant<Ring, Refusal> outcome;
    if (xText.empty() && yText.empty()) {
        outcome = Refusal{RefusalReason::MissingInput, InputXBox};
        return outcome;
    }
    const std::string_view xRead = xText.empty() ? EmptyInputText : xText;
    const std::string_view yRead = yText.empty() ? EmptyInputText : yText;

    const std::variant<double, Refusal> x = InputValue(xRead, true, locale);
    if (const Refusal* refusal = std::get_if<Refusal>(&x)) {
        outcome = *refusal;
        return outcome;
    }
    const std::variant<double, Refusal> y = InputValue(yRead, false, locale);
    if (const Refusal* refusal = std::get_if<Refusal>(&y)) {
        outcome = *refusal;
        return outcome;
    }

    Ring& ring = std::get<Ring>(outcome);
    ring.x = std::get<double>(x);
    ring.y = std::get<double>(y);
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        DivisionResult& r = ring.results[i];
        r.x = RaisedValue(ring.x, WheelDivisions[i].fraction);
        r.y = ShareValue(ring.y, WheelDivisions[i].complement);
        if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
            outcome = Refusal{RefusalReason::ResultOutOfRange,
                              std::isfinite(r.x) ? InputYBox : InputXBox};
            return outcome;
        }
    }
    ring.xText = WithoutBlanks(xRead);
    ring.yText = WithoutBlanks(yRead);
    ring.locale = locale;
    return outcome;
}

std::variant<Ring, Refusal> Calculate(std::string_view xText, std::string_view yText,
                                      const NumberLocale& locale) {
    std::variant<Ring, Refusal> outcome = CalculateValues(xText, yText, locale);
    if (Ring* ring = std::get_if<Ring>(&outcome))
        for (DivisionResult& r : ring->results) {
            FormatResultInto(r.x, locale, r.xText);
            FormatResultInto(r.y, locale, r.yText);
        }
    return outcome;
}

} // namespace corvanel
