// Writing numbers: a result with three decimals (FormatResult), an input as read (WriteNumber).
#include "calc/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvanel {

namespace {

// The value's 15 significant digits, rounded to three decimals, assembled with the sign
// and the separator. Most results take the exact integer way; the rest the digits' text.

constexpr int SignificantDigits = 15;
// Integer digits of the largest double, three decimals and a carry.
constexpr int MaxFixedDigits = 309 + 3 + 1;
constexpr std::uint64_t FifteenDigitsLow = 100'000'000'000'000;    // 10^14
constexpr std::uint64_t FifteenDigitsHigh = 1'000'000'000'000'000; // 10^15
// The magnitudes the integer way takes: below them every result shows .000, and from 10^15 up
// the digits' text is the shorter way.
constexpr double IntegerWayLow = 1e-4;
constexpr double IntegerWayHigh = 1e15;
// The powers of ten WriteNumber writes without an exponent, as most programs write numbers:
// from 10^-6 to below 10^21.
constexpr int ShortestFixedLow = -6;
constexpr int ShortestFixedHigh = 21;

// The three digits of 0 ... 999, for writing numbers three digits at a time.
using ThreeDigits = std::array<char, 3>;
constexpr std::array<ThreeDigits, 1000> Thousand = [] {
    std::array<ThreeDigits, 1000> table{};
    std::size_t n = 0;
    for (ThreeDigits& digits : table) {
        digits = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                  static_cast<char>('0' + n % 10)};
        ++n;
    }
    return table;
}();

// 10^-4 ... 10^15 as doubles, the nearest where not exact.
constexpr int LowestPower = -4;
constexpr std::array<double, 20> DecimalPowers{1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1, 1e2,
                                               1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Step three, for both ways: the sign, the integer digits (none below one, no leading zero) and
// the separator and three decimals, appended to out. A value that rounds to zero has no sign.
void Assemble(std::string& out, bool negative, std::string_view integer, const char* decimals,
              const std::string& separator) {
    const bool zero =
        integer.empty() && decimals[0] == '0' && decimals[1] == '0' && decimals[2] == '0';
    const bool minus = negative && !zero;
    const std::size_t start = out.size();
    out.resize(start + minus + integer.size() + separator.size() + 3, '-');
    char* o = std::copy(integer.begin(), integer.end(), out.data() + start + minus);
    o = std::copy(separator.begin(), separator.end(), o);
    std::copy_n(decimals, 3, o);
}

// The integer way, step one: the magnitude (IntegerWayLow <= m < IntegerWayHigh) correctly
// rounded to 15 significant digits, ties to even as the shortest correct text would give them,
// as an integer of exactly 15 digits with this many decimals after its point. Exact: the
// double's 53-bit significand times a power of ten fits in 128 bits. None where the rounding
// reaches 10^15 itself (the digits' way takes that).
std::optional<std::uint64_t> ExactFifteenDigits(double magnitude, int& decimals) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 52 - binaryExponent; // magnitude = significand / 2^shift, shift > 0 here
    // floor(log10(2) * exponent) is the power of ten or one less; a comparison tells which
    // but next to a power of ten, where the loop below finds it.
    int estimate = (binaryExponent * 1233) >> 12;
    if (estimate + 1 < LowestPower + static_cast<int>(DecimalPowers.size()) &&
        magnitude >= DecimalPowers[static_cast<std::size_t>(estimate + 1 - LowestPower)])
        ++estimate;
    decimals = SignificantDigits - 1 - estimate;
    for (int tries = 0; tries < 3; ++tries) {
        if (decimals < 0 || decimals >= static_cast<int>(PowersOfTen.size()))
            return std::nullopt;
        const unsigned __int128 scaled = static_cast<unsigned __int128>(significand) *
                                         PowersOfTen[static_cast<std::size_t>(decimals)];
        // Down to the first bit past the point: the integer part, that bit (the half) and
        // whether any bit below it is set tell the rounding, without masks 128 bits wide.
        const unsigned __int128 halves = scaled >> (shift - 1);
        auto n = static_cast<std::uint64_t>(halves >> 1);
        const bool half = (halves & 1) != 0;
        const bool beyondHalf = (halves << (shift - 1)) != scaled;
        if (half && (beyondHalf || (n & 1) != 0))
            ++n;
        if (n >= FifteenDigitsHigh)
            --decimals;
        else if (n < FifteenDigitsLow)
            ++decimals;
        else
            return n;
    }
    return std::nullopt;
}

// n / 10^k for each k, each a division by a constant, which the compiler turns into a
// multiplication: a division by a variable is the slowest instruction a result could take.
template <std::size_t K> std::uint64_t DivideByPowerOfTen(std::uint64_t n) {
    return n / PowersOfTen[K];
}
template <std::size_t... K>
constexpr std::array<std::uint64_t (*)(std::uint64_t), sizeof...(K)>
MakeDividers(std::index_sequence<K...>) {
    return {&DivideByPowerOfTen<K>...};
}
constexpr auto DividersByPowerOfTen = MakeDividers(std::make_index_sequence<PowersOfTen.size()>());

