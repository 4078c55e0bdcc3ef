/*
 * Checks how a KQUserData record turns into JSON and back, and how it is saved to and loaded from
 * a store. The tests build a record with Create, fill it through Parse, Init, InitWithExistJson or
 * Load, then compare the result of toJSON or the bytes of toJSONStream with what is expected. One
 * full sample record is the common starting point: a test changes a member or two in a copy, reads
 * it, and looks at the affected members. In-memory stores stand in for saved rows, and captured
 * log lines show what was reported. The later tests pin exact bytes, exact log order and the check
 * for mistyped members.
 */
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Data/GoldenRecord.h"
#include "support/Data/HostileJson.h"
#include "support/Data/JsonMutations.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::ExpectGoldenRecord;
using testing_support::GoldenRecord;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// Every stored member with a value other than its default.
constexpr const char* kFullRecord = R"({
    "items": {"0": {"iCount": 3, "iLastUseTime": 1700000100}, "1": {"iCount": 0, "iLastUseTime": 0},
              "2": {"iCount": 7, "iLastUseTime": 5}, "3": {"iCount": 1, "iLastUseTime": 0},
              "4": {"iCount": 2, "iLastUseTime": 9}},
    "records": {"1": {"bIsOpened": true, "iStar": 3, "iHighScore": 5200, "iFailedTimes": 2},
                "2": {"bIsOpened": false, "iStar": 1, "iHighScore": 900, "iFailedTimes": 0}},
    "BoostItems": {"0": {"iCount": 2}, "4": {"iCount": 1}},
    "ObstacleData": {"aMissionCleared": [true, false, true], "iLastPlayedTime": 1700000200,
                     "aLevelStars": [2, 0, 3], "aHelpedUsers": ["friend-a", "friend-b"]},
    "NoHeartMode": {"m_iBeginTime": 1700000300, "m_iExistTime": 3600},
    "curLevelId": 42,
    "introIsShowed": [3, 8, 15],
    "BlockMessage": true,
    "isPaid": true,
    "CrystalCount": 130,
    "FruitCount": 450,
    "MoongrassCount": 40,
    "CurrentLife": 2,
    "LastLifeModifiedTime": 1700000400,
    "MaxLifeCount": 7,
    "RewardItems": {"5": {"iCount": 2}},
    "CampaignRewardItems": {"7,3": {"iCount": 1}, "9,12": {"iCount": 4}},
    "lifeExhaustEvent": {"iLifeExhaustedCount": 4, "iHappenLevel": 40, "iHappenTime": 1700000500,
                         "iLifeCostsCount": 1},
    "DailyMission": {"m_iBeginTime": 1700000600, "m_bEnabled": true, "m_iLevelId": 38},
    "pnLoginReward": {"beginTime": 1700000700, "levelId": 41, "executed": true},
    "DailyEvent": {"2": {"LastConsumedTime": 1700000800, "PlayTime": 3}},
    "BalloonEvent": {"iLastPlayedTime": 0, "iWeekId": 0, "iPlus5CrystalCost": 0,
                     "iItemCrystalCost": 0, "iPlayTimes": 0, "iBuyPlayTimeCrystalCost": 0,
                     "iBalloonEventScore": 0, "iRewarded": 0, "iEverPlayed": 1},
    "BalloonItems": [2, 0, 4, 1, 6],
    "DailyRewardUpdateDate": "20261224",
    "pnLoginRewardWeekId": 51,
    "SocialUserId": "fb-1002003",
    "medal": [1, 2, 3],
    "CrystalUsed": 70,
    "MoongrassUsed": 11,
    "WeekEventLastScore": 8800,
    "RewardCrystal": 15,
    "MailCrystal": 25,
    "IAPCrystal": 100,
    "AvatarFrames": {"0": true, "3": true, "5": false},
    "MaxFrameIdInStore": 6,
    "CurFrame": 3,
    "CurFrameTime": 1700000900,
    "RefusePublishCount": 2,
    "NextPublishTime": 1700001000,
    "LoginRewardStartTime": 1700001100,
    "LoginRewardLastTime": 1700001200,
    "LoginSocialNetworkDate": "20261225",
    "LoginSocialNetworkTimesInOneDay": 3,
    "FacebookLiked": true,
    "FacebookLikeDialogPopUpDate": "20261220",
    "SpecialOfferIndex": 2,
    "SpecialOfferStartTime": 1700001300,
    "SpecialOfferPurchaseTime": 1700001400,
    "BuyingSpecialOfferNow": true,
    "ExclusiveOfferState": 2,
    "ExclusiveOfferEffectiveTime": 1700001500,
    "m_bStarterPackEffective": true,
    "StarterPackEffectiveTime": 1700001600,
    "m_bStarterPackPurchase": true,
    "WeekendSalePurchase": true,
    "WeekendSaleAutoShowTime": 1700001700,
    "ShowRewardedVideoDate": "20261226",
    "ShowRewardedVideoTimes": 4,
    "CurrentLevelHelpCount": 1,
    "TryRatedInAppStore": true,
    "LastDenyRateTime": 1700001800,
    "BuyClampBeforLevel": true,
    "ArchiveVersion": {"device-a": 4, "device-b": 2}
})";

