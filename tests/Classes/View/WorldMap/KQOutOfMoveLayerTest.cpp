// The out-of-moves offer on the game runtime proper: the boss panel and the goals, the price
// of a moves and a time level, a board that cannot be shuffled, playing on with and without
// crystals, and ending the game.
#include "Classes/View/WorldMap/KQOutOfMoveLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/WorldMap/KQEventOutOfMoveLayer.h"
#include "FlowDialogStage.h"
#include "engine/nodes/ProgressNode.h"
#include "support/Fatal.h"

namespace {

constexpr int kMovesLevel = 1;
constexpr int kTimeLevel = 4;
// The hit points matter to the boss test, which works out the damage to deal from them.
constexpr int kBossLevel = 9;  // 110 hit points

// The dialog describes the level that is running, so a test starts one before it pushes the offer,
// mostly through offer(). What the dialog does is then read from the user's crystals, the dialog
// stack, the tracked events and the journal of calls made to the fakes.
class KQOutOfMoveLayerTest : public view_testing::FlowDialogStage {
protected:
    // Level 12 lies beyond the levels 1, 4 and 9 used here, so all of them can be started.
    // Tracking is narrowed to the play-on and end events, which keeps other events out of
    // tracked().
    void SetUp() override {
        FlowDialogStage::SetUp();
        reachLevel(12);
        track({KQOutOfMoveLayer::kPlayOnTracking, KQOutOfMoveLayer::kEndTracking});
    }
    // The configuration is shared by the whole process, so a flag left changed would reach the
    // tests that run afterwards.
    void TearDown() override {
        KQVersionConfig::Config().m_bOutOfMoveRadialProgress = false;
        KQVersionConfig::Config().m_bSpecialOfferEnabled = true;
        FlowDialogStage::TearDown();
    }
    // Starts the level first because the dialog takes its goals and price from it. Tests that must
    // change the level before the dialog sees it do the two steps themselves.
    KQOutOfMoveLayer* offer(int32_t levelId, const char* file = "OutOfMoveLayer.ccbi") {
        EXPECT_TRUE(startLevel(levelId));
        return pushAs<KQOutOfMoveLayer>(file);
    }
    std::shared_ptr<KQLevelRuntime> level() const { return m_pRuntime->GetCurrentLevel(); }
    // What the offer machine was told.
    std::vector<std::string> machine() const {
        std::vector<std::string> told;
        std::copy_if(parts->journal->begin(), parts->journal->end(), std::back_inserter(told),
                     [](const std::string& call) {
                         // One call is recorded with an argument and is matched by its beginning,
                         // the other has none and is matched whole. The order of the calls is
                         // kept.
                         return call.starts_with("setFromWhere") || call == "request";
                     });
        return told;
    }
};

TEST_F(KQOutOfMoveLayerTest, ABossWithThirtyPercentLeftShowsItOnTheBarOrFortyOnTheRadial) {
    for (const bool radial : {false, true}) {
        SCOPED_TRACE(radial);
        KQVersionConfig::Config().m_bOutOfMoveRadialProgress = radial;
        ASSERT_TRUE(startLevel(kBossLevel));
        // 110 - 77 leaves 33 hit points, and 33 of 110 is 30 percent.
        ASSERT_TRUE(level()->FeedPlusToTarget(77));
        KQOutOfMoveLayer* dialog = pushAs<KQOutOfMoveLayer>("OutOfMoveLayer.ccbi");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetPercentageLabel()->getString(), "30%");
        ASSERT_NE(dialog->GetBossLife(), nullptr);
        // The label says 30% in both forms, but the radial form is filled to 40 for the same boss,
        // so its fill cannot be read as the percentage left.
        EXPECT_EQ(dialog->GetBossLife()->percentage(), radial ? 40 : 30);
        EXPECT_EQ(dialog->GetBossLife()->type(),
                  radial ? engine::ProgressNode::Type::Radial : engine::ProgressNode::Type::Bar);
        EXPECT_TRUE(shown(*dialog, "m_pBossNode"));
        EXPECT_FALSE(shown(*dialog, "m_pTargetsNode"));
        EXPECT_STREQ(GetRunningCCBAnimation(dialog->GetNamedNode("m_pBossCCB")), "state_1_idle");
        // The second pass starts the same level again. The dialog is closed, its timeline played
        // out and the level ended, so that nothing of the first pass remains.
        dialog->onClose(nullptr);
        frames(kDisappearFrames);
        m_pRuntime->EndCurrentLevel(false);
    }
}

