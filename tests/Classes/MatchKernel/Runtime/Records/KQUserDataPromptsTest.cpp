// The prompts, offers, frames and balloon-event state of the world progress record: what is
// stored at once, what waits for the next guarded change, and the time rules on the server
// and local clocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQEconomyTables.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LevelTableFixture.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"
#include "support/ScopedTimeZone.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::ScopedTimeZone;

constexpr int32_t kDay = 86400;

// Keeps the server clock and the device clock apart, so a time taken from the wrong one misses its
// expected value by 3600 seconds.
class KQUserDataPromptsTest : public testing_support::UserDataFixture {
protected:
    // The server clock runs an hour ahead of the device.
    void SetUp() override {
        UserDataFixture::SetUp();
        runtime.serverTimeOffset = 3600;
    }
    static constexpr int32_t kServerNow = kNow + 3600;

    // Reads the text last handed to the store, so a change that is still waiting in the record
    // does not show here.
    Json::Value stored(const char* key) const { return JsonOf(store.text())[key]; }
};

TEST_F(KQUserDataPromptsTest, EachRefusalToPublishPutsTheNextPostADayLaterAndThreeStopIt) {
    // The clock stands still in this loop, so the growing distance comes from the count alone: the
    // second refusal gives kServerNow + 2 * 86400.
    for (int refusal = 1; refusal <= 3; ++refusal) {
        record->FacebookPublishPermission(false);
        EXPECT_EQ(member("RefusePublishCount").asInt(), refusal);
        EXPECT_EQ(member("NextPublishTime").asInt(), kServerNow + refusal * kDay);
    }
    // The count and the time of a refusal go out in a single store.
    EXPECT_EQ(store.storeCount(), 3);
    // Ten days is well past the three-day wait of the last refusal, so the answer is now false
    // because of the three refusals and not because of the time.
    clock.Advance(10 * kDay);
    EXPECT_FALSE(record->CanAutoPostToFacebook());

    record->FacebookPublishPermission(true);
    EXPECT_EQ(member("NextPublishTime"), JsonOf("0"));
    EXPECT_TRUE(record->CanAutoPostToFacebook());

    // Permission also took back the earlier refusals: this one costs a single day again and does
    // not stop posting for good. The post is still closed one second before the day is over and
    // open exactly at its end.
    record->FacebookPublishPermission(false);
    clock.Advance(kDay - 1);
    EXPECT_FALSE(record->CanAutoPostToFacebook());
    clock.Advance(1);
    EXPECT_TRUE(record->CanAutoPostToFacebook());
}

TEST_F(KQUserDataPromptsTest, AStoredRefusalCountOrPeriodBeginOfAnySizeGivesTimesInRange) {
    // These values sit at the limits of a 32-bit integer, where adding one refusal, some days or a
    // period length would overflow.
    load(R"("RefusePublishCount": 2147483647, "pnLoginReward": {"beginTime": 2147483647},
            "DailyMission": {"m_iBeginTime": -2147483648})");
    record->FacebookPublishPermission(false);
    // The count stays at the maximum and does not wrap to a negative number, which would look like
    // no refusals.
    EXPECT_EQ(member("RefusePublishCount").asInt(), 2147483647);
    EXPECT_EQ(member("NextPublishTime").asInt(), 2147483647);
    EXPECT_FALSE(record->CanAutoPostToFacebook());
    // A period that began at the smallest value ended too long ago for the difference to fit, so
    // the result stops at the lower limit.
    EXPECT_EQ(record->GetDailyMissionSecondToEnd(), -2147483648);
    EXPECT_FALSE(record->GetDailyMissionEnabled());
    // Only the hours before the first colon are compared. Six digits show that a far begin time is
    // not cut down to a shorter field.
    EXPECT_EQ(record->GetPnLoginRewardSecondToEndDescription().substr(0, 7), "124373:");
}

TEST_F(KQUserDataPromptsTest, RatingIsOfferedAboveLevelNineThreeDaysAfterARefusal) {
    const struct {
        int level;
        int refusedBefore;  // seconds before the server time
        bool rated;
        bool offered;
    } cases[] = {{10, 259201, false, true},
                 {10, 259200, false, false},
                 {9, 259201, false, false},
                 {10, 259201, true, false}};
    // The first case meets all conditions and each other case breaks one. Three days are 259200
    // seconds and must have been exceeded, so exactly that many is still too early; level 9 is too
    // low, and a player who has rated is not asked again.
    for (const auto& c : cases) {
        load(R"("curLevelId": )" + std::to_string(c.level) + R"(, "LastDenyRateTime": )" +
             std::to_string(kServerNow - c.refusedBefore) + R"(, "TryRatedInAppStore": )" +
             (c.rated ? "true" : "false"));
        EXPECT_EQ(record->CanRateInAppStore(), c.offered)
            << c.level << " " << c.refusedBefore << " " << c.rated;
    }
    record->SetDenyRateTime();
    // The refusal is timed by the server clock, the same one the three days are measured on.
    EXPECT_EQ(stored("LastDenyRateTime").asInt(), kServerNow);
    record->SetRatedInAppStore();
    EXPECT_EQ(stored("TryRatedInAppStore"), JsonOf("true"));
}

