#include "NumberText.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace corvanel {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

constexpr std::string_view Yen = "\u00A5";

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

bool IsPlainNumber(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-'))
            return false;
    return true;
}

// Where the locale's decimal separator is a point, the ideographic full stop a Chinese input
// method types in its punctuation mode stands for it.
constexpr char32_t IdeographicFullStop = 0x3002;
constexpr char32_t MinusSign = 0x2212;
constexpr char32_t FullWidthYen = 0xFFE5;

// Copies the text with its typed forms replaced by what they stand for (and the full-width yen
// sign by the yen sign, where that is the currency). False where the text is not UTF-8.
bool NormalizeTyped(std::string_view text, const NumberLocale& locale, std::string& out) {
    const bool yenCurrency = locale.currencySymbol == Yen;
    const bool pointDecimal = locale.decimalSeparator == ".";
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        if (len == 0)
            return false;
        if (const char ascii = TypedAscii(cp, pointDecimal))
            out += ascii;
        else if (yenCurrency && cp == FullWidthYen)
            out += Yen;
        else
            out.append(text.substr(i, len));
        i += len;
    }
    return true;
}

// Group separators that people type for one another: where the locale groups with one of a set,
// any of the set serves. A plain space and the no-break spaces; the apostrophe and U+2019.
using GroupForms = std::array<std::string_view, 3>;
constexpr std::array<GroupForms, 2> InterchangeableGroups{{
    {" ", "\u00A0", "\u202F"},
    {"'", "\u2019", ""},
}};

// The forms the locale's group separator may take: its set, or itself alone.
GroupForms GroupFormsOf(std::string_view group) {
    for (const GroupForms& forms : InterchangeableGroups)
        if (!group.empty() && std::find(forms.begin(), forms.end(), group) != forms.end())
            return forms;
    return {group, "", ""};
}

// Whether the groups of digits between group separators stand where the locale puts them: in
// threes (a first group of one to three digits, then groups of exactly three), or, where the
// locale groups so, also with a last group of three and groups of two before it (1,00,000).
class GroupCheck {
public:
    // A group before a separator has ended, with this many digits.
    void Ended(std::size_t digits) {
        if (groups_++ == 0) {
            first_ = digits;
            return;
        }
        middleThrees_ = middleThrees_ && digits == 3;
        middleTwos_ = middleTwos_ && digits == 2;
    }
    // Whether the groups fit, the last (before the decimal separator) of this many digits.
    bool Fit(std::size_t last, Grouping grouping) const {
        if (last != 3)
            return false;
        const bool threes = first_ >= 1 && first_ <= 3 && middleThrees_;
        const bool twos =
            grouping == Grouping::ThreeThenTwos && first_ >= 1 && first_ <= 2 && middleTwos_;
        return threes || twos;
    }

private:
    std::size_t groups_ = 0;
    std::size_t first_ = 0;
    bool middleThrees_ = true;
    bool middleTwos_ = true;
};

class NumberScanner {
public:
    NumberScanner(std::string_view text, const NumberLocale& locale)
        : s_(text), locale_(locale), groups_(GroupFormsOf(locale.groupSeparator)) {}

    // The number, or no value with the reason in failure.
    std::optional<double> Read(ParseFailure& failure);

private:
    // The steps of Read, in order; each goes on from where the one before stopped, and all but
    // the last say whether the text is still of an accepted form.
    bool ReadPrefix();
    bool ReadMantissa();
    bool ReadExponent(bool currencyFirst);
    bool ReadSuffix(bool currencyFirst);
    std::optional<double> Convert(std::size_t numberStart, std::size_t mantissaEnd,
                                  std::size_t numberEnd, ParseFailure& failure) const;

    bool At(std::string_view what, std::size_t p) const {
        return !what.empty() && s_.substr(p, what.size()) == what;
    }
    bool DigitAt(std::size_t p) const { return p < s_.size() && s_[p] >= '0' && s_[p] <= '9'; }

    // Length of the blank at p, or 0. The text is UTF-8: the ASCII texts are read as they are,
    // every other one after NormalizeTyped has checked it.
    std::size_t BlankAt(std::size_t p) const {
        if (p >= s_.size())
            return 0;
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(s_, p, cp);
        return len > 0 && IsBlank(cp) ? len : 0;
    }

