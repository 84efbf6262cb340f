// The regional settings as the environment names them, read as POSIX says: LC_ALL first, then
// the category's own variable, then LANG. Uses the locales the test set-up makes (LOCPATH); a
// locale this system cannot give is skipped, and said so.
#include "system/EnvironmentLocale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using corvanel::EnvironmentLocale;
using corvanel::ReadEnvironmentLocale;

namespace {

// The environment's locale variables as given, the others unset, for one read.
EnvironmentLocale ReadWith(const char* all, const char* numeric, const char* monetary,
                           const char* lang) {
    const auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    set("LC_ALL", all);
    set("LC_NUMERIC", numeric);
    set("LC_MONETARY", monetary);
    set("LANG", lang);
    return ReadEnvironmentLocale();
}

bool Have(const char* name) {
    const EnvironmentLocale env = ReadWith(name, nullptr, nullptr, nullptr);
    return env.missing.empty();
}

} // namespace

TEST(EnvironmentLocale, ReadsEachCategoryFromTheVariableThatWins) {
    if (!Have("de_DE.UTF-8") || !Have("en_US.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 or en_US.UTF-8 is not installed (LOCPATH)";
    // LC_ALL over everything.
    EnvironmentLocale env = ReadWith("de_DE.UTF-8", "en_US.UTF-8", nullptr, "en_US.UTF-8");
    EXPECT_EQ(env.numbers.decimalSeparator, ",");
    EXPECT_EQ(env.numbers.groupSeparator, ".");
    EXPECT_EQ(env.numbers.currencySymbol, "€");
    EXPECT_EQ(env.characterSet, "UTF-8");
    // Without it, a category's own variable over LANG: numbers German, money American.
    env = ReadWith(nullptr, "de_DE.UTF-8", nullptr, "en_US.UTF-8");
    EXPECT_EQ(env.numbers.decimalSeparator, ",");
    EXPECT_EQ(env.numbers.currencySymbol, "$");
    // C: a point, and a comma read as the group separator though C has none.
    env = ReadWith("C", nullptr, nullptr, nullptr);
    EXPECT_EQ(env.numbers.decimalSeparator, ".");
    EXPECT_EQ(env.numbers.groupSeparator, ",");
    EXPECT_TRUE(env.missing.empty());
}

TEST(EnvironmentLocale, NamesTheCategoriesWhoseLocaleIsMissing) {
    const EnvironmentLocale env = ReadWith(nullptr, nullptr, "xx_YY.UTF-8", "C.UTF-8");
    EXPECT_EQ(env.missing, std::vector<std::string>{"LC_MONETARY=xx_YY.UTF-8"});
    EXPECT_EQ(env.numbers.decimalSeparator, "."); // read as C
    EXPECT_TRUE(env.unloaded.empty());
}