// Reads through Parse alone, with no store attached, so a test sees only the effect of reading
// JSON. Since the record starts fresh, whatever Parse leaves alone shows up with its fresh value.
std::shared_ptr<KQUserData> RecordOf(const Json::Value& value) {
    auto record = KQUserData::Create();
    record->Parse(value);
    return record;
}

// The whole object is compared, so a stored member that is added, dropped or given another default
// fails here until the list is updated. Defaults that are not zero or empty need care: level 1, 20
// crystals, 5 of 5 lives and avatar frame 0 already owned. BalloonItems and ArchiveVersion are
// written as null rather than as an empty container.
TEST(KQUserDataTest, AFreshRecordWritesEveryFieldWithItsDefault) {
    const Json::Value expected = JsonOf(R"({
        "items": {"0": {"iCount": 0, "iLastUseTime": 0}, "1": {"iCount": 0, "iLastUseTime": 0},
                  "2": {"iCount": 0, "iLastUseTime": 0}, "3": {"iCount": 0, "iLastUseTime": 0},
                  "4": {"iCount": 0, "iLastUseTime": 0}},
        "records": {}, "BoostItems": {},
        "ObstacleData": {"aMissionCleared": [false, false, false], "iLastPlayedTime": 0,
                         "aLevelStars": [0, 0, 0], "aHelpedUsers": []},
        "NoHeartMode": {"m_iBeginTime": 0, "m_iExistTime": 0},
        "curLevelId": 1, "introIsShowed": [], "BlockMessage": false, "isPaid": false,
        "CrystalCount": 20, "FruitCount": 0, "MoongrassCount": 0, "CurrentLife": 5,
        "LastLifeModifiedTime": 0, "MaxLifeCount": 5, "RewardItems": {},
        "CampaignRewardItems": {},
        "lifeExhaustEvent": {"iLifeExhaustedCount": 0, "iHappenLevel": 0, "iHappenTime": 0,
                             "iLifeCostsCount": 0},
        "DailyMission": {"m_iBeginTime": 0, "m_bEnabled": false, "m_iLevelId": 0},
        "pnLoginReward": {"beginTime": 0, "levelId": 0, "executed": false},
        "DailyEvent": {},
        "BalloonEvent": {"iLastPlayedTime": 0, "iWeekId": 0, "iPlus5CrystalCost": 0,
                         "iItemCrystalCost": 0, "iPlayTimes": 0, "iBuyPlayTimeCrystalCost": 0,
                         "iBalloonEventScore": 0, "iRewarded": 0, "iEverPlayed": 0},
        "BalloonItems": null, "DailyRewardUpdateDate": "", "pnLoginRewardWeekId": 0,
        "SocialUserId": "", "medal": [0, 0, 0], "CrystalUsed": 0, "MoongrassUsed": 0,
        "WeekEventLastScore": 0, "RewardCrystal": 0, "MailCrystal": 0, "IAPCrystal": 0,
        "AvatarFrames": {"0": true}, "MaxFrameIdInStore": 0, "CurFrame": 0, "CurFrameTime": 0,
        "RefusePublishCount": 0, "NextPublishTime": 0, "LoginRewardStartTime": 0,
        "LoginRewardLastTime": 0, "LoginSocialNetworkDate": "",
        "LoginSocialNetworkTimesInOneDay": 0, "FacebookLiked": false,
        "FacebookLikeDialogPopUpDate": "", "SpecialOfferIndex": 0, "SpecialOfferStartTime": 0,
        "SpecialOfferPurchaseTime": 0, "BuyingSpecialOfferNow": false, "ExclusiveOfferState": 0,
        "ExclusiveOfferEffectiveTime": 0, "m_bStarterPackEffective": false,
        "StarterPackEffectiveTime": 0, "m_bStarterPackPurchase": false,
        "WeekendSalePurchase": false, "WeekendSaleAutoShowTime": 0, "ShowRewardedVideoDate": "",
        "ShowRewardedVideoTimes": 0, "CurrentLevelHelpCount": 0, "TryRatedInAppStore": false,
        "LastDenyRateTime": 0, "BuyClampBeforLevel": false, "ArchiveVersion": null
    })");
    EXPECT_EQ(KQUserData::Create()->toJSON(), expected);
}

