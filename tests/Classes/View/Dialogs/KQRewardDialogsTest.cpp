// The reward dialog and the game scene's reward notices on their demo files: which picture a
// granted row shows, the connect reward's own dialog, and notices queued one at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/View/Dialogs/KQFacebookSuccessLayer.h"
#include "Classes/View/Dialogs/KQPopUpRewardLayer.h"
#include "Classes/View/Dialogs/KQRewardLayer.h"
#include "Classes/View/Framework/KQLabel.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Fatal.h"

namespace {

constexpr engine::Point kOk{160, 120};
constexpr engine::Point kCloseItem{290, 400};
// One run of the notice's "Appear" (1.5 s).
constexpr int kNoticeFrames = 90;

// Covers two ways to a notice: pop() sends the event directly, while KQRewardLayer::ExecuteAndShow
// grants a row, which opens a dialog and also raises the notice.
class KQRewardDialogsTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        // The notice layer is taken from the scene further down, so the scene has to be open
        // first.
        open();
        rewards =
            std::dynamic_pointer_cast<testing_support::FakeRewardLogic>(runtime->GetRewardLogic());
        ASSERT_NE(rewards, nullptr);
        // The fake logic gets the demo's real reward table, so the row ids in the tests, such as
        // 18 or 401, are rows of tables/reward.json.
        rewards->table = std::make_shared<KQRewardTable>();
        ASSERT_TRUE(rewards->table->Load("tables/reward.json"));
        notices = m_pScene->getPopUpRewardLayer();
        ASSERT_NE(notices, nullptr);
        // Rows of the boosters the notices name by their titles.
        for (const auto& [name, title] :
             {std::pair<std::string, std::string>{
                  IPurchaseItem::MapBoostItemTypeToMerchandise(KQBOOST_ITEM_PLUS5_MOVES),
                  "Five More Moves"},
              {"bomb_preparing", "Bomb"}}) {
            // Each row is handed over to the table by the move. The name is the key a booster is
            // looked up by, and the title is what the notice shows.
            auto row = std::make_unique<MERCHANDISE_TABLE_ENTRY>();
            row->m_strName = name;
            row->m_strTitle = title;
            runtime->GetMerchandiseTable()->AddEntry(std::move(row));
        }
    }
    // The notice's text while it shows, else "-".
    std::string notice() const {
        // Visibility decides, not the text, so words left in the label after a run do not count as
        // a notice.
        engine::Node* node = notices->GetNodeHelper().GetVar("m_pPopUpNode");
        return node->isVisible() ? label(notices, "m_pText") : "-";
    }
    // Reaches a label by its member name, which serves the notice layer and the reward dialog
    // alike.
    static std::string label(KQCCBDialog* dialog, const std::string& name) {
        return KQLabel::CreateMember(dialog, dialog->GetNodeHelper().GetVar(name), name)
            ->getString();
    }
    // The event is handled within the dispatch, so notice() can be read right after it with no
    // frame in between. Kinds without an item are sent with the id -1.
    static void pop(KQPopUpRewardType kind, int id, int count) {
        QorEventManager::GetInstance()->DispatchEvent(KQPopUpRewardEvent(kind, id, count));
    }
    // The kind pictures shown, by member name.
    static std::vector<std::string> pictures(KQRewardLayer* dialog) {
        // Names come out in the order of the list below, which an expected vector with several
        // pictures would have to follow.
        std::vector<std::string> shown;
        for (const char* name : {"m_pCrystalNode", "m_pFruitNode", "m_pMoongrassNode",
                                 "m_pLifeNode", "m_pItemSprite"}) {
            if (dialog->GetNodeHelper().GetVar(name)->isVisible()) {
                shown.push_back(name);
            }
        }
        return shown;
    }

    std::shared_ptr<testing_support::FakeRewardLogic> rewards;
    KQPopUpRewardLayer* notices = nullptr;
};

TEST_F(KQRewardDialogsTest, ThreeNoticesInOneFrameShowOneAfterTheOther) {
    EXPECT_EQ(notice(), "-");
    for (int count : {1, 2, 3}) {
        pop(KQPOPUP_REWARD_CRYSTAL, -1, count);
    }
    const std::string crystal = STR("Crystal");
    EXPECT_EQ(notice(), crystal + " +1");
    // The notice on show has already left the queue, so of three sent two remain.
    EXPECT_EQ(notices->GetQueue().size(), 2u);
    // Stops at frame 88 of 90, just before the first run ends.
    frames(kNoticeFrames - 2);
    EXPECT_EQ(notice(), crystal + " +1") << "the next waits for the end of the run";
    // Now at frame 91, one past the end, so the second notice has taken over. The two full runs
    // that follow keep this one-frame margin.
    frames(3);
    EXPECT_EQ(notice(), crystal + " +2");
    frames(kNoticeFrames);
    EXPECT_EQ(notice(), crystal + " +3");
    frames(kNoticeFrames);
    EXPECT_EQ(notice(), "-");
    EXPECT_TRUE(notices->IsReady());
    EXPECT_TRUE(notices->GetQueue().empty());
}

