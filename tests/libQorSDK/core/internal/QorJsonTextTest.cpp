/*
 * Checks the JSON text helpers in both directions: parsing into a Json::Value, and writing one as
 * styled text, compact text or a compact line. The two sides test each other, as a writer shows
 * what a parse left in the value and written text is parsed again for comparison. The last test
 * covers member lookups that must cope with values of the wrong type.
 */
#include "libQorSDK/core/internal/QorJsonText.h"

#include <gtest/gtest.h>

#include "support/Data/HostileJson.h"

namespace {

TEST(QorJsonTextTest, StyledTextIsIndentedOneMemberPerLine) {
    Json::Value value;
    value["m_iLevel"] = 3;
    value["m_kItems"].append(1);
    value["m_kItems"].append(2);
    value["m_sName"] = "a";
    EXPECT_EQ(StyledJsonText(value),
              "{\n"
              "   \"m_iLevel\" : 3,\n"
              "   \"m_kItems\" : [ 1, 2 ],\n"
              "   \"m_sName\" : \"a\"\n"
              "}\n");
    EXPECT_EQ(StyledJsonText(Json::Value()), "null\n");
}

TEST(QorJsonTextTest, ParsesWithCommentsAndRejectsBrokenText) {
    Json::Value out;
    ASSERT_TRUE(ParseJsonText("// note\n{\"a\": [1, 2]}", out, true));
    EXPECT_EQ(out["a"][1].asInt(), 2);
    Json::Value broken;
    EXPECT_FALSE(ParseJsonText("{\"a\": ", broken, true));
    // Empty text is refused too, rather than read as null.
    EXPECT_FALSE(ParseJsonText("", broken, false));
}

TEST(QorJsonTextTest, RefusedTextLeavesTheValueUntouched) {
    for (const testing_support::HostileJson& text : testing_support::RefusedJsonTexts()) {
        SCOPED_TRACE(text.name);
        Json::Value out;
        // A member set beforehand makes a partial write or a reset by the failed parse show up in
        // the styled text.
        out["kept"] = 1;
        EXPECT_FALSE(ParseJsonText(text.bytes, out, true));
        EXPECT_EQ(StyledJsonText(out), "{\n   \"kept\" : 1\n}\n");
    }
}

// What passes the reader must go through both writers and read back the same.
TEST(QorJsonTextTest, AcceptedValuesWriteAndReadBack) {
    // The first number is 2^64, one above the unsigned 64-bit range, the second is one below the
    // signed range, and 1e-400 is smaller than a double can hold.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"999 nested arrays", testing_support::NestedJson(999, '[')},
        {"999 nested objects", testing_support::NestedJson(999, '{')},
        {"comments", "// head\n{\"a\": [1 /* one */, 2]} // tail"},
        {"bytes that are not UTF-8", "[\"\xff\xfe\", {\"\xc3\": 1}]"},
        {"beyond 64 bits", "[18446744073709551616, -9223372036854775809, 1e-400]"},
        {"zero character", "[\"a\\u0000b\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value value;
        ASSERT_TRUE(ParseJsonText(c.text, value, true));
        for (const std::string& written :
             {StyledJsonText(value), CompactJsonText(value), CompactJsonLine(value)}) {
            Json::Value again;
            ASSERT_TRUE(ParseJsonText(written, again, true));
            // Compact text has no layout or comments, so the output of all three writers can be
            // held against one reference.
            EXPECT_EQ(CompactJsonText(again), CompactJsonText(value));
        }
    }
}

TEST(QorJsonTextTest, TheCompactLineIsTheSingleLineTextWithOneLineFeed) {
    Json::Value value;
    ASSERT_TRUE(ParseJsonText(R"({"b": [1, "x\ny"], "a": {}} // note)", value, true));
    // Members are written in key order, so "a" comes before "b" although it was read second, and
    // the comment is dropped. The line feed inside the string stays escaped.
    EXPECT_EQ(CompactJsonText(value), R"({"a":{},"b":[1,"x\ny"]})");
    EXPECT_EQ(CompactJsonLine(value), CompactJsonText(value) + "\n");
}

// Members of outside records read without throwing, whatever their type.
TEST(QorJsonTextTest, MembersOfAnyTypeReadAsTextOrFlagWithoutThrowing) {
    // Text comes back from a string member and the flag from a true one, without conversion: the
    // number 1 gives "" and false. A missing key or a root that is no object gives the same
    // defaults, and a "k" nested one level deeper is not found.
    const struct {
        const char* json;
        std::string text;
        bool flag;
    } cases[] = {
        {R"({"k": "v"})", "v", false}, {R"({"k": true})", "", true},
        {R"({"k": 1})", "", false},    {R"({"k": null})", "", false},
        {R"({"x": "v"})", "", false},  {R"(["k"])", "", false},
        {R"("k")", "", false},         {R"({"k": {"k": "v"}})", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Json::Value value;
        ASSERT_TRUE(ParseJsonText(c.json, value, false));
        EXPECT_EQ(JsonMemberText(value, "k"), c.text);
        EXPECT_EQ(JsonMemberFlag(value, "k"), c.flag);
    }
}

}  // namespace
