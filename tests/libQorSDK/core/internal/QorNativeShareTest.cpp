/*
 * Checks how share info is read from JSON and written back, and that refused input leaves the
 * object as it was. JsonOf turns a literal into a value, parse reads the texts from it, and toJSON
 * with CompactJsonText gives one string to compare.
 */
#include "libQorSDK/core/internal/QorNativeShare.h"

#include <gtest/gtest.h>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/LogCapture.h"

namespace {

using Info = QorNativeShare::QorNativeShareInfo;
using testing_support::LogCapture;

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    // An ASSERT cannot be used in a function that returns a value, so a bad literal is reported
    // with its text and the test goes on.
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

TEST(QorNativeShareInfoTest, ReadsItsFourTextsAndWritesThemBack) {
    Info info;
    ASSERT_TRUE(info.parse(JsonOf(R"({"title": "T", "content": "C", "url": "U", "image": "I",
                                      "other": 5})")));
    EXPECT_EQ(CompactJsonText(info.toJSON()),
              R"({"content":"C","image":"I","title":"T","url":"U"})");

    // Fields start as "old" to show that a missing or null member is reset to empty, not kept.
    Info partial{"old", "old", "old", "old"};
    ASSERT_TRUE(partial.parse(JsonOf(R"({"title": "T", "url": null})")));
    EXPECT_EQ(CompactJsonText(partial.toJSON()),
              R"({"content":"","image":"","title":"T","url":""})");
}

struct BadInfo {
    const char* json;
    const char* line;
};

const BadInfo kBadInfos[] = {
    {"[1, 2]", "QorNativeShareInfo::parse, the share info is no object"},
    {"\"text\"", "QorNativeShareInfo::parse, the share info is no object"},
    {R"({"title": "T", "image": 3})",
     "QorNativeShareInfo::parse, \"image\" of the share info is no text"},
    {R"({"content": {"a": 1}})",
     "QorNativeShareInfo::parse, \"content\" of the share info is no text"},
    {R"({"url": true})", "QorNativeShareInfo::parse, \"url\" of the share info is no text"},
};

TEST(QorNativeShareInfoTest, ABadInfoIsRefusedWithOneLineAndChangesNothing) {
    for (const BadInfo& bad : kBadInfos) {
        Info info{"t", "c", "u", "i"};
        LogCapture log;
        EXPECT_FALSE(info.parse(JsonOf(bad.json))) << bad.json;
        EXPECT_EQ(log.texts(), std::vector<std::string>{bad.line}) << bad.json;
        // In the third case "title" is valid and only "image" is wrong, yet the title stays "t": a
        // partly good object is not half applied.
        EXPECT_EQ(CompactJsonText(info.toJSON()),
                  R"({"content":"c","image":"i","title":"t","url":"u"})");
    }
}

}  // namespace
