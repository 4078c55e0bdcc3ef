/*
 * Tests four conversions on small tables: percent encoding and its reverse, the backslash escapes,
 * and the narrower conversion for table texts. Input that is cut off or not valid has a defined
 * result in each table, so none of the functions reports an error.
 */
#include "Classes/Base/KQStringEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// std::string instead of const char* lets a case hold a zero byte, as the encode and decode tables
// do.
struct TextCase {
    std::string input;
    std::string output;
};

// Even "-._~", which URIs allow unescaped, is encoded. Text outside ASCII is encoded byte by byte,
// so a two-byte UTF-8 character gives two escapes.
TEST(KQStringEscapeTest, UriEncodeKeepsOnlyAsciiLettersAndDigits) {
    const TextCase cases[] = {
        {"AZaz09", "AZaz09"},
        {"a b", "a%20b"},
        {"-._~", "%2D%2E%5F%7E"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(UriEncode(c.input), c.output) << c.input;
    }
}

// In "%%41" the first percent sign is followed by "%4", which is not hexadecimal, so it alone is
// copied and decoding resumes at the next character, giving "%A". A plus sign stays a plus sign.
TEST(KQStringEscapeTest, UriDecodeCopiesEveryIncompleteOrInvalidEscape) {
    const TextCase cases[] = {
        {"%41%6a", "Aj"},
        {"%4a%4A", "JJ"},
        {"a%20b+c", "a b+c"},
        {"%C3%A9", "\xC3\xA9"},
        {"%00x", std::string("\0x", 2)},
        {"50%", "50%"},
        {"5%4", "5%4"},
        {"%", "%"},
        {"%zz!", "%zz!"},
        {"%4g", "%4g"},
        {"%g4", "%g4"},
        {"%%41", "%A"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(UriDecode(c.input), c.output) << c.input;
    }
}

TEST(KQStringEscapeTest, UriDecodeUndoesUriEncode) {
    const std::string text = "name=K\xC3\xBChn & co. ~100%";
    EXPECT_EQ(UriDecode(UriEncode(text)), text);
}

// An unknown escape loses only its backslash, and a single backslash at the end disappears.
TEST(KQStringEscapeTest, ParseEscapeStringResolvesBackslashes) {
    const TextCase cases[] = {
        {"\\a\\b\\n\\r\\t", "\a\b\n\r\t"},
        {"say \\\"hi\\\"", "say \"hi\""},
        {"c:\\\\dir", "c:\\dir"},
        {"\\q\\N", "qN"},
        {"end\\", "end"},
        {"\\", ""},
        {"plain", "plain"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ParseEscapeString(c.input.c_str()), c.output) << c.input;
    }
}

// Two backslashes are not an escape here: in the case of two backslashes and an n, the first is
// copied and the second forms the newline with the n.
TEST(KQStringEscapeTest, StringFromTableTurnsOnlyBackslashNIntoNewline) {
    const TextCase cases[] = {
        {"line1\\nline2", "line1\nline2"},
        {"\\n\\n", "\n\n"},
        {"a\\tb\\", "a\\tb\\"},
        {"\\\\n", "\\\n"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(StringFromTable(c.input), c.output) << c.input;
    }
}

}  // namespace
