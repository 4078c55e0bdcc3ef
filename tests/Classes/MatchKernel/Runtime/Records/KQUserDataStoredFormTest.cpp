// The stored bytes of a whole player record, and the log lines of a record that is refused in
// part: both are what players' saved rows hold and what the server copies are read by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/GoldenRecord.h"
#include "support/Data/JsonOf.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ExpectGoldenRecord;
using testing_support::GoldenRecord;
using testing_support::JsonOf;
using testing_support::LogCapture;

// Every stored member, each away from its default.
constexpr const char* kFullRecord = R"({
    "items": {"0": {"iCount": 3, "iLastUseTime": 1699000000}, "1": {"iCount": 1},
              "2": {"iCount": 0}, "3": {"iCount": 2}, "4": {"iCount": 5, "iLastUseTime": 7}},
    "records": {"1": {"bIsOpened": true, "iStar": 3, "iHighScore": 9000, "iFailedTimes": 2},
                "2": {"bIsOpened": true, "iStar": 1, "iHighScore": 1200, "iFailedTimes": 6}},
    "BoostItems": {"0": {"iCount": 2}, "3": {"iCount": 1}},
    "ObstacleData": {"aMissionCleared": [true, false, true], "iLastPlayedTime": 1699500000,
                     "aLevelStars": [1, 2, 0], "aHelpedUsers": ["f1", "f2"]},
    "NoHeartMode": {"m_iBeginTime": 1699990000, "m_iExistTime": 3600},
    "curLevelId": 17,
    "introIsShowed": [9, 2, 40],
    "BlockMessage": true,
    "isPaid": true,
    "CrystalCount": 33,
    "FruitCount": 410,
    "MoongrassCount": 12,
    "CurrentLife": 3,
    "LastLifeModifiedTime": 1699998000,
    "MaxLifeCount": 7,
    "RewardItems": {"4": {"iCount": 2}, "11": {"iCount": 1}},
    "CampaignRewardItems": {"7,3": {"iCount": 1}, "8,1": {"iCount": 4}},
    "lifeExhaustEvent": {"iLifeExhaustedCount": 2, "iHappenLevel": 15,
                         "iHappenTime": 1699800000, "iLifeCostsCount": 4},
    "DailyMission": {"m_iBeginTime": 1699900000, "m_bEnabled": true, "m_iLevelId": 14},
    "pnLoginReward": {"beginTime": 1699700000, "levelId": 12, "executed": true},
    "DailyEvent": {"2": {"LastConsumedTime": 1699950000, "PlayTime": 3}},
    "BalloonEvent": {"iEverPlayed": 1},
    "BalloonItems": [2, 0, 1, 4, 3],
    "DailyRewardUpdateDate": "20231114",
    "pnLoginRewardWeekId": 2812,
    "SocialUserId": "player-1",
    "medal": [4, 2, 1],
    "CrystalUsed": 140,
    "MoongrassUsed": 6,
    "WeekEventLastScore": 52000,
    "RewardCrystal": 25,
    "MailCrystal": 10,
    "IAPCrystal": 100,
    "AvatarFrames": {"0": true, "3": true, "5": false},
    "MaxFrameIdInStore": 6,
    "CurFrame": 3,
    "CurFrameTime": 1699600000,
    "RefusePublishCount": 1,
    "NextPublishTime": 1700086400,
    "LoginRewardStartTime": 1699400000,
    "LoginRewardLastTime": 1699913600,
    "LoginSocialNetworkDate": "20231113",
    "LoginSocialNetworkTimesInOneDay": 2,
    "FacebookLiked": true,
    "FacebookLikeDialogPopUpDate": "20231110",
    "SpecialOfferIndex": 2,
    "SpecialOfferStartTime": 1699300000,
    "SpecialOfferPurchaseTime": 1699310000,
    "BuyingSpecialOfferNow": true,
    "ExclusiveOfferState": 2,
    "ExclusiveOfferEffectiveTime": 1699200000,
    "m_bStarterPackEffective": true,
    "StarterPackEffectiveTime": 1699100000,
    "m_bStarterPackPurchase": true,
    "WeekendSalePurchase": true,
    "WeekendSaleAutoShowTime": 1699050000,
    "ShowRewardedVideoDate": "20231112",
    "ShowRewardedVideoTimes": 4,
    "CurrentLevelHelpCount": 1,
    "TryRatedInAppStore": true,
    "LastDenyRateTime": 1699020000,
    "BuyClampBeforLevel": true,
    "ArchiveVersion": {"device-a": 12, "device-b": 3}
})";

// Parses onto a fresh record, so a member that Parse leaves alone still holds its default.
std::shared_ptr<KQUserData> RecordOf(const Json::Value& value) {
    std::shared_ptr<KQUserData> record = KQUserData::Create();
    record->Parse(value);
    return record;
}

TEST(KQUserDataStoredFormTest, AFullRecordIsStoredAsTheCommittedBytes) {
    // A fixed clock keeps the bytes from depending on when the test runs, since the record holds
    // times that are compared with the present.
    testing_support::FakeClock clock(1700000000);
    // The comparison is on text and not on parsed JSON, so the order of members and the way
    // numbers are written count as well as the values. Renaming a key or adding a stored member
    // makes this fail.
    ExpectGoldenRecord("player_record.json", RecordOf(JsonOf(kFullRecord))->toJSONStream());
}

