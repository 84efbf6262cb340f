// Text from the command line, the environment or the input, as the program's messages quote it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanel {

// The mark of a cut: what a shortened text ends in, wherever the program shortens one, as a
// character and in UTF-8.
inline constexpr char16_t CutMark = u'\u2026';
inline constexpr std::string_view CutMarkUtf8 = "\u2026";
static_assert(CutMarkUtf8 == "\xE2\x80\xA6" && CutMark == 0x2026);

// Whether a character is one that shows nothing of its own or changes what is around it: the
// control characters (C0, DEL and C1), the format characters that are invisible or turn the
// direction of the text (U+00AD, U+061C, U+180E, U+200B to U+200F, U+202A to U+202E, U+2060 to
// U+206F, U+FEFF, U+FFF9 to U+FFFB, the tags U+E0000 to U+E007F) and the combining marks
// (U+0300 to U+036F, U+1AB0 to U+1AFF, U+1DC0 to U+1DFF, U+20D0 to U+20FF, U+FE20 to U+FE2F).
bool IsInvisible(char32_t c);

// A text as a message quotes it, so that the terminal shows it as it is and nothing of it acts
// on the terminal: an invisible character (above) written as \n, \r, \t or \u{XXXX}, a byte that
// is not UTF-8 as \xFF; at most `most` characters of it, the rest left out and marked with CutMark.
std::string Shown(std::string_view text, std::size_t most = std::string_view::npos);

} // namespace corvanel
