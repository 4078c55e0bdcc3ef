// Where the views of a conveyor turn and of a shuffle stand while the presentation's countdown
// runs, on a level shown on a game scene: the conveyed views arrive when the countdown ends,
// each shuffled view after its own time, and the shuffle's notice is loaded over the goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/Rc.h"
#include "engine/Scheduler.h"
#include "engine/nodes/ColorNode.h"
#include "support/Engine/LevelViewsStage.h"
#include "support/LogCapture.h"

namespace testing_support {
namespace {

// Whether the point lies on the segment from a to b, strictly between its ends.
bool StrictlyBetween(const engine::Point& p, const engine::Point& a, const engine::Point& b) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float length = std::hypot(abx, aby);
    const float across = std::abs(abx * (p.y - a.y) - aby * (p.x - a.x)) / length;
    const float along = (abx * (p.x - a.x) + aby * (p.y - a.y)) / length;
    return across < 1e-2f && along > 1e-2f && along < length - 1e-2f;
}

testing::AssertionResult Near(const engine::Point& p, const engine::Point& q) {
    if (std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ") is not (" << q.x << ", " << q.y << ")";
}

// A plain 8 x 8 level with a belt of three squares in row 3 running right: its last square
// passes its object back to the first.
KQLevelData BeltLevel() {
    KQLevelData data = PlainLevel(8);
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    for (int32_t x = 0; x < 3; ++x) {
        cells[static_cast<size_t>(x + 3 * 8)].m_iCellType = KQCELL_TYPE_CONVEYOR;
        cells[static_cast<size_t>(x + 3 * 8)].m_iConveyorDir = KQDIRECTION_RIGHT;
    }
    data.m_CellMapData.SetCellData(8, cells);
    return data;
}

class KQAnimationConveyShuffleMotionTest : public LevelViewsStage {
protected:
    void TearDown() override {
        animation->m_pTargetLayer = nullptr;
        if (goals) {
            goals->removeFromParent();
        }
        LevelViewsStage::TearDown();
    }

    void showGoals() {
        goals = engine::Rc<KQTargetLayer>(KQTargetLayer::create());
        m_pStage->addChild(goals.get());
        animation->m_pTargetLayer = goals.get();
    }

    // Enters the state on the step and plays frames, the actions and then the presentation,
    // until the countdown ends. The views' positions after each frame's actions, the last
    // row being where they stand when the countdown ends (before the next state resets them).
    std::vector<std::vector<engine::Point>> playUntilTheCountdownEnds(
        KQLEVEL_ANIM_STATE state, const std::shared_ptr<KQCellMapStablizeStep>& step,
        const std::vector<std::shared_ptr<KQObjectView>>& views, float waited) {
        animation->m_pCurStep = step;
        animation->m_fTimer = waited;
        animation->EnterState(state);
        countdown = animation->m_fTimer;
        std::vector<std::vector<engine::Point>> positions;
        for (int frame = 0; frame < 600 && animation->getState() == state; ++frame) {
            engine::Scheduler::shared().tick(kFrame);
            positions.emplace_back();
            for (const std::shared_ptr<KQObjectView>& view : views) {
                positions.back().push_back(view->GetRoot()->position());
            }
            animation->Update(kFrame);
        }
        EXPECT_NE(animation->getState(), state) << "the countdown did not end";
        return positions;
    }

    engine::Point centre(const KQCELLINDEX& index) const { return map->GetCellCenter(index); }

    engine::Rc<KQTargetLayer> goals;
    float countdown = 0;
};

class KQAnimationConveyMotionTest : public KQAnimationConveyShuffleMotionTest,
                                    public testing::WithParamInterface<float> {};

// A turn of the belt from a real conveyor walk of the model: the two objects stepping to the
// next square glide straight to it; the one at the belt's end leaves over its right edge,
// comes in over the left edge of the first square and stops on it. All arrive when the
// countdown ends (0.4 s, whatever the board had waited); they first wait what it waited.
TEST_P(KQAnimationConveyMotionTest, ConveyedViewsArriveWhenTheCountdownEnds) {
    const float waited = GetParam();
    startLevel(BeltLevel());
    const std::vector<KQCELLINDEX> belt = {{0, 3}, {1, 3}, {2, 3}};
    std::vector<std::shared_ptr<KQObjectView>> views;
    for (const KQCELLINDEX& index : belt) {
        views.push_back(map->GetObjectView(index.x + 8 * index.y));
        ASSERT_NE(views.back(), nullptr);
    }
    KQOBJECTS_MOVED_CYCLE chains;
    level->GetCellMapController()->TriggerConveyor(chains);
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(chains[0].size(), 3u);
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pCycleObjectsMoved = &chains;
    std::shared_ptr<KQCellMapStablizeStep> step =
        KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STASH);
    ASSERT_TRUE(step->Init(level->GetCellMapController(), init));

    const auto positions = playUntilTheCountdownEnds(KQ_ANIM_STATE_STASH, step, views, waited);
    EXPECT_FLOAT_EQ(countdown, 0.4f);
    ASSERT_GE(positions.size(), 24u);
    const engine::Point edge = centre({2, 3}) + engine::Point{64, 0};
    const engine::Point entry = centre({0, 3}) - engine::Point{64, 0};
    // Frames counted from 1 (the row of frame n is n - 1): half the board's wait (when it
    // waited), a quarter and three quarters of the move's way, and the countdown's end.
    const int start = static_cast<int>(std::lround(waited * 60));
    const std::vector<engine::Point>& still = positions[static_cast<size_t>(start / 2)];
    const std::vector<engine::Point>& early =
        positions[static_cast<size_t>(start + (24 - start) / 4 - 1)];
    const std::vector<engine::Point>& late =
        positions[static_cast<size_t>(start + 3 * (24 - start) / 4 - 1)];
    const std::vector<engine::Point>& end = positions.back();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(start == 0 || Near(still[i], centre(belt[i])));
        EXPECT_TRUE(StrictlyBetween(early[i], centre(belt[i]), centre(belt[i + 1])));
        EXPECT_TRUE(StrictlyBetween(late[i], centre(belt[i]), centre(belt[i + 1])));
        EXPECT_TRUE(Near(end[i], centre(belt[i + 1])));
    }
    EXPECT_TRUE(start == 0 || Near(still[2], centre(belt[2])));
    EXPECT_TRUE(StrictlyBetween(early[2], centre(belt[2]), edge));
    EXPECT_TRUE(StrictlyBetween(late[2], entry, centre(belt[0])));
    EXPECT_TRUE(Near(end[2], centre(belt[0])));
    for (const std::shared_ptr<KQObjectView>& view : views) {
        EXPECT_EQ(view->GetRoot()->zOrder(), KQMapLayer::GetZOrderAtRow(3));
    }
}

