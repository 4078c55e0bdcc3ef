/*
 * Covers how lives are lost, recovered over time, refilled and reported when they run out. A case
 * loads a life count and the start of the running recovery period, moves the clock, then runs the
 * update or asks the record directly. Unless a case says otherwise the period is 1800 seconds and
 * the maximum is 5. The start of the period is as important as the count, since later lives are
 * timed from it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::LogCapture;

class KQUserDataLivesTest : public testing_support::UserDataFixture {
protected:
    // Lives of 5 with the recovery period started at kNow.
    void loadLives(int lives, int64_t lastLifeTime = kNow) {
        load(R"("CurrentLife": )" + std::to_string(lives) + R"(, "LastLifeModifiedTime": )" +
             std::to_string(lastLifeTime));
    }
    // Takes a point in time, not a step. Recovery follows this wall clock; the frame time passed
    // to the update stays the same however far the clock jumps.
    void runUpdateAt(int64_t seconds) {
        clock.SetWallSeconds(seconds);
        record->Update(0.016f);
    }
    // The mode began 10 seconds ago and lasts 3600, so 3590 seconds remain. The 2 stored lives
    // differ from the maximum, which makes it visible which of the two is shown.
    void startNoHeartMode() {
        load(R"("CurrentLife": 2, "NoHeartMode": {"m_iBeginTime": )" + std::to_string(kNow - 10) +
             R"(, "m_iExistTime": 3600})");
    }
};

TEST_F(KQUserDataLivesTest, LivesComeBackOnePerPeriodAndThePeriodAdvancesByWholeLives) {
    struct Case {
        int64_t elapsed;
        int lives;
        int64_t lastLifeTime;
    };
    // At 5000 seconds two whole periods have passed, so two lives return and the start moves by
    // 3600. The other 1400 seconds stay credited to the next life instead of being lost.
    for (const Case& c :
         {Case{1799, 3, kNow}, Case{1800, 4, kNow + 1800}, Case{5000, 5, kNow + 3600}}) {
        SCOPED_TRACE(c.elapsed);
        loadLives(3);
        runUpdateAt(kNow + c.elapsed);
        EXPECT_EQ(record->GetCurrentLifeCount(), c.lives);
        EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), c.lastLifeTime);
    }
}

TEST_F(KQUserDataLivesTest, LongAbsenceFillsTheLivesAndKeepsTheAdvancedPeriodUntilALifeIsLost) {
    // 36000 seconds are 20 periods. Just one life is missing, but the start advances by all 20 and
    // lands on kNow.
    loadLives(4, kNow - 36000);
    runUpdateAt(kNow);
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
    EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), kNow);

    runUpdateAt(kNow + 50000);
    EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), kNow);
    ASSERT_TRUE(record->DecreaseLife());
    // Time spent with full lives must not count towards recovery, so losing a life restarts the
    // period at the current time.
    EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), kNow + 50000);
}

TEST_F(KQUserDataLivesTest, UpdateWorksOncePerSecondAndWritesOnlyWhenALifeCameBack) {
    loadLives(3);
    runUpdateAt(kNow + 1);
    runUpdateAt(kNow + 1799);
    EXPECT_EQ(store.storeCount(), 0);

    // A shorter period makes a life due within this same second; it waits for the next one.
    KQUserDataBase::SetLifeRecoverSeconds(10);
    runUpdateAt(kNow + 1799);
    // Kept in a variable because the next update changes the count. That update finds 180 periods
    // of 10 seconds and fills the lives to 5 with one store.
    const int livesInTheSameSecond = record->GetCurrentLifeCount();
    runUpdateAt(kNow + 1800);
    KQUserDataBase::SetLifeRecoverSeconds(1800);
    EXPECT_EQ(livesInTheSameSecond, 3);
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
    EXPECT_EQ(store.storeCount(), 1);
}

TEST_F(KQUserDataLivesTest, LivesAboveTheMaximumAreBroughtBackWithoutStoppingTheUpdate) {
    LogCapture quiet;
    load(R"("CurrentLife": 9, "MaxLifeCount": 5)");
    runUpdateAt(kNow + 1);
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
    EXPECT_EQ(record->GetMaxLifeCount(), 5);
    runUpdateAt(kNow + 2);
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
}

TEST_F(KQUserDataLivesTest, SecondsToTheNextFullAndFirstLife) {
    struct Case {
        int lives;
        int64_t elapsed;
        int toNext;
        int toFull;
        int toOne;
    };
    // No update runs here, so the answers come from the loaded state and the clock. With 3 lives
    // after 100 seconds the next is due in 1700 and the second in 3500. With none after 700, five
    // periods less 700 make 8300. With 1 life after 9000, the 7200 needed have passed, so full is
    // 0, while the next life shows a whole period.
    for (const Case& c : {Case{5, 100, 0, 0, 0}, Case{3, 100, 1700, 3500, 0},
                          Case{0, 700, 1100, 8300, 1100}, Case{1, 9000, 1800, 0, 0}}) {
        SCOPED_TRACE(c.lives);
        loadLives(c.lives, kNow - c.elapsed);
        EXPECT_EQ(record->GetSecondsToNextLife(), c.toNext);
        EXPECT_EQ(record->GetSecondsToFullLife(), c.toFull);
        EXPECT_EQ(record->GetSecondsToOneLife(), c.toOne);
    }
}

TEST_F(KQUserDataLivesTest, LosingALifeFromFullStartsTheRecoveryAndAnEmptyRecordRefuses) {
    loadLives(5, 100);
    ASSERT_TRUE(record->DecreaseLife());
    EXPECT_EQ(record->GetCurrentLifeCount(), 4);
    EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), kNow);
    EXPECT_EQ(store.storeCount(), 1);

    // Below the maximum a period is already running, so losing another life leaves its start at
    // 100. Resetting it would throw away the time already waited.
    loadLives(4, 100);
    ASSERT_TRUE(record->DecreaseLife());
    EXPECT_EQ(member("LastLifeModifiedTime").asInt64(), 100);

    loadLives(0, 100);
    EXPECT_FALSE(record->DecreaseLife());
    EXPECT_EQ(record->GetCurrentLifeCount(), 0);
    EXPECT_EQ(store.storeCount(), 0);
}

TEST_F(KQUserDataLivesTest, NoHeartModeShowsFullLivesAndSpendsNone) {
    startNoHeartMode();
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
    // The refusal leaves the 2 stored lives untouched, and they show again once the mode has run
    // out.
    EXPECT_FALSE(record->DecreaseLife());
    EXPECT_EQ(member("CurrentLife").asInt(), 2);
    EXPECT_EQ(store.storeCount(), 0);

    clock.Advance(3600);
    EXPECT_EQ(record->GetCurrentLifeCount(), 2);
}

TEST_F(KQUserDataLivesTest, RefillsStayWithinTheMaximumAndTheMaximumWithinEight) {
    loadLives(3);
    record->IncreaseLife(5);
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);
    loadLives(1);
    record->IncreaseLife(2);
    EXPECT_EQ(record->GetCurrentLifeCount(), 3);
    record->RestoreLifeToMax();
    EXPECT_EQ(record->GetCurrentLifeCount(), 5);

    load(R"("CurrentLife": 2, "MaxLifeCount": 7)");
    // The maximum stops at 8 although 7 + 2 is 9, and raising it also fills the lives, here from 2
    // to 8.
    record->IncreaseMaxLife(2);
    EXPECT_EQ(record->GetMaxLifeCount(), 8);
    EXPECT_EQ(record->GetCurrentLifeCount(), 8);
    EXPECT_TRUE(record->IsMaxLifeLimitArchived());
}

TEST_F(KQUserDataLivesTest, RunningOutOfLivesIsRecordedWithTheTimeAndLevelsSinceTheLastTime) {
    load(R"("CurrentLife": 1, "curLevelId": 12, "CrystalCount": 30, "FruitCount": 70)");
    std::map<std::string, std::string> info;
    // With a life left nothing is reported and the map stays empty, but the call still counts one
    // lost life. That counter returns to 0 once running out is recorded.
    EXPECT_FALSE(record->RecordLifeExhaustedInfo(12, false, info));
    EXPECT_TRUE(info.empty());
    EXPECT_EQ(member("lifeExhaustEvent")["iLifeCostsCount"].asInt(), 1);

    ASSERT_TRUE(record->DecreaseLife());
    ASSERT_TRUE(record->RecordLifeExhaustedInfo(12, false, info));
    EXPECT_EQ(info, (std::map<std::string, std::string>{
                        {"crystal", "30"},
                        {"fruit", "70"},
                        {"max_life", "5"},
                        {"life", "0"},
                        {"user_level", "12"},
                        {"play_level", "12"},
                        {"levels_since_last_exhausted", "-1"},
                        {"seconds_since_last_exhausted", "-1"},
                        {"exhausted_count", "1"},
                    }));
    const Json::Value exhausted = member("lifeExhaustEvent");
    EXPECT_EQ(exhausted["iHappenLevel"].asInt(), 12);
    EXPECT_EQ(exhausted["iHappenTime"].asInt64(), kNow);
    EXPECT_EQ(exhausted["iLifeCostsCount"].asInt(), 0);

    record->SetCurrentLevel(15, false);
    clock.Advance(4000);
    info.clear();
    // The distances run from the stored event: level 15 - 12 = 3, and 4000 seconds. The play level
    // comes from the argument, not from the current level.
    ASSERT_TRUE(record->RecordLifeExhaustedInfo(9, true, info));
    EXPECT_EQ(info["levels_since_last_exhausted"], "3");
    EXPECT_EQ(info["seconds_since_last_exhausted"], "4000");
    EXPECT_EQ(info["play_level"], "9");
    EXPECT_EQ(info["exhausted_count"], "2");
}

}  // namespace
