// The inbox on its demo files: the rows newest first at their places, the text and parts of
// each kind of mail, ticking and accepting, the missing reward rows, received texts shown as
// they came, and senders looked up only on a logged-in network.
#include "Classes/View/Dialogs/KQMailLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "MetaDialogStage.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::LogCapture;

// Fills the fake mail manager's inbox, opens the mail dialog on it and compares its rows, ticks
// and scroll place with what was put in. Mails are appended oldest first and the dialog lists them
// newest first, so row indices run against the order of the mail() calls. The inbox, the reward
// table and any social login must be ready before openMail(), because the rows are read as soon as
// it returns. Ticking and accepting go through taps, and their effect shows in the journal, the
// remaining rows and the dialog stack.
constexpr engine::Point kAccept{100, 70};
constexpr engine::Point kCheckAll{220, 70};
// The view is 280 high; the top row's check box.
constexpr float kViewHeight = 280;
constexpr engine::Point kFirstCheckBox{270, 320};

class KQMailLayerTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
        auto rewards =
            std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
        rewards->table = std::make_shared<KQRewardTable>();
        ASSERT_TRUE(rewards->table->Load("tables/reward.json"));
        // The cast is to a reference, so a manager of another type throws std::bad_cast instead of
        // giving null. inbox points into the manager's own list; the fixture does not own it.
        inbox = &dynamic_cast<testing_support::FakeMailManager&>(*runtime->GetMailManager()).mails;
    }
    // Appends at the end, which makes the last mail added the newest. The default sender "0"
    // stands for the game itself, not a friend.
    std::shared_ptr<KQMailItem> mail(const std::string& id, KQMAIL_MESSAGE_TYPE type,
                                     const std::string& from = "0", int32_t tag = 0,
                                     int32_t tag2 = 0, const std::string& message = "") {
        auto item = std::make_shared<KQMailItem>();
        item->m_strId = id;
        item->m_eType = type;
        item->m_strFriend = from;
        item->m_iTag = tag;
        item->m_iTag2 = tag2;
        item->m_strMessage = message;
        inbox->push_back(item);
        return item;
    }
    KQMailLayer* openMail() { return push<KQMailLayer>(KQMailLayer::kFileName); }
    static std::string text(KQCCBAnimNode* row, const std::string& part = "Text") {
        return dynamic_cast<engine::SystemFontLabel*>(row->GetNodeHelper().GetVar(part))->string();
    }
    static bool shown(KQCCBAnimNode* row, const std::string& part) {
        return row->GetNodeHelper().GetVar(part)->isVisible();
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }

    std::vector<std::shared_ptr<KQMailItem>>* inbox = nullptr;
};

TEST_F(KQMailLayerTest, TheNewestMailIsOnTopAndEachFurtherRow120Lower) {
    mail("a", KQMAIL_HEART_RECEIVED);
    mail("b", KQMAIL_HEART_REQUEST);
    mail("c", KQMAIL_UNLOCK_REQUEST);
    KQMailLayer* dialog = openMail();
    ASSERT_EQ(dialog->GetRows().size(), 3u);
    const float height = 360;  // three rows are higher than the view
    // The reverse of the order above: the unlock request was added last and comes first, the
    // received heart was first and comes last.
    const std::vector<std::string> kinds = {"Key", "HeartSend", "Heart"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows are placed by their middle, counted from the bottom of the content: 360 - 60 = 300
        // for the newest, then 180 and 60.
        EXPECT_FLOAT_EQ(dialog->GetRows()[i]->position().y, height - 60 - 120 * i);
        EXPECT_FLOAT_EQ(dialog->GetRows()[i]->position().x, 130);
        EXPECT_TRUE(shown(dialog->GetRows()[i], kinds[i])) << kinds[i];
        EXPECT_TRUE(shown(dialog->GetRows()[i], "Photo")) << "the game's own mail";
    }
    // 280 - 360 = -80 moves the content down so that its top edge, with the newest mail, meets the
    // top of the view.
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, kViewHeight - height);
    EXPECT_FALSE(shown(dialog, "m_pEmptyNode"));
    EXPECT_FALSE(shown(dialog, "m_pAllTick"));
}

