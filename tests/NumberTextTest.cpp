#include "calc/NumberText.h"

#include "tests/TestLocales.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <string>

using namespace corvanel;

using namespace corvanel::testing;

// ---------------------------------------------------------------------------------------------
// FormatResult

TEST(FormatResult, RoundsTheFifteenDigitTextWithTiesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {1.0625, "1.063"},
        {0.0625, ".063"},
        {0.66665, ".667"}, // held slightly below 0.66665; its 15-digit text is a tie
        {16459.588499999998, "16459.589"},
        {119.98799999999997, "119.988"},
        {-2.0625, "-2.063"},
        {-0.5, "-.500"},
        {0.5, ".500"},
        {0.0, ".000"},
        {-0.0, ".000"},
        {-0.0004, ".000"}, // rounds to zero: no sign
        {-0.0005, "-.001"},
        {180.0, "180.000"},
        {0.9996, "1.000"},
        {9.9995, "10.000"},
        {-999.9995, "-1000.000"},
        {1234567.0, "1234567.000"}, // never grouped
        {1e15, "1000000000000000.000"},
        {1.5e20, "150000000000000000000.000"},
        {123456789012345678.0, "123456789012346000.000"},
        {1e-20, ".000"},
        {std::numeric_limits<double>::denorm_min(), ".000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatResult(value, {}), text) << value;
}

TEST(FormatResult, WritesTheLocaleDecimalSeparator) {
    EXPECT_EQ(FormatResult(1.0625, German), "1,063");
    EXPECT_EQ(FormatResult(-0.5, French), "-,500");
    EXPECT_EQ(FormatResult(12345.5, NumberLocale{"\u066B", "\u066C", ""}), "12345\u066B500");
}

TEST(FormatResult, NotFiniteGivesEmptyText) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FormatResult(value, {}), "");
        char written[32] = "#";
        EXPECT_EQ(WriteShortResult(written, value, {}), written); // nothing written
        EXPECT_EQ(written[0], '#');
    }
}

// ---------------------------------------------------------------------------------------------
// TwoPastedNumbers

TEST(TwoPastedNumbers, TakesTwoCellsOfARowOrAColumn) {
    using Cells = std::array<std::string_view, 2>;
    const std::pair<const char*, std::optional<Cells>> cases[] = {
        {"12.5\t360", Cells{"12.5", "360"}},
        {"12.5\t360\n", Cells{"12.5", "360"}},     // a copied row ends in a line break
        {"12.5\r\n360\r\n", Cells{"12.5", "360"}}, // a column, as Windows copies it
        {"12.5\n360", Cells{"12.5", "360"}},
        {"12.5 ; 360", Cells{"12.5", "360"}},
        {" -7 \t 1,234.5 ", Cells{"-7", "1,234.5"}},
        {"12.5", std::nullopt}, // one number pastes as it is
        {"12.5\n", std::nullopt},
        {"12.5\t360\t1", std::nullopt}, // three cells
        {"12.5\t\t360", std::nullopt},
        {"12.5\n\n360", std::nullopt},
        {"12.5\t360\n\n", std::nullopt},
        {"12.5;360\t1", std::nullopt},
        {"12.5\tabc", std::nullopt},
        // A row with one empty cell: that box is left empty, as the command line reads it.
        {"\t360", Cells{"", "360"}},
        {"12.5\t", Cells{"12.5", ""}},
        {";360", Cells{"", "360"}},
        {"360;", Cells{"360", ""}},
        {"12.5;360;", Cells{"12.5", "360"}}, // an empty third cell, as a wider row ends
        {"\n360", Cells{"", "360"}},
        {"\t", std::nullopt}, // no number at all
        {" ; ", std::nullopt},
        {"12.5 360", std::nullopt}, // a blank is no cell's edge
    };
    for (const auto& [text, cells] : cases)
        EXPECT_EQ(TwoPastedNumbers(text, {}), cells) << text;
    EXPECT_EQ(TwoPastedNumbers("1,5\t2,5", German), (Cells{"1,5", "2,5"}));
    EXPECT_EQ(TwoPastedNumbers("1,5;2,5", German), (Cells{"1,5", "2,5"}));
}

// ---------------------------------------------------------------------------------------------
// WriteNumber

