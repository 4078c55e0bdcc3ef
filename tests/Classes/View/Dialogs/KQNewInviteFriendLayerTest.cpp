// The invitation in use on the demo "NewInviteFriend.ccbi" with the game's own invitation logic
// over the recording network: every invitable friend listed and selected, the counter, the
// selectable and plain looks, the invitation under the overlay and the close it leads to, a
// refused or unusable invitation, the sale offered after an automatic opening, and an answer
// that finds another dialog on top.
#include "Classes/View/Dialogs/KQNewInviteFriendLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "SocialDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Economy/FakeWeekendSaleLogic.h"
#include "support/LogCapture.h"

namespace {

// Opens the invitation dialog for a made-up set of friends and follows an invitation from the
// selection to the answer. The recording network keeps each invitation with its completion, and a
// test plays the network by calling that completion with the ids that were accepted. Between
// onInvite() and the answer the waiting overlay is up, which is when a test can put another dialog
// on top. openWith() sets up the friends before it pushes the dialog, because the rows are built
// from them on opening.
class KQNewInviteFriendLayerTest : public view_testing::SocialDialogStage {
protected:
    // n friends who do not play, f0 .. f(n-1), and one who does; the network lists friends
    // who do not play when selectable.
    KQNewInviteFriendLayer* openWith(int n, bool selectable) {
        parts->socialManager->listsNonPlayers = selectable;
        std::vector<std::pair<std::string, std::string>> all{{"player", "Pam"}};
        for (int i = 0; i < n; ++i) {
            // Two digits make the text order of the ids the same as their number order: "f09"
            // comes before "f10", where "f9" would not.
            const std::string id = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            all.emplace_back(id, "Friend " + id);
        }
        friends(all, {"player"});
        auto* dialog = push<KQNewInviteFriendLayer>(KQNewInviteFriendLayer::kFileName);
        // Drops what opening the dialog has tracked, so the tests see just the ids of their own
        // actions.
        m_kTracked.ids.clear();
        return dialog;
    }
    static bool shown(KQCCBDialog* dialog, const char* member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    static std::string counter(KQCCBDialog* dialog) {
        return dynamic_cast<engine::SystemFontLabel*>(
                   dialog->GetNodeHelper().GetVar("m_pSelectedNumLabel"))
            ->string();
    }
    static engine::Node* rowPart(KQNewInviteFriendLayer* dialog, std::size_t row,
                                 const char* name) {
        // at() throws on a row that does not exist, so a short list ends the test instead of
        // reading past the end.
        return dialog->GetRows().at(row)->GetNodeHelper().GetVar(name);
    }
    // Gives an empty list both for no invitation and for one without ids; tests that expect none
    // look at the invitations themselves.
    std::vector<std::string> lastInvitation() const {
        const auto& invitations = parts->socialManager->invitations;
        return invitations.empty() ? std::vector<std::string>() : invitations.back().ids;
    }
};

TEST_F(KQNewInviteFriendLayerTest, ThirtyFriendsAreListedSeventyApartAndAllSelected) {
    KQNewInviteFriendLayer* dialog = openWith(30, true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetRows().size(), 30u);
    EXPECT_EQ(counter(dialog), "30/30 Selected");
    EXPECT_TRUE(shown(dialog, "m_pSelectAll"));
    EXPECT_TRUE(shown(dialog, "m_pRewardNotice"));
    EXPECT_TRUE(shown(dialog, "m_pSelectAllButton"));
    EXPECT_TRUE(shown(dialog, "m_pRewardText"));
    EXPECT_TRUE(shown(dialog, "m_pF8ScrollBarBase"));
    // H = 30 * 70 = 2100 over a 210-high view, the first row at the top.
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 210.0f - 2100.0f);
    // Rows are placed by their middle, 35 from the edge and 70 apart: row 0 at 2065 and row 29 at
    // 2065 - 29 * 70 = 35.
    EXPECT_FLOAT_EQ(dialog->GetRows()[0]->position().y, 2100.0f - 35.0f);
    EXPECT_FLOAT_EQ(dialog->GetRows()[29]->position().y, 35.0f);
    EXPECT_FLOAT_EQ(dialog->GetRows()[0]->position().x, 128.0f);
    EXPECT_TRUE(rowPart(dialog, 0, "Tick")->isVisible());
    EXPECT_TRUE(rowPart(dialog, 0, "Crystal")->isVisible());
    EXPECT_EQ(dialog->GetRowIds().front(), "f00");
}

TEST_F(KQNewInviteFriendLayerTest, UnselectingOneRowCountsItAndHidesTheSelectAllMark) {
    KQNewInviteFriendLayer* dialog = openWith(30, true);
    engine::Node* back = rowPart(dialog, 4, "Background");
    // The background's tag is the row's index, and this node is all that onSelectOne() receives to
    // tell which row is meant.
    EXPECT_EQ(back->tag(), 4);
    dialog->onSelectOne(back);
    EXPECT_EQ(counter(dialog), "29/30 Selected");
    EXPECT_FALSE(shown(dialog, "m_pSelectAll"));
    EXPECT_FALSE(rowPart(dialog, 4, "Tick")->isVisible());
    // The same call turns the row back on, and with the last gap closed the select-all mark
    // returns by itself.
    dialog->onSelectOne(back);
    EXPECT_EQ(counter(dialog), "30/30 Selected");
    EXPECT_TRUE(shown(dialog, "m_pSelectAll"));

    // Select-all with everything selected unselects all; invite then does nothing.
    dialog->onSelectAll(nullptr);
    EXPECT_EQ(counter(dialog), "0/30 Selected");
    EXPECT_FALSE(shown(dialog, "m_pSelectAll"));
    dialog->onInvite(nullptr);
    // With nobody selected, no invitation goes out and no overlay is raised, so there is no answer
    // to wait for.
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_FALSE(waiting());
    dialog->onSelectAll(nullptr);
    EXPECT_EQ(counter(dialog), "30/30 Selected");
}

TEST_F(KQNewInviteFriendLayerTest, APlainListHasNoTicksNorRewardAndInvitesEveryFriendThenCloses) {
    KQNewInviteFriendLayer* dialog = openWith(3, false);
    EXPECT_FALSE(dialog->IsSelectable());
    EXPECT_FALSE(shown(dialog, "m_pRewardNotice"));
    EXPECT_FALSE(shown(dialog, "m_pSelectAllButton"));
    EXPECT_FALSE(shown(dialog, "m_pRewardText"));
    EXPECT_FALSE(shown(dialog, "m_pF8ScrollBarBase"));
    EXPECT_FALSE(rowPart(dialog, 0, "Tick")->isVisible());
    EXPECT_FALSE(rowPart(dialog, 0, "Crystal")->isVisible());
    // Everyone counts as selected although no ticks are shown, which is why the invitation below
    // carries all three ids.
    EXPECT_EQ(counter(dialog), "3/3 Selected");

    dialog->onInvite(nullptr);
    EXPECT_TRUE(waiting());
    EXPECT_EQ(lastInvitation(), (std::vector<std::string>{"f00", "f01", "f02"}));
    // The invitation is tracked when it is sent; the close is added to the list only after the
    // answer has come.
    EXPECT_EQ(m_kTracked.ids, std::vector<int>{KQNewInviteFriendLayer::kTrackInvite});
    // Plays the network's answer. A list of accepted ids lowers the overlay and closes the dialog,
    // leaving the stack empty, which top() gives as "-".
    parts->socialManager->invitations.back().completion({"f00", "f01", "f02"});
    EXPECT_FALSE(waiting());
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{KQNewInviteFriendLayer::kTrackInvite,
                                                KQNewInviteFriendLayer::kTrackClose}));
}

