/*
 * Walks the text one UTF-8 character at a time, copying what is visible and spelling the rest out
 * as escapes, with AppendHex for the numeric ones. IsInvisible decides by a search of the range
 * table, so a range added there is escaped in messages too.
 */
#include "system/Shown.h"

#include "calc/Utf8.h"

#include <array>
#include <utility>

namespace corvanel {

namespace {

// What IsInvisible takes: the controls, the characters that show nothing or change the text's
// direction, and the combining marks, as ranges of code points, first to last.
constexpr std::array<std::pair<char32_t, char32_t>, 17> Invisible{{
    {0x0000, 0x001F},
    {0x007F, 0x009F},
    {0x00AD, 0x00AD},
    {0x0300, 0x036F},
    {0x061C, 0x061C},
    {0x180E, 0x180E},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2060, 0x206F},
    {0x20D0, 0x20FF},
    {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},
    {0xE0000, 0xE007F},
    {0x2028, 0x2029},
}};

// Highest digit first: 0xAD with four digits gives 00AD, the shifts being 12, 8, 4 and 0.
void AppendHex(std::string& out, char32_t value, int digits) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += Hex[(value >> shift) & 0xF];
}

} // namespace

bool IsInvisible(char32_t c) {
    for (const auto& [first, last] : Invisible)
        if (c >= first && c <= last)
            return true;
    return false;
}

std::string Shown(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Reached only while text remains, so a text of exactly `most` characters gets no cut
        // mark.
        if (characters == most) {
            out += CutMarkUtf8;
            break;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, i, c);
        if (length == 0) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(text[i]), 2);
            // Only the one bad byte is stepped over, so decoding resumes at the very next; it
            // counts as one character towards the limit.
            ++i;
            continue;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (IsInvisible(c)) {
            out += "\\u{";
            AppendHex(out, c, c > 0xFFFF ? 5 : 4);
            out += '}';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

} // namespace corvanel
