// The regional settings the fuzz targets read and write numbers under.
#pragma once

#include "NumberText.h"

#include <array>

namespace corvanel::fuzz {

inline const std::array<NumberLocale, 4> Locales{{
    {".", ",", "\u00A5"}, // Chinese: point, comma, yen
    {",", ".", "€"},      // German: comma, point, euro after the number
    {",", "\u202F", "€"}, // French: comma, narrow no-break space
    {".", ",", ""},       // C: no currency
}};

} // namespace corvanel::fuzz
