/*
 * Drives the booster bar of a level through simulated taps and checks which slot is selected,
 * which state the animation layer is in and how many boosters the record still holds. The fixture
 * hooks the bar into the stage's animation layer, so a tap on a slot's button shows up in the bar,
 * in that layer and, once a booster is used, in the record. Further tests cover the hint jump, the
 * five-moves banner, the conversion between bar and board points, and the fatal errors. The test
 * bodies rely on SetUp having left the level waiting for input.
 */
#include "Classes/View/Level/KQItemLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Widgets/KQCCBUserItem.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/widgets/ImageMenuItem.h"
#include "support/Engine/LevelViewsStage.h"
#include "support/Fatal.h"

namespace testing_support {
namespace {

// Three boosters: the one-cell eraser and the row eraser wait for a cell, the plus-one is
// used at once.
constexpr const char* kThreeItems = R"([{"item_type": 0, "seconds_to_recover": -1},
                                        {"item_type": 1, "seconds_to_recover": -1},
                                        {"item_type": 3, "seconds_to_recover": -1}])";

class KQItemLayerTest : public LevelViewsStage {
protected:
    // The bar on the scene, three boosters of two each, the level waiting for input.
    void SetUp() override {
        // The rows go in before the base SetUp, so they are in place for whatever the stage builds
        // from them.
        itemRows = kThreeItems;
        LevelViewsStage::SetUp();
        bar = load<KQItemLayer>("ItemLayer.ccbi");
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use the
        // bar without checking it again.
        ASSERT_NE(bar, nullptr);
        animation->m_pItemLayer = bar;
        // Starting from two of a type tells one use (1 left) from none (2 left) and from a double
        // use (0 left).
        for (KQITEM_TYPES type : {KQITEM_ERASE_CELL, KQITEM_ERASE_ROW, KQITEM_PLUS_OBJECT}) {
            record->SetItemCount(type, 2);
        }
        startLevel(PlainLevel(6));
        frames(30);  // the bar's "Appear"
    }
    void TearDown() override {
        // Cleared before the stage is taken down, so the animation layer does not go on pointing
        // at the bar.
        animation->m_pItemLayer = nullptr;
        LevelViewsStage::TearDown();
    }
    // A tap on the slot's button (slot 0 ... 4).
    void tapSlot(int slot) { bar->GetSlot(slot)->GetMenuItem()->activate(); }

    KQItemLayer* bar = nullptr;
};

TEST_F(KQItemLayerTest, SlotsBeyondTheLevelsBoostersHoldNoneAndTheirTapsDoNothing) {
    ASSERT_EQ(bar->GetItems().size(), 3u);
    EXPECT_TRUE(bar->GetSlot(2)->GetNodeNormal()->isVisible());
    for (int slot : {3, 4}) {
        EXPECT_FALSE(bar->GetSlot(slot)->GetNodeNormal()->isVisible()) << slot;
        // The empty slots carry their index as tag like a filled one, so the tap below reaches the
        // bar with a valid slot number and has to be turned down for want of a booster.
        EXPECT_EQ(bar->GetSlot(slot)->GetMenuItem()->tag(), slot);
        tapSlot(slot);
        EXPECT_EQ(bar->GetSelectedSlot(), -1);
        EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    }
    EXPECT_FALSE(bar->GetSelectEffect()->isVisible());
    EXPECT_FALSE(bar->GetUseEffect()->isVisible());
    EXPECT_FALSE(bar->GetFiveMovesNode()->isVisible());
}

TEST_F(KQItemLayerTest, ATapSelectsABoosterThatNeedsACellAndASecondTapDeselectsIt) {
    tapSlot(1);
    EXPECT_EQ(bar->GetSelectedSlot(), 1);
    EXPECT_EQ(bar->GetSelectedItem(), bar->GetItems()[1]);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_SELECTED);
    EXPECT_TRUE(bar->GetSelectEffect()->isVisible());
    EXPECT_EQ(bar->GetSelectEffect()->parent(), bar->GetSlotNode(1));
    EXPECT_EQ(bar->GetSelectEffect()->zOrder(), -1);
    // The cursor appears, the running sparkles after 0.2 s.
    ASSERT_NE(animation->m_pUseItemCursor, nullptr);
    EXPECT_TRUE(animation->m_pUseItemCursor->isVisible());
    // 11 frames fall just short of the 0.2 s and the 2 after them pass it, which pins the delay
    // from both sides.
    frames(11);
    EXPECT_FALSE(map->m_pBorderRunnerBatch->isVisible());
    frames(2);
    EXPECT_TRUE(map->m_pBorderRunnerBatch->isVisible());

    // Another slot moves the selection; the same slot again deselects.
    tapSlot(0);
    EXPECT_EQ(bar->GetSelectedSlot(), 0);
    EXPECT_EQ(bar->GetSelectEffect()->parent(), bar->GetSlotNode(0));
    tapSlot(0);
    EXPECT_EQ(bar->GetSelectedSlot(), -1);
    EXPECT_EQ(bar->GetSelectedItem(), nullptr);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_FALSE(bar->GetSelectEffect()->isVisible());
    EXPECT_FALSE(map->m_pBorderRunnerBatch->isVisible());
    frames(20);  // the cursor's "Disappear"
    EXPECT_FALSE(animation->m_pUseItemCursor->isVisible());
}