TEST(KQUserDataStoredFormTest, TheCommittedRecordReadsBackToTheSameBytes) {
    testing_support::FakeClock clock(1700000000);
    // The input is the committed text itself and not kFullRecord, so this shows that data already
    // stored can be read by the present code.
    const std::string stored = GoldenRecord("player_record.json");
    const std::shared_ptr<KQUserData> record = RecordOf(JsonOf(stored));
    // Reading and writing again must lose and alter nothing; otherwise loading a record and
    // storing it would slowly change a player's data.
    EXPECT_EQ(record->toJSONStream(), stored);
    // Matching bytes alone could hide a value kept under the wrong field, so a few getters are
    // checked against the known input.
    EXPECT_EQ(record->GetCrystalCount(), 33);
    EXPECT_EQ(record->GetSocialUserId(), "player-1");
    // The stored key is spelled BuyClampBeforLevel, unlike the getter. Correcting the key would
    // leave the value in existing records unread.
    EXPECT_TRUE(record->GetBuyClampBeforeLevel());
}

TEST(KQUserDataStoredFormTest, AFreshRecordIsStoredAsTheCommittedBytes) {
    // Nothing is parsed here, so the committed text fixes the default of each stored member. A
    // changed default shows up as a difference in this file.
    ExpectGoldenRecord("fresh_player_record.json", KQUserData::Create()->toJSONStream());
}

// Every scalar member of the wrong kind, and lives out of range: one line each, in the
// order the members are read, and the record still read.
TEST(KQUserDataStoredFormTest, MembersOfTheWrongKindAreLoggedOneLineEach) {
    // All other members stay valid, so each captured line can be traced to a member changed below.
    Json::Value value = JsonOf(kFullRecord);
    // Json::Value keeps object members sorted by name, so the order of the replacements has no
    // influence on the record. The list follows the order in which the members are read, to match
    // the expected lines.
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
        // An object cannot be taken for a number, a text or a boolean, so this one value is wrong
        // for each kind of scalar in the list.
        value[key] = JsonOf(R"({"wrong": "kind"})");
    }
    // BlockMessage and IAPCrystal are refused without a log line, so neither appears in the
    // expected list; their results are checked at the end.
    value["BlockMessage"] = 1;
    value["IAPCrystal"] = "100";
    // A count of 12 with a maximum of 0 breaks the range at both ends. The maximum is raised to 1
    // and the count then brought down to it.
    value["CurrentLife"] = 12;
    value["MaxLifeCount"] = 0;
    // The introductions, level records and boost items are read by code of their own, so their
    // messages do not have the form used for the scalars.
    value["introIsShowed"] = "9";
    value["records"] = JsonOf("[1]");
    value["BoostItems"] = 3;

    // Starts only once the value is complete, so just the lines written while reading it are
    // captured.
    LogCapture log;
    const std::shared_ptr<KQUserData> record = RecordOf(value);
    // There are 44 lines: 40 for the scalars replaced in the loop, then one each for the level
    // records, the boost items, the introductions and the lives. Containers and lives come last
    // because they are reported after the scalars. A scalar member read at another place in Parse
    // has to move here too.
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
    // Comparing the whole list checks the wording and the order, and also that nothing else was
    // logged.
    EXPECT_EQ(log.texts(), expected);
    // BlockMessage was 1. Other flags of the record, such as m_bStarterPackPurchase, do accept a
    // number as true, so this member is stricter than they are.
    EXPECT_FALSE(record->IsBlockSocialMessage()) << "a number is no boolean here";
    // The maximum is never left at 0, which would give a player no room for any life.
    EXPECT_EQ(record->GetMaxLifeCount(), 1);
    // Without a usable IAPCrystal the amount is worked out from CrystalCount and CrystalUsed. Both
    // were refused above as well, so the sum is 0 and not the 33 + 140 = 173 of the full record.
    EXPECT_EQ(record->toJSON()["IAPCrystal"], 0) << "no bought count: crystals plus used";
}

TEST(KQUserDataStoredFormTest, EveryMemberAChoiceOfCopiesHangsOnIsReportedWhenMistyped) {
    // Null means that nothing is mistyped. An empty object gives the same answer, because a
    // missing member is not a mistyped one.
    EXPECT_EQ(KQUserData::FindMistypedMember(JsonOf(kFullRecord)), nullptr);
    EXPECT_EQ(KQUserData::FindMistypedMember(JsonOf("{}")), nullptr);
    // The second column is JSON text: 7 stands for a number where a text is needed, and the quoted
    // 17 for a text where a number is needed. The value 1.5 is a number but no integer, and an
    // empty array is still not an object.
    const struct {
        const char* key;
        const char* wrong;
    } cases[] = {
        {"SocialUserId", "7"},    {"curLevelId", "\"17\""}, {"curLevelId", "1.5"},
        {"CrystalCount", "true"}, {"ArchiveVersion", "[]"}, {"records", "[]"},
        {"items", "\"none\""},
    };
    for (const auto& [key, wrong] : cases) {
        // A new copy for each case keeps one wrong member from being reported in place of the
        // next.
        Json::Value value = JsonOf(kFullRecord);
        value[key] = JsonOf(wrong);
        const char* found = KQUserData::FindMistypedMember(value);
        // This has to stop the test when it fails, because the comparison below needs a name to
        // compare.
        ASSERT_NE(found, nullptr) << key << " = " << wrong;
        // Compares the characters and not the pointers, since the returned name need not be the
        // same literal as the key.
        EXPECT_STREQ(found, key);
    }
    Json::Value other = JsonOf(kFullRecord);
    // Parse does log a mistyped FruitCount, as the test above shows, but this check leaves it out.
    // A member that comes to influence the choice between copies has to be added to
    // FindMistypedMember and to the cases here.
    other["FruitCount"] = "many";
    EXPECT_EQ(KQUserData::FindMistypedMember(other), nullptr)
        << "only the members a choice between copies depends on";
}

}  // namespace
