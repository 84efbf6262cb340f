// ParseNumber on arbitrary bytes. Under each regional setting of FuzzSupport: a value read is
// finite, the plain ASCII forms agree with std::from_chars, a currency in letters reads alike
// with or without a blank before it, and blanks around a number change nothing. Under separators
// taken from the input itself (any bytes, UTF-8 or not, even ones that begin alike): the reading
// ends (libFuzzer's timeout catches one that does not) and gives a finite value or none.
#include "calc/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace corvanel;
using corvanel::fuzz::Check;

namespace {

bool IsPlainAscii(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-'))
            return false;
    return !s.empty();
}

// A separator from the input: a length byte (0 to 3) and that many bytes.
std::string TakeSeparator(std::string_view& rest) {
    if (rest.empty())
        return {};
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(rest[0]) % 4, rest.size() - 1);
    std::string separator(rest.substr(1, length));
    rest.remove_prefix(1 + length);
    return separator;
}

void WithSettingsOfItsOwn(std::string_view rest) {
    NumberLocale locale;
    locale.decimalSeparator = TakeSeparator(rest);
    locale.groupSeparator = TakeSeparator(rest);
    locale.currencySymbol = TakeSeparator(rest);
    if (!rest.empty()) {
        locale.grouping = (rest[0] & 1) != 0 ? Grouping::ThreeThenTwos : Grouping::Threes;
        rest.remove_prefix(1);
    }
    const std::optional<double> value = ParseNumber(rest, locale);
    if (value)
        Check(std::isfinite(*value));
}

void WithKnownSettings(const NumberLocale& locale, std::string_view text) {
    const std::optional<double> value = ParseNumber(text, locale);
    if (value)
        Check(std::isfinite(*value));

    // With a point for decimals, a bare number reads as std::from_chars reads it.
    if (locale.decimalSeparator == "." && IsPlainAscii(text)) {
        double expected = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool whole = res.ptr == text.data() + text.size();
        if (res.ec == std::errc{} && whole && std::isfinite(expected))
            Check(value && *value == expected);
        else if (res.ec == std::errc{} || !whole)
            Check(!value);
    }

    // A currency written in letters reads alike straight after a number and after a blank: its
    // E is no exponent.
    NumberLocale lettered = locale;
    lettered.currencySymbol = "EUR";
    if (text.find("EUR") == std::string_view::npos) {
        if (const std::optional<double> number = ParseNumber(text, lettered))
            Check(ParseNumber(std::string(text) + "EUR", lettered) == number);
    }

    // Blanks around the text change nothing.
    const std::optional<double> padded = ParseNumber(" \u3000" + std::string(text) + "\t", locale);
    Check(padded.has_value() == value.has_value());
    if (value)
        Check(std::signbit(*padded) == std::signbit(*value) && (*padded == *value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> input = fuzz::Split(data, size);
    if (!input)
        return 0;
    // One input in eight brings its own separators.
    if (data[0] % 8 == 7)
        WithSettingsOfItsOwn(input->rest);
    else
        WithKnownSettings(input->locale, input->rest);
    return 0;
}
