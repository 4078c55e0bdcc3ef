/*
 * Covers splitting text at a separator, with and without conversion to int, and replacing text in
 * place. The cases concentrate on empty input, empty pieces and replacements that contain the
 * searched text.
 */
#include "Classes/Base/KQStringEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(KQStringEditTest, SplitDropsEmptyPieces) {
    EXPECT_EQ(SplitString("a,,b", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitString(",a b,c,", ','), (Pieces{"a b", "c"}));
    EXPECT_EQ(SplitString("abc", ','), (Pieces{"abc"}));
    EXPECT_EQ(SplitString("", ','), Pieces{});
    EXPECT_EQ(SplitString(",,,", ','), Pieces{});
    EXPECT_EQ(SplitString("1|2", '|'), (Pieces{"1", "2"}));
}

TEST(KQStringEditTest, SplitToNumbersUsesAtoi) {
    // The empty piece between the two commas is dropped before conversion, so it does not turn
    // into a 0.
    EXPECT_EQ(SplitStringToNumber("1,-2,,30", ','), (std::vector<int>{1, -2, 30}));
    // atoi skips leading blanks, gives 0 for text without a number and stops at the first
    // character that is not a digit.
    EXPECT_EQ(SplitStringToNumber(" 4,x,5y", ','), (std::vector<int>{4, 0, 5}));
}

TEST(KQStringEditTest, ReplaceFirstOccurrence) {
    std::string text = "a-b-c";
    EXPECT_TRUE(ReplaceStr(text, "-", "+"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_FALSE(ReplaceStr(text, "x", "y"));
    EXPECT_EQ(text, "a+b-c");
    // An empty search text counts as not found, although std::string::find would report a match at
    // position 0.
    EXPECT_FALSE(ReplaceStr(text, "", "y"));
    EXPECT_EQ(text, "a+b-c");
}

// The search goes on behind each inserted text. Otherwise "a" to "aa" would never end, and "aaa"
// with "aa" to "a" would shrink to "a" instead of "aa".
TEST(KQStringEditTest, ReplaceAllNeverSearchesInsertedText) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "a", "aa"},
        {"x.y.z", ".", "", "xyz"},
        {"abab", "ab", "ba", "baba"},
        {"abc", "", "z", "abc"},
        {"", "a", "b", ""},
        {"%s and %s", "%s", "[%s]", "[%s] and [%s]"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceStrAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " " << c.from << " -> " << c.to;
    }
}

}  // namespace
