/*
 * Checks the two conversions between UTF-8 and UTF-16: malformed UTF-8 is converted with
 * replacement characters, while UTF-16 that native text cannot hold makes the conversion return
 * false.
 */
#include "libQorSDK/core/internal/QorUtf16.h"

#include <gtest/gtest.h>

namespace {

TEST(QorUtf16Test, Utf8BecomesUtf16WithEachMalformedByteAReplacementCharacter) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // The replacement count follows the bytes, not the sequences. In "cut at the end", E2
    // announces three bytes but only 82 follows, so two U+FFFD come out after "ok".
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         u"\u00e9\u20ac\U0001F600"},
        {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "ok\xE2\x82", u"ok\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QorUtf8ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

TEST(QorUtf16Test, Utf16BecomesUtf8ExceptWhatNativeTextCannotCarry) {
    std::string out;
    EXPECT_TRUE(QorUtf16ToUtf8(u"caf\u00e9 \U0001F600", out));
    EXPECT_EQ(out, "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // The explicit length 3 keeps the NUL inside the string; without it the text would end after
    // "a" and convert normally.
    for (const std::u16string& units : {std::u16string(u"a\xD800"), std::u16string(u"\xDC00"),
                                        std::u16string(u"\xD800z"), std::u16string(u"a\0b", 3)}) {
        std::string refused;
        EXPECT_FALSE(QorUtf16ToUtf8(units, refused));
    }
}

}  // namespace
