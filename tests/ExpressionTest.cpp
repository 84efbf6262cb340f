// Arithmetic typed into an input: read exactly and rounded once, its faults told by place, and a
// plain number never read otherwise than the number reader reads it.
#include "calc/Expression.h"

#include "calc/Ring.h"
#include "tests/TestLocales.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace corvanel;
using corvanel::testing::Chinese;
using corvanel::testing::French;
using corvanel::testing::German;
using corvanel::testing::Indian;
using corvanel::testing::Plain;
using corvanel::testing::Swiss;

namespace {

// X's number as a press reads the text, or NaN where it is refused.
double PressedX(const std::string& text, const NumberLocale& locale) {
    const std::variant<Ring, Refusal> outcome = Calculate(text, "1", locale);
    const Ring* ring = std::get_if<Ring>(&outcome);
    return ring ? ring->x : std::nan("");
}

// Alike to the bit: a sign of zero counts.
bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

// The cases' values come from Python's fractions and its correctly rounded int / int
// (tests/data/make_expression_cases.py), not from the program's own reading.
TEST(Expression, ReadsExactlyAndRoundsOnce) {
    std::ifstream cases(std::string(CORVANEL_TEST_DATA) + "/expression_cases.txt");
    ASSERT_TRUE(cases.is_open());
    std::string line;
    int read = 0;
    while (std::getline(cases, line)) {
        const std::size_t tab = line.find('\t');
        const std::size_t second = line.find('\t', tab + 1);
        const std::string text = line.substr(0, tab);
        const std::string expected = line.substr(tab + 1, second - tab - 1);
        const NumberLocale& locale = line.substr(second + 1) == "comma" ? German : Plain;
        double value = 0;
        std::from_chars(expected.data(), expected.data() + expected.size(), value);
        EXPECT_TRUE(Same(PressedX(text, locale), value))
            << text << " gave " << PressedX(text, locale) << ", not " << expected;
        ++read;
    }
    EXPECT_GE(read, 400);
}

// Each fault by its place, counted in characters of the text as typed, and its words; the
// box at fault is the one whose text it is.
TEST(Expression, SaysWhatIsWrongAndWhere) {
    struct Case {
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        {"1+2)", "X的算式有误：第 4 个字符“)”前缺少“(”"},
        {"(1+2", "X的算式有误：第 1 个字符“(”没有对应的“)”"},
        {"((1)+2", "X的算式有误：第 1 个字符“(”没有对应的“)”"},
        {"(1+(2)", "X的算式有误：第 1 个字符“(”没有对应的“)”"},
        {"1+", "X的算式有误：末尾缺少数字"},
        {"1+()", "X的算式有误：第 4 个字符“)”前缺少数字"},
        {"*2", "X的算式有误：第 1 个字符“*”前缺少数字"},
        {"1+*2", "X的算式有误：第 3 个字符“*”前已有运算符"},
        {"1 - - - 2", "X的算式有误：第 7 个字符“-”前已有运算符"},
        {"2(3)", "X的算式有误：第 2 个字符“(”前缺少运算符"},
        {"(1)2", "X的算式有误：第 4 个字符“2”前缺少运算符"},
        {"a+1", "X的算式有误：第 1 个字符“a”不是数字、运算符或括号"},
        {"１＋２ｘ", "X的算式有误：第 4 个字符“ｘ”不是数字、运算符或括号"},
        {"1.2.3+1", "X的算式有误：从第 1 个字符起的“1.2.3”不是有效的数字"},
        {"1/0", "X的算式中除数为零"},
        {"1/(2-2)", "X的算式中除数为零"},
        {"1e300*1e300", "X的数值超出范围！"},
        {"9e999*9e999*9e999*9e999*9e999", "X的数值超出范围！"}, // past what is worked with exactly
        {"1,5+2", "X的数值无效：区域设置的小数点是“.”！"},
    };
    for (const Case& c : cases) {
        const std::variant<Ring, Refusal> outcome = Calculate(c.text, "1", Plain);
        const Refusal* refusal = std::get_if<Refusal>(&outcome);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->box, InputXBox) << c.text;
        EXPECT_EQ(WordsOf(*refusal, Plain).chinese, c.words) << c.text;
        EXPECT_FALSE(WordsOf(*refusal, Plain).english.empty()) << c.text;
    }
    // Y's faults name Y, and X is looked at first.
    const std::variant<Ring, Refusal> y = Calculate("1", "3*(", Plain);
    EXPECT_EQ(WordsOf(std::get<Refusal>(y), Plain).chinese, "Y的算式有误：末尾缺少数字");
    EXPECT_EQ(std::get<Refusal>(y).box, InputYBox);
    // What is neither a number nor arithmetic keeps the number reader's words.
    for (const char* text : {"abc", "1 2", "12abc", "1e", "-"})
        EXPECT_EQ(std::get<Refusal>(Calculate(text, "1", Plain)).reason, RefusalReason::XNotANumber)
            << text;
}