    // Length of the group separator at p, in any of its forms, or 0.
    std::size_t GroupAt(std::size_t p) const {
        for (std::string_view form : groups_)
            if (At(form, p))
                return form.size();
        return 0;
    }

    void SkipBlanks() {
        while (const std::size_t len = BlankAt(pos_))
            pos_ += len;
    }

    bool TakeSign() {
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
            negative_ = s_[pos_] == '-';
            ++pos_;
            return true;
        }
        return false;
    }

    bool TakeCurrency() {
        if (!At(locale_.currencySymbol, pos_))
            return false;
        pos_ += locale_.currencySymbol.size();
        return true;
    }

    std::string_view s_;
    const NumberLocale& locale_;
    GroupForms groups_;
    std::size_t pos_ = 0;
    bool negative_ = false;
    // What ReadMantissa and ReadExponent found.
    bool grouped_ = false;
    bool pointed_ = false;
    bool nonZero_ = false;
    std::size_t decimalAt_ = std::string_view::npos; // where the decimal separator stands
    std::size_t integerDigits_ = 0;
    std::size_t fractionDigits_ = 0;
    std::size_t leadingZeros_ = 0;
    std::int64_t exponent_ = 0;
};

std::optional<double> NumberScanner::Read(ParseFailure& failure) {
    failure = ParseFailure::NotANumber;
    const bool currencyFirst = ReadPrefix();
    const std::size_t numberStart = pos_;
    if (!ReadMantissa())
        return std::nullopt;
    const std::size_t mantissaEnd = pos_;
    if (!ReadExponent(currencyFirst))
        return std::nullopt;
    const std::size_t numberEnd = pos_;
    if (!ReadSuffix(currencyFirst))
        return std::nullopt;
    return Convert(numberStart, mantissaEnd, numberEnd, failure);
}

// Blanks, a sign and a currency symbol, in either order. True where the symbol came first.
bool NumberScanner::ReadPrefix() {
    SkipBlanks();
    const bool signed_ = TakeSign();
    const bool currencyFirst = TakeCurrency();
    if (currencyFirst) {
        SkipBlanks();
        if (!signed_)
            TakeSign();
    }
    return currencyFirst;
}

