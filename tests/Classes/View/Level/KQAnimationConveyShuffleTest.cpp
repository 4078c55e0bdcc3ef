// Conveyor belts and the shuffle played on the views over a real level, by real stash and
// shuffle steps built on the level's controller from the model's own moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "KQAnimationStage.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"

namespace testing_support {
namespace {

class KQAnimationConveyShuffleTest : public KQAnimationStage {
protected:
    void SetUp() override {
        KQAnimationStage::SetUp();
        showBoard(animation);
        initialise(PlainLevel(8));
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
        engine::Director::shared().mainLoop(0);
        expectViewsMatchTheModel(*map, "at the start");
    }
    std::shared_ptr<KQCell> cell(int32_t x, int32_t y) const {
        return level->GetCellMap()->GetCell(x, y);
    }
    // Plays a phase of the presentation on a real step of the kind, built on the level's
    // controller, after the board already waited the given time.
    void play(KQSTABLIZE_STEP_TYPE kind, const KQCELLMAP_STABLIZE_STEP_INIT& init, float waited,
              void (KQAnimationViews::*phase)()) {
        std::shared_ptr<KQCellMapStablizeStep> made = KQCellMapStablizeStep::Create(kind);
        ASSERT_TRUE(made->Init(level->GetCellMapController(), init));
        animation->m_pCurStep = made;
        animation->m_fTimer = waited;
        (animation.get()->*phase)();
    }
    // The objects on the cells and the views that show them.
    void take(const std::vector<KQCELLINDEX>& cells) {
        for (const KQCELLINDEX& index : cells) {
            objects.push_back(cell(index.x, index.y)->GetCellObject());
            views.push_back(map->GetObjectView(index.x + 8 * index.y));
            ASSERT_TRUE(objects.back() && views.back());
        }
    }

    std::vector<std::shared_ptr<KQObject>> objects;
    std::vector<std::shared_ptr<KQObjectView>> views;
    std::shared_ptr<KQAnimationViews> animation = std::make_shared<KQAnimationViews>();
};

// A belt of three cells running right turns once: two objects step to the next cell, the
// last wraps to the belt's start. The cell views take the moved views at once, the board
// waits 0.4 s after what it already waited, and the views' actions end within that.
TEST_F(KQAnimationConveyShuffleTest, ConveyedObjectsReachTheirNewCellsWithinTheBeltsTime) {
    const std::vector<KQCELLINDEX> belt = {{0, 0}, {1, 0}, {2, 0}};
    for (const KQCELLINDEX& index : belt) {
        cell(index.x, index.y)->SetConveyorDirFromInt(KQDIRECTION_RIGHT);
    }
    take(belt);
    KQOBJECTS_MOVED_CYCLE cycle(1);
    for (size_t i = 0; i < belt.size(); ++i) {
        const KQCELLINDEX& to = belt[(i + 1) % belt.size()];
        cycle[0].emplace_back(objects[i], belt[i], to, false);
        cell(to.x, to.y)->SetCellObject(objects[i]);
    }
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pCycleObjectsMoved = &cycle;
    play(KQSTABLIZE_STEP_TYPE_STASH, init, 0.25f, &KQAnimationViews::ConveyObjects);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.4f);
    expectViewsMatchTheModel(*map, "after the belt turned");
    for (size_t i = 0; i < belt.size(); ++i) {
        const KQCELLINDEX& to = belt[(i + 1) % belt.size()];
        EXPECT_EQ(map->GetObjectView(to.x + 8 * to.y), views[i]) << "move " << i;
        EXPECT_GT(views[i]->GetRoot()->runningActionCount(), 0u) << "move " << i;
    }
    // 0.4 s is 24 frames: every conveyed view has settled by then.
    actionFrames(24);
    for (size_t i = 0; i < belt.size(); ++i) {
        EXPECT_EQ(views[i]->GetRoot()->runningActionCount(), 0u) << "move " << i;
    }
    expectViewsMatchTheModel(*map, "after the belt's time");
}

// A shuffle that exchanges two objects and moves a third along a row: every view glides from
// its old centre to its new one in 0.07 s per cell of distance (the two exchanged ones
// sqrt(5) cells, the third 7), the board waits for the longest, and the cell views hold the
// model's objects.
TEST_F(KQAnimationConveyShuffleTest, AShuffleMovesEveryViewToItsNewCellWithinItsLength) {
    const std::vector<KQCELLINDEX> from = {{3, 3}, {4, 5}, {0, 7}};
    const std::vector<KQCELLINDEX> to = {{4, 5}, {3, 3}, {7, 7}};
    take(from);
    KQOBJECTS_WITH_POS result;
    cell(0, 7)->SetCellObject(nullptr);
    for (size_t i = 0; i < from.size(); ++i) {
        cell(to[i].x, to[i].y)->SetCellObject(objects[i]);
        result.emplace_back(objects[i], from[i]);
    }
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pShuffleResult = &result;
    play(KQSTABLIZE_STEP_TYPE_SHUFFLE, init, 1, &KQAnimationViews::Shuffle);
    const std::vector<float> seconds = {std::sqrt(5.0f) * 0.07f, std::sqrt(5.0f) * 0.07f, 0.49f};
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.49f);
    expectViewsMatchTheModel(*map, "after the shuffle");
    // Frame by frame: each view stands strictly between its two centres until its time has
    // run, and on its new centre, settled, from then on.
    for (int frame = 1; frame <= 30; ++frame) {
        actionFrames(1);
        for (size_t i = 0; i < from.size(); ++i) {
            const engine::Point start = map->GetCellCenter(from[i]);
            const engine::Point end = map->GetCellCenter(to[i]);
            const engine::Point now = views[i]->GetRoot()->position();
            if (static_cast<float>(frame) < seconds[i] * 60 - 1e-3f) {
                EXPECT_NE(now, start) << "entry " << i << ", frame " << frame;
                EXPECT_NE(now, end) << "entry " << i << ", frame " << frame;
                EXPECT_LE(now.x, std::max(start.x, end.x)) << "entry " << i << ", frame " << frame;
                EXPECT_GE(now.x, std::min(start.x, end.x)) << "entry " << i << ", frame " << frame;
                EXPECT_LE(now.y, std::max(start.y, end.y)) << "entry " << i << ", frame " << frame;
                EXPECT_GE(now.y, std::min(start.y, end.y)) << "entry " << i << ", frame " << frame;
            } else {
                EXPECT_NEAR(now.x, end.x, 1e-3f) << "entry " << i << ", frame " << frame;
                EXPECT_NEAR(now.y, end.y, 1e-3f) << "entry " << i << ", frame " << frame;
                EXPECT_EQ(views[i]->GetRoot()->runningActionCount(), 0u)
                    << "entry " << i << ", frame " << frame;
            }
        }
    }
    expectViewsMatchTheModel(*map, "once the shuffle played");
}

}  // namespace
}  // namespace testing_support
