// What the fuzz targets share: the regional settings they read and write numbers under, and
// the check that stops a run at the first broken property.
#pragma once

#include "calc/NumberText.h"
#include "tests/TestLocales.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace corvanel::fuzz {

inline const auto& Locales = testing::Fuzzed;

// A fuzz input: its first byte picks the regional settings, the rest is the target's.
struct Input {
    const NumberLocale& locale;
    std::string_view rest;
};

// The input of a run; none for an empty one.
inline std::optional<Input> Split(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return std::nullopt;
    return Input{Locales[data[0] % Locales.size()],
                 std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)};
}

// A broken property ends the run, and libFuzzer keeps the input.
inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace corvanel::fuzz
