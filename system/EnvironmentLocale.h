// The number locale of the environment, read from the C library's locale data: what the window
// and the command line read and write numbers with.
#pragma once

#include "calc/NumberText.h"

#include <string>
#include <vector>

namespace corvanel {

struct EnvironmentLocale {
    // The separators, as UTF-8 whatever the locale's character set.
    NumberLocale numbers;
    // The character set of the environment's text (LC_CTYPE): "UTF-8", "ISO-8859-15", ...
    std::string characterSet;
    // The categories whose setting names a locale the system does not have, as "LC_MONETARY=
    // xx_YY.UTF-8"; each of them is read as C instead, the others as they are set.
    std::vector<std::string> missing;
    // The categories whose locale the system has but could not load, memory having run out:
    // read as C too, though nothing may be read from them (UnloadedLocalesError).
    std::vector<std::string> unloaded;
};

// The warning both programs give on standard error where categories are read as C because the
// system lacks their locales, in Chinese and in English: "系统没有这些区域设置，按 C 处理：
// LC_MONETARY=xx_YY.UTF-8", the settings quoted as Shown quotes them. Empty where none is
// missing.
struct LocaleWarning {
    std::string chinese;
    std::string english;
};
LocaleWarning MissingLocalesWarning(const EnvironmentLocale& env);
// Where a category's locale could not be loaded for want of memory, the error that says so, in
// Chinese and in English: a number read in another locale than the user's would be misread.
// Empty where every locale loaded.
LocaleWarning UnloadedLocalesError(const EnvironmentLocale& env);

// Reads the locale the environment sets, as POSIX says: for each category LC_ALL, else the
// category's own variable, else LANG, else C. From LC_NUMERIC the decimal separator, the group
// separator and the grouping (threes, or three then twos); from LC_MONETARY the currency
// symbol, and three-then-twos grouping where it groups so with the same separator. The C and
// POSIX locales, which have no group separator, read a comma as one. A currency written as the
// full-width yen sign is taken as the yen sign, which the reading accepts in either width.
// Changes no global state: the C library's own locale stays as it is.
EnvironmentLocale ReadEnvironmentLocale();

} // namespace corvanel
