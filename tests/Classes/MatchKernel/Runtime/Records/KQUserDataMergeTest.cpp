/*
 * Loads one stored record into the fixture, builds a second record with copyWith and merges the
 * second into the first. A merge that goes through is checked in the stored text or the record's
 * members, while one that is refused or finds nothing new is checked by its log line and a store
 * count of zero. Whether the two copies have the same curLevelId decides how the obstacle state is
 * handled: equal levels are combined part by part, otherwise the copy with the higher level
 * supplies it whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

class KQUserDataMergeTest : public testing_support::UserDataFixture {
protected:
    // Another copy: a fresh record's JSON with the members given.
    static std::shared_ptr<KQUserData> copyWith(const std::string& members) {
        // Starting from a complete fresh record means that members a test does not name take part
        // in the merge with their default values.
        Json::Value value = KQUserData::Create()->toJSON();
        const Json::Value changes = JsonOf("{" + members + "}");
        for (const auto& key : changes.getMemberNames()) {
            // Replacement is by top-level member, so a nested object such as ObstacleData is
            // swapped as a whole and not filled in from the defaults.
            value[key] = changes[key];
        }
        auto copy = KQUserData::Create();
        copy->Parse(value);
        return copy;
    }
};

TEST_F(KQUserDataMergeTest, AnotherPlayersCopyOrNoneChangesNothing) {
    load(R"("SocialUserId": "fb1", "CrystalCount": 5)");
    for (const auto& other : {copyWith(R"("SocialUserId": "fb2", "CrystalCount": 90)"),
                              std::shared_ptr<KQUserData>()}) {
        // A new capture for each pass keeps the count of one line tied to a single merge.
        LogCapture log;
        // The second pass hands over a null pointer, which must end in the same message as a
        // different SocialUserId.
        record->MergeWithUserData(other);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, 2);
        EXPECT_TRUE(log.contains("MergeWithUserData:"));
        EXPECT_TRUE(log.contains(", Social user id must be the same!"));
    }
    EXPECT_EQ(record->GetCrystalCount(), 5);
    EXPECT_EQ(store.storeCount(), 0);

    LogCapture log;
    // Same id and same values, so the merge is allowed but has nothing to change and must not
    // write to the store.
    record->MergeWithUserData(copyWith(R"("SocialUserId": "fb1", "CrystalCount": 5)"));
    EXPECT_TRUE(
        log.contains("New userdata and old userdata are exact the same, do not need to sync"));
    EXPECT_EQ(store.storeCount(), 0);
}

TEST_F(KQUserDataMergeTest, ProgressOwnershipAndCountersKeepTheBestOfBothCopies) {
    // Both copies are at level 7, so neither one's obstacle state replaces the other's. The values
    // are chosen so that each copy is ahead in some members and behind in others.
    load(R"("curLevelId": 7, "CrystalCount": 30, "CrystalUsed": 2, "FruitCount": 9,
            "MoongrassCount": 1, "CurrentLife": 2, "MaxLifeCount": 6, "medal": [3, 0, 1],
            "introIsShowed": [1, 2], "CurFrame": 0, "AvatarFrames": {"0": true, "2": true},
            "records": {"1": {"bIsOpened": true, "iStar": 3, "iHighScore": 100,
                              "iFailedTimes": 1},
                        "2": {"bIsOpened": true, "iStar": 1, "iHighScore": 900,
                              "iFailedTimes": 4}},
            "items": {"0": {"iCount": 5, "iLastUseTime": 11}, "1": {"iCount": 1}},
            "BoostItems": {"2": {"iCount": 1}},
            "BalloonItems": [1, 4, 0, 0, 0],
            "ObstacleData": {"aMissionCleared": [true, false, false], "aLevelStars": [2, 0, 0],
                             "iLastPlayedTime": 50, "aHelpedUsers": ["a"]},
            "LastDenyRateTime": 100)");
    record->MergeWithUserData(copyWith(
        R"("curLevelId": 7, "CrystalCount": 12, "CrystalUsed": 8, "FruitCount": 3,
           "MoongrassCount": 4, "CurrentLife": 5, "MaxLifeCount": 5, "medal": [1, 2, 0],
           "introIsShowed": [2, 9], "CurFrame": 3, "CurFrameTime": 77, "isPaid": true,
           "AvatarFrames": {"0": true, "3": true},
           "records": {"2": {"bIsOpened": false, "iStar": 2, "iHighScore": 500,
                             "iFailedTimes": 6},
                       "3": {"bIsOpened": true, "iStar": 1, "iHighScore": 40,
                             "iFailedTimes": 0}},
           "items": {"0": {"iCount": 2, "iLastUseTime": 99}, "1": {"iCount": 4}},
           "BoostItems": {"2": {"iCount": 3}, "3": {"iCount": 2}},
           "BalloonItems": [2, 1, 0, 0, 7],
           "ObstacleData": {"aMissionCleared": [false, true, false], "aLevelStars": [1, 3, 0],
                            "iLastPlayedTime": 80, "aHelpedUsers": ["b", "a"]},
           "LastDenyRateTime": 300)"));

    const Json::Value merged = JsonOf(store.text());
    // However many members change, the merge is stored once.
    EXPECT_EQ(store.storeCount(), 1);
    // Level 2 is in both copies and is merged field by field: opened in one is enough, stars are
    // max(1, 2) = 2, the score is max(900, 500) = 900 and failures are max(4, 6) = 6. Levels 1 and
    // 3 are in one copy each and are carried over.
    EXPECT_EQ(merged["records"], JsonOf(R"({
        "1": {"bIsOpened": true, "iStar": 3, "iHighScore": 100, "iFailedTimes": 1},
        "2": {"bIsOpened": true, "iStar": 2, "iHighScore": 900, "iFailedTimes": 6},
        "3": {"bIsOpened": true, "iStar": 1, "iHighScore": 40, "iFailedTimes": 0}})"));
    // The item with the larger count is kept together with its own time. Count 5 beats 2, so the
    // time stays 11 although the other copy has the later 99.
    EXPECT_EQ(merged["items"]["0"], JsonOf(R"({"iCount": 5, "iLastUseTime": 11})"));
    EXPECT_EQ(merged["items"]["1"]["iCount"], JsonOf("4"));
    EXPECT_EQ(merged["BoostItems"], JsonOf(R"({"2": {"iCount": 3}, "3": {"iCount": 2}})"));
    // The larger count wins at each position, as in max(1, 2), max(4, 1) and max(0, 7).
    EXPECT_EQ(merged["BalloonItems"], JsonOf("[2, 4, 0, 0, 7]"));
    // Flags are set if either copy has them, stars take the larger value per part, and the later
    // time wins. Helper "a" is in both lists and appears once, with the new "b" behind it.
    EXPECT_EQ(merged["ObstacleData"], JsonOf(R"({"aMissionCleared": [true, true, false],
        "aLevelStars": [2, 3, 0], "iLastPlayedTime": 80, "aHelpedUsers": ["a", "b"]})"));
    EXPECT_EQ(merged["AvatarFrames"], JsonOf(R"({"0": true, "2": true, "3": true})"));
    // The chosen frame and its time come from the same copy, here the one with frame 3 and time
    // 77.
    EXPECT_EQ(merged["CurFrame"], JsonOf("3"));
    EXPECT_EQ(merged["CurFrameTime"], JsonOf("77"));
    EXPECT_EQ(merged["introIsShowed"], JsonOf("[1, 2, 9]"));
    EXPECT_EQ(merged["medal"], JsonOf("[3, 2, 1]"));
    // Counters take the larger value and are not added up: 30 and 12 crystals give 30, not 42.
    // LastDenyRateTime follows the same rule here because neither copy has rated.
    for (const auto& [key, value] : {std::pair{"CrystalCount", 30},
                                     {"CrystalUsed", 8},
                                     {"FruitCount", 9},
                                     {"MoongrassCount", 4},
                                     {"CurrentLife", 5},
                                     {"MaxLifeCount", 6},
                                     {"LastDenyRateTime", 300}}) {
        EXPECT_EQ(merged[key].asInt(), value) << key;
    }
    EXPECT_EQ(merged["isPaid"], JsonOf("true"));
}

TEST_F(KQUserDataMergeTest, TheCopyFurtherOnBringsItsObstacleLevelWhole) {
    // This copy has better stars and a later time, so a merge by larger values would keep them.
    // The other copy is one level ahead, and its empty state has to win.
    load(R"("curLevelId": 5, "ObstacleData": {"aMissionCleared": [true, true, false],
            "aLevelStars": [3, 3, 0], "iLastPlayedTime": 90, "aHelpedUsers": ["a"]})");
    record->MergeWithUserData(copyWith(R"("curLevelId": 6, "ObstacleData": {
        "aMissionCleared": [false, false, false], "aLevelStars": [0, 0, 0],
        "iLastPlayedTime": 0, "aHelpedUsers": []})"));
    EXPECT_EQ(member("curLevelId"), JsonOf("6"));
    EXPECT_EQ(member("ObstacleData")["aLevelStars"], JsonOf("[0, 0, 0]"));

    // A copy behind keeps this one's level and obstacle state.
    record->MergeWithUserData(copyWith(R"("curLevelId": 2, "ObstacleData": {
        "aMissionCleared": [true, true, true], "aLevelStars": [3, 3, 3]})"));
    EXPECT_EQ(member("curLevelId"), JsonOf("6"));
    // The copy at level 2 has three stars everywhere, so any part-by-part merge would show up here
    // as threes.
    EXPECT_EQ(member("ObstacleData")["aLevelStars"], JsonOf("[0, 0, 0]"));
}

TEST_F(KQUserDataMergeTest, ARatingInEitherCopyEndsTheRefusalTime) {
    load(R"("TryRatedInAppStore": true, "LastDenyRateTime": 100)");
    record->MergeWithUserData(copyWith(R"("LastDenyRateTime": 500)"));
    EXPECT_EQ(member("TryRatedInAppStore"), JsonOf("true"));
    // The later time 500 would win by the usual rule. With a rating present the time is no longer
    // moved on, so 100 stays.
    EXPECT_EQ(member("LastDenyRateTime"), JsonOf("100"));
}

}  // namespace