// Works only because the sample values already lie in the ranges Parse accepts, such as 2 lives of
// 7. A sample value that Parse would clamp or convert makes this test fail even though reading is
// correct.
TEST(KQUserDataTest, EveryFieldRoundTripsThroughItsJson) {
    const Json::Value full = JsonOf(kFullRecord);
    // Json::Value compares objects by content, so the order of members and the spacing of the text
    // play no part here; the committed-bytes tests further down cover those.
    EXPECT_EQ(RecordOf(full)->toJSON(), full);
}

TEST(KQUserDataTest, EveryFieldRoundTripsThroughAStore) {
    MemoryStore store;
    auto written = KQUserData::Create();
    ASSERT_TRUE(written->InitWithExistJson(&store, JsonOf(kFullRecord)));
    ASSERT_TRUE(written->Save());

    // Copied before the second record is initialised, because Init is able to write to the store.
    // The comparison at the end needs the text as Save left it.
    const std::string stored = store.text();

    // A second, fresh record makes sure that the values come out of the store and are not left
    // over in the record that wrote them.
    auto read = KQUserData::Create();
    ASSERT_TRUE(read->Init(&store));
    EXPECT_EQ(read->toJSON(), JsonOf(kFullRecord));
    EXPECT_EQ(store.text(), stored) << "the text read back is the text stored";
}

// Writing and reading are not symmetric here. A fresh record writes BalloonItems as null, and null
// is read as one item of each of the five kinds, so a fresh record changes after one trip through
// JSON.
TEST(KQUserDataTest, AFreshRecordReadBackGetsOneBalloonItemOfEachKind) {
    const Json::Value reread = RecordOf(KQUserData::Create()->toJSON())->toJSON();
    EXPECT_EQ(reread["BalloonItems"], JsonOf("[1, 1, 1, 1, 1]"));
}

// The position in the array is the kind, so a bad entry must become 0 in place. Skipping it would
// move the 5 from kind 2 to kind 1.
TEST(KQUserDataTest, BalloonItemsKeepTheirKindsThroughJson) {
    Json::Value value = JsonOf(kFullRecord);
    value["BalloonItems"] = JsonOf(R"([3, "bad", 5])");
    // Kind 1 is not an integer and kinds 3 and 4 are absent: each count stays on its kind.
    EXPECT_EQ(RecordOf(value)->toJSON()["BalloonItems"], JsonOf("[3, 0, 5, 0, 0]"));
}

// Each changed member has its own conversion rule, and the rules differ between members that look
// alike: the number 1 reads as false for isPaid but as true for BuyClampBeforLevel. Giving them
// one common boolean reader would change what existing rows mean.
TEST(KQUserDataTest, ReadsTheMembersAsStoredRecordsOfOlderVersionsHoldThem) {
    Json::Value value = JsonOf(kFullRecord);
    // The sum is used only when this member gives no count. In the full record the sum would be
    // 130 + 70 = 200, yet the round trip keeps the stored 100. With the member removed, 30 + 12
    // gives 42.
    value.removeMember("IAPCrystal");
    value["CrystalCount"] = 30;
    value["CrystalUsed"] = 12;
    value["isPaid"] = 1;
    value["FacebookLiked"] = "true";
    value["BuyClampBeforLevel"] = 1;
    value["TryRatedInAppStore"] = Json::Value();
    // A key needs two leading numbers. "7,3" is kept as it is, "4,5,6" is cut to "4,5", while "9"
    // lacks a second number and "x,1" lacks a numeric first one, so both entries are dropped.
    value["CampaignRewardItems"] = JsonOf(R"({"7,3": {"iCount": 2}, "9": {"iCount": 1},
                                              "4,5,6": {"iCount": 3}, "x,1": {"iCount": 1}})");
    // Any count of plays is reduced to a flag on reading: 5 goes in and 1 comes out.
    value["BalloonEvent"] = JsonOf(R"({"iEverPlayed": 5})");

    const Json::Value read = RecordOf(value)->toJSON();
    EXPECT_EQ(read["IAPCrystal"], 42) << "crystals owned and used count as bought";
    EXPECT_EQ(read["isPaid"], false) << "only a JSON boolean counts";
    EXPECT_EQ(read["FacebookLiked"], false);
    EXPECT_EQ(read["BuyClampBeforLevel"], true) << "a non-zero number is true";
    EXPECT_EQ(read["TryRatedInAppStore"], false);
    EXPECT_EQ(read["CampaignRewardItems"],
              JsonOf(R"({"7,3": {"iCount": 2}, "4,5": {"iCount": 3}})"));
    EXPECT_EQ(read["BalloonEvent"]["iEverPlayed"], 1);
}

