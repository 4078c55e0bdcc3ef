/*
 * Checks how group keys are read from JSON, how they decide whether difficulty applies to a level,
 * and how they are cached in the settings. Each test initialises the keys from the settings,
 * parses a value and queries the result. The second test also saves the keys and reads them back
 * into a new object.
 */
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace testing_support {
namespace {

class KQABGroupKeyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(setting->Init(&store)); }

    // Declared before the settings, which receive its address, so that it is destroyed after the
    // fixture's hold on them.
    MemoryStore store;
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
};

TEST_F(KQABGroupKeyTest, DifficultyIsAdjustedUnlessThePlayerIsInAnotherGroupOfTheTestLevel) {
    struct Case {
        const char* adjust;  // null: no key
        int32_t testLevelGroup;
        bool enabled;
    };
    setting->SetABTestLevelInfo(7, 0);
    // Difficulty goes off only when two conditions meet: "true" with group 0 leaves it on, while
    // "true" with group 1 turns it off. "yes" does so too, so the text need not be exactly "true".
    for (const Case& c : {Case{nullptr, 1, true}, Case{"false", 1, true}, Case{"", 1, true},
                          Case{"true", 0, true}, Case{"true", 1, false}, Case{"yes", 2, false}}) {
        KQABGroupKey keys;
        keys.Init(setting);
        Json::Value value(Json::objectValue);
        if (c.adjust) {
            value[TEST_LEVEL_DIFFICULTY_ADJUST] = c.adjust;
        }
        ASSERT_TRUE(keys.TryParse(value));
        keys.SetABTestLevelInfo(7, c.testLevelGroup);
        EXPECT_EQ(keys.IsEnableDifficulty(7), c.enabled)
            << (c.adjust ? c.adjust : "no key") << ", group " << c.testLevelGroup;
        // Any other level is not the test level.
        EXPECT_TRUE(keys.IsEnableDifficulty(8));
    }
}

TEST_F(KQABGroupKeyTest, TheKeysAreCachedInTheSettingsWithoutTheRecordingSwitch) {
    KQABGroupKey keys;
    LogCapture log;
    keys.Init(setting);
    EXPECT_TRUE(log.contains("Failed to parse cached KQABGroupKey"));
    ASSERT_TRUE(keys.TryParse(Json::Value::null) == false);
    Json::Value value(Json::objectValue);
    value[TEST_LEVEL_DIFFICULTY_ADJUST] = "true";
    value[IS_RECORD_LEVEL_ACCESS] = true;
    ASSERT_TRUE(keys.TryParse(value));
    EXPECT_TRUE(keys.IsRecordLevelAccess());
    EXPECT_TRUE(keys.Save());
    // The recording switch was parsed as true, yet the cached text leaves it out, so an object
    // initialised from the cache has it off.
    EXPECT_EQ(setting->GetGroupKeys(), R"({"TEST_LEVEL_DIFFICULTY_ADJUST":"true"})");

    KQABGroupKey cached;
    cached.Init(setting);
    EXPECT_EQ(cached.GetValue(TEST_LEVEL_DIFFICULTY_ADJUST), "true");
    EXPECT_FALSE(cached.IsRecordLevelAccess());

    // A value that is no object empties the keys.
    EXPECT_FALSE(cached.TryParse(Json::Value("true")));
    EXPECT_EQ(cached.GetValue(TEST_LEVEL_DIFFICULTY_ADJUST), "");
}

}  // namespace
}  // namespace testing_support
