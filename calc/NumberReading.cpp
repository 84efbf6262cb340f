// Reading a box's text as a number: ParseNumber and the helpers for the typed forms and blanks.
#include "calc/NumberText.h"
#include "calc/Utf8.h"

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

    // The number, or no value; failure set to OutOfRange where the number is well-formed but
    // beyond a double, else left as it was.
    std::optional<double> Read(ParseFailure& failure);
    // The number's text in plain ASCII, whatever its size; none where it is of no accepted form.
    std::optional<std::string> ReadPlain();

private:
    // The steps of Read, in order; each goes on from where the one before stopped, and all but
    // the last say whether the text is still of an accepted form.
    bool ReadPrefix();
    bool ReadMantissa();
    bool ReadExponent(bool currencyFirst);
    bool ReadSuffix(bool currencyFirst);
    // Where the number stands in the text: its start, its mantissa's end and its end.
    struct Span {
        std::size_t start;
        std::size_t mantissaEnd;
        std::size_t end;
    };
    // The steps above, all of them; none where the text is of no accepted form.
    std::optional<Span> Scan();
    std::optional<double> Convert(const Span& number, ParseFailure& failure) const;
    // The number without group separators and with a point for the decimal separator.
    std::string Plain(const Span& number) const;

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

std::optional<NumberScanner::Span> NumberScanner::Scan() {
    const bool currencyFirst = ReadPrefix();
    Span number{pos_, 0, 0}; // the ends as they are read
    if (!ReadMantissa())
        return std::nullopt;
    number.mantissaEnd = pos_;
    if (!ReadExponent(currencyFirst))
        return std::nullopt;
    number.end = pos_;
    if (!ReadSuffix(currencyFirst))
        return std::nullopt;
    return number;
}

std::optional<double> NumberScanner::Read(ParseFailure& failure) {
    const std::optional<Span> number = Scan();
    return number ? Convert(*number, failure) : std::nullopt;
}

std::optional<std::string> NumberScanner::ReadPlain() {
    const std::optional<Span> number = Scan();
    if (!number)
        return std::nullopt;
    std::string plain = Plain(*number);
    if (negative_)
        plain.insert(plain.begin(), '-');
    return plain;
}

std::string NumberScanner::Plain(const Span& number) const {
    const auto [numberStart, mantissaEnd, numberEnd] = number;
    std::string copy;
    copy.reserve(numberEnd - numberStart);
    // The separators where ReadMantissa took them: a decimal separator may begin like a group
    // separator (a byte prefix of it), so each is known by its place, not its bytes.
    for (std::size_t p = numberStart; p < mantissaEnd;) {
        if (p == decimalAt_) {
            copy += '.';
            p += locale_.decimalSeparator.size();
        } else if (DigitAt(p)) {
            copy += s_[p++];
        } else {
            p += std::max<std::size_t>(GroupAt(p), 1); // a group separator: left out
        }
    }
    copy.append(s_.substr(mantissaEnd, numberEnd - mantissaEnd));
    return copy;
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

// The well-formed number as a double. std::from_chars reads it
// as it stands where it is already plain ASCII; otherwise a copy without group separators and
// with a point for the decimal separator.
std::optional<double> NumberScanner::Convert(const Span& number, ParseFailure& failure) const {
    std::string_view plain = s_.substr(number.start, number.end - number.start);
    std::string copy;
    if (grouped_ || (pointed_ && locale_.decimalSeparator != ".")) {
        copy = Plain(number);
        plain = copy;
    }

    double value = 0;
    const char* end = plain.data() + plain.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): from_chars reads [first, end)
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

} // namespace

std::string CurrencyAsRead(const std::string& symbol) {
    char32_t cp = 0;
    const bool fullWidthYen =
        !symbol.empty() && DecodeUtf8(symbol, 0, cp) == symbol.size() && cp == FullWidthYen;
    return fullWidthYen ? std::string(Yen) : symbol;
}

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

std::optional<std::string> PlainNumber(std::string_view text, const NumberLocale& locale) {
    if (IsAscii(text))
        return NumberScanner(text, locale).ReadPlain();
    std::string normalized;
    if (!NormalizeTyped(text, locale, normalized))
        return std::nullopt;
    return NumberScanner(normalized, locale).ReadPlain();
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
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): it reads [first, end)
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

std::optional<RowFields> FieldsOfRow(std::string_view text) {
    constexpr std::string_view Separators = "\t;";
    if (text.find_first_of(Separators) == std::string_view::npos)
        return std::nullopt;
    while (!text.empty() && (text.back() == '\t' || text.back() == ';' || text.back() == ' '))
        text.remove_suffix(1); // the empty fields at the end
    RowFields row;
    for (std::size_t start = 0; start <= text.size() && row.count < 3;) {
        const std::size_t end = std::min(text.find_first_of(Separators, start), text.size());
        if (row.count < 2)
            row.first[static_cast<std::size_t>(row.count)] =
                WithoutBlanks(text.substr(start, end - start));
        ++row.count;
        start = end + 1;
    }
    return row;
}

std::optional<std::array<std::string_view, 2>> TwoPastedNumbers(std::string_view text,
                                                                const NumberLocale& locale) {
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);
    std::array<std::string_view, 2> cells;
    const std::size_t lines = std::count(text.begin(), text.end(), '\n');
    if (const std::optional<RowFields> row = FieldsOfRow(text)) {
        if (lines != 0 || row->count < 1 || row->count > 2)
            return std::nullopt;
        cells = row->first;
    } else if (lines == 1) { // a column of two cells
        const std::size_t at = text.find('\n');
        std::string_view first = text.substr(0, at);
        if (first.ends_with('\r'))
            first.remove_suffix(1);
        cells = {WithoutBlanks(first), WithoutBlanks(text.substr(at + 1))};
    } else {
        return std::nullopt;
    }
    if (cells[0].empty() && cells[1].empty())
        return std::nullopt;
    for (std::string_view cell : cells)
        if (!cell.empty() && !ParseNumber(cell, locale))
            return std::nullopt;
    return cells;
}

} // namespace corvanel
