#include "WheelDivisions.h"

#include <charconv>
#include <cstdint>

namespace corvanel {

namespace {

struct BoxNameTable {
    std::array<std::array<char, 8>, BoxCount + 1> text{};
    std::array<std::uint8_t, BoxCount + 1> size{};
};

constexpr BoxNameTable MakeBoxNames() {
    BoxNameTable t;
    for (int n = 1; n <= BoxCount; ++n) {
        auto& s = t.text[static_cast<std::size_t>(n)];
        std::size_t len = 0;
        for (char c : std::string_view("Text"))
            s[len++] = c;
        if (n >= 10)
            s[len++] = static_cast<char>('0' + n / 10);
        s[len++] = static_cast<char>('0' + n % 10);
        t.size[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(len);
    }
    return t;
}

constexpr BoxNameTable BoxNames = MakeBoxNames();

// Shortest fixed-point text that reads back as the same double ("11.25", "0.3333", "360").
std::string ShortestText(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return {buf, res.ptr};
}

// The decimal text of a fraction as a percentage: the point moved two places to the right.
std::string AsPercent(const std::string& fractionText) {
    const auto point = fractionText.find('.');
    std::string whole = fractionText.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : fractionText.substr(point + 1);
    while (decimals.size() < 2)
        decimals += '0';
    whole += decimals.substr(0, 2);
    decimals.erase(0, 2);
    const auto firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return decimals.empty() ? whole : whole + '.' + decimals;
}

} // namespace

std::string_view BoxName(int number) {
    if (number < 1 || number > BoxCount)
        return {};
    const auto n = static_cast<std::size_t>(number);
    return {BoxNames.text[n].data(), BoxNames.size[n]};
}

int BoxNumber(std::string_view name) {
    constexpr std::string_view prefix = "Text";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 ||
        name.substr(0, prefix.size()) != prefix || name[prefix.size()] == '0')
        return 0;
    int number = 0;
    const auto digits = name.substr(prefix.size());
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (res.ec != std::errc{} || res.ptr != digits.data() + digits.size())
        return 0;
    return number >= 1 && number <= BoxCount ? number : 0;
}

std::string PositionText(double position) {
    return ShortestText(position);
}

std::string PercentText(double fraction) {
    return AsPercent(ShortestText(fraction)) + '%';
}

std::string MarkLabel(double position, double fraction) {
    return PositionText(position) + '/' + PercentText(fraction);
}

std::string MarkLabel(const WheelDivision& division) {
    return MarkLabel(division.position, division.fraction);
}

std::string InputMarkLabel() {
    return MarkLabel(InputPosition, 1.0);
}

} // namespace corvanel
