/*
 * Tests the tutorial overlay, which dims the screen around some rectangles and lets touches
 * through where input is wanted. The rectangles come with the layout file, FillMasks tiles the
 * rest with dark layers, and onTouchBegan tells whether a touch stops at the overlay. AlignCell
 * and AlignButton place a named control over board cells, a cached dialog's member or the screen
 * centre. ShowIntroView brings the steps together: it makes the masks, shows the overlay and turns
 * its touches on.
 */
#include "Classes/View/Level/KQIntroLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "Classes/Intro/KQIntroInstance.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/View/Framework/KQIntroViewImpl.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ColorLayer.h"
#include "support/Engine/LevelViewsStage.h"
#include "support/Fatal.h"

namespace testing_support {
namespace {

class KQIntroLayerTest : public LevelViewsStage {
protected:
    // Whether the overlay claims a touch beginning at the point.
    bool claims(KQIntroLayer* overlay, engine::Point point) {
        // Asked directly, so the answer does not depend on the overlay being shown or enabled.
        engine::Touch touch(1, point);
        return overlay->onTouchBegan(&touch);
    }
    static engine::Point worldOf(KQIntroLayer* overlay, const char* member) {
        engine::Node* node = overlay->GetNodeHelper().GetVar(member);
        return node->toWorld(node->anchorInPoints());
    }
};

TEST_F(KQIntroLayerTest, OneInputRectangleLeavesEightMasksAroundIt) {
    KQIntroLayer* overlay = KQIntroLayer::Create("intro/IntroSwitch.ccbi");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->zOrder(), KQIntroLayer::kZOrder);
    ASSERT_EQ(overlay->GetInputRects().size(), 1u);
    EXPECT_EQ(overlay->GetInputRects()[0], (engine::Rect{{128, 224}, {64, 32}}));
    overlay->FillMasks();
    // The rectangle cuts x at 0, 128, 192, 320 and y at 0, 224, 256, 480, which makes 3 x 3 cells,
    // less the one it fills itself.
    ASSERT_EQ(overlay->GetMasks().size(), 8u);
    // Edge to edge, all the screen but the rectangle, black at 127.
    float area = 0;
    for (engine::ColorLayer* mask : overlay->GetMasks()) {
        area += mask->contentSize().width * mask->contentSize().height;
        EXPECT_EQ(mask->opacity(), 127);
        EXPECT_EQ(mask->zOrder(), -1);
        const engine::Rect box{mask->position(), mask->contentSize()};
        EXPECT_EQ(box.intersection(overlay->GetInputRects()[0]).size.width, 0);
    }
    EXPECT_FLOAT_EQ(area, 320 * 480 - 64 * 32);
    // Filled again (the overlay shown once more), the old masks go.
    overlay->FillMasks();
    EXPECT_EQ(overlay->GetMasks().size(), 8u);
    // The 3 are the overlay's other children; old masks left behind would make it 19.
    EXPECT_EQ(overlay->children().size(), 8u + 3u);
}

TEST_F(KQIntroLayerTest, TouchesInsideAnInputRectanglePassAndEveryTapReachesTheTutorial) {
    KQIntroLayer* overlay = KQIntroLayer::Create("intro/IntroBooster.ccbi");
    ASSERT_NE(overlay, nullptr);
    // One flag per rectangle in the same order: true lets touches through, false only keeps the
    // area clear.
    ASSERT_EQ(overlay->GetInputFlags(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(claims(overlay, {160, 240}));  // the booster's cell
    EXPECT_TRUE(claims(overlay, {20, 20}));     // dimmed
    EXPECT_TRUE(claims(overlay, {100, 330}));   // the text box: clear, but no input
    // The touch that was let through is counted too.
    EXPECT_EQ(intro->taps, 3);
    // The text box is left clear too: 6 x and 6 y values cut 25 cells; the booster's cell and
    // the three under the text box stay clear.
    overlay->FillMasks();
    for (engine::ColorLayer* mask : overlay->GetMasks()) {
        const engine::Rect box{mask->position(), mask->contentSize()};
        for (const engine::Rect& rect : overlay->GetInputRects()) {
            EXPECT_EQ(box.intersection(rect).size.width, 0);
        }
    }
    // Six values make five strips each way, so 5 x 5 = 25 cells, and 25 - 1 - 3 = 21.
    EXPECT_EQ(overlay->GetMasks().size(), 21u);
}

TEST_F(KQIntroLayerTest, ShowIntroViewMakesMasksAndShowsTheOverlayThatTakesTouches) {
    INTRODUCTION_TABLE_ENTRY entry;
    entry.m_strCcbFile = "intro/IntroSwitch.ccbi";
    entry.m_strCcbType = "KQIntroLayer";
    const std::shared_ptr<KQIntroInstance> instance = KQIntroInstance::Create(entry);
    KQIntroViewImpl().ShowIntroView(instance);
    auto* overlay =
        dynamic_cast<KQIntroLayer*>(m_pLevelScene->findCachedDialog("intro/IntroSwitch.ccbi"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(instance->GetIntroLayer(), overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->isTouchEnabled());
    EXPECT_EQ(overlay->GetMasks().size(), 8u);
    // The overlay is found in the dialog cache but does not join the dialog stack.
    EXPECT_TRUE(m_pLevelScene->getDialogStack().empty());
    overlay->Hide();
    EXPECT_FALSE(overlay->isVisible());
    // Hiding has to switch touches off too, or an unseen overlay could go on claiming them.
    EXPECT_FALSE(overlay->isTouchEnabled());
}

TEST_F(KQIntroLayerTest, AlignsItsControlOnCellsOrDialogControlsOrTheScreenCentre) {
    // The board must exist for its cell centres; 9 and 10 are neighbours, and the control goes
    // halfway between them.
    startLevel(PlainLevel(6));
    KQIntroLayer* overlay = KQIntroLayer::Create("intro/IntroSwitch.ccbi");
    ASSERT_NE(overlay, nullptr);
    overlay->AlignCell("m_pHand", 9, 10);
    const engine::Point middle =
        map->GetCellCenterInWorld(9) * 0.5f + map->GetCellCenterInWorld(10) * 0.5f;
    EXPECT_NEAR(worldOf(overlay, "m_pHand").x, middle.x, 1e-3);
    EXPECT_NEAR(worldOf(overlay, "m_pHand").y, middle.y, 1e-3);

    // No pre-level dialog cached, and no level node on the map: the screen centre.
    for (const char* target : {"Start_m_pPlay", "Level_3"}) {
        // Off the origin, the overlay's own space differs from the world's, so an alignment that
        // mixed the two would miss 160, 240, the middle of the 320 x 480 screen.
        overlay->setPosition({40, 40});
        overlay->AlignButton("m_pHand", target);
        EXPECT_EQ(worldOf(overlay, "m_pHand"), (engine::Point{160, 240})) << target;
    }
    // A cached dialog's member.
    KQCCBDialog* bar = m_pLevelScene->loadFromFile("ItemLayer.ccbi");
    // The first underscore splits the target: Item picks the dialog, and the rest, with an
    // underscore of its own, names the member.
    overlay->AlignButton("m_pHand", "Item_m_pItemNode2");
    engine::Node* slot = bar->GetNodeHelper().GetVar("m_pItemNode2");
    EXPECT_EQ(worldOf(overlay, "m_pHand"), slot->toWorld(slot->anchorInPoints()));
}

using KQIntroLayerDeathTest = KQIntroLayerTest;

TEST_F(KQIntroLayerDeathTest, TargetsAndControlsTheFilesLackAreFatal) {
    KQIntroLayer* overlay = KQIntroLayer::Create("intro/IntroSwitch.ccbi");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FATAL(overlay->AlignButton("m_pHand", "StartPlay"), "Button name must contain '_'");
    EXPECT_FATAL(overlay->AlignButton("m_pHand", "Shop_m_pBuy"), "Layer not supported");
    EXPECT_DEATH(overlay->AlignButton("m_pHand", "Shop_m_pBuy"), "Assertion failed: strLayer:Shop");
    // The target alone would fall back to the screen centre, but a missing control is fatal all
    // the same.
    EXPECT_FATAL(overlay->AlignButton("m_pArrow", "Start_m_pPlay"), "miss var");
    // Loaded so that the lookup gets as far as the dialog's members.
    m_pLevelScene->loadFromFile("ItemLayer.ccbi");
    EXPECT_FATAL(overlay->AlignButton("m_pHand", "Item_m_pNothing"), "miss var");
}

}  // namespace
}  // namespace testing_support