TEST_F(KQUserDataPromptsTest, TheLikePromptShowsFromLevelTwentyOncePerUtcDate) {
    load(R"("curLevelId": 20)");
    EXPECT_TRUE(record->WillLikeUsOnFacebookDialogBePoppedUp());
    // This is the UTC date of the fixture's clock, so the prompt counts as shown today.
    record->SetLikeUsOnFacebookDialogPopUpDate("20231114");
    EXPECT_FALSE(record->WillLikeUsOnFacebookDialogBePoppedUp());
    clock.Advance(6400);  // the next UTC date
    EXPECT_TRUE(record->WillLikeUsOnFacebookDialogBePoppedUp());
    // A like ends the prompt even on a date on which it was still allowed a moment before.
    record->SetLikeUsOnFacebookDone();
    EXPECT_FALSE(record->WillLikeUsOnFacebookDialogBePoppedUp());
    EXPECT_EQ(stored("FacebookLiked"), JsonOf("true"));

    // The same check one level lower fixes 20 as the first level with the prompt.
    load(R"("curLevelId": 19)");
    EXPECT_FALSE(record->WillLikeUsOnFacebookDialogBePoppedUp());
}

TEST_F(KQUserDataPromptsTest, FriendsHelpAtEveryFifthFailureOfTheCurrentLevel) {
    // Zero is also a multiple of five and has to be left out, otherwise help would be granted
    // before the first failure.
    for (const auto& [failures, granted] :
         {std::pair{0, false}, {4, false}, {5, true}, {6, false}, {10, true}}) {
        load(R"("curLevelId": 1, "records": {"1": {"iFailedTimes": )" + std::to_string(failures) +
             "}}");
        // The level logic is set up again for each pass with the newly loaded record and a table
        // that holds just level 1, the current level.
        levelLogic.Init(record, nullptr,
                        std::make_shared<KQLevelLogic::WorldTable>(
                            testing_support::WorldTableOf({{1, KQLEVEL_TYPE_NORMAL}})));
        // The request has to come first, because CanReceiveHelp on the next line reports the help
        // it granted.
        EXPECT_EQ(record->TryAskForHelpOnCurrentLevel(), granted) << failures;
        EXPECT_EQ(record->CanReceiveHelp(), granted) << failures;
        // Only a granted request is stored. The expected count falls back to 0 for six failures
        // after being 1 for five, so each load starts the count again.
        EXPECT_EQ(store.storeCount(), granted ? 1 : 0) << failures;
    }
    // The last pass granted one help. The second call finds none left and must not take the count
    // below zero.
    record->ReceiveHelp();
    record->ReceiveHelp();
    EXPECT_FALSE(record->CanReceiveHelp());
    EXPECT_EQ(stored("CurrentLevelHelpCount"), JsonOf("0"));
}

TEST_F(KQUserDataPromptsTest, TheSpecialOfferIndexMovesOnWithBothTimesCleared) {
    record->SetSpecialOfferStartTime(100);
    record->SetSpecialOfferPurchaseTime(200);
    EXPECT_EQ(store.storeCount(), 2);
    // Both times belong to the offer being left, so they are cleared with the step to the next
    // index; otherwise the new offer would start with the old offer's times.
    record->IncreaseSpecialOfferIndex();
    EXPECT_EQ(record->GetSpecialOfferIndex(), 1);
    EXPECT_EQ(stored("SpecialOfferStartTime"), JsonOf("0"));
    EXPECT_EQ(stored("SpecialOfferPurchaseTime"), JsonOf("0"));

    // The state moves from not ready through ready to effective, which is stored as 2.
    EXPECT_TRUE(record->IsExclusiveOfferNotReady());
    record->SetExclusiveOfferReady();
    EXPECT_TRUE(record->IsExclusiveOfferReady());
    record->SetExclusiveOfferEffective();
    EXPECT_TRUE(record->IsExclusiveOfferEffective());
    EXPECT_EQ(stored("ExclusiveOfferState"), JsonOf("2"));
}