// Parses twice into the same record, which is what tells "kept" from "reset". Leaving out
// NoHeartMode or ObstacleData keeps the contents of the first Parse, while leaving out records
// clears the level records.
TEST(KQUserDataTest, MissingRecordsKeepTheirContentsButMissingMapsEmpty) {
    auto record = RecordOf(JsonOf(kFullRecord));
    Json::Value value = JsonOf(kFullRecord);
    value.removeMember("NoHeartMode");
    value.removeMember("ObstacleData");
    value.removeMember("records");
    // Null here stands for an empty map, the same form in which a fresh record writes it, so the
    // two device entries from the first Parse must be gone.
    value["ArchiveVersion"] = Json::Value();
    record->Parse(value);

    const Json::Value read = record->toJSON();
    EXPECT_EQ(read["NoHeartMode"], JsonOf(kFullRecord)["NoHeartMode"]);
    EXPECT_EQ(read["ObstacleData"], JsonOf(kFullRecord)["ObstacleData"]);
    EXPECT_EQ(read["records"], JsonOf("{}"));
    EXPECT_EQ(read["ArchiveVersion"], Json::Value());
}

// Stored rows and server copies are outside input: a bad member costs that member only.
TEST(KQUserDataTest, MembersOfTheWrongKindFallBackToTheirDefaults) {
    // One damaged member per case. The value expected after reading and the bad value are JSON
    // text, and logged is a part of the log line, or null where the case makes no demand on the
    // log.
    struct Case {
        const char* key;
        const char* badValue;
        const char* expected;
        const char* logged;
    };
    // The fallback is not always the value of a fresh record: a mistyped CrystalCount reads as 0,
    // although a fresh record starts with 20. A mistyped items member gives five zeroed kinds, not
    // an empty map.
    const Case cases[] = {
        {"items", "[1, 2]", R"({"0": {"iCount": 0, "iLastUseTime": 0},
            "1": {"iCount": 0, "iLastUseTime": 0}, "2": {"iCount": 0, "iLastUseTime": 0},
            "3": {"iCount": 0, "iLastUseTime": 0}, "4": {"iCount": 0, "iLastUseTime": 0}})",
         "Invalid user data json data"},
        {"BoostItems", "\"many\"", "{}", "Invalid boost item data"},
        {"introIsShowed", "{\"3\": 1}", "[]", "intro is showed"},
        {"records", "7", "{}", "invalid level records"},
        {"CrystalCount", "\"lots\"", "0", "member CrystalCount is not an integer"},
        {"SocialUserId", "[]", "\"\"", "member SocialUserId is not a text"},
        {"medal", "3", "[0, 0, 0]", nullptr},
    };
    for (const Case& c : cases) {
        Json::Value value = JsonOf(kFullRecord);
        value[c.key] = JsonOf(c.badValue);
        // Created inside the loop so that a line logged by an earlier case cannot satisfy the
        // check of a later one.
        LogCapture log;
        const Json::Value read = RecordOf(value)->toJSON();
        EXPECT_EQ(read[c.key], JsonOf(c.expected)) << c.key;
        // Skipping the check does not assert silence; the medal case passes whether or not
        // something is logged.
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.contains(c.logged, 2)) << c.key;
        }
        EXPECT_EQ(read["curLevelId"], 42) << c.key << ": the other members are still read";
    }
}

// Null and a wrong kind are treated differently for items. Null empties the map to {}, whereas an
// array, as in the previous test, gives the five kinds with zero counts.
TEST(KQUserDataTest, NullItemsAndMissingIntroductionsReadAsEmpty) {
    Json::Value value = JsonOf(kFullRecord);
    value["items"] = Json::Value();
    value.removeMember("introIsShowed");
    const Json::Value read = RecordOf(value)->toJSON();
    EXPECT_EQ(read["items"], JsonOf("{}"));
    EXPECT_EQ(read["introIsShowed"], JsonOf("[]"));
}

// The record is filled first, so a Parse that cleared members before checking the kind of the
// value would be noticed. The rejection must come before the first member is touched.
TEST(KQUserDataTest, AValueThatIsNotAnObjectChangesNothing) {
    for (const char* text : {"null", "[1, 2]", "\"record\"", "12"}) {
        auto record = RecordOf(JsonOf(kFullRecord));
        LogCapture log;
        record->Parse(JsonOf(text));
        EXPECT_EQ(record->toJSON(), JsonOf(kFullRecord)) << text;
        EXPECT_TRUE(log.contains("Invalid json value for KQUserData!", 2)) << text;
    }
}