// Digits with group separators where the locale puts them, then the decimal separator and more
// digits. Counts the digits, so that Convert can tell an underflow from an overflow.
bool NumberScanner::ReadMantissa() {
    const auto countDigit = [&] {
        if (s_[pos_] != '0')
            nonZero_ = true;
        else if (!nonZero_)
            ++leadingZeros_;
        ++pos_;
    };
    GroupCheck groups;
    std::size_t groupDigits = 0; // digits since the last group separator, or since the start
    while (true) {
        if (DigitAt(pos_)) {
            countDigit();
            ++integerDigits_;
            ++groupDigits;
        } else if (const std::size_t group = integerDigits_ > 0 ? GroupAt(pos_) : 0;
                   group > 0 && DigitAt(pos_ + group)) {
            groups.Ended(groupDigits);
            pos_ += group;
            grouped_ = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped_ && !groups.Fit(groupDigits, locale_.grouping))
        return false;
    if (At(locale_.decimalSeparator, pos_)) {
        decimalAt_ = pos_;
        pos_ += locale_.decimalSeparator.size();
        pointed_ = true;
        while (DigitAt(pos_)) {
            countDigit();
            ++fractionDigits_;
        }
    }
    return integerDigits_ + fractionDigits_ > 0;
}

// An optional exponent: e or E, an optional sign, digits. Its value saturates far beyond any
// double's range, where only its sign matters. A currency symbol that starts with an E ("EUR",
// where the character set has no euro sign) is the symbol, written straight after the number.
bool NumberScanner::ReadExponent(bool currencyFirst) {
    if (pos_ >= s_.size() || (s_[pos_] != 'e' && s_[pos_] != 'E'))
        return true;
    if (!currencyFirst && At(locale_.currencySymbol, pos_))
        return true;
    ++pos_;
    bool negativeExponent = false;
    if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-'))
        negativeExponent = s_[pos_++] == '-';
    if (!DigitAt(pos_))
        return false;
    constexpr std::int64_t Saturated = 1'000'000'000'000;
    for (; DigitAt(pos_); ++pos_)
        exponent_ = std::min(Saturated, exponent_ * 10 + (s_[pos_] - '0'));
    if (negativeExponent)
        exponent_ = -exponent_;
    return true;
}

// Blanks and, where none came first, a currency symbol; then nothing more.
bool NumberScanner::ReadSuffix(bool currencyFirst) {
    SkipBlanks();
    if (!currencyFirst && TakeCurrency())
        SkipBlanks();
    return pos_ == s_.size();
}

// The well-formed number between numberStart and numberEnd as a double. std::from_chars reads it
// as it stands where it is already plain ASCII; otherwise a copy without group separators and
// with a point for the decimal separator.
std::optional<double> NumberScanner::Convert(std::size_t numberStart, std::size_t mantissaEnd,
                                             std::size_t numberEnd, ParseFailure& failure) const {
    std::string_view plain = s_.substr(numberStart, numberEnd - numberStart);
    std::string copy;
    if (grouped_ || (pointed_ && locale_.decimalSeparator != ".")) {
        copy.reserve(plain.size());
        // The separators where ReadMantissa took them: a decimal separator may begin like a
        // group separator (a byte prefix of it), so each is known by its place, not its bytes.
        for (std::size_t p = numberStart; p < mantissaEnd;) {
            if (p == decimalAt_) {
                copy += '.';
                p += locale_.decimalSeparator.size();
            } else if (DigitAt(p)) {
                copy += s_[p++];
            } else if (const std::size_t group = GroupAt(p); group > 0) {
                p += group;
            } else {
                return std::nullopt; // not what ReadMantissa took: never reached
            }
        }
        copy.append(s_.substr(mantissaEnd, numberEnd - mantissaEnd));
        plain = copy;
    }

    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto res = std::from_chars(plain.data(), end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // The decimal order of the leading digit tells an underflow from an overflow.
        const std::int64_t order = static_cast<std::int64_t>(integerDigits_) - 1 -
                                   static_cast<std::int64_t>(leadingZeros_);
        if (!nonZero_ || order + exponent_ >= 0) {
            failure = ParseFailure::OutOfRange;
            return std::nullopt;
        }
        value = 0; // too small for a double: the nearest double is zero
    } else if (res.ec != std::errc{} || res.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative_ ? -value : value;
}

// ---------------------------------------------------------------------------------------------
// Writing: the value's 15 significant digits, rounded to three decimals, assembled with the sign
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
// the separator and three decimals. A value that rounds to zero has no sign.
void Assemble(std::string& out, bool negative, std::string_view integer, const char* decimals,
              const std::string& separator) {
    const bool zero =
        integer.empty() && decimals[0] == '0' && decimals[1] == '0' && decimals[2] == '0';
    const bool minus = negative && !zero;
    out.assign(minus + integer.size() + separator.size() + 3, '-');
    char* o = std::copy(integer.begin(), integer.end(), out.data() + minus);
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
// multiplication: a division by a variable would cost more than the rest of a result.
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

// The longest decimal separator the integer way's buffer has room for beside the sign and the
// digits; a longer one (no locale has one) takes the digits' way.
constexpr std::size_t IntegerWaySeparator = 32;

// The integer way, step three: written from the last character back, the three decimals, the
// separator (at most IntegerWaySeparator bytes), the integer digits and the sign, into a buffer
// copied into the text once. Short texts copied piece by piece would cost a call for each piece.
void FormatByInteger(std::string& out, std::uint64_t thousandths, bool negative,
                     const std::string& separator) {
    char text[64];
    // Three decimals, the separator, 16 integer digits (a carry past 10^15) and the sign.
    static_assert(sizeof text >= 3 + IntegerWaySeparator + 16 + 1);
    char* const end = text + sizeof text;
    char* o = end;
    const auto part = static_cast<unsigned>(thousandths % 1000);
    std::uint64_t rest = thousandths / 1000;
    o -= 3;
    std::memcpy(o, Thousand[part].data(), 3);
    o -= separator.size();
    if (separator.size() == 1) // the usual one byte: a call to copy it costs more than a result
        *o = separator[0];
    else
        std::copy(separator.begin(), separator.end(), o);
    for (; rest >= 1000; rest /= 1000) {
        o -= 3;
        std::memcpy(o, Thousand[rest % 1000].data(), 3);
    }
    if (rest != 0) { // the first one to three digits
        const std::size_t length = rest >= 100 ? 3 : rest >= 10 ? 2 : 1;
        o -= length;
        std::memcpy(o, Thousand[rest].data() + 3 - length, length);
    }
    if (negative && thousandths != 0)
        *--o = '-';
    out.assign(o, end);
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

bool IsGroupSeparatorForm(std::string_view text, const NumberLocale& locale) {
    const GroupForms forms = GroupFormsOf(locale.groupSeparator);
    return !text.empty() && std::find(forms.begin(), forms.end(), text) != forms.end();
}

NumberLocale WithDecimalSeparator(NumberLocale locale, std::string decimal) {
    locale.decimalSeparator = std::move(decimal);
    if (IsGroupSeparatorForm(locale.decimalSeparator, locale))
        locale.groupSeparator.clear();
    return locale;
}

std::optional<double> ParseNumber(std::string_view text, const NumberLocale& locale,
                                  ParseFailure* failure) {
    const auto refuse = [&](ParseFailure why) {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    // The common case, a bare number with a point: std::from_chars reads exactly these forms
    // when the text holds nothing but digits, points, e, E and minus signs. Out of range, the
    // scanner below tells an underflow from an overflow.
    if (locale.decimalSeparator == "." && IsPlainNumber(text)) {
        double plain = 0;
        const char* end = text.data() + text.size();
        const auto res = std::from_chars(text.data(), end, plain, std::chars_format::general);
        if (res.ec == std::errc{} && res.ptr == end && std::isfinite(plain))
            return plain;
        if (res.ec != std::errc::result_out_of_range)
            return refuse(ParseFailure::NotANumber);
    }
    ParseFailure why = ParseFailure::NotANumber;
    std::optional<double> value;
    std::string normalized;
    if (IsAscii(text))
        value = NumberScanner(text, locale).Read(why);
    else if (NormalizeTyped(text, locale, normalized))
        value = NumberScanner(normalized, locale).Read(why);
    return value ? value : refuse(why);
}

bool IsBlank(char32_t cp) {
    return cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

char TypedAscii(char32_t cp, bool pointDecimal) {
    if (cp >= 0xFF01 && cp <= 0xFF5E)
        return static_cast<char>(cp - 0xFEE0);
    if (cp == MinusSign)
        return '-';
    if (pointDecimal && cp == IdeographicFullStop)
        return '.';
    return 0;
}

std::string_view WithoutBlanks(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = 0; // past the last character that is not a blank
    bool leading = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t decoded = DecodeUtf8(text, i, cp);
        const std::size_t len = decoded != 0 ? decoded : 1; // a bad byte counts as text
        if (decoded == 0 || !IsBlank(cp)) {
            if (leading)
                start = i;
            leading = false;
            end = i + len;
        }
        i += len;
    }
    return leading ? text.substr(0, 0) : text.substr(start, end - start);
}

void FormatResultInto(double value, const NumberLocale& locale, std::string& text) {
    if (!std::isfinite(value)) {
        text.clear();
        return;
    }
    const double magnitude = std::fabs(value);
    const bool negative = value < 0;
    const std::string& separator = locale.decimalSeparator;
    int decimals = 0;
    if (magnitude < IntegerWayLow) // its fourth decimal is 0 whatever its digits
        Assemble(text, negative, {}, "000", separator);
    else if (const std::optional<std::uint64_t> digits =
                 magnitude < IntegerWayHigh && separator.size() <= IntegerWaySeparator
                     ? ExactFifteenDigits(magnitude, decimals)
                     : std::nullopt)
        FormatByInteger(text, Thousandths(*digits, decimals), negative, separator);
    else
        FormatByDigits(text, magnitude, negative, separator);
}

std::string FormatResult(double value, const NumberLocale& locale) {
    std::string text;
    FormatResultInto(value, locale, text);
    return text;
}

} // namespace corvanel
