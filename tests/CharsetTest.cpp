// Text to and from the environment's character set. The sets are the C library's; a test of a
// set this system's library lacks says so and skips.
#include "system/Charset.h"

#include <gtest/gtest.h>
#include <string>

using corvanel::Charset;

namespace {

// The set, or a skip where the C library cannot convert it.
#define REQUIRE_SET(set)                                                                           \
    if (!(set).Known())                                                                            \
    GTEST_SKIP() << "the C library has no converter for " << (set).Name()

} // namespace

TEST(Charset, Utf8PassesThrough) {
    const Charset utf8("UTF-8");
    std::string out;
    EXPECT_TRUE(utf8.IsUtf8());
    EXPECT_TRUE(utf8.ToUtf8("\xff", out)); // nothing converted, nothing checked
    EXPECT_EQ(out, "\xff");
}

// Every character comes through, the last one too: a stateful or combining set holds it back
// until the converter is flushed.
TEST(Charset, EveryCharacterSurvivesTheWayThereAndBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"TCVN5712-1", "--format=json"}, // holds each letter for a combining mark
        {"TCVN5712-1", "5a"},
        {"ISO-2022-JP", "計算 1,5"}, // shifts into and out of a double-byte set
        {"GB18030", "计算值：12.5"},
        {"ISO-8859-15", "12,50 €"},
        {"EUC-JP", ""},
    };
    for (const auto& [name, utf8] : cases) {
        const Charset set(name);
        REQUIRE_SET(set);
        std::string there;
        std::string back;
        ASSERT_TRUE(set.FromUtf8(utf8, there)) << name << " " << utf8;
        ASSERT_TRUE(set.ToUtf8(there, back)) << name << " " << utf8;
        EXPECT_EQ(back, utf8) << name;
    }
}

TEST(Charset, WhatTheSetCannotHoldIsRefused) {
    const Charset latin1("ISO-8859-1");
    REQUIRE_SET(latin1);
    std::string out;
    EXPECT_FALSE(latin1.FromUtf8("计算", out));
    const Charset gb("GB18030");
    REQUIRE_SET(gb);
    EXPECT_FALSE(gb.ToUtf8("\x81", out)); // a first byte with nothing after it
    const Charset unknown("X-NO-SUCH-CHARSET");
    EXPECT_FALSE(unknown.Known());
    EXPECT_FALSE(unknown.ToUtf8("a", out));
}
