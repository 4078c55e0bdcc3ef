/*
 * Moves a hand-driven clock past the deadlines of a player record: the daily reset and its
 * mission, the push login reward, consumed daily events and the period of unlimited lives. The
 * tests act on the record, then compare its JSON members and the store's write count, which pins
 * both the new state and the moment it is saved. The clock starts at 1700000000, and several
 * deadlines are checked one second early and again exactly on time. The record asks the runtime
 * for a reward logic and a level logic, so some tests take one away or disable a reward to see
 * what then waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LevelTableFixture.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/UserDataFixture.h"
#include "support/ScopedTimeZone.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::ScopedTimeZone;
using testing_support::WorldTableOf;

// 2023-11-14 22:13:20 UTC; the UTC day ends 6400 seconds later.
constexpr int64_t kSecondsToNextUtcDay = 6400;

class KQUserDataTimedTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        runtime.rewardLogic = rewardLogic;
        bindLevels();
    }

    // The level logic knows world levels 1 to 9 and the end of the map at 10, for the record
    // loaded last.
    void bindLevels() {
        levelLogic.Init(record, nullptr,
                        std::make_shared<KQLevelLogic::WorldTable>(
                            WorldTableOf({{1, KQLEVEL_TYPE_NORMAL},
                                          {2, KQLEVEL_TYPE_NORMAL},
                                          {3, KQLEVEL_TYPE_NORMAL},
                                          {4, KQLEVEL_TYPE_NORMAL},
                                          {5, KQLEVEL_TYPE_NORMAL},
                                          {6, KQLEVEL_TYPE_NORMAL},
                                          {7, KQLEVEL_TYPE_NORMAL},
                                          {8, KQLEVEL_TYPE_NORMAL},
                                          {9, KQLEVEL_TYPE_NORMAL},
                                          {10, KQLEVEL_TYPE_END_OF_MAP}})));
    }
    void reload(const std::string& members) {
        // The level logic is initialised with the record itself, so it has to be bound again after
        // each load, or it would keep working with the one loaded before.
        load(members);
        bindLevels();
    }

    std::shared_ptr<testing_support::FakeRewardLogic> rewardLogic =
        std::make_shared<testing_support::FakeRewardLogic>(testing_support::NewCallJournal());
};

TEST_F(KQUserDataTimedTest, TheDailyResetRunsOncePerUtcDateAndClearsOnlyDailyRewards) {
    reload(R"("curLevelId": 3, "RewardItems": {"101": {"iCount": 3}, "205": {"iCount": 2}})");
    rewardLogic->dailyRewards = {101};

    record->UpdateDailyReward();
    EXPECT_EQ(record->GetRewardCount(101), 0);
    EXPECT_EQ(record->GetRewardCount(205), 2);
    EXPECT_EQ(member("DailyRewardUpdateDate"), JsonOf(R"("20231114")"));
    // The reset also starts the daily mission. Its level lies five past the current one, 3 + 5 =
    // 8, and it begins at the clock's present second.
    EXPECT_EQ(member("DailyMission"),
              JsonOf(R"({"m_iBeginTime": 1700000000, "m_iLevelId": 8, "m_bEnabled": true})"));
    EXPECT_EQ(store.storeCount(), 1);

    // A new count of 101 would show a second reset. After 6399 s it is 23:59:59 on the same UTC
    // day, so the update changes nothing and writes nothing; the store's second write comes from
    // AddRewardCount.
    record->AddRewardCount(101);
    clock.Advance(kSecondsToNextUtcDay - 1);
    record->UpdateDailyReward();
    EXPECT_EQ(record->GetRewardCount(101), 1);
    EXPECT_EQ(store.storeCount(), 2);

    clock.Advance(1);
    record->UpdateDailyReward();
    EXPECT_EQ(record->GetRewardCount(101), 0);
    EXPECT_EQ(record->GetRewardCount(205), 2);
    EXPECT_EQ(member("DailyRewardUpdateDate"), JsonOf(R"("20231115")"));
    EXPECT_EQ(store.storeCount(), 3);
}

TEST_F(KQUserDataTimedTest, WithoutItsLogicsTheDailyResetWaitsAndAMissionIsNeverEnabled) {
    runtime.rewardLogic = nullptr;
    {
        LogCapture log;
        record->UpdateDailyReward();
        EXPECT_TRUE(log.contains("UpdateDailyReward, no reward logic", 2));
    }
    // The date stays empty and nothing is written, so this attempt does not use up the day's
    // reset.
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_EQ(member("DailyRewardUpdateDate"), JsonOf(R"("")"));

    DAILY_MISSION mission;
    LogCapture log;
    mission.InitDaily(nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "InitDaily, Failed to init daily mission for no valid userdata!"});
    EXPECT_EQ(mission.m_iBeginTime, 0);
    // The level is still worked out, 1 + 5 = 6, but without a level logic it cannot be confirmed
    // as playable, so the mission stays disabled.
    runtime.levelLogic = nullptr;
    mission.InitDaily(record.get());
    EXPECT_EQ(mission.m_iLevelId, 6);
    EXPECT_FALSE(mission.m_bEnabled);
}

TEST_F(KQUserDataTimedTest, TheDailyMissionLastsAnHourAtAPlayableLevelWhileItsRewardIsEnabled) {
    record->UpdateDailyReward();
    EXPECT_EQ(record->GetDailyMissionLevelId(), 6);
    clock.Advance(3599);
    EXPECT_EQ(record->GetDailyMissionSecondToEnd(), 1);
    EXPECT_TRUE(record->GetDailyMissionEnabled());
    // The reward logic is asked at each call, not just when the mission starts: disabling 102
    // switches the running mission off, and clearing the set switches it on again.
    rewardLogic->disabledRewards = {102};
    EXPECT_FALSE(record->GetDailyMissionEnabled());
    rewardLogic->disabledRewards.clear();
    // The end is exclusive: at 3600 s no seconds remain and the mission is over, while at 3599 s
    // it still had one.
    clock.Advance(1);
    EXPECT_EQ(record->GetDailyMissionSecondToEnd(), 0);
    EXPECT_FALSE(record->GetDailyMissionEnabled());

    // Five levels on stands the end of the map: no mission there.
    reload(R"("curLevelId": 5)");
    record->UpdateDailyReward();
    EXPECT_EQ(record->GetDailyMissionLevelId(), 10);
    EXPECT_FALSE(record->GetDailyMissionEnabled());
}

TEST_F(KQUserDataTimedTest, ThePushLoginRewardRenewsEachPeriodAndLastsThreeDays) {
    record->UpdatePnLoginReward();
    EXPECT_EQ(member("pnLoginRewardWeekId"), JsonOf("67460"));
    EXPECT_EQ(member("pnLoginReward"),
              JsonOf(R"({"beginTime": 1700000000, "levelId": 1, "executed": false})"));
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_TRUE(record->GetPnLoginRewardEnabled());
    EXPECT_EQ(record->GetPnLoginRewardSecondToEndDescription(), "72:00:00");

    // Within the same period (seven hours, the next from 6400 s on) nothing starts again.
    clock.Advance(3661);
    record->UpdatePnLoginReward();
    EXPECT_EQ(store.storeCount(), 1);
    // 259200 s less 3661 s leaves 255539 s, which is 70 h, 58 min and 59 s. Hours are not folded
    // into days, hence 72:00:00 at the start.
    EXPECT_EQ(record->GetPnLoginRewardSecondToEndDescription(), "70:58:59");

    clock.SetWallSeconds(1700000000 + 259199);
    EXPECT_TRUE(record->GetPnLoginRewardEnabled());
    rewardLogic->disabledRewards = {520};
    EXPECT_FALSE(record->GetPnLoginRewardEnabled());
    rewardLogic->disabledRewards.clear();
    clock.Advance(1);
    EXPECT_FALSE(record->GetPnLoginRewardEnabled());
    EXPECT_EQ(record->GetPnLoginRewardSecondToEndDescription(), "00:00:00");

    // A reward that has run out comes back only through another update. It then begins at the
    // present second, 1700000000 + 259200, not at the start of the period.
    record->UpdatePnLoginReward();
    EXPECT_EQ(member("pnLoginReward")["beginTime"], JsonOf("1700259200"));
    EXPECT_TRUE(record->GetPnLoginRewardEnabled());
    EXPECT_EQ(store.storeCount(), 2);

    // Executed is kept in memory only, until the next guarded change.
    record->SetPnLoginRewardExecuted();
    EXPECT_FALSE(record->GetPnLoginRewardEnabled());
    EXPECT_EQ(store.storeCount(), 2);
    // Any saving change would do here: it writes the whole record, and the executed flag goes
    // along with it.
    record->SetFruitCount(1);
    EXPECT_EQ(JsonOf(store.text())["pnLoginReward"]["executed"], JsonOf("true"));
}

TEST_F(KQUserDataTimedTest, ThePushLoginRewardWaitsForALevelLogic) {
    runtime.levelLogic = nullptr;
    record->UpdatePnLoginReward();
    // The period id stays 0, so the period is not marked as handled while no reward could be
    // started.
    EXPECT_EQ(member("pnLoginRewardWeekId"), JsonOf("0"));
    EXPECT_EQ(store.storeCount(), 0);
}

TEST_F(KQUserDataTimedTest, ADailyEventConsumedCountsNoPlayUntilTheNextUtcDate) {
    // New York is five hours behind: 22:13 UTC and 00:30 UTC fall on one local day there.
    ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(record->IncreasePlayTime(7), 1);
    EXPECT_EQ(record->IncreasePlayTime(7), 2);
    EXPECT_EQ(store.storeCount(), 2);
    EXPECT_FALSE(record->IsDailyEventConsumed(7));

    // Consuming the event also sets its two counted plays back to 0. Until the next UTC date
    // IncreasePlayTime returns 0 and leaves the store alone, so the write count stays at 3.
    record->SetConsumedDailyEvent(7);
    EXPECT_EQ(member("DailyEvent"),
              JsonOf(R"({"7": {"LastConsumedTime": 1700000000, "PlayTime": 0}})"));
    EXPECT_TRUE(record->IsDailyEventConsumed(7));
    EXPECT_FALSE(record->IsDailyEventConsumed(8));
    EXPECT_EQ(record->IncreasePlayTime(7), 0);
    EXPECT_EQ(store.storeCount(), 3);

    // 8200 s later it is 00:30 UTC on the 15th but 19:30 on the 14th in New York. A comparison of
    // local dates would still call the event consumed.
    clock.Advance(kSecondsToNextUtcDay + 1800);
    EXPECT_FALSE(record->IsDailyEventConsumed(7));
    EXPECT_EQ(record->IncreasePlayTime(7), 1);
    EXPECT_EQ(store.storeCount(), 4);
}

TEST_F(KQUserDataTimedTest, TheUnlimitedLivesPeriodIsStoredAndEndsOnTime) {
    record->BeginNoHeartMode(600);
    EXPECT_EQ(member("NoHeartMode"),
              JsonOf(R"({"m_iBeginTime": 1700000000, "m_iExistTime": 600})"));
    EXPECT_EQ(store.storeCount(), 1);
    clock.Advance(599);
    EXPECT_TRUE(record->GetNoHeartMode().IsInNoHeartMode());
    EXPECT_EQ(record->GetNoHeartMode().SecondsToEnd(), 1);
    clock.Advance(1);
    EXPECT_FALSE(record->GetNoHeartMode().IsInNoHeartMode());
    EXPECT_EQ(record->GetNoHeartMode().SecondsToEnd(), 0);

    // A new period replaces the finished one, starting from the present second, 1700000000 + 600.
    record->BeginNoHeartMode(60);
    EXPECT_EQ(member("NoHeartMode"), JsonOf(R"({"m_iBeginTime": 1700000600, "m_iExistTime": 60})"));
}

}  // namespace