TEST_F(KQUserDataPromptsTest, TheStarterPackIsForPlayersWhoNeverPaidAndHoldFewCrystals) {
    // A past payment rules the pack out even with no crystals left. For players who never paid the
    // limit lies below 20: 19 crystals qualify and 20 do not.
    for (const auto& [crystals, paid, offered] :
         {std::tuple{0, true, false}, {20, false, false}, {19, false, true}}) {
        load(R"("CrystalCount": )" + std::to_string(crystals) + R"(, "isPaid": )" +
             (paid ? "true" : "false"));
        EXPECT_EQ(record->CanTriggerStarterPack(), offered) << crystals << " " << paid;
    }
    record->setPaid();
    EXPECT_EQ(stored("isPaid"), JsonOf("true"));
}

TEST_F(KQUserDataPromptsTest, TheWeekendSaleShowsByItselfOncePerLocalDayAcrossADaylightChange) {
    // Berlin leaves summer time at 01:00 UTC on 2023-10-29.
    ScopedTimeZone zone("Europe/Berlin");
    // With the server time unknown the device clock is used as it is, so the stored time equals
    // the shown time without the 3600 second offset.
    runtime.serverTimeKnown = false;
    const struct {
        int64_t shown;
        int64_t now;
        bool again;
    } cases[] = {
        // 23:30 summer time, then 00:30 summer time on the next day.
        {1698528600, 1698532200, true},
        // 00:10 summer time, then 23:05 winter time the same day (86100 s later).
        {1698531000, 1698617100, false},
        // 23:59 winter time, then midnight.
        {1698620340, 1698620400, true},
        // More than 86399 s apart.
        {1698620400, 1698706800, true},
    };
    // What counts is the local calendar date, not the seconds elapsed. In the second case 86100
    // seconds pass within one date because that day has 25 hours; summer time applied to both ends
    // would put the later one at 00:05 on the next day. In the third case one minute is enough,
    // since it crosses midnight.
    for (const auto& c : cases) {
        clock.SetWallSeconds(c.shown);
        record->SetWeekendSaleAutoShowTime();
        EXPECT_EQ(member("WeekendSaleAutoShowTime").asInt64(), c.shown);
        clock.SetWallSeconds(c.now);
        EXPECT_EQ(record->CanAutoShowWeekendSaleToday(), c.again) << c.shown << " " << c.now;
    }

    // Once known, the server's clock decides.
    runtime.serverTimeKnown = true;
    clock.SetWallSeconds(kNow);
    record->SetWeekendSaleAutoShowTime();
    // Now that the server time is known its offset is added, unlike in the cases above.
    EXPECT_EQ(stored("WeekendSaleAutoShowTime").asInt(), kServerNow);
}

TEST_F(KQUserDataPromptsTest, FramesAreOwnedAboveZeroAndTheStoreIsNewUntilOpened) {
    // Zero and negative ids are not purchases, so they neither change the frames nor cause a
    // store.
    record->BoughtFrames(0);
    record->BoughtFrames(-3);
    EXPECT_EQ(store.storeCount(), 0);
    record->BoughtFrames(4);
    EXPECT_TRUE(record->HasAvatarFrame(4));
    EXPECT_FALSE(record->HasAvatarFrame(5));
    // Frame 0 was never bought here; a fresh record already owns it.
    EXPECT_EQ(stored("AvatarFrames"), JsonOf(R"({"0": true, "4": true})"));

    record->SetCurAvatarFrame(4);
    EXPECT_EQ(stored("CurFrame"), JsonOf("4"));
    // Choosing a frame also notes when it was chosen, on the server clock.
    EXPECT_EQ(stored("CurFrameTime").asInt(), kServerNow);

    {
        LogCapture log;
        // Without a table there is nothing to compare with, so the store counts as not new and the
        // gap is logged.
        EXPECT_FALSE(record->IsFrameStoreNew());
        EXPECT_TRUE(log.contains("no event store table", 2));
    }
    // Only objects with an integer id count: the text "9" and the bare 5 are passed over, so the
    // highest id is 7 and not 9.
    installPackage(
        {{"tables/event_store.json", R"({"objects": [{"id": 3}, {"id": 7}, {"id": "9"}, 5]})"}});
    auto table = std::make_shared<KQEventStoreTable>();
    ASSERT_TRUE(table->Load("tables/event_store.json"));
    runtime.eventStoreTable = table;
    EXPECT_TRUE(record->IsFrameStoreNew());
    // Opening the store remembers the highest id on offer, and the store becomes new again only
    // for a higher one.
    record->SetFrameStoreOpened();
    EXPECT_EQ(stored("MaxFrameIdInStore"), JsonOf("7"));
    EXPECT_FALSE(record->IsFrameStoreNew());
}

