#include "Classes/MatchKernel/Data/KQFileConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/Support/ABTestManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class KQFileConfigTest : public testing_support::EngineFixture {
protected:
    std::string group = std::to_string(ABTestManager::GetInstance()->GetGroupID());
};

TEST_F(KQFileConfigTest, TakesTheGroupEntryAndTheRootMembers) {
    asset("origin/game_data.json",
          "{\"version\": 7, \"minSourceVersion\": 100, "
          "\"packagename\": \"com.tarnik.pebbleon\", \"" +
              group +
              "\": {\"hash\": \"abc\", \"url\": \"http://x\"}, "
              "\"99\": {\"hash\": \"other\"}}");
    KQFileConfig config;
    ASSERT_TRUE(config.LoadFile("game_data.json"));
    EXPECT_EQ(config.hash, "abc");
    EXPECT_EQ(config.url, "http://x");
    EXPECT_EQ(config.packagename, "com.tarnik.pebbleon");
    EXPECT_EQ(config.version, 7);
    EXPECT_EQ(config.minSourceVersion, 100);
}

TEST_F(KQFileConfigTest, MissingMembersReadAsZeroOrEmpty) {
    KQFileConfig config;
    Json::Value root;
    root[group] = Json::Value(Json::objectValue);
    ASSERT_TRUE(config.LoadJson(root));
    EXPECT_EQ(config.hash, "");
    EXPECT_EQ(config.version, 0);
}

struct FailureCase {
    const char* text;
    const char* line;
};

TEST_F(KQFileConfigTest, EachDefectFailsWithItsLine) {
    const FailureCase cases[] = {
        {"[1, 2]", "Parse json root failed!"},
        {"{\"version\": 1}", "Parse json group failed!"},
        {"{ broken", "Parse json failed!"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        asset("origin/game_data.json", c.text);
        KQFileConfig config;
        EXPECT_FALSE(config.LoadFile("game_data.json"));
        EXPECT_TRUE(capture.contains(c.line));
    }
    LogCapture capture;
    KQFileConfig config;
    EXPECT_FALSE(config.LoadFile("none.json"));
    EXPECT_TRUE(capture.contains("Load file none.json failed!"));
}

}  // namespace