TEST(WriteNumber, WritesTheShortestTextWithoutAnExponentWhereUsual) {
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"},
        {1234567.5, "1234567.5"}, // never grouped
        {-7.25, "-7.25"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {100000.0, "100000"}, // not 1e5, though shorter
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {123456789012345678.0, "123456789012345680"},
        {1e20, "100000000000000000000"},
        {1e21, "1e21"},
        {-1.7976931348623157e308, "-1.7976931348623157e308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WriteNumber(value, {}), text) << value;
    EXPECT_EQ(WriteNumber(1234.5, German), "1234,5");
    EXPECT_EQ(WriteNumber(1.5e-7, German), "1,5e-7");
    EXPECT_EQ(WriteNumber(std::numeric_limits<double>::infinity(), {}), "");
}

// Whatever the value and the locale, the text reads back as the same double, its sign too.
TEST(WriteNumber, ReadsBackAsTheSameDouble) {
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        double value = 0;
        const std::uint64_t bits = state >> 1; // positive, finite and not: skipped below
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        if (i % 2)
            value = -value;
        for (const NumberLocale* locale : {&Plain, &German, &French}) {
            const std::string text = WriteNumber(value, *locale);
            const std::optional<double> read = ParseNumber(text, *locale);
            ASSERT_TRUE(read.has_value()) << text;
            EXPECT_EQ(std::signbit(*read), std::signbit(value)) << text;
            EXPECT_EQ(*read, value) << text;
        }
    }
}

// Cases worked out with exact decimal arithmetic by data/make_format_cases.py.
namespace {

// The property behind every result: its 15 significant digits, correctly rounded (the
// standard library's own scientific text, which is exact), then rounded to three decimals with
// ties away from zero.
std::string FifteenDigitsOnTheirFourthDecimal(double value) {
    char sci[40];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde±x": the 15 digits and the power of ten of the first.
    const std::string text(static_cast<const char*>(sci), end);
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    const std::string digits =
        text.substr(negative, 1) + text.substr(negative + 2, e - negative - 2);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    // The digits as thousandths: the last digit stands at 10^(exponent - 14), a thousandth
    // at 10^-3; rounded on the first digit dropped.
    const int shift = exponent - 14 + 3;
    std::string thousandths;
    if (shift >= 0) {
        thousandths = digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const std::ptrdiff_t keep = static_cast<std::ptrdiff_t>(digits.size()) + shift;
        const char next = keep >= 0 ? digits[static_cast<std::size_t>(keep)] : '0';
        thousandths = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : "0";
        if (next >= '5') { // up, carrying
            std::size_t k = thousandths.size();
            while (k > 0 && thousandths[k - 1] == '9')
                thousandths[--k] = '0';
            if (k == 0)
                thousandths.insert(0, "1");
            else
                ++thousandths[k - 1];
        }
    }
    while (thousandths.size() > 3 && thousandths.front() == '0')
        thousandths.erase(0, 1);
    while (thousandths.size() < 3)
        thousandths.insert(0, "0");
    std::string expected = thousandths.substr(0, thousandths.size() - 3) + "." +
                           thousandths.substr(thousandths.size() - 3);
    if (negative && thousandths.find_first_not_of('0') != std::string::npos)
        expected.insert(0, "-");
    return expected;
}

// FormatResult's text, and, where it takes the value, WriteShortResult's.
void ExpectFifteenDigitsOnTheirFourthDecimal(double value) {
    static const NumberLocale point{".", ",", ""};
    const std::string expected = FifteenDigitsOnTheirFourthDecimal(value);
    ASSERT_EQ(FormatResult(value, point), expected) << std::hexfloat << value;
    if (std::fabs(value) < ShortResultHigh) {
        // Within its room, and nothing written past its end.
        std::string written(MostShortResultBytes(point) + 1, '#');
        const char* end = WriteShortResult(written.data(), value, point);
        ASSERT_LE(end, written.data() + MostShortResultBytes(point));
        ASSERT_EQ(*end, '#');
        ASSERT_EQ(std::string(static_cast<const char*>(written.data()), end), expected)
            << std::hexfloat << value;
    }
}

} // namespace

// Checked on doubles of every magnitude the integer ways take, and around them.
TEST(FormatResult, IsTheFifteenDigitTextRoundedOnItsFourthDecimal) {
    std::mt19937_64 random(20261219);
    std::uniform_real_distribution<double> power(-5, 16);
    std::uniform_real_distribution<double> unit(1, 10);
    for (int i = 0; i < 20000; ++i)
        ExpectFifteenDigitsOnTheirFourthDecimal((i % 2 ? -1 : 1) * unit(random) *
                                                std::pow(10, std::floor(power(random))));
}

// Where the quick way gives up: next to a half of a thousandth, where the 15-digit step decides
// and a double a step away takes the other side. Each magnitude's halves, the doubles up to 60
// steps either side of them (the 15-digit step reaches some 22 steps), and the wheel's own
// products, a whole number times a 32nd, whose halves are exact.
TEST(FormatResult, NextToAHalfTheFifteenDigitsDecide) {
    std::mt19937_64 random(20270103);
    for (int digits = 1; digits <= 17; ++digits) {
        std::uniform_int_distribution<std::uint64_t> count(
            0, static_cast<std::uint64_t>(std::pow(10.0, digits)));
        for (int i = 0; i < 40; ++i) {
            const double half = (static_cast<double>(count(random)) + 0.5) / 1000;
            double below = half;
            double above = half;
            for (int step = 0; step <= 60; ++step) {
                ExpectFifteenDigitsOnTheirFourthDecimal(below);
                ExpectFifteenDigitsOnTheirFourthDecimal(-above);
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, HUGE_VAL);
            }
        }
    }
    // The longest a short result is: the largest below ShortResultHigh, whose 15 digits carry.
    ExpectFifteenDigitsOnTheirFourthDecimal(-std::nextafter(ShortResultHigh, 0.0));
    std::uniform_int_distribution<std::int64_t> whole(-2'000'000'000, 2'000'000'000);
    for (int i = 0; i < 2000; ++i) {
        const double input = static_cast<double>(whole(random)) / (i % 3 == 0 ? 1 : 1000);
        for (int share = 1; share <= 32; ++share) {
            ExpectFifteenDigitsOnTheirFourthDecimal(input * (share / 32.0));
            ExpectFifteenDigitsOnTheirFourthDecimal(input + input * (share / 32.0));
        }
    }
}

