// Conversions between box text and numbers.
//
// Both follow the separators of the user's regional settings, which the caller passes in;
// nothing here reads or depends on the C library's locale.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvanel {

// Where the group separators of a locale stand.
enum class Grouping {
    Threes,        // 1,234,567
    ThreeThenTwos, // 12,34,567 (the Indian lakh and crore), and threes as well
};

// The separators of the user's regional settings, each as UTF-8 text: real locales use
// multi-byte ones (U+202F as the group separator in French, "€" after the number in German).
struct NumberLocale {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string currencySymbol; // empty: none is accepted
    Grouping grouping = Grouping::Threes;
};

// Why a text gave no number.
enum class ParseFailure {
    NotANumber, // not of any accepted form
    OutOfRange, // a well-formed number beyond the range of a double
};

// Reads the text of an input box as a double, correctly rounded to the nearest double.
//
// Accepted, and nothing else:
// - blanks before and after: space, tab, line breaks (LF, CR, VT, FF, U+0085, U+2028, U+2029) and
//   every Unicode space character (U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000);
// - an optional sign, + or -, with the minus sign U+2212 read as -;
// - digits with the locale's decimal separator;
// - group separators only where the locale puts them: a first group of one to three digits,
//   then groups of exactly three up to the decimal separator ("1,234,567.5"; never "1,5",
//   "12,34" or "1,0000"); where the locale groups by three then twos, also a first group of
//   one or two digits, groups of two, and a last group of three ("12,34,567"). Where the locale
//   groups with a space or a no-break space, any of the three serves; where it groups with
//   U+2019, so does the apostrophe typed for it, and the other way round;
// - the locale's currency symbol before or after the number, with or without a blank between;
// - an optional exponent: e or E, an optional sign, digits.
// Every full-width form of an ASCII character (U+FF01 to U+FF5E) reads like that character, the
// full-width yen sign like the yen sign where that is the currency, and, where the locale's
// decimal separator is a point, the ideographic full stop U+3002 as the point.
//
// A number too small for a double reads as zero, with its sign. A well-formed number too large
// for a double gives no value and OutOfRange; any other text, including text that is not UTF-8,
// gives no value and NotANumber. The reason is written to failure where it is given. Any
// separators may be given, even ones that begin alike; the reading always ends.
std::optional<double> ParseNumber(std::string_view text, const NumberLocale& locale,
                                  ParseFailure* failure = nullptr);

// The number a text holds, as ParseNumber reads its form, in plain ASCII whatever its size:
// a minus sign where it is negative, the digits with a point for the decimal separator and
// without group separators, the exponent as written ("1234.5", "-1e400"); none where
// ParseNumber would not read the text as a number of any size.
std::optional<std::string> PlainNumber(std::string_view text, const NumberLocale& locale);

// A currency symbol as ParseNumber takes it: the full-width yen sign (U+FFE5), which some
// locales give, as the yen sign (U+00A5); the reading accepts either where the yen is the
// currency.
std::string CurrencyAsRead(const std::string& symbol);

// Whether a text is the locale's group separator or one of the forms ParseNumber reads for it.
bool IsGroupSeparatorForm(std::string_view text, const NumberLocale& locale);

// The locale with the decimal separator given. Where that is the group separator or a form of
// it (a comma asked for where commas group), no group separator is read, rather than a
// misreading.
NumberLocale WithDecimalSeparator(NumberLocale locale, std::string decimal);

// The ASCII character ParseNumber reads a typed form as: every full-width form of an ASCII
// character (U+FF01 to U+FF5E), the minus sign U+2212, and, where the decimal separator is a point
// (pointDecimal), the ideographic full stop U+3002. 0 for any other character.
char TypedAscii(char32_t character, bool pointDecimal);

// Whether a character is one of the blanks ParseNumber ignores around a number: ASCII white
// space, the other line breaks and every Unicode space.
bool IsBlank(char32_t character);

// The text without the blanks before and after it, the ones ParseNumber ignores. Where the text
// is not UTF-8, only the blanks before the first bad byte and after the last are left out.
std::string_view WithoutBlanks(std::string_view text);

// The fields of a row of cells as a spreadsheet copies it, or a line of corvanel-cli's list
// written the same way: separated by tabs or semicolons, each without the blanks around it, the
// empty fields at the end left out (a spreadsheet writes them for the columns after). The first
// two fields (empty where the row has fewer), and how many there are, 3 for three or more; none
// where the text holds neither a tab nor a semicolon.
struct RowFields {
    std::array<std::string_view, 2> first;
    int count = 0;
};
std::optional<RowFields> FieldsOfRow(std::string_view text);

// Two spreadsheet cells pasted as one text, the two of a row or a column: a row of FieldsOfRow
// with one or two fields, or two texts separated by one line break (LF or CRLF), with at most a
// line break after them, as a spreadsheet ends a copied row. Each cell is empty or a text that
// ParseNumber reads, and one at least is not empty: "⇥360" is X empty and Y 360, as the
// command line reads that line. The two texts without the blanks around them; none for any
// other text, a single number among them.
std::optional<std::array<std::string_view, 2>> TwoPastedNumbers(std::string_view text,
                                                                const NumberLocale& locale);

// Writes a result with exactly three decimals: rounded to 15 significant digits first, then that
// decimal text rounded to three decimals with ties away from zero; no digit before the separator
// below one (".500"), no grouping, a minus sign first for a negative value, and the locale's
// decimal separator. A value that rounds to zero is written without a sign. Magnitudes of 1e15
// and above are written in full from their 15 significant digits. A value that is not finite
// gives empty text.
std::string FormatResult(double value, const NumberLocale& locale);
// The same into text, in place of what it held: a ring's 66 results spared a move each.
void FormatResultInto(double value, const NumberLocale& locale, std::string& text);
// The same appended to text: a table written straight into its buffer.
void AppendResult(std::string& text, double value, const NumberLocale& locale);
// The same written at `to`, for a value that is not finite or is below ShortResultHigh in
// magnitude; `to` has room for MostShortResultBytes(locale). Returns where the text ends.
constexpr double ShortResultHigh = 1e14;
inline std::size_t MostShortResultBytes(const NumberLocale& locale) {
    return 1 + 15 + locale.decimalSeparator.size() + 3; // a sign, digits, decimals
}
char* WriteShortResult(char* to, double value, const NumberLocale& locale);

// A finite double's shortest digits that read back as it, as std::to_chars finds them: its sign,
// the digits (one at least, "0" for zero) and the power of ten of the first, so that -12.5 is
// {true, "125", 1} and 0.001 is {false, "1", -3}.
struct ShortestDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
ShortestDigits DigitsOf(double value);

// Writes a number as the tables give an input: exactly, as the shortest text that ParseNumber
// reads back as the same double, in ASCII digits with the locale's decimal separator, no group
// separator and no currency: "1234567.5", "0.001", "-0". From 10^21 up and below 10^-6 with an
// exponent, as "1e21", "1,5e-7". A value that is not finite gives empty text.
std::string WriteNumber(double value, const NumberLocale& locale);

} // namespace corvanel