// The maximum is held between 1 and 8, and the lives between 0 and that corrected maximum.
TEST(KQUserDataTest, LivesAreClampedToTheirRange) {
    struct Case {
        int lives, maxLives, expectedLives, expectedMax;
    };
    // The order of the two corrections shows in 3 of 0: the maximum is raised to 1 first and the
    // lives are then cut to 1. Clamping the lives against the raw 0 would leave none. In 12 of 12
    // the maximum drops to 8 and takes the lives with it.
    const Case cases[] = {
        {3, 5, 3, 5}, {9, 5, 5, 5}, {-2, 5, 0, 5}, {12, 12, 8, 8}, {3, 0, 1, 1}, {0, -4, 0, 1},
    };
    for (const Case& c : cases) {
        Json::Value value = JsonOf(kFullRecord);
        value["CurrentLife"] = c.lives;
        value["MaxLifeCount"] = c.maxLives;
        const Json::Value read = RecordOf(value)->toJSON();
        EXPECT_EQ(read["CurrentLife"], c.expectedLives) << c.lives << " of " << c.maxLives;
        EXPECT_EQ(read["MaxLifeCount"], c.expectedMax) << c.lives << " of " << c.maxLives;
    }
}

// Gathers rows that cannot be read as a record, in two flavours set by the first entries: text
// that breaks off and is no JSON at all, and valid JSON whose top level is not an object. The
// shared refused texts are added to these.
std::vector<std::string> DamagedRows() {
    std::vector<std::string> rows = {"{\"curLevelId\": 4", "[1, 2, 3]"};
    for (const testing_support::HostileJson& hostile : testing_support::RefusedJsonTexts()) {
        rows.push_back(hostile.bytes);
    }
    return rows;
}

// As for a user without a row; the record held the previous user's progress.
TEST(KQUserDataTest, ADamagedStoredRowReadsAsAFreshRecord) {
    // The yardstick goes through a store holding a fresh record instead of using Create directly,
    // because reading changes a fresh record: its null BalloonItems become one of each kind. A
    // record straight from Create would not compare equal.
    MemoryStore freshStore(KQUserData::Create()->toJSONStream());
    auto newUser = RecordOf(JsonOf(kFullRecord));
    newUser->Init(&freshStore);

    for (const std::string& text : DamagedRows()) {
        // Keeps failure messages short, as some rows may be long; substr returns the whole text
        // when it has fewer than 40 characters.
        const std::string shown = text.substr(0, 40);
        MemoryStore store(text);
        auto record = RecordOf(JsonOf(kFullRecord));
        LogCapture log;
        // Init reports success for a damaged row, since it ends with a usable record. Load, tested
        // next, reports failure for the same rows.
        EXPECT_TRUE(record->Init(&store)) << shown;
        EXPECT_EQ(record->toJSON(), newUser->toJSON()) << shown;
        // A fixed anchor beside the comparison with newUser: if Init left old contents in both
        // records, they would still be equal, but both would show level 42.
        EXPECT_EQ(record->toJSON()["curLevelId"], 1) << shown;
        EXPECT_TRUE(log.contains("KQUserData::Init", 2)) << shown;
        EXPECT_TRUE(log.contains("reading a fresh record", 2)) << shown;
        // Both texts looked for above must therefore stand in the same single line.
        EXPECT_EQ(log.lines().size(), 1u) << shown;
        // Init itself writes to the store once when it falls back to a fresh record, without a
        // call to Save.
        EXPECT_EQ(store.storeCount(), 1) << shown;
    }
}

// The counterpart of the Init test: Load returns false and leaves the progress in memory as it
// was, so a bad row cannot wipe a record that is in use.
TEST(KQUserDataTest, LoadRefusesADamagedStoredRowAndKeepsTheRecord) {
    for (const std::string& text : DamagedRows()) {
        const std::string shown = text.substr(0, 40);
        MemoryStore damaged(text);
        auto record = RecordOf(JsonOf(kFullRecord));
        // The qualified call runs the base version, which attaches the store without reading the
        // row. KQUserData::Init would already replace the contents with a fresh record, and there
        // would be nothing left for Load to keep.
        record->KQUserDataBase::Init(&damaged);
        // Starts after the store is attached, so the count of one line below covers Load alone.
        LogCapture log;
        EXPECT_FALSE(record->Load()) << shown;
        EXPECT_EQ(record->toJSON(), JsonOf(kFullRecord)) << shown;
        EXPECT_TRUE(log.contains("KQUserData::Load", 2)) << shown;
        EXPECT_EQ(log.lines().size(), 1u) << shown;
    }
}