// Four ways to have nothing to say: a count of 0, an item id and a booster id without a known
// item, and a kind that has no notice. None may be queued either, or it would hold up the next
// real notice.
TEST_F(KQRewardDialogsTest, NoticesWithoutACountOrOfAnUnknownItemShowNothing) {
    pop(KQPOPUP_REWARD_CRYSTAL, -1, 0);
    pop(KQPOPUP_REWARD_ITEM, 7, 2);
    pop(KQPOPUP_REWARD_BOOST_ITEM, 5, 1);
    pop(KQPOPUP_REWARD_OTHER, -1, 4);
    EXPECT_EQ(notice(), "-");
    EXPECT_TRUE(notices->GetQueue().empty());
}

TEST_F(KQRewardDialogsTest, EachKindNamesItsNotice) {
    const struct {
        KQPopUpRewardType kind;
        int id;
        std::string text;
    } cases[] = {
        {KQPOPUP_REWARD_ITEM, 0, STR("item_erase_cell")},
        {KQPOPUP_REWARD_BOOST_ITEM, 0, STR("Five More Moves")},
        {KQPOPUP_REWARD_FRUIT, -1, STR("Super Fruit")},
        {KQPOPUP_REWARD_MOONGRASS, -1, STR("Moongrass")},
        {KQPOPUP_REWARD_LIFE, -1, STR("Heart")},
        {KQPOPUP_REWARD_MEDAL, -1, STR("Medal")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        pop(each.kind, each.id, 2);
        EXPECT_EQ(notice(), each.text + " +2");
        // One frame more than a run, so the notice is gone before the next kind is sent. Otherwise
        // that one would wait in the queue and notice() would still give the old text.
        frames(kNoticeFrames + 1);
    }
}

TEST_F(KQRewardDialogsTest, AGrantedRowShowsItsPictureCountAndReasonAndPopsItsNotice) {
    const struct {
        // A row of the reward table. For example, 18 grants 3 crystals: the crystal picture, "3"
        // in the dialog and "+3" in the notice.
        int32_t rewardId;
        std::vector<std::string> pictures;
        std::string count;
        std::string notice;
    } cases[] = {
        {18, {"m_pCrystalNode"}, "3", STR("Crystal") + std::string(" +3")},
        {19, {"m_pLifeNode"}, "1", STR("Heart") + std::string(" +1")},
        {20, {"m_pItemSprite"}, "1", STR("item_erase_cell") + std::string(" +1")},
        {101, {"m_pFruitNode"}, "20", STR("Super Fruit") + std::string(" +20")},
        {401, {"m_pMoongrassNode"}, "10", STR("Moongrass") + std::string(" +10")},
        // A booster row has no picture here, and its merchandise title in the notice.
        {104, {}, "1", STR("Bomb") + std::string(" +1")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rewardId);
        KQRewardLayer* dialog = KQRewardLayer::ExecuteAndShow(each.rewardId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(m_pScene->getTopDialog(), dialog);
        EXPECT_EQ(pictures(dialog), each.pictures);
        EXPECT_EQ(label(dialog, "m_pNumLabel"), each.count);
        // The reason is read from the same table row and localized, so the test follows the data.
        EXPECT_EQ(label(dialog, "m_pDescLabel"),
                  STR(rewards->table->GetRewardById(each.rewardId)->m_strReason.c_str()));
        // Checked before any frame runs, while this row's notice is surely still on show.
        EXPECT_EQ(notice(), each.notice);
        frames(kAppearFrames);
        tap(kOk);
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        // Runs out both the closing dialog and the notice, so the next row's notice shows at once
        // instead of queueing.
        frames(kNoticeFrames + 1);
    }
}

TEST_F(KQRewardDialogsTest, TheConnectRewardShowsItsOwnDialogAndStillItsNotice) {
    // Null here does not mean that nothing was granted: the reward has been given, but another
    // dialog class shows it.
    EXPECT_EQ(KQRewardLayer::ExecuteAndShow(KQRewardLayer::kConnectRewardId), nullptr);
    EXPECT_NE(dynamic_cast<KQFacebookSuccessLayer*>(m_pScene->getTopDialog()), nullptr);
    // A single dialog on the stack proves that the success dialog stands in for the reward dialog
    // rather than above it.
    EXPECT_EQ(m_pScene->getDialogStack().size(), 1u);
    EXPECT_EQ(notice(), STR("Crystal") + std::string(" +5"));
}

TEST_F(KQRewardDialogsTest, NothingGrantedShowsNothing) {
    // The same row 18 shows a dialog and a notice when granted, so the refusal alone accounts for
    // the empty screen.
    rewards->granted = false;
    EXPECT_EQ(KQRewardLayer::ExecuteAndShow(18), nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_EQ(notice(), "-");
}

TEST_F(KQRewardDialogsTest, CloseAndTheBackKeyCloseTheDialog) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        KQRewardLayer::ExecuteAndShow(18);
        frames(kAppearFrames);
        if (back) {
            engine::keys().pressBack();
        } else {
            tap(kCloseItem);
        }
        // The dialog leaves the stack at once, while its disappearing still runs; the frames below
        // finish that before the second pass opens a new one.
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        frames(kDisappearFrames);
    }
}

TEST_F(KQRewardDialogsTest, ARewardFileWithoutTheItemPictureIsFatal) {
    // The reduced file is made outside the macro, so that only loading it is expected to end the
    // process.
    const std::string path = fileWithout(KQRewardLayer::kFileName, "m_pItemSprite");
    EXPECT_FATAL(m_pScene->loadFromFile(path), "Miss control!");
}

}  // namespace