// The integer way, step two: those digits rounded to three decimals on the fourth, ties away
// from zero, as a count of thousandths.
std::uint64_t Thousandths(std::uint64_t digits, int decimals) {
    if (decimals <= 3)
        return digits * PowersOfTen[static_cast<std::size_t>(3 - decimals)];
    // The digits down to the fourth decimal.
    const std::uint64_t toFourth =
        DividersByPowerOfTen[static_cast<std::size_t>(decimals - 4)](digits);
    const std::uint64_t kept = toFourth / 10;
    return toFourth % 10 >= 5 ? kept + 1 : kept;
}

// The quick way, for magnitudes whose count of thousandths a double holds exactly: the nearest
// count of thousandths, where the magnitude times 1000 lies far enough from a half that neither
// the 15-digit step nor that product's own rounding can carry it across the half; none nearer
// than that, for the exact way. The 15-digit step moves a value by at most half a unit of its
// 15th digit, 5e-15 of it, the product by 1.2e-16 of it; the margin is twice their sum.
constexpr double QuickWayHigh = 1e12; // its thousandths below 10^15 < 2^53
constexpr double QuickWayMargin = 1.1e-14;
std::optional<std::uint64_t> NearestThousandths(double magnitude) {
    const double scaled = magnitude * 1000;
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole); // exact
    const double fromHalf = fraction - 0.5;
    if (std::fabs(fromHalf) <= QuickWayMargin * scaled)
        return std::nullopt;
    return fromHalf > 0 ? whole + 1 : whole;
}

// The integer ways, for a magnitude from IntegerWayLow up: its count of thousandths, the quick
// way's where it decides, else the exact way's; none where the 15 digits reach 10^15 (the digits'
// way takes those).
// Inlined into both callers: a call per result cost a list 5 % more.
[[gnu::always_inline]] inline std::optional<std::uint64_t> ThousandthsOf(double magnitude) {
    if (magnitude < QuickWayHigh)
        if (const std::optional<std::uint64_t> quick = NearestThousandths(magnitude))
            return quick;
    if (magnitude >= IntegerWayHigh)
        return std::nullopt;
    int decimals = 0;
    const std::optional<std::uint64_t> digits = ExactFifteenDigits(magnitude, decimals);
    if (!digits)
        return std::nullopt;
    return Thousandths(*digits, decimals);
}

// The longest decimal separator the integer way's buffer has room for beside the sign and the
// digits; a longer one (no locale has one) takes the digits' way.
constexpr std::size_t IntegerWaySeparator = 32;

// The integer way, step three: the count of thousandths written at `to` as the sign, the integer
// digits (none below one), the separator and three decimals, from the last character back;
// returns the end. Short texts copied piece by piece would cost a call for each piece.
char* WriteThousandths(char* to, std::uint64_t thousandths, bool negative,
                       const std::string& separator) {
    std::uint64_t rest = thousandths / 1000;
    // floor(log10(2) * bits) is the count of digits or one less; 0 has none.
    const auto estimate = static_cast<std::size_t>((std::bit_width(rest) * 1233) >> 12);
    const std::size_t digits = estimate + (rest >= PowersOfTen[estimate] ? 1 : 0);
    const bool minus = negative && thousandths != 0;
    char* const end = to + minus + digits + separator.size() + 3;
    char* o = end - 3;
    std::memcpy(o, Thousand[thousandths % 1000].data(), 3);
    o -= separator.size();
    if (separator.size() == 1) // the usual one byte, written without a call
        *o = separator[0];
    else
        std::copy(separator.begin(), separator.end(), o);
    for (; rest >= 1000; rest /= 1000) {
        o -= 3;
        std::memcpy(o, Thousand[rest % 1000].data(), 3);
    }
    // The first one to three digits, each count a copy of its own size, which the compiler
    // writes as moves.
    if (rest >= 100) {
        o -= 3;
        std::memcpy(o, Thousand[rest].data(), 3);
    } else if (rest >= 10) {
        o -= 2;
        std::memcpy(o, Thousand[rest].data() + 1, 2);
    } else if (rest != 0) {
        *--o = static_cast<char>('0' + rest);
    }
    if (minus)
        *--o = '-';
    return end;
}

// The same appended to a text, through a buffer appended at once.
void FormatByInteger(std::string& out, std::uint64_t thousandths, bool negative,
                     const std::string& separator) {
    char text[64];
    // Three decimals, the separator, 16 integer digits (a carry past 10^15) and the sign.
    static_assert(sizeof text >= 3 + IntegerWaySeparator + 16 + 1);
    const char* end = WriteThousandths(text, thousandths, negative, separator);
    out.append(text, static_cast<std::size_t>(end - text));
}

