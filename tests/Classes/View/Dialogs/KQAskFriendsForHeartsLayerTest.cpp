// The friends asked for a heart or an unlock on the demo "AskFriendsForHearts.ccbi": highest
// level first without the player and friends without the game, friends asked this half-day
// without a check box, check-all, OK closing before the request and its answer writing the
// half-day list once per friend after the dialog is gone, the unlock mode, other modes sending
// nothing.
#include "Classes/View/Dialogs/KQAskFriendsForHeartsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "FriendRequestStage.h"

namespace {

class KQAskFriendsForHeartsLayerTest : public view_testing::FriendRequestStage {
protected:
    using Layer = KQAskFriendsForHeartsLayer;

    // The dialog loaded in the mode (and for the level), then pushed.
    Layer* openAsk(int32_t mode = Layer::kModeHeart, int32_t level = 0) {
        auto* dialog = dynamic_cast<Layer*>(m_pScene->loadFromFile(Layer::kFileName));
        if (mode != Layer::kModeHeart) {
            dialog->SetMode(mode);
            dialog->SetUnlockLevelId(level);
            dialog->UpdateUI();
        }
        m_pScene->pushDialog(dialog);
        frames(kAppearFrames);
        return dialog;
    }
    KQSocialUserData& daily() { return *runtime->GetSocialUserData(); }
    static bool allTick(Layer* dialog) {
        return dialog->GetNodeHelper().GetVar("m_pAllTick")->isVisible();
    }
};

TEST_F(KQAskFriendsForHeartsLayerTest,
       FriendsWithTheGameRankHighestLevelFirstAndAskedOnesCannotTick) {
    daily().AddFriendDailyAskHeart("bob");
    friends({{"ann", 5}, {"bob", 9}, {"cid", 7, false}});
    Layer* dialog = openAsk();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetIds(), (std::vector<std::string>{"bob", "ann"}));
    KQCCBAnimNode* bob = dialog->GetRows()[0];
    KQCCBAnimNode* ann = dialog->GetRows()[1];
    EXPECT_EQ(text(bob, "Rank"), "1");
    EXPECT_EQ(text(ann, "Rank"), "2");
    EXPECT_EQ(text(bob, "Name"), "Bob");
    EXPECT_EQ(text(bob, "Level"), runtime->GetLevelShowNameByLevelId(9));
    EXPECT_EQ(text(ann, "Level"), runtime->GetLevelShowNameByLevelId(5));
    EXPECT_FALSE(shown(bob, "CheckBox"));
    EXPECT_TRUE(shown(ann, "CheckBox"));
    EXPECT_FALSE(shown(ann, "Tick"));
    EXPECT_FALSE(allTick(dialog));
    // Two rows of 105 in a 250-high view: the view's height, rows from the top.
    EXPECT_FLOAT_EQ(bob->position().y, 250.0f - 52.5f);
    EXPECT_FLOAT_EQ(ann->position().y, 250.0f - 157.5f);
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 0.0f);

    // Bob's row takes no tap; Ann's back and check box both tick her.
    tapOn(bob->GetNodeHelper().GetVar("Back"));
    tapOn(ann->GetNodeHelper().GetVar("Back"));
    EXPECT_EQ(dialog->GetSelected(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(shown(ann, "Tick"));
    tapOn(ann->GetNodeHelper().GetVar("CheckBox"));
    EXPECT_EQ(dialog->GetSelected(), (std::vector<bool>{false, false}));

    // Check-all selects Bob too, without a tick of his own; twice clears all.
    dialog->onCheckAll(nullptr);
    EXPECT_EQ(dialog->GetSelected(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(shown(bob, "Tick"));
    EXPECT_TRUE(shown(ann, "Tick"));
    EXPECT_TRUE(allTick(dialog));
    dialog->onCheckAll(nullptr);
    EXPECT_EQ(dialog->GetSelected(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(shown(ann, "Tick"));
    EXPECT_FALSE(allTick(dialog));
}

TEST_F(KQAskFriendsForHeartsLayerTest, OkClosesFirstAndTheLateAnswerWritesEachFriendOnce) {
    daily().AddFriendDailyAskHeart("bob");
    friends({{"ann", 5}, {"bob", 9}});
    Layer* dialog = openAsk();
    dialog->onCheckAll(nullptr);
    dialog->onOK(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriendHeart "), "bob ann");
    EXPECT_EQ(transactions(), 1);
    frames(kDisappearFrames);  // the dialog is gone
    ASSERT_EQ(parts->socialManager->askHeartCompletions.size(), 1u);
    parts->socialManager->askHeartCompletions[0]({"bob", "ann"});
    EXPECT_EQ(transactions(), 0);
    EXPECT_TRUE(daily().IsFriendDailyAskHeart("ann"));
    EXPECT_EQ(daily().GetFriendDailyAskHeartCount(), 2);
    EXPECT_FALSE(daily().IsFriendDailyAskUnlock("ann"));
}

TEST_F(KQAskFriendsForHeartsLayerTest, TheUnlockModeAsksForTheLevelAndWritesItsOwnList) {
    daily().AddFriendDailyAskHeart("ann");  // asked for a heart, not for an unlock
    friends({{"ann", 5}, {"bob", 9}});
    Layer* dialog = openAsk(Layer::kModeUnlock, 12);
    EXPECT_TRUE(shown(dialog->GetRows()[1], "CheckBox"));
    dialog->onCheckAll(nullptr);
    dialog->onOK(nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriendUnlock "), "12 bob ann");
    parts->socialManager->askUnlockCompletions.at(0)({"ann"});
    EXPECT_EQ(transactions(), 0);
    EXPECT_TRUE(daily().IsFriendDailyAskUnlock("ann"));
    EXPECT_FALSE(daily().IsFriendDailyAskUnlock("bob"));
}

TEST_F(KQAskFriendsForHeartsLayerTest, AnAnswerWithoutIdsChangesNoList) {
    friends({{"ann", 5}});
    Layer* dialog = openAsk();
    dialog->onCheckAll(nullptr);
    dialog->onOK(nullptr);
    parts->socialManager->askHeartCompletions.at(0)({});
    EXPECT_EQ(transactions(), 0);
    EXPECT_EQ(daily().GetFriendDailyAskHeartCount(), 0);
}

TEST_F(KQAskFriendsForHeartsLayerTest, OkWithNothingSelectedOnlyCloses) {
    friends({{"ann", 5}});
    Layer* dialog = openAsk();
    dialog->onOK(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriendHeart"), "-");
    EXPECT_EQ(transactions(), 0);
}

TEST_F(KQAskFriendsForHeartsLayerTest, AnotherModeListsEveryFriendAsAskedAndSendsNothing) {
    friends({{"ann", 5}, {"bob", 9}});
    Layer* dialog = openAsk(2);
    EXPECT_FALSE(shown(dialog->GetRows()[0], "CheckBox"));
    EXPECT_FALSE(shown(dialog->GetRows()[1], "CheckBox"));
    dialog->onCheckAll(nullptr);
    dialog->onOK(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    EXPECT_EQ(lastRequest("KQSocialManager::AskFriend"), "-");
}

TEST_F(KQAskFriendsForHeartsLayerTest, WithNoFriendWhoPlaysTheListIsEmptyAndMarked) {
    friends({{"cid", 7, false}});
    Layer* dialog = openAsk();
    EXPECT_TRUE(dialog->GetRows().empty());
    EXPECT_TRUE(allTick(dialog));
}

}  // namespace
