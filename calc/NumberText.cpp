#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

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

// Decodes the UTF-8 sequence at s[i]; returns its length, or 0 where the text is not UTF-8.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b0 = byte(0);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The ASCII character a full-width form typed with a Chinese input method stands for, or 0.
char FullWidthAscii(char32_t cp) {
    if (cp >= 0xFF10 && cp <= 0xFF19)
        return static_cast<char>('0' + (cp - 0xFF10));
    switch (cp) {
    case 0xFF0B:
        return '+';
    case 0xFF0D:
        return '-';
    case 0xFF0E:
        return '.';
    case 0xFF0C:
        return ',';
    case 0xFF45:
        return 'e';
    case 0xFF25:
        return 'E';
    default:
        return 0;
    }
}

// Copies the text with its full-width forms replaced by their ASCII forms (and the full-width
// yen sign by the yen sign, where that is the currency). False where the text is not UTF-8.
bool NormalizeWidth(std::string_view text, bool yenCurrency, std::string& out) {
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        if (len == 0)
            return false;
        if (const char ascii = FullWidthAscii(cp))
            out += ascii;
        else if (yenCurrency && cp == 0xFFE5)
            out += Yen;
        else
            out.append(text.substr(i, len));
        i += len;
    }
    return true;
}

bool IsSpaceGroup(std::string_view group) {
    return group == " " || group == "\u00A0" || group == "\u202F";
}

class NumberScanner {
public:
    NumberScanner(std::string_view text, const NumberLocale& locale)
        : s_(text), locale_(locale), spaceGroup_(IsSpaceGroup(locale.groupSeparator)) {}

    std::optional<double> Read();

private:
    bool At(std::string_view what, std::size_t p) const {
        return !what.empty() && s_.substr(p, what.size()) == what;
    }
    bool DigitAt(std::size_t p) const { return p < s_.size() && s_[p] >= '0' && s_[p] <= '9'; }

    // Length of the blank at p, or 0.
    std::size_t BlankAt(std::size_t p) const {
        if (p >= s_.size())
            return 0;
        if (s_[p] == ' ' || s_[p] == '\t')
            return 1;
        for (std::string_view blank : {"\u00A0", "\u2007", "\u202F", "\u3000"})
            if (At(blank, p))
                return blank.size();
        return 0;
    }

