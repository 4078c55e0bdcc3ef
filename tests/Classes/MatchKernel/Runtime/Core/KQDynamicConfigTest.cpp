/*
 * Checks a configuration that is filled from JSON, answers queries about ads, lives and reports,
 * and is kept in a store. Init reads the stored record and remembers the store, Parse merges a
 * reply into the current fields, and Save writes them back, so Save needs an Init before it. The
 * tests separate a missing key, a value of the wrong type and a bad entry inside a list, because
 * their effects differ. Log texts are checked too, as they show that a value was refused.
 */
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

struct LevelShows {
    int32_t level;
    int32_t shows;
};

void ExpectShows(const DYNAMIC_CONFIG& config, const std::vector<LevelShows>& table) {
    for (const LevelShows& row : table) {
        EXPECT_EQ(config.GetRewardedVideoMaxShowTimeByLevelId(row.level), row.shows)
            << "level " << row.level;
    }
}

TEST(KQDynamicConfigTest, AFirstStartWithoutAStoredRecordHasTheDefaults) {
    MemoryStore store;
    DYNAMIC_CONFIG config;
    LogCapture log;
    EXPECT_TRUE(config.Init(&store));
    // An empty store gives nothing valid to parse; the message is logged, but Init still succeeds
    // and the defaults stay.
    EXPECT_TRUE(log.contains("DYNAMIC_CONFIG::Parse, invalid dynamic config", 2));
    EXPECT_EQ(config.GetADInterval(), 180);
    EXPECT_EQ(config.GetLifeRecoverSeconds(), 1800);
    EXPECT_FALSE(config.IsEnablePaidUserCrossPromotion());
    EXPECT_TRUE(config.IsReportClientErr());
    EXPECT_TRUE(config.IsKakaoIosSendHeart());
    EXPECT_EQ(config.GetRewardedVideoProvider(), "");
    EXPECT_TRUE(config.GetWeekendSaleDays().empty());
    EXPECT_EQ(config.getAdmobCacheStragegy(), 0);
    EXPECT_EQ(config.GetAdmobUnitsConfigs(), "");
    // A level takes the limit of the highest entry not above it, and 0 below the first entry:
    // level 49 still has the 5 that began at 45, and level 50 moves to 8.
    ExpectShows(config, {{1, 0},
                         {14, 0},
                         {15, 2},
                         {24, 2},
                         {25, 3},
                         {34, 3},
                         {35, 4},
                         {44, 4},
                         {45, 5},
                         {49, 5},
                         {50, 8},
                         {69, 8},
                         {70, 10},
                         {9999, 10}});
    EXPECT_TRUE(config.IsAdSlotEnabled(KQAD_SLOT_LEVEL_END));
}

