#include "libQorSDK/core/internal/QorJsonText.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(ParseJsonText("", broken, false));
}

}  // namespace
