// The older invitation on the demo "InviteFriend.ccbi" with the real friends' data, social user
// data and the recording network: the friends who do not play as rows (invited ones marked),
// the list filled only when its timeline asks, the reward buttons at 10, 20 and 40 invited,
// an invitation from a row, a blocked or vanished friend, and the one-friend question whose
// answer may find its dialogs gone.
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQInviteFriendConfirmLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "SocialDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/Button.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::LogCapture;

// Drives the list and its one-friend question by calling their handlers directly, while the
// recording network keeps each request with its completion. A test then plays the network's answer
// by calling that completion itself, at once or after the dialogs have gone. Rows, labels and
// social user data are compared before and after, which shows that an invitation counts only once
// the answer has come. Most tests start from openList, whose rows are b, c and d, with c already
// invited.
class KQInviteFriendLayerTest : public view_testing::SocialDialogStage {
protected:
    // a plays; b, c and d do not, c was invited before.
    KQInviteFriendLayer* openList() {
        friends({{"a", "Ann"}, {"b", "Bob"}, {"c", "Cid"}, {"d", "Dan"}}, {"a"});
        social().AddFriendInvite("c");
        return push<KQInviteFriendLayer>(KQInviteFriendLayer::kFileName);
    }
    KQSocialUserData& social() const { return *runtime->GetSocialUserData(); }
    // The row index is checked by at(), which throws past the end, so rows must have been filled
    // before a part is asked for.
    static engine::Node* part(KQInviteFriendLayer* dialog, std::size_t row, const char* name) {
        return dialog->GetRows().at(row)->GetNodeHelper().GetVar(name);
    }
    static engine::Button* send(KQInviteFriendLayer* dialog, std::size_t row) {
        return dynamic_cast<engine::Button*>(part(dialog, row, "Send"));
    }
    // k counts from 0 but the member names count from 1: k = 0 gives "m_pUseButton1".
    static engine::Button* use(KQCCBDialog* dialog, int k) {
        return dynamic_cast<engine::Button*>(
            dialog->GetNodeHelper().GetVar("m_pUseButton" + std::to_string(k + 1)));
    }
    static std::string text(KQCCBDialog* dialog, const char* member) {
        return dynamic_cast<engine::SystemFontLabel*>(dialog->GetNodeHelper().GetVar(member))
            ->string();
    }
    // Invites recorded until the count is n.
    void invited(int n) {
        // Naming each id after the current count keeps the ids distinct. After openList the count
        // is 1, so invited(9) adds x1 to x8, and invited(10) then adds just x9. The count can only
        // grow, so a target already reached adds nothing.
        while (social().GetInviteFriendCount() < n) {
            social().AddFriendInvite("x" + std::to_string(social().GetInviteFriendCount()));
        }
    }
};

TEST_F(KQInviteFriendLayerTest, TheFriendsWhoDoNotPlayFillTheListWhenItsTimelineAsks) {
    friends({{"a", "Ann"}, {"b", "Bob"}, {"c", "Cid"}, {"d", "Dan"}}, {"a"});
    social().AddFriendInvite("c");
    // Pushed straight on the scene instead of through push, so that the dialog can be seen before
    // its timeline has run: the wait sign shows and there are no rows.
    auto* dialog =
        dynamic_cast<KQInviteFriendLayer*>(m_pScene->pushDialog(KQInviteFriendLayer::kFileName));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetNodeHelper().GetVar("m_pInviteWaitForLoad")->isVisible());
    EXPECT_FALSE(dialog->GetScrollView()->isVisible());
    EXPECT_TRUE(dialog->GetRows().empty());
    frames(kAppearFrames);

    EXPECT_FALSE(dialog->GetNodeHelper().GetVar("m_pInviteWaitForLoad")->isVisible());
    EXPECT_TRUE(dialog->GetScrollView()->isVisible());
    ASSERT_EQ(dialog->GetRowIds(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(dynamic_cast<engine::SystemFontLabel*>(part(dialog, 0, "Name"))->string(), "Bob");
    // The invited friend is marked and has no send button.
    EXPECT_TRUE(part(dialog, 1, "Invited")->isVisible());
    EXPECT_FALSE(part(dialog, 1, "NotInvite")->isVisible());
    EXPECT_FALSE(part(dialog, 0, "Invited")->isVisible());
    EXPECT_TRUE(part(dialog, 0, "NotInvite")->isVisible());
    EXPECT_TRUE(send(dialog, 2)->isEnabled());
    // onSend is handed only the button, and the tag carries the row's index.
    EXPECT_EQ(send(dialog, 2)->tag(), 2);
    // 3 rows of 100 over a 220-high view, the first at the top.
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 220.0f - 300.0f);
    // Positions count upwards from the bottom of the 300-high content and mark a row's middle: row
    // 0 is at 300 - 50 = 250 and row 2 at 300 - 250 = 50.
    EXPECT_FLOAT_EQ(dialog->GetRows()[0]->position().y, 250.0f);
    EXPECT_FLOAT_EQ(dialog->GetRows()[2]->position().y, 50.0f);
    EXPECT_EQ(text(dialog, "m_pInviteCountLabel"), "Invite 1 friends");
}

