// Reading UTF-8 text a character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvanel {

// What a UTF-8 file may start with to say it is UTF-8: spreadsheets read a CSV so only with it.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Decodes the UTF-8 sequence at s[i] into cp; returns its length, or 0 where the text there is
// not UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF
// or cut off by the end of the text).
inline std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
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

} // namespace corvanel
