// FormatResult on arbitrary doubles. The text is always a sign, digits, the decimal separator and
// exactly three digits, with no leading zero; and below 1e15 it reads back as the value to within
// half a unit of the third decimal (plus what the 15-digit rounding may move); appended to a
// table's text, or written in place where it is short, it is the same.
#include "calc/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace corvanel;
using corvanel::fuzz::Check;

namespace {

bool IsDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> input = fuzz::Split(data, size);
    if (!input || input->rest.size() < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, input->rest.data(), sizeof value);
    const NumberLocale& locale = input->locale;
    const std::string text = FormatResult(value, locale);
    // Appended after what a table holds already, the same bytes, what was there kept.
    std::string appended = "12,";
    AppendResult(appended, value, locale);
    Check(appended == "12," + text);
    // Written in place where it is short, the same bytes, and no more than room was made for.
    if (!(std::fabs(value) >= ShortResultHigh)) {
        std::string written(MostShortResultBytes(locale) + 1, '#');
        const char* end = WriteShortResult(written.data(), value, locale);
        Check(end <= written.data() + MostShortResultBytes(locale) && *end == '#');
        Check(std::string_view(written.data(), static_cast<std::size_t>(end - written.data())) ==
              text);
    }
    if (!std::isfinite(value)) {
        Check(text.empty());
        return 0;
    }

    const std::string& point = locale.decimalSeparator;
    std::string_view rest = text;
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus)
        rest.remove_prefix(1);
    const std::size_t at = rest.find(point);
    Check(at != std::string_view::npos);
    const std::string_view whole = rest.substr(0, at);
    const std::string_view decimals = rest.substr(at + point.size());
    Check(IsDigits(whole) && IsDigits(decimals) && decimals.size() == 3);
    Check(whole.empty() || whole.front() != '0');
    Check(!minus || value < 0);
    Check(!(minus && whole.empty() && decimals == "000")); // zero has no sign

    if (std::fabs(value) < 1e15) {
        const std::optional<double> back = ParseNumber(text, locale);
        Check(back.has_value());
        const double tolerance = 0.0005 + std::fabs(value) * 1e-14 + 1e-12;
        Check(std::fabs(*back - value) <= tolerance);
    }
    return 0;
}
