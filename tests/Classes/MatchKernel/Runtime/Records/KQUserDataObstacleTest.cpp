/*
 * Drives the three-part obstacle level of the player record and checks the ways past it: clearing
 * all parts, paying, or collecting three helpers. Clearing or paying moves the player from level 7
 * to 8 and raises an event, while the third helper only queues a call that shows the level as
 * ready on the map. Queued calls run when runMainThreadCalls is called, so tests can look at the
 * state before and after.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::LogCapture;
using Raised = testing_support::RaisedEvent;
using Cleared = std::array<bool, 3>;

class KQUserDataObstacleTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        // Level 7 is the base the later checks count from: a passed obstacle shows as level 8.
        load(R"("curLevelId": 7)");
    }
    static void runMainThreadCalls() { QorSDKUtil::getInstance()->HandleMessages(); }
};

TEST_F(KQUserDataObstacleTest, PartsArePlayedInOrder) {
    struct Case {
        Cleared cleared;
        int32_t next;
    };
    // The next part is the first one not cleared, so {false, true, true} gives 0 even though later
    // parts are done. With all three cleared there is none, and the index is -1.
    for (const Case& c : {Case{{false, false, false}, 0}, Case{{false, true, true}, 0},
                          Case{{true, false, false}, 1}, Case{{true, true, false}, 2},
                          Case{{true, true, true}, -1}}) {
        Json::Value flags(Json::arrayValue);
        for (bool flag : c.cleared) {
            flags.append(flag);
        }
        load(R"("ObstacleData": {"aMissionCleared": )" + flags.toStyledString() + "}");
        EXPECT_EQ(record->GetNextPlayObstacleIndex(), c.next);
        EXPECT_EQ(record->GetObstacleLevelClearState(), c.cleared);
    }
}

TEST_F(KQUserDataObstacleTest, AClearedPartStartsTheWaitAndKeepsItsBestStars) {
    // Clearing a part starts a wait of 7200 seconds. After 7000 seconds 200 remain, and part 1
    // opens exactly when they have run out.
    record->SetObstacleLevelClearState(0, true, 2);
    EXPECT_EQ(record->GetSecondsToNextPlayObstacleTime(), 7200);
    EXPECT_FALSE(record->GetCanPlayObstacleLevel(1));
    clock.Advance(7000);
    EXPECT_EQ(record->GetSecondsToNextPlayObstacleTime(), 200);
    clock.Advance(200);
    EXPECT_TRUE(record->GetCanPlayObstacleLevel(1));

    // One star for a part that already has two must not lower the result.
    record->SetObstacleLevelClearState(0, true, 1);
    EXPECT_EQ(record->GetObstacleLevelStar(0), 2);
    // Ends the wait without moving the clock.
    record->ClearNextPlayObstacleTime();
    EXPECT_TRUE(record->GetCanPlayObstacleLevel(1));
    EXPECT_EQ(record->GetSecondsToNextPlayObstacleTime(), 0);
}

TEST_F(KQUserDataObstacleTest, ALostPartChangesNeitherStarsNorTime) {
    // The three stars passed with a lost result are ignored, and nothing is stored.
    record->SetObstacleLevelClearState(1, false, 3);
    EXPECT_EQ(record->GetObstacleLevelStar(1), 0);
    EXPECT_EQ(record->GetObstacleLevelClearState(), (Cleared{false, false, false}));
    EXPECT_TRUE(record->GetCanPlayObstacleLevel(1));
    EXPECT_EQ(store.storeCount(), 0);
}

TEST_F(KQUserDataObstacleTest, TheThirdClearedPartPassesTheLevelOnce) {
    // The clock is not advanced between these results: the wait governs GetCanPlayObstacleLevel,
    // not the recording of a result.
    record->SetObstacleLevelClearState(0, true, 3);
    record->SetObstacleLevelClearState(1, true, 3);
    EXPECT_TRUE(events.empty());
    record->SetObstacleLevelClearState(2, true, 1);
    EXPECT_EQ(record->GetCurrentLevel(), 8);
    // The cleared flags stay set after the level has moved to 8, so a later result for these parts
    // finds all three cleared and has to be kept from passing level 8 too.
    EXPECT_TRUE(record->IsObstacleLevelClearedByCompletingQuest());
    EXPECT_EQ(events, (std::vector<Raised>{{1, 2}}));

    // A later result for a part of the passed level does not pass another level.
    record->SetObstacleLevelClearState(2, true, 3);
    EXPECT_EQ(record->GetCurrentLevel(), 8);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(KQUserDataObstacleTest, PayingForTheObstaclePassesItAtOnce) {
    record->SetObstacleLevelClearState(0, true, 3);
    ASSERT_TRUE(record->ClearCurrentObstacleLevel());
    EXPECT_EQ(record->GetCurrentLevel(), 8);
    // Unlike clearing the third part, paying resets the flags, including the one set for part 0
    // above.
    EXPECT_EQ(record->GetObstacleLevelClearState(), (Cleared{false, false, false}));
    EXPECT_EQ(events, (std::vector<Raised>{{1, 1}}));
    // One store is for the cleared part and one for the payment, which covers both the new level
    // and the reset.
    EXPECT_EQ(store.storeCount(), 2);
}

TEST_F(KQUserDataObstacleTest, TheThirdHelperAsksTheMapToShowTheLevelReadyOnce) {
    EXPECT_TRUE(record->AddObstacleLevelHelpUser("f1"));
    EXPECT_FALSE(record->AddObstacleLevelHelpUser("f1"));
    EXPECT_TRUE(record->AddObstacleLevelHelpUser("f2"));
    // Running the queue after two helpers proves that nothing was queued too early.
    runMainThreadCalls();
    EXPECT_EQ(worldMap.obstacleReadyShown, 0);

    EXPECT_TRUE(record->AddObstacleLevelHelpUser("f3"));
    // The third helper only queues the notice; the map is told when the queue runs.
    EXPECT_EQ(worldMap.obstacleReadyShown, 0);
    // A refused fourth helper must not queue a second notice, which the count of 1 below would
    // reveal.
    EXPECT_FALSE(record->AddObstacleLevelHelpUser("f4"));
    runMainThreadCalls();
    EXPECT_EQ(worldMap.obstacleReadyShown, 1);

    EXPECT_TRUE(record->IsObstacleLevelClearedByAskingHelper());
    EXPECT_EQ(record->GetObstacleLevelHelpUser(), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(record->GetCurrentLevel(), 7);
    // The three accepted helpers are stored, while the repeated "f1" and the surplus "f4" store
    // nothing.
    EXPECT_EQ(store.storeCount(), 3);
}

TEST_F(KQUserDataObstacleTest, TheReadyNoticeFindsNoMapWhenNoneIsShown) {
    for (const char* id : {"f1", "f2", "f3"}) {
        record->AddObstacleLevelHelpUser(id);
    }
    // The map goes away between queuing and running, so the queued call has to look the map up
    // when it runs and cope with finding none.
    runtime.worldMapLayer = nullptr;
    runMainThreadCalls();
    EXPECT_EQ(worldMap.obstacleReadyShown, 0);
}

TEST_F(KQUserDataObstacleTest, APartOutsideTheThreeIsLoggedAndChangesNothing) {
    LogCapture log;
    // The valid parts are 0 to 2. The values 3 and -1 test both ends, once through the setter and
    // once through the getter, which answers 0.
    record->SetObstacleLevelClearState(3, true, 3);
    EXPECT_EQ(record->GetObstacleLevelStar(-1), 0);
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_TRUE(log.contains("No such obstacle level part: 3", 2));
    EXPECT_TRUE(log.contains("No such obstacle level part: -1", 2));
}

}  // namespace