TEST(FormatResult, MatchesTheExactDecimalFixture) {
    std::ifstream in(CORVANEL_TEST_DATA "/format_cases.txt");
    ASSERT_TRUE(in) << "missing fixture";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string hex, expected;
        fields >> hex >> expected;
        const bool negative = hex[0] == '-';
        const std::string digits = hex.substr(negative ? 3 : 2); // past "0x" / "-0x"
        double value = 0;
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                         std::chars_format::hex);
        ASSERT_EQ(res.ec, std::errc{}) << line;
        if (negative)
            value = -value;
        EXPECT_EQ(FormatResult(value, {}), expected) << hex;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// ---------------------------------------------------------------------------------------------
// ParseNumber

namespace {

struct ParseCase {
    const NumberLocale* locale;
    const char* text;
    double value;
};

struct RejectCase {
    const NumberLocale* locale;
    const char* text;
};

} // namespace

TEST(ParseNumber, ReadsTheFormsTheLocaleAllows) {
    const NumberLocale en;
    const ParseCase cases[] = {
        {&en, "0", 0},
        {&en, "1", 1},
        {&en, "  -12.5\t", -12.5},
        {&en, "+.5", 0.5},
        {&en, "5.", 5},
        {&en, "1,234,567.25", 1234567.25},
        {&en, "1,234,567.5", 1234567.5},
        {&en, "123,456", 123456},
        {&en, "12.5\n", 12.5}, // pasted from a spreadsheet cell or a terminal
        {&en, "\r\n12.5\r\n", 12.5},
        {&en,
         "\u2003\u2009"
         "7\u205F\u2007\u2028",
         7},
        {&en, "\u22125", -5}, // the minus sign of web pages and word processors
        {&en, "1e\u22122", 0.01},
        {&en, "12\u30025", 12.5}, // the ideographic full stop as the decimal point
        {&en, "1e3", 1000},
        {&en, "2.5E-3", 0.0025},
        {&en, "-1e+2", -100},
        {&en,
         "\u00A0\u3000"
         "7\u3000",
         7},
        {&en, "0.1", 0.1},
        {&en, "1.7976931348623157e308", 1.7976931348623157e308},
        {&en, "4.9e-324", 4.9e-324},
        {&en, "1e-400", 0},
        {&en, "-1e-400", -0.0},
        {&en, "0e999999999999999999999", 0},
        {&Chinese,
         "\u00A5"
         "12",
         12},
        {&Chinese, "\u00A5 -12", -12},
        {&Chinese,
         "-\u00A5"
         "12",
         -12},
        {&Chinese, "12\u00A5", 12},
        // Full-width forms from a Chinese input method.
        {&Chinese, "\uFF11\uFF12\uFF0E\uFF15", 12.5},
        {&Chinese, "\uFF0D\uFF11\uFF0C\uFF10\uFF10\uFF10\uFF45\uFF0B\uFF12", -1000e2},
        {&Chinese, "\uFFE5\uFF18", 8},
        {&Chinese, "\uFF11\uFF25\uFF13", 1000},
        {&Chinese, "\uFF19\uFF0C\uFF19\uFF19\uFF19", 9999},
        {&Swiss, "1'234.5", 1234.5},
        {&Swiss, "1\u2019234.5", 1234.5},
        {&Swiss, "\uFF23\uFF28\uFF26 1\uFF07234", 1234}, // full-width letters and apostrophe
        {&German, "1.234,5", 1234.5},
        {&German, "1.234,5 €", 1234.5},
        {&German, "1234,5€", 1234.5},
        {&GermanLatin1, "5EUR", 5}, // a currency written in letters, the E no exponent
        {&GermanLatin1, "5e3EUR", 5000},
        {&GermanLatin1, "EUR 5E1", 50},
        {&German, "€ -3", -3},
        {&German, "-0,25", -0.25},
        {&German, "\uFF11\uFF0C\uFF15", 1.5}, // full-width comma is the decimal separator here
        {&French, "1\u202F234,5", 1234.5},
        {&French, "1 234,5", 1234.5},
        {&French, "1\u00A0234\u00A0567", 1234567},
        {&French, "12,5 €", 12.5},
        {&French, "12,5\u202F€", 12.5},
        {&en, "\u200A7\u2029", 7}, // the hair space and the paragraph separator are blanks
        // Where the locale groups by three and then by twos, both ways.
        {&Indian, "1,00,000", 100000},
        {&Indian, "12,34,567.5", 1234567.5},
        {&Indian, "100,000", 100000},
        {&Indian,
         "\u20B9"
         "1,23,456",
         123456},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = ParseNumber(c.text, *c.locale);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
        EXPECT_EQ(std::signbit(*v), std::signbit(c.value));
    }
}

