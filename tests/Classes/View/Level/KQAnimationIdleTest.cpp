/*
 * Checks what the level's presentation does around the player's moves: praise for combos, idle
 * hints, rest animations, the skew and squash of swapped or landing pieces, and pressing. A test
 * typically builds a small level, calls the presentation directly or steps it by 1/60 s frames,
 * then reads z orders, running actions, skew and scale from the nodes. Cells are numbered 0 to 63
 * row by row, eight to a row even on smaller boards, so the cell below 0 is 8. Hints are
 * recognised by the z order they leave, which the fixture resets so that the next one can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "support/Engine/LevelViewsStage.h"

namespace testing_support {
namespace {

constexpr int kScriptedActionTag = 111;

// The four normal pieces shake (the view configuration's element entries), until the end.
struct ShakingPieces {
    // The definitions are shared state outside the fixture, so they last as long as this object
    // and its destructor resets them; otherwise later tests would see shaking pieces. A test
    // declares it before startLevel, so that the entries are in force from the start.
    ShakingPieces() {
        Json::Value config;
        for (const char* type : {"1", "2", "3", "4"}) {
            config["elementDef"][type]["shake_time"] = 0.3;
            config["elementDef"][type]["shake_wave"] = 2;
        }
        const auto viewConfig = std::make_shared<KQGameConfig>();
        viewConfig->Parse(config);
        EXPECT_TRUE(kq_InitializeViewDefs(viewConfig));
    }
    ~ShakingPieces() { kq_ResetViewDefs(); }
};

class KQAnimationIdleTest : public LevelViewsStage {
protected:
    // The cells whose objects the hint raised (z order 150), put back to 0.
    std::vector<int32_t> takeHinted() {
        std::vector<int32_t> cells;
        // Squares without an object view are skipped. The z order goes back to 0, not to its
        // earlier value, so a second call without a new hint returns nothing.
        for (int32_t cell = 0; cell < 64; ++cell) {
            const std::shared_ptr<KQObjectView> view = map->GetObjectView(cell);
            if (view && view->GetRoot()->zOrder() == 150) {
                cells.push_back(cell);
                view->GetRoot()->setZOrder(0);
            }
        }
        return cells;
    }
    // The frames (counted from now) at which a hint showed, over count frames.
    std::vector<int> hintFrames(int count) {
        std::vector<int> shown;
        for (int frame = 1; frame <= count; ++frame) {
            // Stepping a single frame at a time ties a hint to its exact frame; takeHinted clears
            // it, so it is not counted again on the next frame.
            frames(1);
            if (!takeHinted().empty()) {
                shown.push_back(frame);
            }
        }
        return shown;
    }
};

TEST_F(KQAnimationIdleTest, PraiseFollowsThePiecesCollectedAndResetsTheCount) {
    startLevel(PlainLevel(6));
    engine::Rc<KQTargetLayer> goals(KQTargetLayer::create());
    m_pStage->addChild(goals.get());
    animation->m_pTargetLayer = goals.get();
    struct Case {
        int32_t combo;
        const char* file;
    };
    // The cases sit on both sides of every limit: 15 gives nothing, 16 to 25 Cool, 26 to 35 Great,
    // and 36 Perfect.
    for (const Case& c :
         {Case{15, nullptr}, Case{16, "Cool.ccbi"}, Case{25, "Cool.ccbi"}, Case{26, "Great.ccbi"},
          Case{35, "Great.ccbi"}, Case{36, "Perfect.ccbi"}}) {
        SCOPED_TRACE(c.combo);
        // A dialog cached by the previous case would otherwise be found again and break the check
        // that the other files are absent.
        m_pLevelScene->removeAllCachedDialogs();
        animation->m_fTimer = 0;
        animation->m_iComboCount = c.combo;
        animation->ShowPraise();
        EXPECT_EQ(animation->m_iComboCount, 0);
        for (const char* file : {"Cool.ccbi", "Great.ccbi", "Perfect.ccbi"}) {
            KQCCBDialog* shown = m_pLevelScene->findCachedDialog(file);
            // The null test comes first because a std::string cannot be built from a null pointer;
            // for combo 15 it makes the expected value false for all three files.
            ASSERT_EQ(shown != nullptr, c.file && std::string(c.file) == file) << file;
            if (shown) {
                EXPECT_EQ(shown->parent(), m_pStage);
                EXPECT_EQ(shown->zOrder(), 1000);
            }
        }
        EXPECT_FLOAT_EQ(animation->m_fTimer, c.file ? 0.2f : 0.0f);
    }
    // The presentation belongs to the fixture and outlives this body, so its pointer is cleared
    // before the display leaves the stage and the local reference goes.
    animation->m_pTargetLayer = nullptr;
    goals->removeFromParent();
}

TEST_F(KQAnimationIdleTest, HintsComeAfterSixAndTwelveIdleSecondsAndWaitWhileADialogIsOnTop) {
    startLevel(PlainLevel(6));
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    takeHinted();
    // Above 6 s of 1/60 s frames: frame 361 (the float sum may land one frame either side).
    const std::vector<int> shown = hintFrames(730);
    // 730 frames leave room for two hints but not for a third, which would come near frame 1083.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0], 361, 1);
    EXPECT_NEAR(shown[1], 722, 2);

    // Each hinted object's root runs the scripted "hint" and sits on its cell.
    animation->ShowHint();
    const std::vector<int32_t> cells = takeHinted();
    ASSERT_GE(cells.size(), 2u);
    for (int32_t cell : cells) {
        engine::Node* root = map->GetObjectView(cell)->GetRoot();
        EXPECT_NE(root->actionByTag(kScriptedActionTag), nullptr);
        EXPECT_EQ(root->position(), map->GetCellCenter(cell));
    }

    // 300 idle frames, then a dialog on top: nothing counts while it shows.
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    // Entering the state restarted the idle count, and 300 frames are 5 s, short of the 6 s limit.
    EXPECT_TRUE(hintFrames(300).empty());
    m_pLevelScene->pushDialog("Item_help.ccbi");
    const int32_t movesLeft = level->GetLeftMoves();
    EXPECT_TRUE(hintFrames(1000).empty());
    EXPECT_EQ(level->GetLeftMoves(), movesLeft);
    m_pLevelScene->popDialog();
    const std::vector<int> after = hintFrames(100);
    ASSERT_EQ(after.size(), 1u);
    // 300 + 61 = 361: the count resumes where the dialog stopped it. Had it restarted, no hint
    // would fall within these 100 frames; had it run on, hints would have shown under the dialog.
    EXPECT_NEAR(after[0], 61, 1);
}

TEST_F(KQAnimationIdleTest, NoHintDuringATutorial) {
    startLevel(PlainLevel(6));
    intro->introActive = true;
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    // 1500 frames are 25 s, time enough for four hints if the tutorial did not hold them back. The
    // direct ShowHint call below must show nothing either.
    EXPECT_TRUE(hintFrames(1500).empty());
    animation->ShowHint();
    EXPECT_TRUE(takeHinted().empty());
}

TEST_F(KQAnimationIdleTest, AHintOnAFrozenCellAnimatesItsTrapAndItsObject) {
    // One move only: the 2 above the 1 in column 2 goes down and lines up the top row's 1s,
    // whose two squares are frozen.
    KQLevelData data = PlainLevel(4, {1, 1, 2, 3, 2, 3, 1, 4, 3, 4, 2, 1, 4, 1, 3, 2});
    // The squares are changed in a copy and handed back with the unchanged map size, before
    // startLevel takes the data. Indexes 0 and 1 are the top row's two 1s.
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    cells[0].m_bIsFrozen = true;
    cells[1].m_bIsFrozen = true;
    data.m_CellMapData.SetCellData(data.m_CellMapData.GetCellMapSize(), cells);
    startLevel(data);
    animation->ShowHint();
    const std::vector<int32_t> hinted = takeHinted();
    ASSERT_FALSE(hinted.empty());
    int frozen = 0;
    for (int32_t cell : hinted) {
        const std::shared_ptr<KQCellView> view = map->GetCellView(cell);
        EXPECT_NE(view->GetObjectView()->GetRoot()->actionByTag(kScriptedActionTag), nullptr);
        if (view->GetCell()->IsFrozen()) {
            ++frozen;
            ASSERT_NE(view->GetTrap(), nullptr);
            EXPECT_NE(view->GetTrap()->actionByTag(kScriptedActionTag), nullptr);
        }
    }
    // Without this count the trap checks in the loop could pass by never running, if the hint had
    // left out the frozen squares.
    EXPECT_EQ(frozen, 2);
}

TEST_F(KQAnimationIdleTest, RestAnimationsPlayOnlyWhereTheViewConfigurationAllows) {
    startLevel(PlainLevel(6));
    // Counts the objects whose running timeline is the one named for the idle type. A square
    // without a view gives a null name, which is tested before the comparison.
    const auto idling = [this] {
        int count = 0;
        for (int32_t cell = 0; cell < 64; ++cell) {
            const std::shared_ptr<KQObjectView> view = map->GetObjectView(cell);
            const char* running = view ? GetRunningCCBAnimation(view->GetAnimNode()) : nullptr;
            count += running && view->GetAnimationName(KQANIM_TYPE_IDLE) == running;
        }
        return count;
    };
    const auto config = std::make_shared<KQGameConfig>();
    Json::Value off;
    off["enableIdleAnim"] = false;
    config->Parse(off);
    animation->m_pGameConfig = config;
    for (int i = 0; i < 200; ++i) {
        animation->ShowRest();
    }
    // The disabled run comes first: idles started by the enabled run could still be playing and
    // would be counted here.
    EXPECT_EQ(idling(), 0);
    // A configuration with nothing parsed into it lets idles play, so a missing entry counts as
    // enabled.
    animation->m_pGameConfig = std::make_shared<KQGameConfig>();
    for (int i = 0; i < 200; ++i) {
        animation->ShowRest();
    }
    EXPECT_GT(idling(), 0);
}

TEST_F(KQAnimationIdleTest, ASwapSkewsAcrossAndSquashesDownTheTwoPieces) {
    ShakingPieces shaking;
    // No swap of this board makes a line: each is played and swapped back.
    startLevel(PlainLevel(4, {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 1, 2, 3, 4, 3, 4}));
    // Skew and squash are read from the holder, while hints and presses are read from the root.
    engine::Node* first = map->GetObjectView(0)->GetHolder();
    engine::Node* across = map->GetObjectView(1)->GetHolder();
    engine::Node* below = map->GetObjectView(8)->GetHolder();
    const float rest = first->scaleY();
    ASSERT_EQ(animation->SwitchObject(0, 1), 2);
    // Six frames are 0.1 s, shorter than the 0.3 s shake_time, so the skew is sampled before the
    // shake can end.
    frames(6);
    EXPECT_NE(first->skewX(), 0);
    EXPECT_NE(across->skewX(), 0);
    EXPECT_LT(first->skewX() * across->skewX(), 0);  // the second one flipped
    EXPECT_FLOAT_EQ(first->scaleY(), rest);
    frames(60);
    EXPECT_FLOAT_EQ(first->skewX(), 0);

    ASSERT_EQ(animation->SwitchObject(0, 8), 2);
    frames(6);
    EXPECT_NE(first->scaleY(), rest);
    EXPECT_NE(below->scaleY(), rest);
    EXPECT_FLOAT_EQ(first->skewX(), 0);
    frames(60);
    EXPECT_FLOAT_EQ(first->scaleY(), rest);
}

TEST_F(KQAnimationIdleTest, LandingPiecesSquash) {
    ShakingPieces shaking;
    startLevel(PlainLevel(6));
    EXPECT_FLOAT_EQ(map->GetObjectView(0)->GetHolder()->scaleY(), 1);
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    ASSERT_NE(move.m_pObject, nullptr);
    const int32_t from = map->FindObject(move.m_pObject);
    // The destination is a column and a row, turned into a cell number: column 3, row 2 would give
    // 3 + 8 × 2 = 19. The result 0 marks a swap that stands, against the 2 of one that is swapped
    // back.
    ASSERT_EQ(animation->SwitchObject(from, move.m_kDestIndex.x + 8 * move.m_kDestIndex.y), 0);
    int frame = 0;
    // The cap of 600 frames, 10 s, turns a level that never drops into a failed assertion instead
    // of an endless loop.
    while (animation->getState() != KQ_ANIM_STATE_DROP && frame++ < 600) {
        frames(1);
    }
    ASSERT_EQ(animation->getState(), KQ_ANIM_STATE_DROP);
    // Which piece lands, and when, depends on the board, so the squares are searched after each
    // frame for up to 2 s, stopping at the first holder whose scale has left 1.
    bool squashed = false;
    for (int i = 0; i < 120 && !squashed; ++i) {
        frames(1);
        for (int32_t cell = 0; cell < 64 && !squashed; ++cell) {
            const std::shared_ptr<KQObjectView> view = map->GetObjectView(cell);
            squashed = view && view->GetHolder()->scaleY() != 1;
        }
    }
    EXPECT_TRUE(squashed);
}

TEST_F(KQAnimationIdleTest, PressAndReleaseRaiseAndPutBackTheObject) {
    startLevel(PlainLevel(6));
    engine::Node* root = map->GetObjectView(9)->GetRoot();
    EXPECT_TRUE(animation->PressObject(9));
    EXPECT_EQ(root->zOrder(), 200);
    EXPECT_NE(root->actionByTag(kScriptedActionTag), nullptr);
    EXPECT_TRUE(animation->ReleaseObject(9));
    EXPECT_EQ(root->zOrder(), 100);
    // Outside the 6 x 6 board there is no object view.
    EXPECT_FALSE(animation->PressObject(63));
    EXPECT_FALSE(animation->ReleaseObject(63));
}

}  // namespace
}  // namespace testing_support
