#include "Ring.h"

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

std::string WithDecimal(std::string_view words, const NumberLocale& locale) {
    std::string text(words);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, locale.decimalSeparator);
    return text;
}

} // namespace

RefusalWords WordsOf(RefusalReason reason, const NumberLocale& locale) {
    const Words& words = ReasonWords[static_cast<std::size_t>(reason)];
    return {WithDecimal(words.chinese, locale), WithDecimal(words.english, locale)};
}

std::variant<Ring, Refusal> Calculate(std::string_view xText, std::string_view yText,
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

    ParseFailure failure{};
    const std::optional<double> x = ParseNumber(xRead, locale, &failure);
    if (!x) {
        outcome = Refusal{ReasonOf(failure, true, xRead, locale), InputXBox};
        return outcome;
    }
    const std::optional<double> y = ParseNumber(yRead, locale, &failure);
    if (!y) {
        outcome = Refusal{ReasonOf(failure, false, yRead, locale), InputYBox};
        return outcome;
    }

    Ring& ring = std::get<Ring>(outcome);
    ring.x = *x;
    ring.y = *y;
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        DivisionResult& r = ring.results[i];
        r.x = RaisedValue(*x, WheelDivisions[i].fraction);
        r.y = ShareValue(*y, WheelDivisions[i].complement);
        if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
            outcome = Refusal{RefusalReason::ResultOutOfRange,
                              std::isfinite(r.x) ? InputYBox : InputXBox};
            return outcome;
        }
    }
    for (DivisionResult& r : ring.results) {
        FormatResultInto(r.x, locale, r.xText);
        FormatResultInto(r.y, locale, r.yText);
    }
    ring.xText = WithoutBlanks(xRead);
    ring.yText = WithoutBlanks(yRead);
    ring.locale = locale;
    return outcome;
}

} // namespace corvanel