// The digits' way, step one: the magnitude's 15 significant digits d0.d1...d14 and the power of
// ten e they stand at, from the correctly rounded scientific text.
struct ScientificDigits {
    char digits[SignificantDigits];
    int exponent;
    char At(int i) const { return i >= 0 && i < SignificantDigits ? digits[i] : '0'; }
};

ScientificDigits FifteenDigitsOf(double magnitude) {
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific,
                                   SignificantDigits - 1);
    ScientificDigits d{};
    d.digits[0] = sci[0];
    std::copy_n(sci + 2, SignificantDigits - 1, d.digits + 1); // past "d."
    const char* exp = sci + SignificantDigits + 1;             // "e+dd" or "e-ddd"
    for (const char* p = exp + 2; p < res.ptr; ++p)
        d.exponent = d.exponent * 10 + (*p - '0');
    if (exp[1] == '-')
        d.exponent = -d.exponent;
    return d;
}

// The digits' way, step two: the fixed-point digits from 10^max(e,0) down to 10^-3, rounded on
// the fourth decimal with ties away from zero, written into buffer (MaxFixedDigits + 1 chars,
// one spare for a carry); returns where they start, the three decimals being the last three.
char* RoundToThousandths(const ScientificDigits& d, char* buffer, char*& end) {
    const int highest = std::max(d.exponent, 0);
    const int count = highest + 4;
    char* fixed = buffer + 1;
    for (int k = 0; k < count; ++k)
        fixed[k] = d.At(d.exponent - highest + k);
    end = fixed + count;
    char* begin = fixed;
    if (d.At(d.exponent + 4) >= '5') {
        int k = count - 1;
        while (k >= 0 && fixed[k] == '9')
            fixed[k--] = '0';
        if (k >= 0)
            ++fixed[k];
        else
            *--begin = '1';
    }
    return begin;
}

// Kept out of the integer way's frame: its buffer for 309 digits would cost every result the
// stack's guard.
[[gnu::noinline]] void FormatByDigits(std::string& out, double magnitude, bool negative,
                                      const std::string& separator) {
    char buffer[MaxFixedDigits + 1];
    char* end = nullptr;
    char* first = RoundToThousandths(FifteenDigitsOf(magnitude), buffer, end);
    char* const point = end - 3;
    while (first < point && *first == '0')
        ++first;
    Assemble(out, negative, std::string_view(first, static_cast<std::size_t>(point - first)), point,
             separator);
}

} // namespace

void AppendResult(std::string& text, double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return;
    const double magnitude = std::fabs(value);
    const bool negative = value < 0;
    const std::string& separator = locale.decimalSeparator;
    if (magnitude < IntegerWayLow) { // its fourth decimal is 0 whatever its digits
        Assemble(text, negative, {}, "000", separator);
        return;
    }
    const std::optional<std::uint64_t> thousandths =
        separator.size() <= IntegerWaySeparator ? ThousandthsOf(magnitude) : std::nullopt;
    if (thousandths)
        FormatByInteger(text, *thousandths, negative, separator);
    else
        FormatByDigits(text, magnitude, negative, separator);
}

char* WriteShortResult(char* to, double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return to;
    const double magnitude = std::fabs(value);
    // Below ShortResultHigh the 15 digits never reach 10^15: the integer ways always answer.
    static_assert(ShortResultHigh * 10 <= IntegerWayHigh);
    const std::uint64_t thousandths =
        magnitude < IntegerWayLow ? 0 : ThousandthsOf(magnitude).value_or(0);
    return WriteThousandths(to, thousandths, value < 0, locale.decimalSeparator);
}

void FormatResultInto(double value, const NumberLocale& locale, std::string& text) {
    text.clear();
    AppendResult(text, value, locale);
}

std::string FormatResult(double value, const NumberLocale& locale) {
    std::string text;
    AppendResult(text, value, locale);
    return text;
}

ShortestDigits DigitsOf(double value) {
    char buffer[32];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer)); // "-1.25e+01"
    ShortestDigits d;
    d.negative = sci.front() == '-';
    if (d.negative)
        sci.remove_prefix(1);
    const std::size_t e = sci.find('e');
    d.digits.assign(1, sci.front());
    if (e > 1)
        d.digits.append(sci.substr(2, e - 2));
    std::string_view power = sci.substr(e + 1);
    if (power.front() == '+')
        power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), d.exponent);
    return d;
}

std::string WriteNumber(double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return {};
    const auto [negative, digits, exponent] = DigitsOf(value);
    std::string out(negative ? "-" : "");
    const std::string& separator = locale.decimalSeparator;
    if (exponent < ShortestFixedLow || exponent >= ShortestFixedHigh) {
        out += digits.front();
        if (digits.size() > 1)
            out.append(separator).append(digits, 1);
        char exponentText[8];
        out += 'e';
        out.append(exponentText,
                   std::to_chars(exponentText, exponentText + sizeof exponentText, exponent).ptr);
    } else if (exponent < 0) {
        out.append("0").append(separator).append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out.append(digits).append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits).append(separator);
            out.append(digits, integerDigits);
        }
    }
    return out;
}

} // namespace corvanel
