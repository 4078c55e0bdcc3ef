/*
 * Feeds push notifications to the singleton manager and checks what they lead to. Adding one
 * tracks it at once and, for a known type, queues an action; execute later runs the queue and
 * empties it. The effects show up in the runtime's journal, the crystal store fake, the scene's
 * pop-up list or the player record. The manager outlives a single test, so each test runs execute
 * before it ends.
 */
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/CallJournal.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Engine/QuietScene.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::LevelRow;
using testing_support::LevelRows;
using testing_support::LogCapture;

class PopupScene : public testing_support::QuietScene<> {
public:
    // Notes the requested file and returns null, so no dialog is built and the test sees just the
    // request.
    KQCCBDialog* tryPopup(const char* sceneFile) override {
        popups.push_back(sceneFile);
        return nullptr;
    }
    CallJournal popups;
};

// A player at level 2 of three world levels, with the level logic bound to the record.
class KQPushNotificationManagerTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        // Pop-ups go to the runtime's current scene, so the recording scene has to be in place
        // before a push is executed.
        runtime.currentScene = &scene;
        auto world = std::make_shared<KQLevelLogic::WorldTable>();
        world->LoadLevels(
            LevelRows({LevelRow(1, KQLEVEL_TYPE_NORMAL), LevelRow(2, KQLEVEL_TYPE_NORMAL),
                       LevelRow(3, KQLEVEL_TYPE_NORMAL)}));
        // The record is loaded before the level logic is bound to it. Level 2 is also the level
        // the login reward is expected to store.
        load(R"("curLevelId": 2)");
        ASSERT_TRUE(levelLogic.Init(record, nullptr, world));
    }

    KQPushNotificationManager& pushes() { return *KQPushNotificationManager::getInstance(); }

    PopupScene scene;
};

TEST_F(KQPushNotificationManagerTest, EveryPushIsTrackedAndOnlyKnownTypesQueueAnAction) {
    LogCapture log;
    pushes().addPushNotificationInstances("holiday_event", "h");
    pushes().addPushNotificationInstances("sale", "s");

    EXPECT_EQ(*runtime.journal, (CallJournal{"trackPn holiday_event h", "trackPn sale s"}));
    EXPECT_TRUE(
        log.contains("KQPushNotificationManager::addPushNotificationInstances: do nothing "
                     "when the push notification (sale) is coming"));
    // Adding a push must not act yet; the trigger appears after execute.
    EXPECT_TRUE(runtime.crystalStoreLogic->triggers.empty());

    pushes().execute();
    EXPECT_EQ(runtime.crystalStoreLogic->triggers,
              std::vector<KQHOLIDAY_EVENT_TRIGGER>{KQHOLIDAY_EVENT_TRIGGER_PN});
    // The queue was emptied by the first run, so a second one adds no further trigger.
    pushes().execute();
    EXPECT_EQ(runtime.crystalStoreLogic->triggers.size(), 1u);
}

TEST_F(KQPushNotificationManagerTest, AHolidayPushShowsTheSaleThatRuns) {
    // With a holiday event running, the same push opens the sale's dialog in place of raising the
    // trigger.
    runtime.crystalStoreLogic->inHolidayEvent = true;
    pushes().addPushNotificationInstances("holiday_event", "");

    pushes().execute();

    EXPECT_EQ(scene.popups, CallJournal{"MerryChristmas.ccbi"});
    EXPECT_TRUE(runtime.crystalStoreLogic->triggers.empty());
}

// The push login reward starts afresh once a week; a second push in that week keeps it.
TEST_F(KQPushNotificationManagerTest, ALoginPushStartsThePushLoginRewardForTheWeek) {
    pushes().addPushNotificationInstances("login", "");
    // Two login pushes wait in the queue together, and running both must still leave one valid
    // reward.
    pushes().addPushNotificationInstances("login", "");
    pushes().execute();

    // This is a snapshot of the record, so the check after the next push has to call toJSON again.
    const Json::Value json = record->toJSON();
    EXPECT_EQ(json["pnLoginRewardWeekId"], (1700000000 - 14400) / 25200 + 1);
    EXPECT_EQ(json["pnLoginReward"]["beginTime"], 1700000000);
    EXPECT_EQ(json["pnLoginReward"]["levelId"], 2);
    EXPECT_EQ(json["pnLoginReward"]["executed"], false);
    // The clock moves so that a restarted reward would show 1700000060; the unchanged begin time
    // proves the first one was kept.
    clock.Advance(60);
    pushes().addPushNotificationInstances("login", "");
    pushes().execute();
    EXPECT_EQ(record->toJSON()["pnLoginReward"]["beginTime"], 1700000000);
}

}  // namespace