TEST_F(KQNewInviteFriendLayerTest, ARefusedInvitationLowersTheOverlayAndKeepsTheSelection) {
    KQNewInviteFriendLayer* dialog = openWith(3, true);
    dialog->onSelectOne(rowPart(dialog, 1, "Background"));
    dialog->onInvite(nullptr);
    EXPECT_EQ(lastInvitation(), (std::vector<std::string>{"f00", "f02"}));
    // An empty list of ids is the refusal: the overlay goes down but the dialog stays open for
    // another try.
    parts->socialManager->invitations.back().completion({});
    EXPECT_FALSE(waiting());
    EXPECT_EQ(top(), KQNewInviteFriendLayer::kFileName);
    // Row 1 was unselected before the invitation and must still be so, with the other two kept.
    EXPECT_EQ(dialog->GetSelected(), (std::vector<bool>{true, false, true}));
}

TEST_F(KQNewInviteFriendLayerTest, AnUnusableInvitationLogicLeavesNoOverlayUp) {
    KQNewInviteFriendLayer* dialog = openWith(2, true);
    // The logout comes after the dialog has opened, so the rows are there and selected, and the
    // invitation itself is what fails.
    runtime->GetInviteFriendLogic()->onLogout();
    testing_support::LogCapture log;
    dialog->onInvite(nullptr);
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(parts->socialManager->invitations.empty());
    EXPECT_TRUE(
        log.contains("KQNewInviteFriendLayer::onInvite: the invitation logic is not usable"));
    EXPECT_EQ(top(), KQNewInviteFriendLayer::kFileName);
}

