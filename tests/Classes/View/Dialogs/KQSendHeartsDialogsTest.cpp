// Hearts sent on the demo "Sendhearts.ccbi" (twelve rows) and "SendHeart.ccbi" (the grid): the
// first twelve friends of the in-game list with a record, all ticked; a friend the network no
// longer lists under a plain name; send closing on the answer, nothing to send leaving it
// open, an answer after the dialog was covered or closed; the grid's cells, 150 apart three to
// a row, selected unless given a heart this half-day, and accept closing before the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQSendHeartLayer.h"
#include "Classes/View/Dialogs/KQSendHeartsLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "FriendRequestStage.h"
#include "support/LogCapture.h"

namespace {

class KQSendHeartsDialogsTest : public view_testing::FriendRequestStage {
protected:
    KQSendHeartsLayer* openHearts() {
        return push<KQSendHeartsLayer>(KQSendHeartsLayer::kFileName);
    }
    KQSendHeartLayer* openGrid() { return push<KQSendHeartLayer>(KQSendHeartLayer::kFileName); }
    KQSocialUserData& daily() { return *runtime->GetSocialUserData(); }
    // n friends who play, f00 .. f<n-1>, and the others.
    void manyFriends(int n, std::vector<Friend> others = {}) {
        for (int i = 0; i < n; ++i) {
            others.push_back({"f" + std::string(i < 10 ? "0" : "") + std::to_string(i), 2});
        }
        friends(others);
    }
};

TEST_F(KQSendHeartsDialogsTest, FifteenFriendsFillTheTwelveRowsInTheInGameOrderAllTicked) {
    manyFriends(15);
    std::vector<std::string> inGame;
    ASSERT_TRUE(parts->socialManager->GetIdsOfSocialUsersInGame(inGame));
    KQSendHeartsLayer* dialog = openHearts();
    ASSERT_NE(dialog, nullptr);
    const KQFriendTickRows& rows = dialog->GetRows();
    EXPECT_EQ(rows.GetIds(), std::vector<std::string>(inGame.begin() + 1, inGame.begin() + 13));
    EXPECT_EQ(rows.GetTicked(), std::vector<bool>(12, true));
    EXPECT_EQ(text(rows.GetRow(0), "Name"), "F00");
    EXPECT_TRUE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());
}

