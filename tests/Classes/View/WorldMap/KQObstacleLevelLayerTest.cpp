// The roadblock on the game runtime proper and a fixed clock: the wait between two missions
// and what cancels it, the crystal unlock, the friends who helped and the request for more,
// and the level it must be opened for.
#include "Classes/View/WorldMap/KQObstacleLevelLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "FlowDialogStage.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Fatal.h"
#include "support/Social/FakeSocialUser.h"

namespace {

// The fixture makes this the player's current level, because InitByLevel is fatal for a roadblock
// that is not.
constexpr int32_t kRoadblock = 11;  // unlock price 30

// Tests prepare the user record and the fake friends, open the dialog and then read its state back
// as short strings of marks. Time stands still unless a test advances m_kClock, and the dialog
// picks up changes to the record on a frame, so most checks after a change are preceded by
// frames(1).
class KQObstacleLevelLayerTest : public view_testing::FlowDialogStage {
protected:
    void SetUp() override {
        FlowDialogStage::SetUp();
        reachLevel(kRoadblock);
    }
    // InitByLevel fills the dialog before it is pushed, and the frames afterwards take it past its
    // appearing timeline. The user record has to be prepared before this call if the dialog is to
    // open with it.
    KQObstacleLevelLayer* open() {
        auto* dialog = dynamic_cast<KQObstacleLevelLayer*>(
            m_pScene->loadFromFile(KQObstacleLevelLayer::kFileName));
        EXPECT_NE(dialog, nullptr);
        dialog->InitByLevel(kRoadblock);
        m_pScene->pushDialog(dialog);
        frames(kAppearFrames);
        return dialog;
    }
    // Which missions may start, as "ynn".
    static std::string playable(const KQObstacleLevelLayer& dialog) {
        std::string marks;
        for (int mission = 0; mission < KQObstacleLevelLayer::kMissions; ++mission) {
            marks += dialog.GetMissionItem(mission)->isEnabled() ? 'y' : 'n';
        }
        return marks;
    }
    // The same notation for the marks of won missions: "ynn" means that just the first is won.
    static std::string done(const KQObstacleLevelLayer& dialog) {
        std::string marks;
        for (int mission = 0; mission < KQObstacleLevelLayer::kMissions; ++mission) {
            marks += dialog.GetDoneMark(mission)->isVisible() ? 'y' : 'n';
        }
        return marks;
    }
    // The fake lets a test set the friends and the login state, and hold back the answer to a
    // request.
    testing_support::FakeSocialManager& social() { return *parts->socialManager; }
};

TEST_F(KQObstacleLevelLayerTest, AFreshRoadblockOffersItsFirstMissionAndItsPrice) {
    KQObstacleLevelLayer* dialog = open();
    EXPECT_EQ(dialog->GetUnlockPrice()->getString(), "30");
    // Missions open in order, so the second and third stay shut until the one before is won.
    EXPECT_EQ(playable(*dialog), "ynn");
    EXPECT_EQ(done(*dialog), "nnn");
    EXPECT_FALSE(dialog->GetTimeCount()->isVisible());
    EXPECT_TRUE(shown(*dialog, "m_pNodeLevel1"));
    EXPECT_FALSE(shown(*dialog, "m_pNodeLevel2"));
    // With no wait running there is nothing to buy off, so the fruit offer gives way to the text
    // shown after it.
    EXPECT_TRUE(shown(*dialog, "m_pAfterFruitUnlockText"));
    EXPECT_FALSE(shown(*dialog, "m_pBeforeFruitStuffs"));
    // The marker stands by the first mission, jumping.
    engine::Node* marker = dialog->GetSelectNode()->parent();
    // The select node sits inside the marker, and it is the marker that hangs beside the mission's
    // done mark. Comparing parents tells which mission it stands at.
    EXPECT_EQ(marker->parent(), dialog->GetDoneMark(0)->parent());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_STREQ(GetRunningCCBAnimation(dialog->GetSelectNode()), "Jump");
}

TEST_F(KQObstacleLevelLayerTest, AfterAWonMissionTheNextWaitsTwoHoursOr500Fruit) {
    // Winning the first mission starts the wait, which is already running when the dialog opens.
    user().SetObstacleLevelClearState(0, true, 3);
    KQObstacleLevelLayer* dialog = open();
    EXPECT_EQ(done(*dialog), "ynn");
    // The first mission is won, the second waits for the clock and the third waits for the second,
    // so none can start.
    EXPECT_EQ(playable(*dialog), "nnn");
    EXPECT_TRUE(dialog->GetTimeCount()->isVisible());
    EXPECT_EQ(dialog->GetTimeCount()->getString(), "Play next in  02:00:00");
    EXPECT_TRUE(shown(*dialog, "m_pNodeLevel2"));
    EXPECT_TRUE(shown(*dialog, "m_pBeforeFruitStuffs"));
    // The marker has moved on to the second mission, the next one to be played.
    EXPECT_EQ(dialog->GetSelectNode()->parent()->parent(), dialog->GetDoneMark(1)->parent());

    // Both steps are needed: the clock moves the time, and the frame makes the dialog rewrite its
    // label.
    m_kClock.Advance(1);
    frames(1);
    EXPECT_EQ(dialog->GetTimeCount()->getString(), "Play next in  01:59:59");

    // Exactly the price, so the count must end at 0.
    user().SetFruitCount(500);
    dialog->onUseFruit(nullptr);
    frames(1);
    EXPECT_EQ(user().GetFruitCount(), 0);
    EXPECT_EQ(playable(*dialog), "nyn");
    EXPECT_EQ(dialog->GetTimeCount()->getString(), "Play next in  00:00:00");
    EXPECT_TRUE(shown(*dialog, "m_pAfterFruitUnlockText"));
    // Buying off the wait does not start the mission, and the dialog stays open for the player to
    // do so.
    EXPECT_EQ(top(), KQObstacleLevelLayer::kFileName);
}

TEST_F(KQObstacleLevelLayerTest, TooLittleFruitOpensTheFruitStoreAndChargesNothing) {
    user().SetObstacleLevelClearState(0, true, 3);
    KQObstacleLevelLayer* dialog = open();
    // One below the price of 500: the shortfall must neither charge a part nor shorten the wait.
    user().SetFruitCount(499);
    dialog->onUseFruit(nullptr);
    frames(1);
    EXPECT_EQ(user().GetFruitCount(), 499);
    EXPECT_EQ(playable(*dialog), "nnn");
    EXPECT_EQ(top(), "FruitStoreLayer.ccbi");
}

TEST_F(KQObstacleLevelLayerTest, ThreeHelpersCancelTheWaitAndNameThemselves) {
    user().SetObstacleLevelClearState(0, true, 3);
    // Only f1 and f3 become known friends. f2 helps too but has no entry here, so its help counts
    // while its name label stays empty.
    social().friends["f1"] = std::make_shared<testing_support::FakeSocialUser>("f1", "Ann");
    social().friends["f3"] = std::make_shared<testing_support::FakeSocialUser>("f3", "Cid");
    for (const char* id : {"f1", "f2", "f3"}) {
        ASSERT_TRUE(user().AddObstacleLevelHelpUser(id));
    }
    KQObstacleLevelLayer* dialog = open();
    frames(1);
    // The wait is gone from the user record itself, not just from the label, though the clock has
    // not moved.
    EXPECT_EQ(user().GetSecondsToNextPlayObstacleTime(), 0);
    EXPECT_EQ(playable(*dialog), "nyn");
    EXPECT_EQ(dialog->GetNameLabel(0)->getString(), "Ann helped me");
    EXPECT_EQ(dialog->GetNameLabel(1)->getString(), "") << "no friend of that id";
    EXPECT_EQ(dialog->GetNameLabel(2)->getString(), "Cid helped me");
    for (int slot = 0; slot < 3; ++slot) {
        // Member names count the slots from 1 and GetNameLabel counts from 0, hence the + 1. A
        // slot with a helper loses its invitation even when the helper's name is unknown, as in
        // slot 1.
        EXPECT_FALSE(shown(*dialog, "m_pInviteButton" + std::to_string(slot + 1)));
        EXPECT_FALSE(shown(*dialog, "m_pInviteNode" + std::to_string(slot + 1)));
        EXPECT_TRUE(dialog->GetNameLabel(slot)->isVisible());
    }
}

TEST_F(KQObstacleLevelLayerTest, AMissionStartsTheRoadblocksPartAndCloses) {
    KQObstacleLevelLayer* dialog = open();
    // The tap closes the dialog it is made on. The extra reference keeps the object alive until
    // the test is done with it.
    const engine::Rc<KQObstacleLevelLayer> keep(dialog);
    dialog->onUnlockMissionTapped(dialog->GetMissionItem(0));
    ASSERT_NE(m_pRuntime->GetCurrentLevel(), nullptr);
    EXPECT_EQ(m_pRuntime->GetCurrentLevel()->GetLevelId(), kRoadblock);
    // The part index counts from 0, so the first mission starts part 0 of the roadblock's level.
    EXPECT_EQ(m_pRuntime->GetCurrentLevel()->GetObstacleLevelIndex(), 0);
    EXPECT_EQ(top(), "-");
}

TEST_F(KQObstacleLevelLayerTest, CrystalsUnlockTheRoadblockOrLeadToTheStore) {
    KQObstacleLevelLayer* dialog = open();
    // One crystal short of the price of 30.
    user().SetCrystalCount(29);
    dialog->onPurchaseTapped(nullptr);
    EXPECT_EQ(user().GetCrystalCount(), 29);
    EXPECT_EQ(user().GetCurrentLevel(), kRoadblock);
    // The store opens on top of the roadblock, which stays in the stack and is there again once
    // the store is closed.
    EXPECT_EQ(stack(), (std::vector<std::string>{KQObstacleLevelLayer::kFileName,
                                                 "CrystalStoreLayerFirst.ccbi"}));
    m_pScene->popDialog();
    frames(kDisappearFrames);

    user().SetCrystalCount(30);
    dialog->onPurchaseTapped(nullptr);
    EXPECT_EQ(user().GetCrystalCount(), 0);
    // Paying passes the whole roadblock without any mission being played, and the player moves on
    // to level 12.
    EXPECT_EQ(user().GetCurrentLevel(), kRoadblock + 1);
    EXPECT_EQ(top(), "-");
}

TEST_F(KQObstacleLevelLayerTest, AskingFriendsWaitsForTheNetworkAndNotesTodaysAsks) {
    social().loginState = KQSocialManager::kLoginStateLoggedIn;
    // The qualified name calls this class's own function, even if the runtime holds an object of a
    // derived class that overrides it.
    m_pRuntime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    KQObstacleLevelLayer* dialog = open();
    dialog->onInvite(nullptr);
    EXPECT_TRUE(m_pScene->waiting);
    // The fake stores the completion instead of running it, which lets the test look at the
    // waiting state before the answer arrives.
    ASSERT_EQ(social().askUnlockCompletions.size(), 1u);
    EXPECT_NE(std::find(parts->journal->begin(), parts->journal->end(),
                        "KQSocialManager::AskFriendUnlock 11"),
              parts->journal->end());
    // The answer names f1 twice, and a repeated id must do no harm. The completion also ends the
    // waiting state.
    social().askUnlockCompletions[0]({"f1", "f2", "f1"});
    EXPECT_FALSE(m_pScene->waiting);
    const std::shared_ptr<KQSocialUserData> asks = m_pRuntime->GetSocialUserData();
    EXPECT_TRUE(asks->IsFriendDailyAskUnlock("f1"));
    EXPECT_TRUE(asks->IsFriendDailyAskUnlock("f2"));
    EXPECT_FALSE(asks->IsFriendDailyAskUnlock("f3"));
}

TEST_F(KQObstacleLevelLayerTest, OnceTheLastMissionIsWonTheDialogNoLongerFollowsTheRecord) {
    user().SetObstacleLevelClearState(0, true, 3);
    user().SetObstacleLevelClearState(1, true, 3);
    // Winning the second mission starts another wait. It is cleared here so that the third mission
    // is open from the start.
    user().ClearNextPlayObstacleTime();
    KQObstacleLevelLayer* dialog = open();
    // Won missions cannot be started again, which leaves the third alone.
    EXPECT_EQ(playable(*dialog), "nny");
    // The third win completes the roadblock and moves the player to level 12 while the dialog is
    // still open.
    user().SetObstacleLevelClearState(2, true, 3);
    ASSERT_EQ(user().GetCurrentLevel(), kRoadblock + 1);
    // Gives the dialog a chance to refresh. It still shows two wins, because it stops following
    // the record once its level is no longer the current one.
    frames(1);
    EXPECT_EQ(done(*dialog), "yyn") << "the roadblock is not the current level any more";
    EXPECT_EQ(playable(*dialog), "nny");
}

TEST_F(KQObstacleLevelLayerTest, TheBackKeyClosesAndAnotherLevelIsFatal) {
    KQObstacleLevelLayer* dialog = open();
    dialog->onBackKey();
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);

    // The player is now one level past the roadblock, so opening it for level 11 breaks the
    // precondition of InitByLevel.
    reachLevel(kRoadblock + 1);
    auto* other = dynamic_cast<KQObstacleLevelLayer*>(
        m_pScene->loadFromFile(KQObstacleLevelLayer::kFileName));
    ASSERT_NE(other, nullptr);
    EXPECT_FATAL(other->InitByLevel(kRoadblock),
                 "Obstacle Layer init with level must be the same as user max level id");
}

TEST_F(KQObstacleLevelLayerTest, MissingMembersAreFatal) {
    // The two members are reported with texts that differ in one capital letter, so the expected
    // strings cannot be swapped or merged.
    EXPECT_FATAL(loadWithout(KQObstacleLevelLayer::kFileName, "m_pTimeCount"), "Missing Control!");
    EXPECT_FATAL(loadWithout(KQObstacleLevelLayer::kFileName, "m_pUnlockMenuItem2"),
                 "Missing control!");
}

}  // namespace