TEST_F(KQUserDataPromptsTest, BalloonChangesWithoutAGuardWaitForTheNextRead) {
    // These three setters change the record without storing it, so the count is still 0 after all
    // of them.
    record->SetBalloonEventScore(50);
    record->ClearBalloonPlayedTimes();
    record->SetBalloonItem(KQITEM_ERASE_ROW, 4);
    EXPECT_EQ(store.storeCount(), 0);
    // This read notices the waiting changes and stores them together, which is why the count
    // becomes 1 and not 3.
    EXPECT_EQ(record->GetBalloonEventScore(), 50);
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_EQ(stored("BalloonEvent")["iBalloonEventScore"], JsonOf("50"));

    // From here on each change is stored at once: seven calls on top of the one store above make
    // 8.
    record->IncreaseBalloonPlayTime();
    record->AddBalloonEventScore(5);
    record->AddPlus5CrystalCost(9);
    record->AddItemCrystalCost(3);
    record->AddPlayCrystalCost(2);
    record->SetBalloonLastPlayTime(1234);
    record->SetBalloonEventRewarded(1);
    EXPECT_EQ(store.storeCount(), 8);
    // The played times were cleared earlier, so the single increase gives 1.
    EXPECT_EQ(record->GetBalloonTodayPlayTime(), 1);
    EXPECT_EQ(record->GetBalloonLastPlayTime(), 1234);
    EXPECT_EQ(record->GetBalloonEventRewarded(), 1);
    const Json::Value balloon = stored("BalloonEvent");
    // The 5 are added to the 50 set at the start of the test.
    EXPECT_EQ(balloon["iBalloonEventScore"], JsonOf("55"));
    EXPECT_EQ(balloon["iPlus5CrystalCost"], JsonOf("9"));
    EXPECT_EQ(balloon["iItemCrystalCost"], JsonOf("3"));
    EXPECT_EQ(balloon["iBuyPlayTimeCrystalCost"], JsonOf("2"));
}

TEST_F(KQUserDataPromptsTest, TheEventServersBalloonDataIsTakenOnlyWhereItIsAnInteger) {
    // Each member is judged by itself. The week 12 and the score 70 are taken, while the text "3"
    // and the fraction 1.5 leave their fields at 0 without spoiling the rest.
    record->SetBalloonEventData(JsonOf(R"({"iWeekId": 12, "iPlayTimes": "3", "iRewarded": 1.5,
                                           "iBalloonEventScore": 70})"));
    EXPECT_EQ(record->GetBalloonWeekId(), 12);
    EXPECT_EQ(record->GetBalloonTodayPlayTime(), 0);
    EXPECT_EQ(record->GetBalloonEventRewarded(), 0);
    EXPECT_EQ(record->GetBalloonEventData().toJSON()["iBalloonEventScore"], JsonOf("70"));
    EXPECT_EQ(store.storeCount(), 1);

    LogCapture log;
    // An array has no members to take, so the whole value is refused with one log line and week 12
    // remains.
    record->SetBalloonEventData(JsonOf("[1, 2]"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("SetBalloonEventData", 2));
    EXPECT_EQ(record->GetBalloonWeekId(), 12);
}

TEST_F(KQUserDataPromptsTest, TheDailyCountersAndTheirDatesAreStored) {
    record->SetLoginSocialNetworkDate("20231114");
    record->SetLoginSocialNetworkTimesAtCurrentDate(2);
    record->SetShowRewardedVideoDate("20231114");
    record->IncreaseShowRewardedVideoTimes();
    record->IncreaseShowRewardedVideoTimes();
    record->SetLoginRewardStartTime(11);
    record->SetLoginRewardLastTime(22);
    record->SetBlockSocialMessage(true);
    // Each of the eight calls above stores once, including both increases of the same counter.
    EXPECT_EQ(store.storeCount(), 8);
    EXPECT_EQ(record->GetLoginSocialNetworkTimesAtCurrentDate(), 2);
    EXPECT_EQ(record->GetShowRewardedVideoTimes(), 2);
    EXPECT_EQ(stored("LoginSocialNetworkDate"), JsonOf(R"("20231114")"));
    EXPECT_EQ(stored("ShowRewardedVideoDate"), JsonOf(R"("20231114")"));
    EXPECT_EQ(stored("LoginRewardStartTime"), JsonOf("11"));
    EXPECT_EQ(stored("LoginRewardLastTime"), JsonOf("22"));
    EXPECT_EQ(stored("BlockMessage"), JsonOf("true"));
    record->ResetShowRewardedVideoTimes();
    EXPECT_EQ(stored("ShowRewardedVideoTimes"), JsonOf("0"));

    // The buy-time flag is not part of the record.
    record->SetBuyTime(false);
    EXPECT_FALSE(record->IsBuyTime());
    // The ninth store was the reset of the video counter; the buy-time flag added none.
    EXPECT_EQ(store.storeCount(), 9);
}

}  // namespace
