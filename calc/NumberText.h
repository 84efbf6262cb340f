// Conversions between box text and numbers.
//
// Both follow the separators of the user's regional settings, which the caller passes in;
// nothing here reads or depends on the C library's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvanel {

// The separators of the user's regional settings, each as UTF-8 text: real locales use
// multi-byte ones (U+202F as the group separator in French, "€" after the number in German).
struct NumberLocale {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string currencySymbol; // empty: none is accepted
};

// Reads the text of an input box as a double, correctly rounded to the nearest double.
//
// Accepted: blanks before and after (space, tab, the no-break spaces, the ideographic space),
// an optional sign, digits with the locale's decimal separator, group separators between integer
// digits, the locale's currency symbol before or after the number (with or without a blank
// between), and an optional exponent (e or E, optional sign, digits). Full-width forms typed with
// a Chinese input method read like their ASCII forms. A number too small for a double reads as
// zero. Anything else, a number too large for a double included, gives no value.
std::optional<double> ParseNumber(std::string_view text, const NumberLocale& locale);

// Writes a result with exactly three decimals: rounded to 15 significant digits first, then that
// decimal text rounded to three decimals with ties away from zero; no digit before the separator
// below one (".500"), no grouping, a minus sign first for a negative value, and the locale's
// decimal separator. A value that rounds to zero is written without a sign. Magnitudes of 1e15
// and above are written in full from their 15 significant digits. A value that is not finite
// gives empty text.
std::string FormatResult(double value, const NumberLocale& locale);

} // namespace corvanel
