// ExpressionValue on arbitrary bytes, under each regional setting of FuzzSupport: the reading
// ends at once (libFuzzer's timeout catches one that does not), a value is finite, a fault
// stands within the text, and the text with "+0" after it has the same value or a fault too.
// A text the number reader reads (without a currency) is the same number as an expression,
// alone and plus zero; and
// a value is what the same text in parentheses, or its sum with zero before it, gives.
#include "calc/Expression.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

using namespace corvanel;
using corvanel::fuzz::Check;

namespace {

// The characters of a text, counted as the faults count them; bytes that are not UTF-8 one
// each.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> input = fuzz::Split(data, size);
    if (!input)
        return 0;
    const std::string text(input->rest);
    const NumberLocale& locale = input->locale;
    const std::variant<double, ExpressionError> value = ExpressionValue(text, locale);
    if (const ExpressionError* error = std::get_if<ExpressionError>(&value)) {
        Check(error->character <= Characters(text) + 1);
    } else {
        const double d = std::get<double>(value);
        Check(std::isfinite(d));
        // The same value in parentheses, and after "0+" (a text of many numbers may reach the
        // limit with one more).
        const std::variant<double, ExpressionError> bracketed =
            ExpressionValue("(" + text + ")", locale);
        Check(!std::holds_alternative<double>(bracketed) || std::get<double>(bracketed) == d);
        const std::variant<double, ExpressionError> sum = ExpressionValue("0+" + text, locale);
        Check(!std::holds_alternative<double>(sum) || std::get<double>(sum) == d);
    }
    // A number the reader reads is that number, alone and plus zero (but for a currency, which
    // marks a number, not a term of a sum).
    NumberLocale withoutCurrency = locale;
    withoutCurrency.currencySymbol.clear();
    const std::optional<double> number = ParseNumber(text, withoutCurrency);
    if (number) {
        Check(std::holds_alternative<double>(value) && std::get<double>(value) == *number);
        const std::variant<double, ExpressionError> plusZero = ExpressionValue(text + "+0", locale);
        Check(std::holds_alternative<double>(plusZero) && std::get<double>(plusZero) == *number);
    }
    return 0;
}