// Whatever the separators, even ones that begin alike (a decimal separator that is the first
// bytes of the group separator), the reading ends.
TEST(ParseNumber, EndsWhateverTheSeparators) {
    const NumberLocale prefix{"\xE2\x80", "\u202F", ""};
    EXPECT_EQ(ParseNumber("1\u202F234", prefix), 1234);
    const NumberLocale same{"\u202F", "\u202F", ""};
    EXPECT_FALSE(ParseNumber("1\u202F234\u202F5", same).has_value());
}

TEST(ParseNumber, IsCorrectlyRounded) {
    // Halfway between two doubles, decided by the digits far beyond the seventeenth.
    EXPECT_EQ(*ParseNumber("9007199254740993", {}), 9007199254740992.0);
    EXPECT_EQ(*ParseNumber("9007199254740993.0000000000000000001", {}), 9007199254740994.0);
    EXPECT_EQ(*ParseNumber("0.66665", {}), 0.66665);
    EXPECT_EQ(*ParseNumber("2.2250738585072011e-308", {}), 2.2250738585072011e-308);
    EXPECT_EQ(ParseNumber(std::string(1000, '1') + "e-999", {}), 1.1111111111111112);
}

// Texts as long as a box holds, 32,767 characters.
TEST(ParseNumber, ReadsTextsAsLongAsABoxHolds) {
    EXPECT_EQ(ParseNumber("0." + std::string(32765, '3'), {}), 0.3333333333333333);
    EXPECT_EQ(ParseNumber(std::string(32766, '0') + "7", {}), 7);
    std::string grouped = "1";
    for (int i = 0; i < 100; ++i)
        grouped += ",000";
    EXPECT_EQ(ParseNumber(grouped, Chinese), 1e300);
    EXPECT_EQ(ParseNumber(std::string(16000, ' ') + "2.5" + std::string(16000, '\n'), {}), 2.5);
    ParseFailure why = ParseFailure::NotANumber;
    EXPECT_FALSE(ParseNumber("1" + std::string(32766, '0'), {}, &why).has_value());
    EXPECT_EQ(why, ParseFailure::OutOfRange);
    EXPECT_FALSE(ParseNumber(std::string(32766, '1') + "x", {}, &why).has_value());
    EXPECT_EQ(why, ParseFailure::NotANumber);
}

