// Text as the program's messages quote it: what shows nothing or acts on a terminal is written
// as an escape, a byte that is not UTF-8 as \xFF, and a long text is cut with the mark.
#include "system/Shown.h"

#include <gtest/gtest.h>
#include <string>

using corvanel::CutMarkUtf8;
using corvanel::IsInvisible;
using corvanel::Shown;

TEST(Shown, QuotesWhatWouldNotShowAsItIs) {
    struct Case {
        std::string text;
        std::size_t most;
        std::string shown;
    };
    const Case cases[] = {
        {"1,5", std::string::npos, "1,5"},
        {"一二三", std::string::npos, "一二三"},
        {"a\nb\rc\td", std::string::npos, R"(a\nb\rc\td)"},
        {"\x1B[31mred", std::string::npos, "\\u{001B}[31mred"}, // a terminal's escape
        {"\u202Eevil", std::string::npos, "\\u{202E}evil"},     // turns the text around
        {"e\u0301", std::string::npos, "e\\u{0301}"},           // a combining mark
        {"\xF3\xA0\x80\x81", std::string::npos, "\\u{E0001}"},  // a tag, five digits
        {"a\xFF"
         "b",
         std::string::npos, "a\\xFFb"},                                 // not UTF-8
        {"\xE4\xB8", std::string::npos, "\\xE4\\xB8"},                  // a character cut short
        {"\xC0\xAF", std::string::npos, "\\xC0\\xAF"},                  // "/" written too long
        {"\xED\xA0\x80", std::string::npos, R"(\xED\xA0\x80)"},         // a surrogate
        {"\xF4\x90\x80\x80", std::string::npos, R"(\xF4\x90\x80\x80)"}, // past U+10FFFF
        {"123456", 4, "1234" + std::string(CutMarkUtf8)},
        {"1234", 4, "1234"},
        {"一二三四五", 2, "一二" + std::string(CutMarkUtf8)}, // characters, not bytes
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.text, c.most), c.shown) << c.text;
}

TEST(Shown, TellsTheInvisibleFromTheVisible) {
    for (char32_t c : {0x00, 0x1F, 0x7F, 0x9F, 0xAD, 0x200B, 0x200F, 0x2028, 0xFEFF, 0xE007F})
        EXPECT_TRUE(IsInvisible(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : {0x20, 0x41, 0x7E, 0xA0, 0x4E00, 0x2010, 0xFF10, 0x1F600})
        EXPECT_FALSE(IsInvisible(c)) << std::hex << static_cast<unsigned>(c);
}