// A stored row or a server copy may hold anything in any member; reading and writing the
// record again must survive it.
TEST(KQUserDataTest, AMemberOfAnyOtherKindIsSurvived) {
    // Captured but not examined; this test is about exceptions, not about what gets reported.
    LogCapture log;
    testing_support::ForEachMutation(JsonOf(kFullRecord),
                                     [](const Json::Value& mutated, const std::string& at) {
                                         SCOPED_TRACE(at);
                                         auto record = KQUserData::Create();
                                         // Catching inside the callback turns an exception into a
                                         // failure for that one mutation and lets the rest run.
                                         // Uncaught, the first one would end the test and hide the
                                         // others.
                                         try {
                                             record->Parse(mutated);
                                             // The text is thrown away on purpose. Writing is
                                             // included because a value that Parse let through
                                             // could still make the writer throw.
                                             record->toJSONStream();
                                         } catch (const std::exception& error) {
                                             ADD_FAILURE() << at << ": " << error.what();
                                         }
                                     });
}

// A refused copy must leave both sides alone: the record keeps its contents and the store receives
// no write.
TEST(KQUserDataTest, ACopyThatIsNotAnObjectIsRefused) {
    MemoryStore store;
    auto record = KQUserData::Create();
    ASSERT_TRUE(record->InitWithExistJson(&store, JsonOf(kFullRecord)));
    // Remembered rather than compared with a fixed number, so the test does not depend on how
    // often the accepted copy was written.
    const int writes = store.storeCount();

    EXPECT_FALSE(record->InitWithExistJson(&store, JsonOf("[]")));
    EXPECT_EQ(record->toJSON(), JsonOf(kFullRecord));
    EXPECT_EQ(store.storeCount(), writes);
}

// Without a store, Save and Load both return false and log the reason. Once InitWithExistJson has
// attached one, Save writes exactly the text of toJSONStream.
TEST(KQUserDataTest, SavesAndLoadsThroughItsStore) {
    auto record = KQUserData::Create();
    LogCapture log;
    EXPECT_FALSE(record->Save());
    EXPECT_FALSE(record->Load());
    EXPECT_TRUE(log.contains("no store attached", 2));

    MemoryStore store;
    ASSERT_TRUE(record->InitWithExistJson(&store, JsonOf(kFullRecord)));
    EXPECT_TRUE(record->Save());
    EXPECT_EQ(store.text(), record->toJSONStream());

    auto other = KQUserData::Create();
    // Attaches the store through the base class so that the following Load does the reading. The
    // derived Init would read the row itself and the check on Load would prove nothing.
    other->KQUserDataBase::Init(&store);
    EXPECT_TRUE(other->Load());
    EXPECT_EQ(other->toJSON(), JsonOf(kFullRecord));
}

// Covers two ways a value could slip into a message. The stored row lacks its closing brace, so
// the parser's error is reported, and the copy given afterwards has members of the wrong kind. The
// same id is placed in both, and no line may contain it.
TEST(KQUserDataTest, LogLinesNeverCarryTheRecord) {
    MemoryStore store("{\"SocialUserId\": \"fb-1002003\", \"items\": [\"fb-1002003\"]");
    LogCapture log;
    auto record = KQUserData::Create();
    record->Init(&store);
    record->InitWithExistJson(&store, JsonOf(R"({"SocialUserId": "fb-1002003", "items": 1,
                                                 "BoostItems": 2, "introIsShowed": 3})"));
    for (const std::string& line : log.texts()) {
        EXPECT_EQ(line.find("fb-1002003"), std::string::npos) << line;
    }
}

// Clone is a partial copy, and both lists fix where the line runs. CrystalCount is copied while
// MoongrassCount and IAPCrystal are not. A new member of the record has to be put on one side
// deliberately.
TEST(KQUserDataTest, CloneCopiesTheProgressOnly) {
    const Json::Value clone = RecordOf(JsonOf(kFullRecord))->Clone()->toJSON();
    const Json::Value full = JsonOf(kFullRecord);
    const Json::Value fresh = KQUserData::Create()->toJSON();
    for (const char* key :
         {"items", "records", "BoostItems", "RewardItems", "CampaignRewardItems", "curLevelId",
          "CrystalCount", "FruitCount", "CurrentLife", "MaxLifeCount", "LastLifeModifiedTime",
          "introIsShowed", "lifeExhaustEvent", "DailyMission", "pnLoginReward",
          "WeekEventLastScore", "ArchiveVersion"}) {
        EXPECT_EQ(clone[key], full[key]) << key;
    }
    // These are compared with a fresh record, not with empty values. AvatarFrames thus still holds
    // frame 0, and BalloonItems is null because the clone has not been read from JSON.
    for (const char* key : {"MoongrassCount", "SocialUserId", "NoHeartMode", "ObstacleData",
                            "isPaid", "medal", "IAPCrystal", "AvatarFrames", "BalloonItems"}) {
        EXPECT_EQ(clone[key], fresh[key]) << key;
    }
}