TEST(ParseNumber, RejectsEverythingElse) {
    const NumberLocale en;
    const RejectCase cases[] = {
        {&en, ""},
        {&en, " "},
        {&en, "abc"},
        {&en, "1a"},
        {&en, "inf"},
        {&en, "-Infinity"},
        {&en, "nan"},
        {&en, "NaN(1)"},
        {&en, "0x1p3"},
        {&en, "0x10"},
        {&en, "1.2.3"},
        {&en, "+"},
        {&en, "-"},
        {&en, "."},
        {&en, ","},
        {&en, "+-1"},
        {&en, "- 1"},
        {&en, ",1"},
        {&en, "1,"},
        {&en, "1,,2"},
        {&en, "1.2,3"},
        {&en, "1e"},
        {&en, "1e+"},
        {&en, "e5"},
        {&en, "1 2"},
        {&en, "1\n2"},
        // Group separators where the locale puts none: misreadings, never guesses.
        {&en, "1,5"},
        {&en, "0,5"},
        {&en, "1,2,3"},
        {&en, "12,34.5"},
        {&en, "1,0000"},
        {&en, "1234,567"},
        {&en, "1,234,5678"},
        {&en, "1,2345,678"}, // a middle group of four
        {&en, ",123"},       // a group separator before any digit
        {&Indian, "1,00,00"},
        {&Indian, "123,45,678"},
        {&Indian, "1,000,00"},
        {&en, "1,234.567,8"},
        {&en, "(1)"},
        {&en, "\xFF"},
        {&en, "1\xC3"},
        {&en, "$1"}, // not this locale's currency
        {&Chinese, "\u00A5"},
        {&Chinese, "\u00A5\u00A5"
                   "1"},
        {&Chinese, "\u00A5"
                   "1\u00A5"},
        {&Chinese, "\uFF11\uFF11\uFF11\uFF11\uFF11\uFF0E\uFF0E"},
        {&Chinese, "\u00A5-"},
        {&German, "1,2,3"},
        {&German, "1.5"},
        {&German, "12\u30025"}, // the full stop reads as the point only where that is decimal
        {&German, "1,5.0"},
        {&German, "1.,5"},
        {&German, "€"},
        {&French, "1 234,5 6"},
        {&French, "1.5"},
        {&French, "1 2 3"},
    };
    for (const RejectCase& c : cases) {
        ParseFailure why = ParseFailure::OutOfRange;
        EXPECT_FALSE(ParseNumber(c.text, *c.locale, &why).has_value()) << c.text;
        EXPECT_EQ(why, ParseFailure::NotANumber) << c.text;
    }
}

TEST(ParseNumber, TellsANumberBeyondTheRangeFromNoNumber) {
    const RejectCase cases[] = {
        {&Chinese, "1e400"},     {&Chinese, "-1e400"}, {&Chinese, "1.8e308"},
        {&Chinese, "1,000e306"}, {&German, "1e400 €"}, {&French, "\uFF11\uFF45\uFF14\uFF10\uFF10"},
    };
    for (const RejectCase& c : cases) {
        ParseFailure why = ParseFailure::NotANumber;
        EXPECT_FALSE(ParseNumber(c.text, *c.locale, &why).has_value()) << c.text;
        EXPECT_EQ(why, ParseFailure::OutOfRange) << c.text;
    }
    // A fraction's zeros after the point make it small, not large: too small for a double is 0.
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1", {}), 0.0);
    const std::string huge = "1" + std::string(400, '0');
    ParseFailure why = ParseFailure::NotANumber;
    EXPECT_FALSE(ParseNumber(huge, {}, &why).has_value());
    EXPECT_EQ(why, ParseFailure::OutOfRange);
}