TEST_F(KQMailLayerTest, EachKindShowsItsTextAndParts) {
    mail("sent", KQMAIL_HEART_SENT, "f1", 2);
    mail("sent9", KQMAIL_HEART_SENT, "f1", 9);
    // The mail without a row sits between others on purpose of the indices: seven mails give six
    // rows, and "sent9" is still row 4 with "sent" at row 5.
    mail("future", static_cast<KQMAIL_MESSAGE_TYPE>(18));
    // The per cent signs would be taken as placeholders if the text went through a formatter; the
    // row must show them unchanged.
    mail("crystals", KQMAIL_SERVER_CRYSTALS, "0", 12345, 0, "Rank %s %n reward");
    // For items, the first tag is the booster type and the second the count, so this mail shows
    // the picture of type 1 and the number 3.
    mail("items", KQMAIL_ITEMS, "0", 1, 3, "items_key");
    mail("medal", KQMAIL_MEDALS, "0", 3, 2, "medal_key");
    mail("moves", KQMAIL_EXTRA_MOVES_RECEIVED, "f1");
    KQMailLayer* dialog = openMail();
    const std::vector<KQCCBAnimNode*>& rows = dialog->GetRows();
    // An ASSERT, because the lines below index up to rows[5] and would run past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 6u) << "a mail of type 18 gets no row";
    EXPECT_EQ(text(rows[0]), "Your Friend\ngave you extra moves!");
    EXPECT_EQ(text(rows[0], "ItemNum"), "1");
    EXPECT_TRUE(shown(rows[0], "Item"));
    EXPECT_FALSE(shown(rows[0], "Photo")) << "a friend's picture shows when it arrives";
    EXPECT_TRUE(shown(rows[1], "MedalImage"));
    EXPECT_FALSE(shown(rows[1], "Item")) << "no cup for a tag above 2";
    EXPECT_FALSE(shown(rows[1], "RankNum"));
    // The rank text is filled in from the second tag even though its label is hidden, so the two
    // are checked apart.
    EXPECT_EQ(text(rows[1], "RankNum"), "2nd");
    EXPECT_EQ(text(rows[2], "ItemNum"), "3");
    EXPECT_TRUE(shown(rows[2], "Item")) << "booster type 1 has its picture";
    EXPECT_EQ(text(rows[3]), "Rank %s %n reward") << "a received text is shown as it came";
    EXPECT_EQ(text(rows[3], "CrystalNum"), "12,345");
    EXPECT_EQ(text(rows[4]), "You sent heart\nto Your Friend!") << "tag 9 has no ordinal";
    EXPECT_EQ(text(rows[5]), "You sent second heart\nto Your Friend!");
    EXPECT_TRUE(shown(rows[5], "Fruit"));
    EXPECT_EQ(text(rows[5], "FruitNum"), "1") << "the count of reward 20";
}

TEST_F(KQMailLayerTest, AKnownFriendOfALoggedInNetworkNamesTheRow) {
    mail("a", KQMAIL_HEART_RECEIVED, "f1");
    // The login and the friend entry both come before openMail(). Without them a row falls back to
    // "Your Friend", as in the test of all kinds.
    LogInSocial("me");
    auto ann = std::make_shared<testing_support::FakeSocialUser>("f1", "Ann");
    parts->socialManager->friends["f1"] = ann;
    KQMailLayer* dialog = openMail();
    EXPECT_EQ(text(dialog->GetRows()[0]), "Ann\ngave you one heart!");
    EXPECT_EQ(ann->photoFetches.size(), 1u);
}