TEST_F(KQSendHeartsDialogsTest, AFriendTheNetworkNoLongerListsKeepsHisRowUnderAPlainName) {
    friends({{"ann", 2}, {"bob", 2}});
    parts->socialManager->friends.erase("ann");
    KQSendHeartsLayer* dialog = openHearts();
    ASSERT_EQ(dialog->GetRows().GetIds(), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(text(dialog->GetRows().GetRow(0), "Name"), "Your Friend");
    EXPECT_EQ(text(dialog->GetRows().GetRow(1), "Name"), "Bob");
    EXPECT_FALSE(dialog->GetRows().GetRow(2)->isVisible());
}

TEST_F(KQSendHeartsDialogsTest, AFriendWithoutARecordIsSkippedAndLogged) {
    friends({{"ann", 2}, {"bob", 2}});
    gameData->UpdateUserScores(Json::Value(Json::arrayValue));
    testing_support::LogCapture log;
    KQSendHeartsLayer* dialog = openHearts();
    EXPECT_EQ(dialog->GetRows().GetFilledCount(), 0);
    EXPECT_TRUE(
        log.contains("KQSendHeartsLayer::UpdateUi: Something Wrong: Cannot get the game "
                     "data of the friend whose facebook id is \"ann\"",
                     2));
}

TEST_F(KQSendHeartsDialogsTest, SendGivesTheTickedFriendsAHeartAndTheAnswerCloses) {
    daily().AddFriendDailySendHeart("cid");
    friends({{"ann", 2}, {"bob", 2}, {"cid", 2}});
    KQSendHeartsLayer* dialog = openHearts();
    tapOn(dialog->GetRows().GetRow(1)->GetNodeHelper().GetVar("Background"));  // untick bob
    EXPECT_FALSE(dialog->GetNodeHelper().GetVar("m_pSelectAll")->isVisible());
    dialog->onSend(nullptr);
    // The view manager skips cid, who had a heart today.
    EXPECT_EQ(lastRequest("KQSocialManager::GiveFriendHeart "), "ann");
    EXPECT_EQ(m_kTracked.ids, std::vector<int>{10022});
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    parts->socialManager->heartCompletions.at(0)({"ann"});
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(daily().IsFriendDailySendHeart("ann"));
}

TEST_F(KQSendHeartsDialogsTest, NothingToSendLeavesTheDialogOpen) {
    daily().AddFriendDailySendHeart("ann");
    friends({{"ann", 2}, {"bob", 2}});
    KQSendHeartsLayer* dialog = openHearts();
    tapOn(dialog->GetRows().GetRow(1)->GetNodeHelper().GetVar("Background"));  // untick bob
    dialog->onSend(nullptr);       // only ann, who had a heart today
    dialog->onSelectAll(nullptr);  // bob unticked: ticks him
    dialog->onSelectAll(nullptr);  // all ticked: unticks all
    EXPECT_EQ(dialog->GetRows().GetTicked(), (std::vector<bool>{false, false}));
    dialog->onSend(nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::GiveFriendHeart"), "-");
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    EXPECT_EQ(transactions(), 0);
    dialog->onClose(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{10022, 10022, 10021}));
}

TEST_F(KQSendHeartsDialogsTest, AnAnswerAfterTheDialogWasCoveredOrClosedClosesNothingElse) {
    friends({{"ann", 2}});
    for (const bool removed : {false, true}) {
        KQSendHeartsLayer* dialog = openHearts();
        dialog->onSend(nullptr);
        KQCCBDialog* cover = m_pScene->pushDialog("Havingfun.ccbi");
        if (removed) {
            ASSERT_TRUE(m_pScene->removeDialog(dialog));
        }
        parts->socialManager->heartCompletions.back()({});
        EXPECT_EQ(m_pScene->getTopDialog(), cover) << removed;
        EXPECT_EQ(transactions(), 0);
        while (m_pScene->getTopDialog()) {
            m_pScene->popDialog();
        }
        frames(kDisappearFrames);
    }
}

TEST_F(KQSendHeartsDialogsTest, TheGridPlacesSevenFriendsInThreeRowsAndSelectsTheUnsent) {
    daily().AddFriendDailySendHeart("f01");
    manyFriends(7, {{"zed", 2, false}});  // zed has no game: not listed
    KQSendHeartLayer* dialog = openGrid();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetCells().size(), 7u);
    // Three rows of 150 over a 250-high view.
    const float height = 450;
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 250.0f - height);
    const engine::Point expected[] = {{87, height - 75},
                                      {237, height - 75},
                                      {387, height - 75},
                                      {87, height - 225},
                                      {87, height - 375}};
    const std::size_t cells[] = {0, 1, 2, 3, 6};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(dialog->GetCells()[cells[k]]->position().x, expected[k].x) << k;
        EXPECT_FLOAT_EQ(dialog->GetCells()[cells[k]]->position().y, expected[k].y) << k;
    }
    EXPECT_EQ(dialog->GetIds()[1], "f01");
    EXPECT_EQ(dialog->GetSelected(),
              (std::vector<bool>{true, false, true, true, true, true, true}));
    KQCCBAnimNode* sent = dialog->GetCells()[1];
    EXPECT_FALSE(shown(sent, "CheckNode"));
    EXPECT_FALSE(shown(sent, "Tick"));
    EXPECT_EQ(text(sent, "Name"), "F01");

    // Tapping the friend given a heart selects him; accept names him and the view manager
    // skips him.
    tapOn(sent->GetNodeHelper().GetVar("CheckBox"));
    EXPECT_TRUE(dialog->GetSelected()[1]);
    EXPECT_TRUE(shown(sent, "Tick"));
    dialog->onAccept(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::GiveFriendHeart "), "f00 f02 f03 f04 f05 f06");
}

TEST_F(KQSendHeartsDialogsTest, TheGridWithNothingSelectedClosesAndSendsNothing) {
    friends({{"ann", 2}});
    KQSendHeartLayer* dialog = openGrid();
    tapOn(dialog->GetCells()[0]->GetNodeHelper().GetVar("CheckBox"));
    EXPECT_EQ(dialog->GetSelected(), std::vector<bool>{false});
    dialog->onAccept(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(lastRequest("KQSocialManager::GiveFriendHeart"), "-");
}

}  // namespace