// The stored bytes of a whole record, and the log lines of a record read in part: both are
// what players' saved rows hold and what server copies are read by.
TEST(KQUserDataTest, AFullRecordIsStoredAsTheCommittedBytes) {
    // Comparing text also fixes the order of members and the formatting, which a comparison of
    // Json::Value objects ignores.
    ExpectGoldenRecord("player_record.json", RecordOf(JsonOf(kFullRecord))->toJSONStream());
}

// Starts from the committed file rather than the sample above, so a change to both reader and
// writer that still round trips in memory is caught if it no longer reproduces rows already saved.
// The getters confirm that values reach the record's fields.
TEST(KQUserDataTest, TheCommittedRecordReadsBackToTheSameBytes) {
    const std::string stored = GoldenRecord("player_record.json");
    const std::shared_ptr<KQUserData> record = RecordOf(JsonOf(stored));
    EXPECT_EQ(record->toJSONStream(), stored);
    EXPECT_EQ(record->GetCrystalCount(), 130);
    EXPECT_EQ(record->GetSocialUserId(), "fb-1002003");
    EXPECT_TRUE(record->GetBuyClampBeforeLevel());
}

TEST(KQUserDataTest, AFreshRecordIsStoredAsTheCommittedBytes) {
    ExpectGoldenRecord("fresh_player_record.json", KQUserData::Create()->toJSONStream());
}

// Every scalar member of the wrong kind, and lives out of range: one line each, in the
// order the members are read, and the record still read.
TEST(KQUserDataTest, MembersOfTheWrongKindAreLoggedOneLineEach) {
    // Starts from the full record so that each overwritten member has a proper value to lose, and
    // members not touched below add no lines of their own.
    Json::Value value = JsonOf(kFullRecord);
    for (const char* key : {"curLevelId",
                            "CrystalCount",
                            "FruitCount",
                            "MoongrassCount",
                            "LastLifeModifiedTime",
                            "DailyRewardUpdateDate",
                            "pnLoginRewardWeekId",
                            "SocialUserId",
                            "CrystalUsed",
                            "MoongrassUsed",
                            "WeekEventLastScore",
                            "RewardCrystal",
                            "MailCrystal",
                            "MaxFrameIdInStore",
                            "CurFrame",
                            "CurFrameTime",
                            "RefusePublishCount",
                            "NextPublishTime",
                            "LoginRewardStartTime",
                            "LoginRewardLastTime",
                            "LoginSocialNetworkDate",
                            "LoginSocialNetworkTimesInOneDay",
                            "FacebookLikeDialogPopUpDate",
                            "SpecialOfferIndex",
                            "SpecialOfferStartTime",
                            "SpecialOfferPurchaseTime",
                            "BuyingSpecialOfferNow",
                            "ExclusiveOfferState",
                            "ExclusiveOfferEffectiveTime",
                            "m_bStarterPackEffective",
                            "StarterPackEffectiveTime",
                            "m_bStarterPackPurchase",
                            "WeekendSalePurchase",
                            "WeekendSaleAutoShowTime",
                            "ShowRewardedVideoDate",
                            "ShowRewardedVideoTimes",
                            "CurrentLevelHelpCount",
                            "TryRatedInAppStore",
                            "LastDenyRateTime",
                            "BuyClampBeforLevel"}) {
        value[key] = JsonOf(R"({"wrong": "kind"})");
    }
    // BlockMessage and IAPCrystal are mistyped too but have no line in the expected list. As the
    // list is compared exactly, this pins that they are read without a report.
    value["BlockMessage"] = 1;
    value["IAPCrystal"] = "100";
    // Both numbers are out of range but share one line. The maximum goes from 0 to 1, then the 12
    // lives are cut to 1, giving "now 1 of 1".
    value["CurrentLife"] = 12;
    value["MaxLifeCount"] = 0;
    value["introIsShowed"] = "9";
    value["records"] = JsonOf("[1]");
    value["BoostItems"] = 3;

    LogCapture log;
    const std::shared_ptr<KQUserData> record = RecordOf(value);
    // The order is that of the reads inside Parse, not of the JSON, whose members jsoncpp keeps
    // sorted by key. Single values come first, then records, boost items and introductions, and
    // the lives last. Moving a read in Parse means moving its line here.
    const std::vector<std::string> expected = {
        "player data: member curLevelId is not an integer",
        "player data: member CrystalCount is not an integer",
        "player data: member FruitCount is not an integer",
        "player data: member MoongrassCount is not an integer",
        "player data: member LastLifeModifiedTime is not an integer",
        "player data: member DailyRewardUpdateDate is not a text",
        "player data: member pnLoginRewardWeekId is not an integer",
        "player data: member SocialUserId is not a text",
        "player data: member CrystalUsed is not an integer",
        "player data: member MoongrassUsed is not an integer",
        "player data: member WeekEventLastScore is not an integer",
        "player data: member RewardCrystal is not an integer",
        "player data: member MailCrystal is not an integer",
        "player data: member MaxFrameIdInStore is not an integer",
        "player data: member CurFrame is not an integer",
        "player data: member CurFrameTime is not an integer",
        "player data: member RefusePublishCount is not an integer",
        "player data: member NextPublishTime is not an integer",
        "player data: member LoginRewardStartTime is not an integer",
        "player data: member LoginRewardLastTime is not an integer",
        "player data: member LoginSocialNetworkDate is not a text",
        "player data: member LoginSocialNetworkTimesInOneDay is not an integer",
        "player data: member FacebookLikeDialogPopUpDate is not a text",
        "player data: member SpecialOfferIndex is not an integer",
        "player data: member SpecialOfferStartTime is not an integer",
        "player data: member SpecialOfferPurchaseTime is not an integer",
        "player data: member BuyingSpecialOfferNow is not a boolean",
        "player data: member ExclusiveOfferState is not an integer",
        "player data: member ExclusiveOfferEffectiveTime is not an integer",
        "player data: member m_bStarterPackEffective is not a boolean",
        "player data: member StarterPackEffectiveTime is not an integer",
        "player data: member m_bStarterPackPurchase is not a boolean",
        "player data: member WeekendSalePurchase is not a boolean",
        "player data: member WeekendSaleAutoShowTime is not an integer",
        "player data: member ShowRewardedVideoDate is not a text",
        "player data: member ShowRewardedVideoTimes is not an integer",
        "player data: member CurrentLevelHelpCount is not an integer",
        "player data: member TryRatedInAppStore is not a boolean",
        "player data: member LastDenyRateTime is not an integer",
        "player data: member BuyClampBeforLevel is not a boolean",
        "KQUserData::Parse, invalid level records",
        "Invalid boost item data",
        "intro is showed: not an array; no introduction counts as shown",
        "KQUserData::Parse, lives 12 of 0 out of range; now 1 of 1",
    };
    // Comparing whole vectors rejects extra, missing, repeated and reordered lines alike.
    EXPECT_EQ(log.texts(), expected);
    EXPECT_FALSE(record->IsBlockSocialMessage()) << "a number is no boolean here";
    EXPECT_EQ(record->GetMaxLifeCount(), 1);
    // Both CrystalCount and CrystalUsed were mistyped and read as 0, so the sum is 0 + 0, and the
    // text "100" is not converted to a number.
    EXPECT_EQ(record->toJSON()["IAPCrystal"], 0) << "no bought count: crystals plus used";
}