    // Length of the group separator at p, or 0. Where the locale groups with a no-break space,
    // a plain space and either no-break space serve alike.
    std::size_t GroupAt(std::size_t p) const {
        if (spaceGroup_) {
            for (std::string_view space : {" ", "\u00A0", "\u202F"})
                if (At(space, p))
                    return space.size();
            return 0;
        }
        return At(locale_.groupSeparator, p) ? locale_.groupSeparator.size() : 0;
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
    bool spaceGroup_;
    std::size_t pos_ = 0;
    bool negative_ = false;
};

std::optional<double> NumberScanner::Read() {
    SkipBlanks();
    bool signed_ = TakeSign();
    const bool currencyFirst = TakeCurrency();
    if (currencyFirst) {
        SkipBlanks();
        if (!signed_)
            signed_ = TakeSign();
    }

    // The number is rebuilt as plain ASCII for std::from_chars: sign, digits, point, exponent.
    std::string number;
    if (negative_)
        number += '-';
    const std::size_t mantissaStart = number.size();
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
    while (true) {
        if (DigitAt(pos_)) {
            number += s_[pos_++];
            ++integerDigits;
        } else if (const std::size_t group = integerDigits > 0 ? GroupAt(pos_) : 0;
                   group > 0 && DigitAt(pos_ + group)) {
            pos_ += group;
        } else {
            break;
        }
    }
    if (At(locale_.decimalSeparator, pos_)) {
        pos_ += locale_.decimalSeparator.size();
        number += '.';
        while (DigitAt(pos_)) {
            number += s_[pos_++];
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;

    // Decimal order of the leading digit, to tell an underflow from an overflow below.
    std::int64_t order = static_cast<std::int64_t>(integerDigits) - 1;
    bool allZero = true;
    for (std::size_t i = mantissaStart; i < number.size(); ++i) {
        if (number[i] == '.')
            continue;
        if (number[i] != '0') {
            allZero = false;
            break;
        }
        --order;
    }

    std::int64_t exponent = 0;
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
        ++pos_;
        number += 'e';
        bool negativeExponent = false;
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
            negativeExponent = s_[pos_] == '-';
            number += s_[pos_++];
        }
        if (!DigitAt(pos_))
            return std::nullopt;
        constexpr std::int64_t Saturated = 1'000'000'000'000;
        while (DigitAt(pos_)) {
            exponent = std::min(Saturated, exponent * 10 + (s_[pos_] - '0'));
            number += s_[pos_++];
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    SkipBlanks();
    if (!currencyFirst && TakeCurrency())
        SkipBlanks();
    if (pos_ != s_.size())
        return std::nullopt;

    double value = 0;
    const char* end = number.data() + number.size();
    const auto res = std::from_chars(number.data(), end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range && !allZero && order + exponent < 0)
        return negative_ ? -0.0 : 0.0; // too small for a double: the nearest double is zero
    if (res.ec != std::errc{} || res.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------------------------
// Writing

constexpr int SignificantDigits = 15;

} // namespace

std::optional<double> ParseNumber(std::string_view text, const NumberLocale& locale) {
    if (IsAscii(text))
        return NumberScanner(text, locale).Read();
    std::string normalized;
    if (!NormalizeWidth(text, locale.currencySymbol == Yen, normalized))
        return std::nullopt;
    return NumberScanner(normalized, locale).Read();
}

std::string FormatResult(double value, const NumberLocale& locale) {
    if (!std::isfinite(value))
        return {};

    // Step one: the value as 15 significant digits d0.d1...d14 times ten to the power e.
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value),
                                   std::chars_format::scientific, SignificantDigits - 1);
    char digits[SignificantDigits];
    digits[0] = sci[0];
    for (int i = 1; i < SignificantDigits; ++i)
        digits[i] = sci[i + 1];
    int e = 0;
    const char* expStart = sci + SignificantDigits + 2; // past "d.dddddddddddddde"
    std::from_chars(*expStart == '+' ? expStart + 1 : expStart, res.ptr, e);
    const auto digitAt = [&](int i) { return i >= 0 && i < SignificantDigits ? digits[i] : '0'; };

    // The fixed-point digits from 10^max(e,0) down to 10^-3; digit index i weighs 10^(e-i).
    const int highest = std::max(e, 0);
    const int count = highest + 4;
    std::string fixed(static_cast<std::size_t>(count), '0');
    for (int k = 0; k < count; ++k)
        fixed[static_cast<std::size_t>(k)] = digitAt(e - highest + k);

    // Round on the decimal text: the fourth decimal decides, ties away from zero.
    if (digitAt(e + 4) >= '5') {
        int k = count - 1;
        while (k >= 0 && fixed[static_cast<std::size_t>(k)] == '9')
            fixed[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0)
            ++fixed[static_cast<std::size_t>(k)];
        else
            fixed.insert(fixed.begin(), '1');
    }

    const std::size_t integerLength = fixed.size() - 3;
    std::size_t firstDigit = fixed.find_first_not_of('0');
    const bool zero = firstDigit == std::string::npos;
    firstDigit = std::min(firstDigit, integerLength);

    std::string out;
    out.reserve(fixed.size() - firstDigit + locale.decimalSeparator.size() + 1);
    if (value < 0 && !zero)
        out += '-';
    out.append(fixed, firstDigit, integerLength - firstDigit);
    out += locale.decimalSeparator;
    out.append(fixed, integerLength, 3);
    return out;
}

} // namespace corvanel
