/*
 * Checks the visual effects of used boosters and the time they make the level wait. A test hands
 * PlayItemEffect a use result and a cell, then steps 1/60 s frames until the nodes are gone. Some
 * boosters place nodes on the board's content layer, while the row eraser crosses the running
 * scene itself, so its path is compared in world coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Runtime/Items/KQItemUseResult.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/app/Director.h"
#include "support/Engine/LevelViewsStage.h"

namespace testing_support {
namespace {

class KQAnimationItemsTest : public LevelViewsStage {
protected:
    // The booster nodes on the board's content layer.
    std::vector<engine::Node*> boardEffects() const {
        // Kept in child order, which the booster test relies on when it expects the played cell's
        // node first.
        std::vector<engine::Node*> found;
        for (engine::Node* child : map->GetBoardNode()->children()) {
            if (dynamic_cast<KQCCBAnimNode*>(child) && child->zOrder() == 10000) {
                found.push_back(child);
            }
        }
        return found;
    }
};

TEST_F(KQAnimationItemsTest, EachBoosterPlaysItsNodeOnItsCellsAndSetsTheWait) {
    startLevel(PlainLevel(6));
    struct Case {
        KQITEM_TYPES type;
        size_t nodes;
        float wait;  // -1: the "Appear" length
    };
    for (const Case& c : {Case{KQITEM_ERASE_CELL, 1, 0.5f}, Case{KQITEM_ERASE_TYPE, 1, 1},
                          Case{KQITEM_PLUS_OBJECT, 0, 0}, Case{KQITEM_MAKE_HAPPY, 2, -1}}) {
        SCOPED_TRACE(c.type);
        KQItemUseResult result(KQITEM_USE_SUCCESS, c.type);
        // These are cells 9 and 19 (3 + 8 × 2). KQITEM_MAKE_HAPPY puts a node on both, the two
        // erasing items one on the played cell, and KQITEM_PLUS_OBJECT none.
        result.m_aObjects = {KQOBJECT_WITH_POS(nullptr, KQCELLINDEX(1, 1)),
                             KQOBJECT_WITH_POS(nullptr, KQCELLINDEX(3, 2))};
        animation->m_fTimer = 0;
        animation->PlayItemEffect(result, 9);
        const std::vector<engine::Node*> nodes = boardEffects();
        ASSERT_EQ(nodes.size(), c.nodes);
        for (engine::Node* node : nodes) {
            EXPECT_FLOAT_EQ(node->scaleX(), 2);
        }
        if (!nodes.empty()) {
            EXPECT_EQ(nodes[0]->position(), map->GetCellCenter(9));
            EXPECT_STREQ(GetRunningCCBAnimation(nodes[0]), "Appear");
        }
        if (c.nodes == 2) {
            EXPECT_EQ(nodes[1]->position(), map->GetCellCenter(19));
        }
        // The first node is read here just for the negative wait, whose case has two nodes, so the
        // empty list of KQITEM_PLUS_OBJECT is never indexed.
        const float wait = c.wait < 0 ? GetCCBAnimationLength(nodes[0], "Appear") : c.wait;
        EXPECT_FLOAT_EQ(animation->m_fTimer, wait);
        frames(90);  // the nodes leave when their "Appear" ends
        // A node left behind would also be counted in the next case.
        EXPECT_TRUE(boardEffects().empty());
    }
}

TEST_F(KQAnimationItemsTest, TheRowEraserTravelsAlongTheRowAndLeaves) {
    startLevel(PlainLevel(6));
    engine::Scene* running = engine::Director::shared().runningScene();
    const size_t before = running->children().size();
    animation->m_fTimer = 0;
    animation->PlayItemEffect(KQItemUseResult(KQITEM_USE_SUCCESS, KQITEM_ERASE_ROW), 10);
    // The eraser's journey adds nothing to the wait, unlike the erasing items above.
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    ASSERT_EQ(running->children().size(), before + 1);
    engine::Node* holder = running->children().back();
    EXPECT_EQ(holder->zOrder(), 10000);
    // From 5.5 cells left of the row's first column (column 2 here) ...
    const engine::Point start = map->GetBoardNode()->toWorld(
        {map->GetCellCenter(10).x - 5.5f * 128, map->GetCellCenter(10).y});
    EXPECT_NEAR(holder->position().x, start.x, 1e-3);
    EXPECT_NEAR(holder->position().y, start.y, 1e-3);
    // ... 3328 units in 3.9 s, then 0.2 s more and gone.
    frames(234);
    // 234 frames are 3.9 s, and 3328 is 26 cells of 128, so the end lies 20.5 cells to the right
    // of the column's centre.
    const engine::Point end = map->GetBoardNode()->toWorld(
        {map->GetCellCenter(10).x - 5.5f * 128 + 3328, map->GetCellCenter(10).y});
    EXPECT_NEAR(holder->position().x, end.x, 1);
    // 14 frames are about 0.23 s, just past the 0.2 s the holder stays after its journey.
    frames(14);
    EXPECT_EQ(running->children().size(), before);
}

}  // namespace
}  // namespace testing_support