TEST_F(KQMailLayerTest, CheckAllTwiceReturnsToNoTicks) {
    mail("a", KQMAIL_HEART_RECEIVED);
    mail("b", KQMAIL_FRUIT, "0", 40, 0, "fruit_key");
    KQMailLayer* dialog = openMail();
    // With nothing ticked the first tap ticks every row and the common mark; with everything
    // ticked the second clears them all.
    tap(kCheckAll);
    EXPECT_EQ(dialog->GetTicks(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(shown(dialog, "m_pAllTick"));
    EXPECT_TRUE(shown(dialog->GetRows()[0], "Tick"));
    tap(kCheckAll);
    EXPECT_EQ(dialog->GetTicks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(shown(dialog, "m_pAllTick"));
    EXPECT_FALSE(shown(dialog->GetRows()[1], "Tick"));
}

TEST_F(KQMailLayerTest, AcceptingOneOfTwoConsumesItAndKeepsTheRest) {
    mail("old", KQMAIL_HEART_RECEIVED);
    mail("new", KQMAIL_LIVES, "0", 2, 0, "lives_key");
    KQMailLayer* dialog = openMail();
    tap(kFirstCheckBox);
    // Ticks follow the rows, not the inbox: the top box belongs to "new", which was added last, so
    // the first entry is the true one.
    EXPECT_EQ(dialog->GetTicks(), (std::vector<bool>{true, false}));
    tap(kAccept);
    EXPECT_TRUE(journalHas("KQMailManager::Consume new"));
    EXPECT_TRUE(journalHas("KQMailManager::Save"));
    // One mail is left, so the dialog stays open and rebuilds its list; accepting every row closes
    // it instead.
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    ASSERT_EQ(dialog->GetRows().size(), 1u);
    EXPECT_TRUE(shown(dialog->GetRows()[0], "Heart"));
}

TEST_F(KQMailLayerTest, AcceptingEveryRowConsumesAllAndCloses) {
    mail("a", KQMAIL_HEART_RECEIVED);
    mail("b", KQMAIL_HEART_REQUEST, "f2");
    KQMailLayer* dialog = openMail();
    tap(kCheckAll);
    tap(kAccept);
    // The ids are handed over in row order, newest first, so "b" comes before "a".
    EXPECT_TRUE(journalHas("KQMailManager::Consume b a"));
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    // Read before any frame runs: the dialog has left the stack but its row list can still be
    // looked at.
    EXPECT_TRUE(dialog->GetRows().empty());
}

TEST_F(KQMailLayerTest, AnEmptyInboxShowsItsNoteAndAcceptOnlyCloses) {
    KQMailLayer* dialog = openMail();
    EXPECT_TRUE(shown(dialog, "m_pEmptyNode"));
    // No row is unticked in an empty list, so the mark for all ticked is on here, unlike in a
    // fresh list with mails.
    EXPECT_TRUE(shown(dialog, "m_pAllTick"));
    EXPECT_FLOAT_EQ(dialog->GetScrollView()->getContentOffset().y, 0);
    tap(kAccept);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_FALSE(journalHas("KQMailManager::Consume"));
}

TEST_F(KQMailLayerTest, WithoutTheInvitationRewardTheListStaysEmptyAndOneLineSaysSo) {
    auto rewards =
        std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
    // Swaps the table loaded in SetUp for an empty one before the dialog opens, so the reward rows
    // it needs cannot be found.
    rewards->table = std::make_shared<KQRewardTable>();
    mail("a", KQMAIL_HEART_RECEIVED);
    LogCapture log;
    KQMailLayer* dialog = openMail();
    // The mail is in the inbox, yet it gets no row: the missing reward stops the whole list and
    // not just its own kind.
    EXPECT_TRUE(dialog->GetRows().empty());
    EXPECT_TRUE(
        log.contains("UpdateUI:197, invite one entity & fruit reward entity must be valid!", 2));
}

TEST_F(KQMailLayerTest, AFileWithoutTheRowsAreaIsFatal) {
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQMailLayer::kFileName, "m_pMailScroll")),
                 "Miss control!");
}

}  // namespace