// At the limits: 64 levels of parentheses and 1000 numbers are read; one more of either is
// refused with its own words, at once, however long the text.
TEST(Expression, KeepsToItsLimits) {
    const auto nested = [](int levels) {
        return std::string(static_cast<std::size_t>(levels), '(') + "1" +
               std::string(static_cast<std::size_t>(levels), ')');
    };
    EXPECT_EQ(PressedX(nested(MostNesting), Plain), 1);
    const std::variant<Ring, Refusal> deep = Calculate(nested(MostNesting + 1), "", Plain);
    EXPECT_EQ(WordsOf(std::get<Refusal>(deep), Plain).chinese, "X的算式中括号嵌套超过 64 层");
    std::string sum = "1";
    for (int n = 1; n < MostNumbers; ++n)
        sum += "+1";
    EXPECT_EQ(PressedX(sum, Plain), MostNumbers);
    const std::variant<Ring, Refusal> many = Calculate(sum + "+1", "", Plain);
    EXPECT_EQ(WordsOf(std::get<Refusal>(many), Plain).chinese, "X的算式中数字超过 1000 个");
    // Far more than a box holds, of either: refused as soon as the limit is passed.
    EXPECT_TRUE(std::holds_alternative<Refusal>(Calculate(std::string(100000, '('), "", Plain)));
    std::string endless;
    for (int n = 0; n < 20000; ++n)
        endless += "9e999*";
    EXPECT_TRUE(std::holds_alternative<Refusal>(Calculate(endless + "9", "", Plain)));
    // A number too small to be worked with is zero, as a double would make it.
    EXPECT_EQ(PressedX("1e-2000+2", Plain), 2);
    EXPECT_EQ(PressedX("2-1e-2000*1e900", Plain), 2);
}

// The numbers as each locale of the suite writes them: its decimal separator, its grouping,
// full-width digits and operators, the typographic signs.
TEST(Expression, ReadsTheNumbersOfEachLocale) {
    struct Case {
        const NumberLocale& locale;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {Plain, "1,234.5 - 987.25", 247.25},
        {German, "1.234,5-987,25", 247.25},
        {French, "1\u202F234,5 + 1", 1235.5},
        {French, "1 234,5 − 0,5", 1234},
        {Swiss, "1\u2019000 + 1", 1001},
        {Swiss, "1'000*2", 2000},
        {Indian, "1,00,000 + 1", 100001},
        {Chinese, "1。5＋1", 2.5},
        {Chinese, "（１２．５－２．５）×２÷４", 5},
        {Plain, "10 ÷ 4 × 2", 5},
        {Plain, "−(2 − 5)", 3},
        {Plain, "+3 ＊ −2", -6},
        {Plain, "2e3-1E-3", 1999.999},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(PressedX(c.text, c.locale), c.value)) << c.text;
    // A group separator only where the locale puts it: a number the reader refuses is no number
    // of the expression either.
    EXPECT_TRUE(std::isnan(PressedX("1,2345+1", Plain)));
    EXPECT_TRUE(std::isnan(PressedX("1.5+1", German)));
}

// A plain number is read as the number reader reads it, and so is the same number plus zero:
// over random decimals, of both signs, with and without decimals and exponents, in a point and
// a comma locale.
TEST(Expression, APlainNumberIsTheNumberReadersValue) {
    std::mt19937_64 random(20270103);
    const auto digits = [&](int most) {
        std::string text;
        const int count = static_cast<int>(random() % static_cast<unsigned>(most)) + 1;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int n = 0; n < 5000; ++n) {
        const bool comma = n % 3 == 0;
        const NumberLocale& locale = comma ? German : Plain;
        std::string t = (random() % 4 == 0 ? "-" : "") + digits(20);
        if (random() % 2)
            t += (comma ? "," : ".") + digits(25);
        if (random() % 3 == 0)
            t += (random() % 2 ? "e" : "e-") + digits(3);
        const std::optional<double> read = ParseNumber(t, locale);
        const std::variant<double, ExpressionError> alone = ExpressionValue(t, locale);
        const std::variant<double, ExpressionError> plusZero = ExpressionValue(t + "+0", locale);
        if (!read) { // beyond a double's range
            EXPECT_FALSE(std::holds_alternative<double>(plusZero)) << t;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<double>(alone)) << t;
        EXPECT_TRUE(Same(std::get<double>(alone), *read) ||
                    (*read == 0 && std::get<double>(alone) == 0))
            << t;
        ASSERT_TRUE(std::holds_alternative<double>(plusZero)) << t;
        EXPECT_EQ(std::get<double>(plusZero), *read) << t; // -0 + 0 is 0
        EXPECT_TRUE(Same(PressedX(t, locale), *read)) << t;
    }
}
