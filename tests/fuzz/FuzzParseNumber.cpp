// ParseNumber on arbitrary bytes, under each regional setting. Besides surviving anything, a
// value read is finite, the plain ASCII forms agree with std::from_chars, and blanks around a
// number change nothing.
#include "FuzzSupport.h"
#include "NumberText.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> input = fuzz::Split(data, size);
    if (!input)
        return 0;
    const NumberLocale& locale = input->locale;
    const std::string_view text = input->rest;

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

    // Blanks around the text change nothing.
    const std::optional<double> padded = ParseNumber(" \u3000" + std::string(text) + "\t", locale);
    Check(padded.has_value() == value.has_value());
    if (value)
        Check(std::signbit(*padded) == std::signbit(*value) && (*padded == *value));
    return 0;
}