TEST_F(KQNewInviteFriendLayerTest, AnAnswerThatFindsAnotherDialogOnTopTakesOnlyThisOneAway) {
    KQNewInviteFriendLayer* dialog = openWith(2, true);
    dialog->onInvite(nullptr);
    // Pushed while the answer is still awaited, so the invitation is no longer the top dialog when
    // it has to close.
    m_pScene->pushDialog("MessageBox.ccbi");
    parts->socialManager->invitations.back().completion({"f00", "f01"});
    frames(kDisappearFrames);
    EXPECT_EQ(top(), "MessageBox.ccbi");
    // One dialog is left, the message box: the invitation was removed from beneath it, and its
    // close took nothing else along.
    EXPECT_EQ(m_pScene->getDialogStack().size(), 1u);
}

TEST_F(KQNewInviteFriendLayerTest, OpenedByItselfItsCloseOffersTheWeekendSaleOnce) {
    auto sale = std::dynamic_pointer_cast<testing_support::FakeWeekendSaleLogic>(
        runtime->GetWeekendSaleLogic());
    ASSERT_NE(sale, nullptr);
    // The sale has to be in effect when the dialog closes, and the flag set below asks for the
    // offer.
    sale->effective = true;
    KQNewInviteFriendLayer* dialog = openWith(2, true);
    dialog->SetShowWeekendSaleAfterClose(true);
    dialog->onClose(nullptr);
    // The flag is used up by the close, so closing again would not offer the sale a second time.
    EXPECT_FALSE(dialog->ShowsWeekendSaleAfterClose());
    EXPECT_EQ(top(), "WeekendSale.ccbi");
    EXPECT_EQ(m_kTracked.ids.front(), KQNewInviteFriendLayer::kTrackClose);
}

TEST_F(KQNewInviteFriendLayerTest, WithoutTheFriendListsOrASocialAccountTheDialogStaysEmpty) {
    {
        testing_support::LogCapture log;
        // Pushed without openWith(), so no friend lists exist yet and the first of the two checks
        // is met.
        auto* dialog = push<KQNewInviteFriendLayer>(KQNewInviteFriendLayer::kFileName);
        EXPECT_TRUE(dialog->GetRows().empty());
        EXPECT_TRUE(
            log.contains("KQNewInviteFriendLayer::UpdateUi: Something Wrong: the social user ids "
                         "have not been initialized."));
        dialog->onClose(nullptr);
        frames(kDisappearFrames);
    }
    // Now the friend lists are there, so the first reason is gone and the emptied social id alone
    // keeps the rows away.
    friends({{"f1", "Fay"}}, {});
    runtime->GetUserData()->SetSocialUserId("");
    testing_support::LogCapture log;
    auto* dialog = push<KQNewInviteFriendLayer>(KQNewInviteFriendLayer::kFileName);
    EXPECT_TRUE(dialog->GetRows().empty());
    EXPECT_TRUE(
        log.contains("KQNewInviteFriendLayer::UpdateUi: Something Wrong: the player has not "
                     "logged in any social network."));
}

TEST_F(KQNewInviteFriendLayerTest, RowsWithoutTheirOptionalTickAreListedUnselectedWithALine) {
    // Has to come before openWith(), since the rows are loaded from this file while the dialog
    // opens.
    useRowFileWithout(KQNewInviteFriendLayer::kRowFile, "Tick");
    testing_support::LogCapture log;
    KQNewInviteFriendLayer* dialog = openWith(2, true);
    EXPECT_EQ(dialog->GetRows().size(), 2u);
    // A row without its tick is still listed but counts as unselected, so two friends give "0/2"
    // where the usual row file gives "2/2".
    EXPECT_EQ(counter(dialog), "0/2 Selected");
    EXPECT_TRUE(
        log.contains("KQNewInviteFriendLayer::UpdateItemCheck: Something Wrong: The 1th item does "
                     "NOT include \"Tick\" component."));
}

}  // namespace
