// The command line's parts on their own: how a list line is split into its two numbers, and how
// the options are read. CliTest runs the program itself, for its statuses and streams.
#include "Lines.h"
#include "Options.h"
#include "TestLocales.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace corvanel;
using namespace corvanel::cli;

TEST(SplitLine, TabsSemicolonsOrBlanksSeparateTheNumbers) {
    struct Case {
        const char* line;
        int count;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"1 2", 2, "1", "2"},       {"  1   2  ", 2, "1", "2"},
        {"1\t2", 2, "1", "2"},      {"1;2", 2, "1", "2"},
        {"1 ; 2", 2, "1", "2"}, // blanks around a semicolon left out
        {"1;2;", 2, "1", "2"},  // empty fields at the end, as spreadsheets write them
        {"1\t2\t\t", 2, "1", "2"},  {";2", 2, "", "2"}, // an empty field is an empty input
        {"1;;2", 3, "1", ""},                           // three fields
        {";;", 0, "", ""},                              // empty fields alone: no numbers
        {"\t\t", 0, "", ""},        {"", 0, "", ""},
        {"1 2 3", 3, "1", "2"},     {"7", 1, "7", ""},
        {"1\u00a02", 2, "1", "2"}, // the blanks the number reader skips
        {"1\u30002", 2, "1", "2"},  {"1\f2", 2, "1", "2"},
        {"1,5;2", 2, "1,5", "2"},   // a comma is no separator
        {"\xff 2", 2, "\xff", "2"}, // a byte that is not UTF-8 stays in its field
    };
    for (const Case& c : cases) {
        const Fields fields = SplitLine(c.line);
        EXPECT_EQ(fields.count, c.count) << c.line;
        if (fields.count >= 1) {
            EXPECT_EQ(fields.x, c.x) << c.line;
        }
        if (fields.count >= 2) {
            EXPECT_EQ(fields.y, c.y) << c.line;
        }
    }
}

namespace {

struct Parsed {
    std::optional<Options> options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args,
             const NumberLocale& locale = corvanel::testing::Plain) {
    Parsed parsed;
    parsed.options = ParseArguments(args, Format::Csv, locale, parsed.error);
    return parsed;
}

} // namespace

TEST(ParseArguments, TakesWhatUsersType) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{"1", "360"}, {"1", "360"}},
        {{"-3"}, {"-3"}}, // a negative number, not an option
        {{"-.5", "1"}, {"-.5", "1"}},
        {{"-５"}, {"-５"}},                 // full-width digits read as digits
        {{"-。5"}, {"-。5"}},               // the ideographic full stop as the point
        {{"--", "-3", "-x"}, {"-3", "-x"}}, // after "--", operands
        {{"-"}, {"-"}},
        {{"--decimal=,", "-,5"}, {"-,5"}}, // with the decimal given
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        ASSERT_TRUE(parsed.options) << c.args[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options->operands, c.operands) << c.args[0];
    }
    EXPECT_EQ(Parse({"-,5"}, corvanel::testing::German).options->operands,
              std::vector<std::string>{"-,5"}); // the locale's decimal
    // A minus and a point is a number's start whatever the locale, even where it does not read
    // it: refused then as a number, not taken for an option.
    EXPECT_TRUE(Parse({"-.5", "1"}, corvanel::testing::German).options);
    EXPECT_EQ(Parse({"--form", "json", "1"}).options->format, Format::Json); // a start of a name
    EXPECT_EQ(Parse({"--format=table", "1"}).options->format, Format::Table);
    EXPECT_EQ(Parse({"--decimal", ",", "1,5"}).options->decimal, std::optional<std::string>(","));
    EXPECT_TRUE(Parse({"-h"}).options->help);
    EXPECT_TRUE(Parse({"--vers"}).options->version);
}

TEST(ParseArguments, SaysWhatItRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // its start
    };
    const Case cases[] = {
        {{"-xh"}, "未知选项“-x”"}, // the letter itself, in a group
        {{"--format", "json", "-xy", "1"}, "未知选项“-x”"},
        {{"-x"}, "未知选项“-x”"},
        {{"--colour", "1"}, "未知选项“--colour”"},
        {{"--help=1"}, "选项“--help”不带值"},
        {{"1", "--decimal"}, "选项“--decimal”需要一个值"},
        {{"--decimal=", "1"}, "选项“--decimal”需要一个值"},
        {{"--decimal=;", "1"}, "小数点“;”不可用"},
        {{"--decimal=12", "1"}, "小数点“12”不可用"},
        {{"--format=xml", "1"}, "未知格式“xml”"},
        {{"1", "2", "3"}, "多于两个数值"},
        {{}, "请给出 X"},
        {{"-", "1"}, "请给出 X"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
    // The currency as the reading takes it: the yen in either width.
    const NumberLocale yen{".", ",", "¥"};
    EXPECT_EQ(Parse({"--decimal=￥", "1"}, yen).error.rfind("小数点“￥”不可用：它是货币符号", 0),
              0u);
}
