// What the fuzz targets share: the regional settings they read and write numbers under, and
// the check that stops a run at the first broken property.
#pragma once

#include "NumberText.h"

#include <array>
#include <cstdlib>

namespace corvanel::fuzz {

inline const std::array<NumberLocale, 4> Locales{{
    {".", ",", "\u00A5"}, // Chinese: point, comma, yen
    {",", ".", "€"},      // German: comma, point, euro after the number
    {",", "\u202F", "€"}, // French: comma, narrow no-break space
    {".", ",", ""},       // C: no currency
}};

// A broken property ends the run, and libFuzzer keeps the input.
inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace corvanel::fuzz