TEST_F(KQOutOfMoveLayerTest, AMovesLevelShowsItsGoalsInTheirSlotsAndTheMovesPrice) {
    KQOutOfMoveLayer* dialog = offer(kMovesLevel);
    ASSERT_NE(dialog, nullptr);
    const std::vector<COLLECT_TARGET_INFO> goals = level()->GetCollectTargets();
    // The number of goals divides the row below, so it must not be 0.
    ASSERT_FALSE(goals.empty());
    EXPECT_EQ(dialog->GetCrystalLabel()->getString(), std::to_string(level()->GetOutOfMovePrice()));
    // The line above compares the label with the level's own price; this one pins the number
    // itself.
    EXPECT_EQ(dialog->GetPrice(), 9);  // "five_moves"
    EXPECT_TRUE(shown(*dialog, "m_pTitleMove"));
    EXPECT_TRUE(shown(*dialog, "m_pIconMove"));
    EXPECT_FALSE(shown(*dialog, "m_pTitleTime"));
    EXPECT_FALSE(shown(*dialog, "m_pIconTime"));
    EXPECT_FALSE(shown(*dialog, "m_pBossNode"));
    // The goals share the row between the markers (x 20 to 300) equally.
    const float pitch = 280.0f / static_cast<float>(goals.size());
    // Runs over all four slots and not just the goals, to see that the unused ones are hidden.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        engine::Node* node =
            dialog->GetNodeHelper().GetVar("m_pTargetNode" + std::to_string(slot + 1));
        EXPECT_EQ(node->isVisible(), slot < goals.size());
        if (slot < goals.size()) {
            // A goal stands in the middle of its share. With two goals the pitch is 140 and the
            // centres are at 90 and 230.
            EXPECT_FLOAT_EQ(node->position().x, 20 + pitch * (slot + 0.5f));
            // The label shows what is still to be collected, not the full count.
            EXPECT_EQ(dialog->GetTargetLabel(slot)->getString(),
                      std::to_string(goals[slot].iTotalCount - goals[slot].iCurCount));
        }
    }
    // Play-on and retry exclude one another here: a level that can be continued offers no retry.
    EXPECT_TRUE(shown(*dialog, "m_pPlayOnNode"));
    EXPECT_FALSE(shown(*dialog, "m_pRetryNode"));
    EXPECT_EQ(text(*dialog, "m_pTimesLabel"), "100");
}

TEST_F(KQOutOfMoveLayerTest, ATimeLevelShowsTheTimeTitleAndPlaysOnAtTheSecondsPrice) {
    KQOutOfMoveLayer* dialog = offer(kTimeLevel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(*dialog, "m_pTitleTime"));
    EXPECT_TRUE(shown(*dialog, "m_pIconTime"));
    EXPECT_FALSE(shown(*dialog, "m_pTitleMove"));
    EXPECT_FALSE(shown(*dialog, "m_pIconMove"));
    EXPECT_EQ(dialog->GetCrystalLabel()->getString(), "12");  // "15s"; "five_moves" costs 9
    user().SetCrystalCount(30);
    dialog->onPlayOnWithMoney(nullptr);
    // 30 - 12 = 18, so the price charged is the one on the label and not the 9 of the moves.
    EXPECT_EQ(user().GetCrystalCount(), 18);
    EXPECT_EQ(top(), "-");
}

TEST_F(KQOutOfMoveLayerTest, ABoardThatCannotBeShuffledOffersNoPlayOn) {
    ASSERT_TRUE(startLevel(kMovesLevel));
    // Has to be set while the level runs and before the dialog is pushed, which is why offer() is
    // not used here.
    level()->SetShuffleFailed(true);
    KQOutOfMoveLayer* dialog = pushAs<KQOutOfMoveLayer>("OutOfMoveLayer.ccbi");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(*dialog, "m_pShuffleFail"));
    // More moves would not help on such a board, so the price, both buttons and both titles give
    // way to the shuffle message.
    for (const char* hidden :
         {"m_pTopCrystal", "m_pPlayOnNode", "m_pRetryNode", "m_pTitleMove", "m_pTitleTime"}) {
        EXPECT_FALSE(shown(*dialog, hidden)) << hidden;
    }
}