TEST(KQDynamicConfigTest, EveryKeyIsTakenAndSurvivesTheStore) {
    DYNAMIC_CONFIG config;
    config.Parse(JsonOf(R"({
        "ad_interval": 60, "paid_user_crosspromote": true, "life_recover_seconds": 900,
        "rewarded_video_provider": "fyber", "kakao_ios_sendheart": false,
        "ad_slots_prob": {"level_end": {"channel_admob": 3}, "game_login": {"channel_admob": 0}},
        "rewarded_video_max_show_time": {"5": 1, "20": 4},
        "report_client_err": false,
        "local_notification": {"lives": ["Full", "Come back"], "none": []},
        "admobUnits": ["u1", "u2"], "admobUnitsConfigs": [{"delayToNextCache": 5}],
        "weekend_sale_days": [5, 6], "admobCacheStrategy": 2})"));
    EXPECT_EQ(config.GetADInterval(), 60);
    EXPECT_TRUE(config.IsEnablePaidUserCrossPromotion());
    EXPECT_EQ(config.GetLifeRecoverSeconds(), 900);
    EXPECT_EQ(config.GetRewardedVideoProvider(), "fyber");
    EXPECT_FALSE(config.IsKakaoIosSendHeart());
    EXPECT_FALSE(config.IsReportClientErr());
    ExpectShows(config, {{4, 0}, {5, 1}, {19, 1}, {20, 4}, {70, 4}});
    EXPECT_EQ(config.GetAdmobUnits(), (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(config.GetWeekendSaleDays(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(config.getAdmobCacheStragegy(), 2);
    EXPECT_EQ(JsonOf(config.GetAdmobUnitsConfigs()), JsonOf(R"([{"delayToNextCache": 5}])"));
    EXPECT_TRUE(config.IsAdSlotEnabled(KQAD_SLOT_LEVEL_END));
    // A channel weight of 0 leaves the slot disabled, and so does having no entry in the received
    // slot map, as the next line shows.
    EXPECT_FALSE(config.IsAdSlotEnabled(KQAD_SLOT_GAME_LOGIN));
    EXPECT_FALSE(config.IsAdSlotEnabled(KQAD_SLOT_GAME_BACKTOFOREGROUND));
    // An empty list of texts adds no entry.
    EXPECT_FALSE(config.toJSON()["local_notification"].isMember("none"));

    MemoryStore store;
    // The store is still empty, so Init keeps the values parsed above; without it Save would have
    // no store to write to.
    config.Init(&store);
    EXPECT_TRUE(config.Save());
    DYNAMIC_CONFIG reloaded;
    reloaded.Init(&store);
    EXPECT_EQ(reloaded.toJSON(), config.toJSON());
    EXPECT_EQ(JsonOf(store.text())["rewarded_video_max_show_time"], JsonOf(R"({"5": 1, "20": 4})"));
}

TEST(KQDynamicConfigTest, ALifeRecoveryOfZeroKeepsThePreviousValue) {
    DYNAMIC_CONFIG config;
    config.Parse(JsonOf(R"({"life_recover_seconds": 600})"));
    LogCapture log;
    // Zero is refused rather than stored, and the value kept is the last accepted one, 600, not
    // the default of 1800.
    config.Parse(JsonOf(R"({"life_recover_seconds": 0})"));
    EXPECT_EQ(config.GetLifeRecoverSeconds(), 600);
    EXPECT_TRUE(log.contains("ignore invalid life_recover_seconds", 2));
}

TEST(KQDynamicConfigTest, AReceivedShowLimitMapReplacesTheWholeDefault) {
    DYNAMIC_CONFIG config;
    // If the defaults were merged in, level 70 would give 10; it gives 1 because the received map
    // has its single entry at level 10.
    config.Parse(JsonOf(R"({"rewarded_video_max_show_time": {"10": 1}})"));
    ExpectShows(config, {{9, 0}, {10, 1}, {70, 1}});
}

TEST(KQDynamicConfigTest, MissingKeysKeepTheirValuesAndPresentListsAreReplaced) {
    DYNAMIC_CONFIG config;
    config.Parse(JsonOf(R"({"admobUnits": ["u1"], "weekend_sale_days": [6], "ad_interval": 90})"));
    config.Parse(JsonOf(R"({})"));
    EXPECT_EQ(config.GetAdmobUnits(), std::vector<std::string>{"u1"});
    EXPECT_EQ(config.GetWeekendSaleDays(), std::vector<int32_t>{6});
    EXPECT_EQ(config.GetADInterval(), 90);

    LogCapture log;
    // For these two lists a present key of the wrong type empties the list, unlike the missing
    // keys above, which leave it alone.
    config.Parse(JsonOf(R"({"admobUnits": 5, "weekend_sale_days": "sat"})"));
    EXPECT_TRUE(config.GetAdmobUnits().empty());
    EXPECT_TRUE(config.GetWeekendSaleDays().empty());
    EXPECT_TRUE(log.contains("invalid admobUnits value ignored", 2));
}

// The reply is outside input: no value of the wrong type may stop the program or change a
// field; each is logged by key.
TEST(KQDynamicConfigTest, ValuesOfTheWrongTypeAreLoggedAndKeepTheFields) {
    DYNAMIC_CONFIG config;
    const Json::Value before = config.toJSON();
    LogCapture log;
    config.Parse(JsonOf(R"({
        "ad_interval": "60", "paid_user_crosspromote": 1, "life_recover_seconds": "900",
        "rewarded_video_provider": ["x"], "kakao_ios_sendheart": "no",
        "ad_slots_prob": [1], "rewarded_video_max_show_time": 3, "report_client_err": {},
        "local_notification": "text", "admobCacheStrategy": "fast"})"));
    Json::Value after = config.toJSON();
    EXPECT_EQ(after, before);
    // Four of the keys report a wrong type with a text of their own, mostly worded as if the value
    // were missing; the keys in the loop share one pattern.
    EXPECT_TRUE(log.contains("no ad_interval value exist!", 2));
    EXPECT_TRUE(log.contains("no paid_user_crosspromote value exist", 2));
    EXPECT_TRUE(log.contains("ignore invalid life_recover_seconds", 2));
    EXPECT_TRUE(log.contains("no rewarded_video_provider value exist", 2));
    for (const char* key : {"kakao_ios_sendheart", "ad_slots_prob", "rewarded_video_max_show_time",
                            "report_client_err", "local_notification", "admobCacheStrategy"}) {
        EXPECT_TRUE(log.contains(std::string("invalid ") + key + " value ignored", 2)) << key;
    }

    // Inside the lists and maps, bad entries are left out and the good ones taken.
    config.Parse(JsonOf(R"({
        "rewarded_video_max_show_time": {"12": 2, "x": 3, "14": "4", "": 1, "7a": 1},
        "local_notification": {"a": ["t", 3, {}], "b": "t"},
        "admobUnits": ["u", 1, null], "weekend_sale_days": [1, "2", 3.5, 4]})"));
    // Of the limits only "12" has a whole number as key and a number as value. Level 11 therefore
    // gets 0 and level 70 gets 2, the defaults having been replaced.
    ExpectShows(config, {{11, 0}, {12, 2}, {70, 2}});
    EXPECT_EQ(config.toJSON()["local_notification"], JsonOf(R"({"a": ["t"]})"));
    EXPECT_EQ(config.GetAdmobUnits(), std::vector<std::string>{"u"});
    // The text "2" and the fraction 3.5 are dropped, not converted or rounded.
    EXPECT_EQ(config.GetWeekendSaleDays(), (std::vector<int32_t>{1, 4}));
}

TEST(KQDynamicConfigTest, AdUnitConfigurationsAreCopiedAsTheyCome) {
    DYNAMIC_CONFIG config;
    config.Parse(JsonOf(R"({"admobUnitsConfigs": null})"));
    // The null is stored as it came. The getter then treats it like an object or an empty array,
    // and gives the JSON text only for an array with entries.
    EXPECT_TRUE(config.toJSON()["admobUnitsConfigs"].isNull());
    EXPECT_EQ(config.GetAdmobUnitsConfigs(), "");
    config.Parse(JsonOf(R"({"admobUnitsConfigs": {"a": 1}})"));
    EXPECT_EQ(config.GetAdmobUnitsConfigs(), "");
    config.Parse(JsonOf(R"({"admobUnitsConfigs": []})"));
    EXPECT_EQ(config.GetAdmobUnitsConfigs(), "");
}

TEST(KQDynamicConfigTest, SlotsOutsideTheAdSlotsAreLoggedAndNeverEnabled) {
    DYNAMIC_CONFIG config;
    LogCapture log;
    EXPECT_FALSE(config.IsAdSlotEnabled(KQAD_SLOT_INVALID));
    EXPECT_FALSE(config.IsAdSlotEnabled(-1));
    // Level end is a real slot, but this fresh configuration holds no weights for it, so it is
    // logged just like the unknown number 7.
    config.ApplyAdChannelWeights(KQAD_SLOT_LEVEL_END);
    config.ApplyAdChannelWeights(7);
    EXPECT_TRUE(log.contains(
        "ApplyAdChannelWeights, Failed to apply ad channel weights 2, no such ad slot", 2));
    EXPECT_TRUE(log.contains(
        "ApplyAdChannelWeights, Failed to apply ad channel weights 7, no such ad slot", 2));
}

TEST(KQDynamicConfigTest, ASlotsWeightsGoToTheSDKsAdController) {
    DYNAMIC_CONFIG config;
    // An unregistered channel name makes the SDK's controller log it, which shows that the weights
    // arrived there without needing a real ad channel.
    config.Parse(JsonOf(R"({"ad_slots_prob": {"level_end": {"channel_unregistered": 3}}})"));
    LogCapture log;
    config.ApplyAdChannelWeights(KQAD_SLOT_LEVEL_END);
    EXPECT_TRUE(log.contains("Failed to find ad channel with name: channel_unregistered", 2));
}

TEST(KQDynamicConfigTest, SaveWithoutAStoreFails) {
    DYNAMIC_CONFIG config;
    // Init has not been called, so there is no store to write to.
    EXPECT_FALSE(config.Save());
}

}  // namespace
