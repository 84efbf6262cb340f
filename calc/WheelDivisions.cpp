/*
 * Turns box numbers into names and back, and wheel positions and fractions into label text. Names
 * are views into a table built at compile time, so a lookup allocates nothing; the reverse parses
 * the text. The label functions all get their digits from detail::DecimalText.
 */
#include "calc/WheelDivisions.h"

#include <charconv>
#include <cstdint>

namespace corvanel {

namespace {

// Slot 0 stays empty so that a box number is its own index.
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

} // namespace

std::string_view BoxName(int number) {
    if (number < 1 || number > BoxCount)
        return {};
    const auto n = static_cast<std::size_t>(number);
    return {BoxNames.text[n].data(), BoxNames.size[n]};
}

int BoxNumber(std::string_view name) {
    constexpr std::string_view prefix = "Text";
    // Refusing a leading zero leaves one spelling per box: "Text7" gives 7, "Text07" gives 0.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 ||
        name.substr(0, prefix.size()) != prefix || name[prefix.size()] == '0')
        return 0;
    int number = 0;
    const auto digits = name.substr(prefix.size());
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check refuses "Text1a", where parsing stops after 1; "Text-5" parses whole and falls
    // to the range check.
    if (res.ec != std::errc{} || res.ptr != digits.data() + digits.size())
        return 0;
    return number >= 1 && number <= BoxCount ? number : 0;
}

std::string PositionText(double position) {
    return std::string(detail::DecimalText(position, 0).View());
}

std::string PercentText(double fraction) {
    // The string copies the digits before the temporary holding them is destroyed. For 1.0, the
    // shift turns 1 into 100.
    return std::string(detail::DecimalText(fraction, 2).View()) + '%';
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