INSTANTIATE_TEST_SUITE_P(AfterTheBoardsWait, KQAnimationConveyMotionTest,
                         testing::Values(0.0f, 0.1f));

// A climber carried by the belt plays its climbing entrance as it starts to move.
TEST_F(KQAnimationConveyShuffleMotionTest, AConveyedClimberPlaysItsEntrance) {
    startLevel(BeltLevel());
    const std::shared_ptr<KQObjectView> view = map->GetObjectView(0 + 8 * 3);
    ASSERT_NE(view, nullptr);
    view->GetObject()->SetIsClimber(true);
    KQOBJECTS_MOVED_CYCLE chains;
    level->GetCellMapController()->TriggerConveyor(chains);
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pCycleObjectsMoved = &chains;
    animation->m_pCurStep = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STASH);
    ASSERT_TRUE(animation->m_pCurStep->Init(level->GetCellMapController(), init));
    animation->m_fTimer = 0;
    animation->EnterState(KQ_ANIM_STATE_STASH);
    engine::Scheduler::shared().tick(kFrame);
    const char* running = GetRunningCCBAnimation(view->GetAnimNode());
    EXPECT_STREQ(running ? running : "", "climber_enter0");
}

// A real shuffle of the model's board: the notice is loaded over the goal display at z-order
// 1000, and every view glides from its old centre to its new one in 0.07 s per cell of
// distance, half way at half its time; the countdown is the longest of them.
TEST_F(KQAnimationConveyShuffleMotionTest, ShuffledViewsTakeTheirDistancesTime) {
    startLevel(PlainLevel(8));
    showGoals();
    std::vector<std::shared_ptr<KQObjectView>> before(64);
    for (int32_t cell = 0; cell < 64; ++cell) {
        before[static_cast<size_t>(cell)] = map->GetObjectView(cell);
    }
    std::shared_ptr<KQCellMapStablizeStep> step =
        level->GetCellMapController()->CreateShuffleStep(false);
    ASSERT_NE(step, nullptr);
    const KQOBJECTS_WITH_POS shuffled = step->GetShuffleResult();
    ASSERT_GT(shuffled.size(), 8u);
    std::vector<std::shared_ptr<KQObjectView>> views;
    std::vector<KQCELLINDEX> targets;
    std::vector<float> times;
    for (const KQOBJECT_WITH_POS& entry : shuffled) {
        views.push_back(before[static_cast<size_t>(entry.m_kPos.x + 8 * entry.m_kPos.y)]);
        ASSERT_NE(views.back(), nullptr);
        targets.push_back(entry.m_pObject->GetParentCell()->GetIndex());
        const float cells = std::hypot(static_cast<float>(targets.back().x - entry.m_kPos.x),
                                       static_cast<float>(targets.back().y - entry.m_kPos.y));
        times.push_back(cells * 0.07f);
    }

    const auto positions = playUntilTheCountdownEnds(KQ_ANIM_STATE_SHUFFLE, step, views, 0);
    KQCCBDialog* notice = m_pLevelScene->findCachedDialog("NoPossMove.ccbi");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parent(), goals->parent());
    EXPECT_EQ(notice->zOrder(), 1000);
    EXPECT_NEAR(countdown, *std::max_element(times.begin(), times.end()), 1e-5f);
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Point from = centre(shuffled[i].m_kPos);
        const engine::Point to = centre(targets[i]);
        // Frames are counted from 1; the row of frame n is n - 1.
        const int arrival = static_cast<int>(std::ceil(times[i] * 60 - 1e-3f));
        ASSERT_LE(arrival, static_cast<int>(positions.size()));
        if (arrival > 0) {
            EXPECT_TRUE(Near(positions[static_cast<size_t>(arrival - 1)][i], to));
        }
        EXPECT_TRUE(Near(positions.back()[i], to));
        if (times[i] * 60 >= 2) {
            const size_t half = static_cast<size_t>(std::lround(times[i] * 30)) - 1;
            EXPECT_TRUE(StrictlyBetween(positions[half][i], from, to));
        }
    }
}

