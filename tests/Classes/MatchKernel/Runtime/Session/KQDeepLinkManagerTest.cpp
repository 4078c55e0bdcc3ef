/*
 * Follows a deep link from its arrival to the welcome-back dialog or to its rejection. While the
 * user is in the game, initialize runs the link at once; before that it is kept in the settings,
 * and hasTaskToExecute and execute pick it up later, even after a restart. Running a link, or
 * finding it unusable, removes it from the settings, so it cannot come up again. The dialogs go to
 * a list through a presenter, and a restart is played by resetting the manager and reading new
 * settings from the same store.
 */
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkWelcomeBack.h"
#include "support/CallJournal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::LogCapture;
using Reward = KQDeepLinkWelcomeBack::Reward;

// A player record and settings in the runtime, the reward logic allowing campaign rewards,
// and the welcome-back dialogs noted as "WelcomeBack <reward> <campaign>".
class KQDeepLinkManagerTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        load("");
        startSettings();
        runtime.rewardLogic = rewardLogic;
        // Marks the player as in the game, so links run at once by default; tests of a waiting
        // link set it to false.
        runtime.userInited = true;
        KQDeepLinkWelcomeBack::SetDialogPresenter([this](int32_t rewardId, int32_t campaign) {
            dialogs.push_back("WelcomeBack " + std::to_string(rewardId) + " " +
                              std::to_string(campaign));
        });
    }
    // The settings as the runtime reads them at a start, from the same store.
    void startSettings() {
        // A new settings object holds only what was really written to the store, which is how the
        // tests tell a saved link from one merely in memory.
        runtime.setting = KQSetting::Create();
        runtime.setting->Init(&settingsStore);
    }

    KQDeepLinkManager& manager = *KQDeepLinkManager::getInstance();
    testing_support::MemoryStore settingsStore;
    std::shared_ptr<testing_support::FakeRewardLogic> rewardLogic =
        std::make_shared<testing_support::FakeRewardLogic>(testing_support::NewCallJournal());
    testing_support::CallJournal dialogs;
};

TEST_F(KQDeepLinkManagerTest, WelcomeBackDataNamesTheRewardAndItsCampaign) {
    struct Case {
        const char* data;
        std::optional<Reward> reward;
    };
    // The first number, 1 to 3, selects reward 550 to 552, and the second is the campaign: "2/7"
    // gives 551 and 7. Empty parts are skipped, so "/2/7" reads the same, and parts after the
    // second are ignored. Trailing letters, a missing campaign or a number too large for 32 bits
    // give no reward.
    for (const Case& c :
         {Case{"2/7", Reward{551, 7}}, Case{"1/0", Reward{550, 0}},
          Case{"3/12/99", Reward{552, 12}}, Case{"4/7", std::nullopt}, Case{"0/7", std::nullopt},
          Case{"2", std::nullopt}, Case{"", std::nullopt}, Case{"2/x", std::nullopt},
          Case{"2/7x", std::nullopt}, Case{"99999999999/1", std::nullopt},
          Case{"/2/7", Reward{551, 7}}}) {
        EXPECT_EQ(KQDeepLinkWelcomeBack::ParseReward(c.data), c.reward) << c.data;
    }
    LogCapture log;
    KQDeepLinkWelcomeBack::ParseReward("4/7");
    EXPECT_TRUE(log.contains("KQDeepLinkWelcomeBack::show: can not get the reward id", 2));
}

TEST_F(KQDeepLinkManagerTest, ALinkWhilePlayingRunsAtOnceAndMakesTheOfferReady) {
    // A value other than 0 is set first, so that the 0 expected below shows that the link cleared
    // it.
    runtime.userData->SetExclusiveOfferEffectiveTime(1234);
    EXPECT_TRUE(manager.initialize("welcome_back", "2/7"));
    EXPECT_EQ(dialogs, testing_support::CallJournal{"WelcomeBack 551 7"});
    EXPECT_EQ(rewardLogic->journal->back(), "KQRewardLogic::IsCampaignRewardEnabled 551 7");
    EXPECT_TRUE(record->IsExclusiveOfferReady());
    EXPECT_EQ(record->GetExclusiveOfferEffectiveTime(), 0);
    EXPECT_EQ(runtime.journal->back(), "setInitialState");
    EXPECT_EQ(runtime.setting->GetDeepLinkType(), "");
    EXPECT_FALSE(manager.hasTaskToExecute());
}

TEST_F(KQDeepLinkManagerTest, AUsedCampaignRewardShowsNothing) {
    rewardLogic->campaignEnabled = false;
    manager.initialize("welcome_back", "2/7");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(record->IsExclusiveOfferReady());
    // The link counts as handled although no dialog came up, so it is not tried again at the world
    // map.
    EXPECT_FALSE(manager.hasTaskToExecute());
}

TEST_F(KQDeepLinkManagerTest, ALinkAtTheLoginScreenSurvivesARestartUntilTheWorldMap) {
    runtime.userInited = false;
    EXPECT_TRUE(manager.initialize("welcome_back", "1/3"));
    EXPECT_TRUE(dialogs.empty());

    // A new process: nothing pending, the settings read again from their store.
    manager.ResetForTests();
    startSettings();
    EXPECT_EQ(runtime.setting->GetDeepLinkData(), "1/3");
    ASSERT_TRUE(manager.hasTaskToExecute());
    manager.execute();
    EXPECT_EQ(dialogs, testing_support::CallJournal{"WelcomeBack 550 3"});

    // Reading the store once more shows that execute removed the link there too, not just in the
    // loaded settings.
    startSettings();
    EXPECT_EQ(runtime.setting->GetDeepLinkType(), "");
    EXPECT_FALSE(manager.hasTaskToExecute());
}

TEST_F(KQDeepLinkManagerTest, ASecondLinkReplacesTheFirst) {
    runtime.userInited = false;
    manager.initialize("welcome_back", "1/3");
    // Only one link is kept, so the later one overwrites the earlier and a single dialog follows.
    manager.initialize("welcome_back", "3/4");
    ASSERT_TRUE(manager.hasTaskToExecute());
    manager.execute();
    EXPECT_EQ(dialogs, testing_support::CallJournal{"WelcomeBack 552 4"});
}

TEST_F(KQDeepLinkManagerTest, BadLinksAreLoggedSkippedAndForgotten) {
    LogCapture log;
    EXPECT_FALSE(manager.initialize("level", "12"));
    EXPECT_TRUE(log.contains("unknown deep link type \"level\"", 2));
    EXPECT_EQ(runtime.setting->GetDeepLinkType(), "");

    for (const char* data : {"4/7", "2", "two/seven"}) {
        // The return value tells whether the type is known, not whether the data was usable: bad
        // data of a known type still gives true, and the link is dropped.
        EXPECT_TRUE(manager.initialize("welcome_back", data));
        EXPECT_TRUE(dialogs.empty()) << data;
        EXPECT_EQ(runtime.setting->GetDeepLinkData(), "") << data;
        EXPECT_FALSE(manager.hasTaskToExecute()) << data;
    }

    // A kept link of a type this build does not know is dropped at the map.
    runtime.setting->SetDeepLink("level", "12");
    // The question has a side effect: a stored link of an unknown type is erased while
    // hasTaskToExecute looks at it.
    EXPECT_FALSE(manager.hasTaskToExecute());
    EXPECT_EQ(runtime.setting->GetDeepLinkType(), "");
}

}  // namespace