TEST_F(KQItemLayerTest, ABoosterThatNeedsNoCellIsUsedAtOnce) {
    tapSlot(2);
    EXPECT_EQ(bar->GetSelectedSlot(), -1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_USED);
    // Two were set in SetUp, so 1 left shows that the tap itself spent exactly one, with no cell
    // chosen.
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_PLUS_OBJECT), 1);
    EXPECT_FALSE(bar->GetSelectEffect()->isVisible());
}

TEST_F(KQItemLayerTest, ABoosterUsedOnTheBoardLeavesNothingSelected) {
    tapSlot(0);
    // The selected item is handed over as the board would do it; using it has to clear the
    // selection in the bar as well as spend the booster.
    animation->UseItem(9, bar->GetSelectedItem());
    EXPECT_EQ(bar->GetSelectedSlot(), -1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_USED);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.5f);
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 1);
}

TEST_F(KQItemLayerTest, TheBackKeyDoesNothingDuringATutorial) {
    tapSlot(0);
    intro->introActive = true;
    bar->onBackKey();
    // The selection made before the tutorial flag was raised must survive the key; once the flag
    // is down, the same call deselects.
    EXPECT_EQ(bar->GetSelectedSlot(), 0);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_SELECTED);
    intro->introActive = false;
    bar->onBackKey();
    EXPECT_EQ(bar->GetSelectedSlot(), -1);
    // Shut by the presentation, the bar ignores taps.
    bar->SetCanOperate(false);
    tapSlot(0);
    EXPECT_EQ(bar->GetSelectedSlot(), -1);
}

TEST_F(KQItemLayerTest, TheMoveHintJumpsAnEnabledSlotOfTheFirstThreeOnly) {
    const auto jumping = [this] {
        int count = 0;
        for (int slot = 0; slot < KQItemLayer::kSlotCount; ++slot) {
            // The name may be null when no timeline runs, so it is tested before a std::string is
            // built from it.
            const char* running = GetRunningCCBAnimation(bar->GetSlot(slot));
            count += running && std::string(running) == "Jump";
        }
        return count;
    };
    bar->HintUseItem();
    EXPECT_EQ(jumping(), 1);
    // Lets the first jump run out, so that a count of 0 further down cannot be spoiled by it.
    frames(60);
    // The first booster not available in this level: no hint, whatever the others are.
    row.m_aAvailableItems = {0, 1, 1, 1, 1};
    // The changed row reaches the bar in steps: the table is bound again, the level is set up and
    // started from it, and CreateByLevel refills the slots. Slots 1 and 2 stay available, yet no
    // slot may jump.
    bindWorldTable();
    initialise(PlainLevel(6));
    ASSERT_TRUE(level->StartGame(nullptr));
    bar->CreateByLevel(level);
    ASSERT_FALSE(bar->GetItems()[0]->IsEnabled());
    bar->HintUseItem();
    EXPECT_EQ(jumping(), 0);
}

TEST_F(KQItemLayerTest, TheFiveMovesBannerGoesUnderTheBar) {
    // With the bar at 5 the banner belongs at 4, one below it among the children of the same
    // parent.
    bar->setZOrder(5);
    bar->HintFiveMoves();
    int banners = 0;
    for (engine::Node* child : bar->parent()->children()) {
        if (dynamic_cast<KQCCBAnimNode*>(child)) {
            ++banners;
            EXPECT_EQ(child->zOrder(), 4);
        }
    }
    EXPECT_EQ(banners, 1);
}

TEST_F(KQItemLayerTest, PointsGoBetweenTheBarAndTheBoardThroughTheScreen) {
    const engine::Point cell = map->GetCellCenter(9);
    const engine::Point inBar = bar->ConvertFromMapSpace(cell);
    // Both sides name the same spot on the screen, one reached through the bar and one through the
    // board; the way back then has to return the starting point within rounding.
    EXPECT_EQ(bar->toWorld(inBar), map->GetCellCenterInWorld(9));
    const engine::Point back = bar->ConvertToMapSpace(inBar);
    EXPECT_NEAR(back.x, cell.x, 1e-3);
    EXPECT_NEAR(back.y, cell.y, 1e-3);
}

using KQItemLayerDeathTest = KQItemLayerTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which is what the alias
// of the fixture is for.
TEST_F(KQItemLayerDeathTest, MissingMembersAndAMissingBoardAreFatal) {
    engine::Rc<KQItemLayer> bare(KQItemLayer::create());
    EXPECT_FATAL(bare->AfterCreate(), "miss control");
    animation->m_pMapLayer = nullptr;
    EXPECT_FATAL(bar->ConvertToMapSpace({0, 0}), "map layer is null!");
    EXPECT_FATAL(bar->ConvertFromMapSpace({0, 0}), "map layer is null!");
    // Put back so that the stage is taken down with the board it was set up with.
    animation->m_pMapLayer = map;
}

}  // namespace
}  // namespace testing_support
