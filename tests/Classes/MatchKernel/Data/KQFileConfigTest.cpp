/*
 * Exercises the reading of a description file whose root holds shared members, such as the
 * version, and one object per test group with that group's hash and url. The fixture asks
 * ABTestManager for the current group and builds the JSON around it, so the texts follow whichever
 * group is in use. The cases cover a full file, missing members, a wrong root or group, and text
 * that does not parse. The last of these must leave values from an earlier load untouched.
 */
#include "Classes/MatchKernel/Data/KQFileConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/Support/ABTestManager.h"
#include "support/Data/HostileJson.h"
#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class KQFileConfigTest : public testing_support::EngineFixture {
protected:
    // The group id as text, because it serves as a member name in the JSON.
    std::string group = std::to_string(ABTestManager::GetInstance()->GetGroupID());
};

TEST_F(KQFileConfigTest, TakesTheGroupEntryAndTheRootMembers) {
    // The "99" entry is a decoy: its hash must not be picked up in place of the one under the
    // current group.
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
    // The group object may be empty but has to exist; a root without it fails with "Parse json
    // group failed!".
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
        // Created anew for each case, so a line logged by an earlier case cannot satisfy the
        // check.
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

TEST_F(KQFileConfigTest, TextThatDoesNotParseLeavesTheDescriptionAsItWas) {
    asset("origin/good.json", "{\"version\": 7, \"" + group + "\": {\"hash\": \"abc\"}}");
    KQFileConfig config;
    // Fills the object first; without known values in it, a failed load that cleared the fields
    // would go unnoticed.
    ASSERT_TRUE(config.LoadFile("good.json"));
    for (const testing_support::HostileJson& text : testing_support::RefusedJsonTexts()) {
        SCOPED_TRACE(text.name);
        asset("origin/game_data.json", text.bytes);
        LogCapture capture;
        EXPECT_FALSE(config.LoadFile("game_data.json"));
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.bytes.data());
        EXPECT_FALSE(config.LoadData(bytes, static_cast<unsigned>(text.bytes.size())));
        EXPECT_EQ(config.hash, "abc");
        EXPECT_EQ(config.version, 7);
        // An empty file is reported as a failed load, not as a failed parse, so the expected line
        // depends on the size.
        EXPECT_TRUE(capture.contains(text.bytes.empty() ? "Load file game_data.json failed!"
                                                        : "Parse json failed! game_data.json"));
    }
}

}  // namespace