// FindMistypedMember returns the key of a mistyped member, or null when there is none. An absent
// member is not mistyped, which is why an empty object passes.
TEST(KQUserDataTest, EveryMemberAChoiceOfCopiesHangsOnIsReportedWhenMistyped) {
    EXPECT_EQ(KQUserData::FindMistypedMember(JsonOf(kFullRecord)), nullptr);
    EXPECT_EQ(KQUserData::FindMistypedMember(JsonOf("{}")), nullptr);
    // The kinds are strict: a level given as text or as 1.5 is not an integer, true is no crystal
    // count, and an array does not replace an object even when it is empty.
    const struct {
        const char* key;
        const char* wrong;
    } cases[] = {
        {"SocialUserId", "7"},    {"curLevelId", "\"17\""}, {"curLevelId", "1.5"},
        {"CrystalCount", "true"}, {"ArchiveVersion", "[]"}, {"records", "[]"},
        {"items", "\"none\""},
    };
    for (const auto& [key, wrong] : cases) {
        Json::Value value = JsonOf(kFullRecord);
        value[key] = JsonOf(wrong);
        const char* found = KQUserData::FindMistypedMember(value);
        // Stops the test on null, since there is then no key to compare.
        ASSERT_NE(found, nullptr) << key << " = " << wrong;
        // Compares characters, because the returned pointer need not be the same address as the
        // literal in the table.
        EXPECT_STREQ(found, key);
    }
    Json::Value other = JsonOf(kFullRecord);
    // Parse would log this member as not an integer, but this check stays silent, so a null result
    // does not mean that the whole record is well typed.
    other["FruitCount"] = "many";
    EXPECT_EQ(KQUserData::FindMistypedMember(other), nullptr)
        << "only the members a choice between copies depends on";
}

}  // namespace