TEST_F(KQInviteFriendLayerTest, WhenEveryFriendPlaysTheListIsEmpty) {
    friends({{"a", "Ann"}, {"b", "Bob"}}, {"a", "b"});
    auto* dialog = push<KQInviteFriendLayer>(KQInviteFriendLayer::kFileName);
    EXPECT_TRUE(dialog->GetRows().empty());
}

TEST_F(KQInviteFriendLayerTest, TheRewardButtonsOpenAtTenTwentyAndFortyAndHideOnceClaimed) {
    auto* dialog = openList();
    struct Case {
        int invited;
        bool enabled[3];
    };
    // Each threshold is tried one below and exactly on it. The cases must rise, because invited()
    // cannot lower the count between them.
    const Case cases[] = {{9, {false, false, false}}, {10, {true, false, false}},
                          {19, {true, false, false}}, {20, {true, true, false}},
                          {39, {true, true, false}},  {40, {true, true, true}}};
    for (const Case& c : cases) {
        invited(c.invited);
        // The buttons are read after a frame has run, so they may follow the count from the frame
        // update.
        frames(1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(use(dialog, k)->isVisible()) << c.invited << " " << k;
            EXPECT_EQ(use(dialog, k)->isEnabled(), c.enabled[k]) << c.invited << " " << k;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // All three are enabled by now, the last case having left 40 invited. Button k asks for
        // reward 21 + k.
        dialog->onUse(use(dialog, k));
    }
    EXPECT_TRUE(journalHas("KQRewardLogic::ExecuteReward 21"));
    EXPECT_TRUE(journalHas("KQRewardLogic::ExecuteReward 22"));
    EXPECT_TRUE(journalHas("KQRewardLogic::ExecuteReward 23"));
    // A reward once granted hides its button for good.
    runtime->GetUserData()->AddRewardCount(21);
    // Only reward 21 was counted, so the first button hides while the second, whose reward was
    // merely asked for, stays.
    frames(1);
    EXPECT_FALSE(use(dialog, 0)->isVisible());
    EXPECT_FALSE(use(dialog, 0)->isEnabled());
    EXPECT_TRUE(use(dialog, 1)->isVisible());
}

TEST_F(KQInviteFriendLayerTest, ARowsSendInvitesItsFriendAndMarksTheRowOnceTheNetworkSaysSo) {
    auto* dialog = openList();
    dialog->onSend(send(dialog, 0));
    ASSERT_EQ(parts->socialManager->invitations.size(), 1u);
    EXPECT_EQ(parts->socialManager->invitations[0].ids, std::vector<std::string>{"b"});
    // The request alone changes nothing in the row; the mark comes with the completion, which
    // names the ids that were invited.
    EXPECT_FALSE(part(dialog, 0, "Invited")->isVisible());
    parts->socialManager->invitations[0].completion({"b"});
    EXPECT_TRUE(part(dialog, 0, "Invited")->isVisible());
    EXPECT_FALSE(part(dialog, 0, "NotInvite")->isVisible());
    EXPECT_TRUE(social().IsFriendInvited("b"));
    // The count goes from 1 to 2 because c was invited before the list opened.
    EXPECT_EQ(text(dialog, "m_pInviteCountLabel"), "Invite 2 friends");
}

TEST_F(KQInviteFriendLayerTest, AnInvitationTheNetworkRefusedLeavesTheRow) {
    auto* dialog = openList();
    dialog->onSend(send(dialog, 2));
    // An empty list of ids is the refusal: no friend was invited, so neither the row nor the user
    // data may change.
    parts->socialManager->invitations.at(0).completion({});
    EXPECT_FALSE(part(dialog, 2, "Invited")->isVisible());
    EXPECT_FALSE(social().IsFriendInvited("d"));
}

TEST_F(KQInviteFriendLayerTest, AFriendWhoBlocksNoticesGetsNoInvitationAndThePlayerIsTold) {
    class Blocking : public testing_support::FakeSocialUser {
    public:
        using FakeSocialUser::FakeSocialUser;
        bool BlockNoticeInGame() const override { return true; }
    };
    auto* dialog = openList();
    // Swapped in after the rows were built, so the block is noticed only if onSend looks the
    // friend up again at the moment of sending.
    parts->socialManager->friends["b"] = std::make_shared<Blocking>("b", "Bob", false);
    dialog->onSend(send(dialog, 0));
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_EQ(top(), "MessageBox.ccbi");
}

TEST_F(KQInviteFriendLayerTest, AFriendTheNetworkNoLongerListsIsLoggedAndNotInvited) {
    auto* dialog = openList();
    // The row for b already exists and stays on screen, so its button can still be pressed for a
    // friend who is gone from the network's list.
    parts->socialManager->friends.erase("b");
    LogCapture log;
    dialog->onSend(send(dialog, 0));
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_TRUE(log.contains("KQInviteFriendLayer::onSend: the friend \"b\" is no longer listed"));
    EXPECT_EQ(top(), KQInviteFriendLayer::kFileName);
}

TEST_F(KQInviteFriendLayerTest, AnAnswerAfterTheDialogWasDestroyedIsStillRecorded) {
    auto* dialog = openList();
    dialog->onSend(send(dialog, 0));
    dialog->onClose(nullptr);
    // These frames let the closed dialog be destroyed before the answer comes. The completion must
    // then record the invitation without reaching for the row or its dialog.
    frames(kDisappearFrames);
    ASSERT_EQ(top(), "-");
    parts->socialManager->invitations.at(0).completion({"b"});
    EXPECT_TRUE(social().IsFriendInvited("b"));
}

TEST_F(KQInviteFriendLayerTest, TheOneFriendQuestionInvitesUnderTheOverlayAndMarksItsOwnersRow) {
    auto* list = openList();
    // An id that is not among the friends gives no question at all, so callers must expect null.
    EXPECT_EQ(KQInviteFriendConfirmLayer::Show(list, 0, "nobody", nullptr), nullptr);
    auto* question = KQInviteFriendConfirmLayer::Show(list, 0, "b", nullptr);
    ASSERT_NE(question, nullptr);
    frames(kAppearFrames);
    EXPECT_EQ(top(), KQInviteFriendConfirmLayer::kFileName);
    EXPECT_EQ(text(question, "m_pNameLabel"), "Do you want to invite Bob now?");
    // The question already knows its friend and row from Show, so it needs no sender here.
    question->onSend(nullptr);
    EXPECT_TRUE(journalHas("KQSocialManager::InviteOneFriend b"));
    EXPECT_TRUE(waiting());
    // A single true answer does four things: it lifts the overlay, marks row 0 of the owner,
    // records the invitation and closes the question.
    parts->socialManager->oneInviteCompletions.at(0)(true);
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(part(list, 0, "Invited")->isVisible());
    EXPECT_TRUE(social().IsFriendInvited("b"));
    EXPECT_EQ(top(), KQInviteFriendLayer::kFileName);
}

TEST_F(KQInviteFriendLayerTest, AFailedOneFriendInvitationStillClosesTheQuestion) {
    auto* list = openList();
    auto* question = KQInviteFriendConfirmLayer::Show(list, 2, "d", nullptr);
    frames(kAppearFrames);
    question->onSend(nullptr);
    // A refusal must still lift the overlay and close the question, or the player would be stuck
    // under it; only the mark is left out.
    parts->socialManager->oneInviteCompletions.at(0)(false);
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(part(list, 2, "Invited")->isVisible());
    EXPECT_EQ(top(), KQInviteFriendLayer::kFileName);
}

TEST_F(KQInviteFriendLayerTest, TheQuestionsAnswerAfterItsOwnerIsGoneReachesOnlyWhatIsLeft) {
    auto* list = openList();
    auto* question = KQInviteFriendConfirmLayer::Show(list, 0, "b", nullptr);
    frames(kAppearFrames);
    question->onSend(nullptr);
    // The list leaves the stack, the scene and its cache under the pending question, and is
    // destroyed.
    m_pScene->removeDialog(list);
    frames(1);
    // The owner's row no longer exists, so the answer may only record the invitation and close the
    // question, which leaves the stack empty.
    parts->socialManager->oneInviteCompletions.at(0)(true);
    EXPECT_TRUE(social().IsFriendInvited("b"));
    EXPECT_EQ(top(), "-");
}

TEST_F(KQInviteFriendLayerTest, TheQuestionsAnswerAfterBothDialogsAreGoneIsClean) {
    auto* list = openList();
    auto* question = KQInviteFriendConfirmLayer::Show(list, 0, "b", nullptr);
    frames(kAppearFrames);
    question->onSend(nullptr);
    // Leaving takes the question away as well, so the completion finds neither dialog and only the
    // social user data is left to change.
    leave();
    frames(1);
    parts->socialManager->oneInviteCompletions.at(0)(true);
    EXPECT_TRUE(social().IsFriendInvited("b"));
}

TEST_F(KQInviteFriendLayerTest, CancelCloses) {
    auto* list = openList();
    auto* question = KQInviteFriendConfirmLayer::Show(list, 0, "b", nullptr);
    frames(kAppearFrames);
    question->onCancel(nullptr);
    EXPECT_EQ(top(), KQInviteFriendLayer::kFileName);
    // Cancelling sends no request, so there is no completion that could arrive later.
    EXPECT_TRUE(parts->socialManager->oneInviteCompletions.empty());
}

}  // namespace
