// The regional settings the tests of the number reading and writing use, as the locales give
// them: one place for the core's tests and for the fuzz targets.
#pragma once

#include "calc/NumberText.h"

#include <array>

namespace corvanel::testing {

inline const NumberLocale Chinese{".", ",", "\u00A5"};   // point, comma, yen
inline const NumberLocale German{",", ".", "€"};         // comma, point, euro after the number
inline const NumberLocale GermanLatin1{",", ".", "EUR"}; // the euro where the character set lacks €
inline const NumberLocale French{",", "\u202F", "€"};    // comma, narrow no-break space
inline const NumberLocale Swiss{".", "\u2019", "CHF"};   // point, right single quotation mark
inline const NumberLocale Plain{".", ",", ""};           // C: no currency
inline const NumberLocale Indian{".", ",", "\u20B9", Grouping::ThreeThenTwos};

// The ones the fuzz targets pick from.
inline const std::array<NumberLocale, 4> Fuzzed{Chinese, German, French, Plain};

} // namespace corvanel::testing
