#include "system/EnvironmentLocale.h"

#include "system/Charset.h"
#include "system/Shown.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>
#include <sys/mman.h>
#include <utility>

namespace corvanel {

namespace {

// The locale a category is set to, as POSIX orders the variables.
std::string SettingOf(const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "C";
}

// Whether memory has run out: glibc's newlocale says ENOENT for a locale it could not map as for
// one that is not there, so a failure is followed by a mapping of the size a locale takes.
bool MemoryRanOut() {
    constexpr std::size_t LocaleBytes = 4 << 20;
    void* probe = mmap(nullptr, LocaleBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return true;
    munmap(probe, LocaleBytes);
    return false;
}

// The locales the categories are set to, each opened once with the data the program reads from
// it (most often all three categories name the same one); C in place of one the system lacks.
class Locales {
public:
    static constexpr int Masks = LC_CTYPE_MASK | LC_NUMERIC_MASK | LC_MONETARY_MASK;

    ~Locales() {
        for (const Opened& o : opened_)
            if (o.locale)
                freelocale(o.locale);
    }

    // The locale a category's setting names, or C's, noting the category where it is missing.
    locale_t For(const char* category, EnvironmentLocale& env) {
        const std::string setting = SettingOf(category);
        const Opened& o = Open(setting);
        if (o.missing)
            (o.outOfMemory ? env.unloaded : env.missing)
                .push_back(std::string(category) + "=" + setting);
        return o.locale;
    }

private:
    struct Opened {
        std::string setting;
        locale_t locale;
        bool missing;
        bool outOfMemory; // there, but not loaded
    };
    const Opened& Open(const std::string& setting) {
        for (const Opened& o : opened_)
            if (o.setting == setting)
                return o;
        locale_t locale = newlocale(Masks, setting.c_str(), static_cast<locale_t>(nullptr));
        const bool missing = locale == nullptr;
        const bool outOfMemory = missing && MemoryRanOut();
        if (missing)
            locale = newlocale(Masks, "C", static_cast<locale_t>(nullptr));
        opened_.push_back({setting, locale, missing, outOfMemory});
        return opened_.back();
    }
    std::vector<Opened> opened_;
};

// An item of a locale's data as UTF-8, from the locale's own character set; empty where it
// cannot be converted.
std::string Text(locale_t locale, nl_item item) {
    if (!locale)
        return {};
    const Charset characterSet(nl_langinfo_l(CODESET, locale));
    std::string text;
    return characterSet.ToUtf8(nl_langinfo_l(item, locale), text) ? text : std::string();
}

// An item's bytes as they are (the grouping sizes).
std::string Bytes(locale_t locale, nl_item item) {
    return locale ? nl_langinfo_l(item, locale) : "";
}

// Groups of three and then of two, as grouping sizes are written (a byte a size, the last one
// repeated).
bool ThreeThenTwos(const std::string& sizes) {
    return sizes.size() >= 2 && sizes[0] == 3 && sizes[1] == 2;
}

} // namespace

EnvironmentLocale ReadEnvironmentLocale() {
    EnvironmentLocale env;
    Locales locales;
    const locale_t ctype = locales.For("LC_CTYPE", env);
    const locale_t numeric = locales.For("LC_NUMERIC", env);
    const locale_t monetary = locales.For("LC_MONETARY", env);
    env.characterSet = Bytes(ctype, CODESET);

    NumberLocale& numbers = env.numbers;
    std::string decimal = Text(numeric, RADIXCHAR);
    // One character assigned as a count and a character: GCC 12 at -O3 takes a C string's
    // copy here for an overlapping one (-Wrestrict).
    if (decimal.empty())
        decimal.assign(1, '.');
    numbers.groupSeparator = Text(numeric, THOUSEP);
    if (numbers.groupSeparator.empty() && decimal == ".")
        numbers.groupSeparator.assign(1, ','); // C and POSIX: as the window's settings read
    numbers = WithDecimalSeparator(numbers, std::move(decimal));
    const bool monetaryTwos = ThreeThenTwos(Bytes(monetary, MON_GROUPING)) &&
                              Text(monetary, MON_THOUSANDS_SEP) == numbers.groupSeparator;
    if (ThreeThenTwos(Bytes(numeric, GROUPING)) || monetaryTwos)
        numbers.grouping = Grouping::ThreeThenTwos;
    numbers.currencySymbol = CurrencyAsRead(Text(monetary, CURRENCY_SYMBOL));
    return env;
}

namespace {

// Settings as the messages list them: quoted as Shown quotes them, separated by commas.
std::string Listed(const std::vector<std::string>& settings) {
    std::string list;
    for (const std::string& setting : settings)
        list += (list.empty() ? "" : ", ") + Shown(setting);
    return list;
}

} // namespace

LocaleWarning MissingLocalesWarning(const EnvironmentLocale& env) {
    if (env.missing.empty())
        return {};
    const std::string categories = Listed(env.missing);
    return {"系统没有这些区域设置，按 C 处理：" + categories,
            "the system lacks these locales, read as C instead: " + categories};
}

LocaleWarning UnloadedLocalesError(const EnvironmentLocale& env) {
    if (env.unloaded.empty())
        return {};
    const std::string categories = Listed(env.unloaded);
    return {"内存不足，无法载入区域设置：" + categories,
            "out of memory: cannot load the locales " + categories};
}

} // namespace corvanel