TEST_F(KQOutOfMoveLayerTest, GoalNumbersInTheSingleAndTheTwoNumberForms) {
    // Made by hand rather than taken from the level: one goal is reached with 12 of 12, the other
    // is open with 3 of 10.
    std::vector<COLLECT_TARGET_INFO> goals(2);
    goals[0].iCurCount = goals[0].iTotalCount = 12;
    goals[1].iCurCount = 3;
    goals[1].iTotalCount = 10;
    struct Row {
        const char* file;
        bool single;
        std::vector<std::string> texts;
        std::vector<bool> labels;
    };
    // The single form shows what is left, 12 - 12 = 0 and 10 - 3 = 7. The other form shows both
    // numbers. A reached goal's label is hidden in the single form and in the event dialog, while
    // the ordinary dialog keeps it in the two-number form.
    const Row rows[] = {
        {"OutOfMoveLayer.ccbi", true, {"0", "7"}, {false, true}},
        {"OutOfMoveLayer.ccbi", false, {"12/12", "3/10"}, {true, true}},
        {"EventOutOfMoveLayer.ccbi", false, {"12/12", "3/10"}, {false, true}},
    };
    ASSERT_TRUE(startLevel(kMovesLevel));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.single ? " single" : " two numbers"));
        // The ordinary and the event dialog have a flag of their own, so both are set and the row
        // holds for whichever file it loads.
        KQVersionConfig::Config().m_bOutOfMoveSingleTargetNum = row.single;
        KQVersionConfig::Config().m_bEventOutOfMoveSingleTargetNum = row.single;
        KQOutOfMoveLayer* dialog = pushAs<KQOutOfMoveLayer>(row.file);
        ASSERT_NE(dialog, nullptr);
        // Replaces the goals the dialog took from the level when it was pushed.
        dialog->UpdateTargetLabels(goals);
        for (int slot = 0; slot < 2; ++slot) {
            // The text is set even where the label is hidden, so text and visibility are checked
            // apart.
            EXPECT_EQ(dialog->GetTargetLabel(slot)->getString(), row.texts[slot]);
            EXPECT_EQ(dialog->GetTargetLabel(slot)->isVisible(), row.labels[slot]);
            EXPECT_EQ(dialog->GetArchiveStatus(slot)->isVisible(), slot == 0);
            EXPECT_EQ(dialog->GetUnArchiveStatus(slot)->isVisible(), slot == 1);
        }
        // Slots past the last goal show neither a number nor either of the two status marks.
        for (int slot = 2; slot < 4; ++slot) {
            EXPECT_FALSE(dialog->GetTargetLabel(slot)->isVisible());
            EXPECT_FALSE(dialog->GetArchiveStatus(slot)->isVisible());
            EXPECT_FALSE(dialog->GetUnArchiveStatus(slot)->isVisible());
        }
        m_pScene->popDialog();
    }
    // TearDown restores two other flags, so this test puts back its own.
    KQVersionConfig::Config().m_bOutOfMoveSingleTargetNum = true;
    KQVersionConfig::Config().m_bEventOutOfMoveSingleTargetNum = true;
}

TEST_F(KQOutOfMoveLayerTest, PlayingOnChargesThePriceAndCloses) {
    KQOutOfMoveLayer* dialog = offer(kMovesLevel);
    user().SetCrystalCount(10);
    dialog->onPlayOnWithMoney(nullptr);
    // 10 crystals less the price of 9.
    EXPECT_EQ(user().GetCrystalCount(), 1);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(tracked(), std::vector<std::string>{"10012"});
    // A player who can pay is not led to any offer, so the machine hears nothing.
    EXPECT_TRUE(machine().empty());
}

TEST_F(KQOutOfMoveLayerTest, PlayingOnGivesFiveMovesOrFifteenSecondsAndNothingElse) {
    {
        KQOutOfMoveLayer* dialog = offer(kMovesLevel);
        ASSERT_NE(dialog, nullptr);
        // Starting from 0 makes the value after the purchase equal to what was given.
        level()->SetLeftMoves(0);
        user().SetCrystalCount(10);
        // Noted after the level has started, so that a difference can only come from the purchase.
        const int32_t fruit = user().GetFruitCount();
        dialog->onPlayOnWithMoney(nullptr);
        EXPECT_EQ(top(), "-");
        EXPECT_EQ(level()->GetLeftMoves(), 5);
        EXPECT_EQ(user().GetFruitCount(), fruit);
    }
    frames(30);  // past the first offer's "Disappear"
    KQOutOfMoveLayer* dialog = offer(kTimeLevel);
    ASSERT_NE(dialog, nullptr);
    level()->SetTimeLeft(0);
    // Exactly the price of a time level, which must be enough.
    user().SetCrystalCount(12);
    // The second half watches a booster instead of the fruit: seconds are given and the booster
    // count has to stay.
    const int32_t boosters = user().GetAvaiableItemCount(KQITEM_ERASE_ROW);
    dialog->onPlayOnWithMoney(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_FLOAT_EQ(level()->GetTimeLeft(), 15);
    EXPECT_EQ(user().GetAvaiableItemCount(KQITEM_ERASE_ROW), boosters);
}

TEST_F(KQOutOfMoveLayerTest, ShortOfCrystalsTheOfferStaysAndLeadsToTheStoreOrTheStarterPack) {
    struct Row {
        const char* name;
        int32_t crystals;
        bool paid;
        bool offersOn;
        std::string top;
        std::vector<std::string> machine;
    };
    // With a price of 36 all rows fall short. A player who has not paid stays at the offer, and
    // the machine is asked with 10 crystals but not with 25. With offers off the same player gets
    // the first-purchase store, and one who has paid gets the ordinary store.
    const Row rows[] = {
        {"NeverPaidTen", 10, false, true, "OutOfMoveLayer.ccbi", {"setFromWhere 9", "request"}},
        {"NeverPaidTwentyFive", 25, false, true, "OutOfMoveLayer.ccbi", {}},
        {"OffersOff", 10, false, false, "CrystalStoreLayerFirst.ccbi", {}},
        // Last: a payment stays recorded.
        {"Paid", 10, true, true, "CrystalStoreLayer.ccbi", {}},
    };
    // Raises the price from 9 to 36. At 9 the rows with 10 and 25 crystals could simply pay.
    priceMovesAt("4");  // 36 crystals
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // machine() reads the whole journal, so calls from the row before must go first.
        parts->journal->clear();
        KQVersionConfig::Config().m_bSpecialOfferEnabled = row.offersOn;
        if (row.paid) {
            user().setPaid();
        }
        KQOutOfMoveLayer* dialog = offer(kMovesLevel);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetCrystalLabel()->getString(), "36");
        // Set after the dialog is open: the shortfall is found from the crystals at the tap, not
        // from those at opening.
        user().SetCrystalCount(row.crystals);
        dialog->onPlayOnWithMoney(nullptr);
        EXPECT_EQ(user().GetCrystalCount(), row.crystals);
        EXPECT_EQ(top(), row.top);
        EXPECT_EQ(machine(), row.machine);
        // Pops until nothing is left, since a row may end with a store on top of the offer.
        while (m_pScene->popDialog()) {
        }
        frames(kDisappearFrames);
        m_pRuntime->EndCurrentLevel(false);
    }
}