// Without a goal display the notice goes on the board view (logged); without a scene it is
// not shown (logged), and the shuffle plays all the same.
TEST_F(KQAnimationConveyShuffleMotionTest, TheNoticeWithoutGoalDisplayOrScene) {
    startLevel(PlainLevel(8));
    {
        LogCapture log;
        animation->m_pCurStep = level->GetCellMapController()->CreateShuffleStep(false);
        animation->EnterState(KQ_ANIM_STATE_SHUFFLE);
        KQCCBDialog* notice = m_pLevelScene->findCachedDialog("NoPossMove.ccbi");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->parent(), map);
        EXPECT_EQ(notice->zOrder(), 1000);
        EXPECT_TRUE(log.contains("no goal display, the notice is on the board", 1));
        EXPECT_GT(animation->m_fTimer, 0);
    }
    m_pLevelScene->removeAllCachedDialogs();
    runtime.currentScene = nullptr;
    LogCapture log;
    animation->m_pCurStep = level->GetCellMapController()->CreateShuffleStep(false);
    ASSERT_NE(animation->m_pCurStep, nullptr);
    animation->EnterState(KQ_ANIM_STATE_SHUFFLE);
    EXPECT_EQ(m_pLevelScene->findCachedDialog("NoPossMove.ccbi"), nullptr);
    EXPECT_TRUE(log.contains("no scene to show NoPossMove.ccbi", 2));
    EXPECT_GT(animation->m_fTimer, 0);
}

}  // namespace
}  // namespace testing_support