TEST_F(KQOutOfMoveLayerTest, EndingTheGameEndsTheLevelAsLostAndTellsThePricingScripts) {
    // Has to be switched on before the level ends, or there would be no record to look at.
    recordPricing();
    KQOutOfMoveLayer* dialog = offer(kMovesLevel);
    // Ending the game closes the dialog from inside its own handler, so the test holds a reference
    // of its own.
    const engine::Rc<KQOutOfMoveLayer> keep(dialog);
    dialog->onEndGame(nullptr);
    EXPECT_EQ(top(), "-");
    // The level is not dropped at once: the view's animation is moved to its end state and takes
    // over from there.
    EXPECT_EQ(m_pView->GetAnimation()->getState(), KQ_ANIM_STATE_LEVEL_END);
    EXPECT_EQ(tracked(), std::vector<std::string>{"10011"});
    // Looks for no more than the word in the first record, so other fields of the record can
    // change freely.
    EXPECT_NE(pricingFed(0).find("false"), std::string::npos) << pricingFed(0);
}

TEST_F(KQOutOfMoveLayerTest, TheButtonsActOnlyOnTopAndTheBackKeyDoesNothing) {
    KQOutOfMoveLayer* dialog = offer(kMovesLevel);
    push("NoticeBox.ccbi");
    // Far more than the price, so if nothing is charged it is because the offer is covered and not
    // for want of money.
    user().SetCrystalCount(50);
    dialog->onPlayOnWithMoney(nullptr);
    dialog->onEndGame(nullptr);
    EXPECT_EQ(user().GetCrystalCount(), 50);
    EXPECT_EQ(stack(), (std::vector<std::string>{"OutOfMoveLayer.ccbi", "NoticeBox.ccbi"}));
    m_pScene->popDialog();
    // The offer is on top again, which shows that the key has no effect even there. The player has
    // to choose a button.
    dialog->onBackKey();
    EXPECT_EQ(top(), "OutOfMoveLayer.ccbi");
    // Taps that are ignored must not be counted as a choice either.
    EXPECT_TRUE(tracked().empty());
}

TEST_F(KQOutOfMoveLayerTest, EachMissingMemberIsFatalWithItsText) {
    struct Row {
        const char* member;
        const char* text;
    };
    // The members are taken from different slots, so a check of the first slot alone would not
    // pass. The names count from 1.
    const Row rows[] = {{"m_pTargetSprite2", "Target sprite must be valid!"},
                        {"m_pArchiveStatus1", "archive status must be valid!"},
                        {"m_pUnArchiveStatus4", "unarchive status must be valid!"},
                        {"m_pBossCCB", "Target label must be valid!"},
                        {"m_pCrystalLabel", "m_pCrystalLabel must be valid!"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        EXPECT_FATAL(loadWithout("OutOfMoveLayer.ccbi", row.member), row.text);
    }
    EXPECT_FATAL(loadWithout("EventOutOfMoveLayer.ccbi", "m_pTargetLabel3"),
                 "Target label must be valid!");
}

}  // namespace
