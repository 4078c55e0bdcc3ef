// The booster erasures of KQCellMapController. Their steps carry the fill, so the board is
// only looked at where nothing can fall: objects are checked through the references taken
// before the booster, and through the step's records.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/RecordPositions.h"
#include "support/Fatal.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::TestBoard;

namespace {

using Rows = std::vector<std::string>;
using Indexes = std::vector<KQCELLINDEX>;
using StepPtr = std::shared_ptr<KQCellMapStablizeStep>;

// Serves score and state records alike, since both carry m_kChanged.m_kPos. Record order is kept,
// so a comparison with a list of squares also pins the order in which the records were made.
template <typename Records>
Indexes ChangedPositionsOf(const Records& records) {
    Indexes positions;
    for (const auto& record : records) {
        positions.push_back(record.m_kChanged.m_kPos);
    }
    return positions;
}

// The cause tells the boosters apart: in the tests below a row gives 1, a column -1, a type 2, and
// a single cell or a set of cells 0.
std::vector<int32_t> CausesOf(const KQOBJECT_ERASED_ARRAY& erased) {
    std::vector<int32_t> causes;
    for (const KQOBJECT_ERASED& entry : erased) {
        causes.push_back(entry.m_iEraseCause);
    }
    return causes;
}

// In the tests below an entry that is not direct is either a piece of the chosen type away from
// the tapped square, or an object that stays on the board and is listed for the soil under it.
std::vector<bool> DirectFlagsOf(const KQOBJECT_ERASED_ARRAY& erased) {
    std::vector<bool> direct;
    for (const KQOBJECT_ERASED& entry : erased) {
        direct.push_back(entry.m_bIsDirect);
    }
    return direct;
}

// For normal pieces alone, as the result of GetAsNormal is used at once.
int32_t PlusOf(const std::shared_ptr<KQObject>& piece) {
    return piece->GetAsNormal()->GetPlusCount();
}

// A cascade step of a booster: kind 0, not part of a player's move.
void ExpectBoosterStep(const StepPtr& step) {
    // A null step ends this helper here, so the two reads below have a step to work on.
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_STABLIZE);
    EXPECT_FALSE(step->IsMove());
}

class Booster : public ::testing::Test {
protected:
    // Can be called again within a test. Board and controller are then replaced while the level
    // object stays the same, so target types may be set once ahead of several builds. References
    // to objects of the earlier board say nothing about the new one.
    void Build(const Rows& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        ASSERT_TRUE(controller->Init(level, board.map));
    }

    // The wrapper at the square, holding a new object of the type.
    std::shared_ptr<KQObject> Wrap(int x, int y, KQOBJECT_TYPE type) {
        std::shared_ptr<KQObject> wrapped = KQObject::CreateObject(type);
        // The square must already hold a wrapper, such as a 44. The returned reference lets a test
        // check by identity that this very object, and not a fresh one of the same type, comes out
        // later.
        board.object(x, y)->GetAsWrapperObject()->SetOriginObj(wrapped);
        return wrapped;
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

}  // namespace

// A frozen square spends the hit on thawing, so its piece is neither erased nor fed to the level.
// The thaw alone is still enough change to give a step.
TEST_F(Booster, RowOfFrozenSquaresOnlyThaws) {
    Build({"1 2 3", "4f 5f 6f", "2 3 1"});
    const std::vector<std::shared_ptr<KQObject>> row = {board.object(0, 1), board.object(1, 1),
                                                        board.object(2, 1)};

    const StepPtr step = controller->EraseOneRow(1);

    ExpectBoosterStep(step);
    EXPECT_TRUE(step->GetErasedObjects().empty());
    EXPECT_EQ(PositionsOf(step->GetCellsModified()), (Indexes{{0, 1}, {1, 1}, {2, 1}}));
    for (int x = 0; x < 3; ++x) {
        // Modify type 0 is what a thaw records. The flag on the square is already cleared when the
        // step is returned, and with no piece gone nothing falls, so the board can be read
        // directly.
        EXPECT_EQ(step->GetCellsModified()[x].m_iModifyType, 0);
        EXPECT_FALSE(board.cell(x, 1)->IsFrozen());
        EXPECT_EQ(board.object(x, 1), row[x]);
    }
    EXPECT_TRUE(level->fedObjects.empty());
}

TEST_F(Booster, RowErasesItsPiecesAndRewardsCalmTargetsAboveAndBelow) {
    // Types 3 and 4 are targets. The erased row holds 4 5 6 4, so it shows both sorts of piece,
    // and the 3s sit in the rows beside it to collect the reward.
    level->targetTypes = {{3, false}, {4, false}};
    Build({
        "1 2 1 5",
        "3 3a 1 3",
        "4 5 6 4",
        "3 1 3f 2",
    });
    const std::shared_ptr<KQObject> first = board.object(0, 2);
    const std::shared_ptr<KQObject> last = board.object(3, 2);
    const std::shared_ptr<KQObject> above = board.object(0, 1);
    const std::shared_ptr<KQObject> below = board.object(0, 3);
    const std::shared_ptr<KQObject> angry = board.object(1, 1);
    const std::shared_ptr<KQObject> frozen = board.object(2, 3);

    const StepPtr step = controller->EraseOneRow(2);

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(group.m_iCombineType, 1);
    EXPECT_EQ(PositionsOf(group), (Indexes{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(CausesOf(group), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(DirectFlagsOf(group), (std::vector<bool>{true, true, true, true}));
    // The 4 at (0, 2) is a target and counts 1, having no plus. The 5 beside it is not a target
    // and counts 0, though it is erased in the same group.
    EXPECT_TRUE(group[0].m_bIsTarget);
    EXPECT_EQ(group[0].m_iCountOnTarget, 1);
    EXPECT_FALSE(group[1].m_bIsTarget);
    EXPECT_EQ(group[1].m_iCountOnTarget, 0);
    // The level is fed each erased piece in row order, target or not; sorting out what counts is
    // left to the receiver of the feed.
    EXPECT_EQ(level->fedTypes, (std::vector<KQOBJECT_TYPE>{4, 5, 6, 4}));
    // The erased piece still points to its old square, so the check goes the other way: that
    // square must no longer hold it.
    EXPECT_NE(first->GetParentCell()->GetCellObject(), first);

    // Angry, not a target or frozen: no plus.
    const KQOBJECTS_SCORE_MODIFIED& scored = step->GetObjectsScored();
    // The order is column by column, above before below: (0, 1), (0, 3), then (3, 1). Column 1
    // gives nothing, with an angry 3 above and a 1 below, nor does column 2, with a 1 above and a
    // frozen 3 below.
    EXPECT_EQ(ChangedPositionsOf(scored), (Indexes{{0, 1}, {0, 3}, {3, 1}}));
    for (const KQOBJECT_SCORE_MODIFIED& record : scored) {
        EXPECT_EQ(record.m_iModifyType, 2);
        // One for the piece itself and one for its new plus make 2.
        EXPECT_EQ(record.m_iCountOnTarget, 2);
    }
    // The cause of a reward is the erased piece in the same column, so the pieces above and below
    // column 0 share one cause, and (3, 1) names the last piece of the row.
    EXPECT_EQ(scored[0].m_kCause.m_pObject, first);
    EXPECT_EQ(scored[0].m_kCause.m_kPos, KQCELLINDEX(0, 2));
    EXPECT_EQ(scored[2].m_kCause.m_pObject, last);
    EXPECT_EQ(PlusOf(above), 1);
    EXPECT_EQ(PlusOf(below), 1);
    EXPECT_EQ(PlusOf(angry), 0);
    EXPECT_EQ(PlusOf(frozen), 0);
}

// Soil and object are handled apart here. The boom stays but lets the hit through to its soil, the
// 2 goes together with its soil, and the bear shields the soil and gets no entry at all.
TEST_F(Booster, RowClearsTheSoilUnderObjectsItCannotErase) {
    level->targetTypes = {{KQOBJECT_TYPE_SOIL_TARGET, false}};
    Build({"1 2 3", "@12 @2 @28", "4 5 6"});
    const std::shared_ptr<KQObject> boom = board.object(0, 1);
    const std::shared_ptr<KQObject> bear = board.object(2, 1);

    const StepPtr step = controller->EraseOneRow(1);

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(PositionsOf(group), (Indexes{{0, 1}, {1, 1}}));
    EXPECT_EQ(group[0].m_pObject, boom);
    // The boom's entry is not direct, which tells it from the piece that is really erased. Being
    // listed in an erased group therefore does not mean that an object has left the board.
    EXPECT_EQ(DirectFlagsOf(group), (std::vector<bool>{false, true}));
    EXPECT_EQ(CausesOf(group), (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(group[0].m_bIsSoilErased);
    EXPECT_TRUE(group[1].m_bIsSoilErased);
    // Cleared soil turns the square from type 4 into type 1.
    EXPECT_EQ(board.cell(0, 1)->GetCellType(), 1);
    EXPECT_EQ(board.cell(1, 1)->GetCellType(), 1);
    // The bear cannot clear soil.
    EXPECT_EQ(board.cell(2, 1)->GetCellType(), 4);
    // What stays on the board is not counted for the targets.
    EXPECT_EQ(board.object(0, 1), boom);
    EXPECT_EQ(board.object(2, 1), bear);
    EXPECT_EQ(level->FeedCount(12), 0);
    EXPECT_EQ(group[0].m_iCountOnTarget, 0);
    // Two soils are fed, one under the boom and one under the 2, although just one of the two
    // objects was erased.
    EXPECT_EQ(level->FeedCount(KQOBJECT_TYPE_SOIL_TARGET), 2);
}

// Of the four squares in the row, three take their own path: the flower changes state, the ice
// finishes, the wrapper opens. Only (3, 1) is left for the row's own group.
TEST_F(Booster, RowHitsObjectsWithANextStateThroughTheRowReceiver) {
    Build({
        "1 2 3 4",
        "7 21 44 5",
        "2 3 4 1",
        "3 4 1 2",
    });
    const std::shared_ptr<KQObject> flower = board.object(0, 1);
    const std::shared_ptr<KQObject> ice = board.object(1, 1);
    const std::shared_ptr<KQObject> wrapper = board.object(2, 1);
    const std::shared_ptr<KQObject> wrapped = Wrap(2, 1, 6);

    const StepPtr step = controller->EraseOneRow(1);

    ExpectBoosterStep(step);
    // The flower loses a layer and stays.
    ASSERT_EQ(step->GetObjectsStateModifiedPreErase().size(), 1u);
    const KQOBJECT_MODIFIED& changed = step->GetObjectsStateModifiedPreErase()[0];
    EXPECT_EQ(changed.m_kChanged.m_pObject, flower);
    EXPECT_EQ(changed.m_kChanged.m_kPos, KQCELLINDEX(0, 1));
    EXPECT_EQ(changed.m_iChangeType, 0);
    EXPECT_EQ(flower->GetState(), 1);
    EXPECT_EQ(board.object(0, 1), flower);
    // The finished ice has a group of its own, ahead of the row's.
    const KQOBJECTS_ERASED_LIST& erased = step->GetErasedObjects();
    ASSERT_EQ(erased.size(), 2u);
    ASSERT_EQ(erased[0].size(), 1u);
    EXPECT_EQ(erased[0][0].m_pObject, ice);
    // The cause is 1, as for the row's pieces, although the ice sits in another group: the
    // receiver passes the booster on to what it triggers.
    EXPECT_EQ(erased[0][0].m_iEraseCause, 1);
    EXPECT_EQ(PositionsOf(erased[1]), (Indexes{{3, 1}}));
    // The wrapper gives way to its object, telling the row booster.
    ASSERT_EQ(step->GetObjectsNewGenerated().size(), 1u);
    const KQOBJECT_NEW_GENERATED& unwrapped = step->GetObjectsNewGenerated()[0];
    EXPECT_EQ(unwrapped.m_iGenerateType, 9);
    EXPECT_EQ(unwrapped.m_iEraseCause, 1);
    EXPECT_EQ(unwrapped.m_kSource.m_pObject, wrapper);
    // The unwrapped object takes the wrapper's square and is not hit again by the same booster.
    EXPECT_EQ(board.object(2, 1), wrapped);
}

// Each egg moves up one stage, 8 to 9 and 14 to 15, in a group of combine type 2. Those groups
// come before the row's plain group of type 1, so the list has 2 + 1 = 3 entries.
TEST_F(Booster, RowMergesEggsInGroupsOfTheirOwn) {
    Build({"1 2 3", "8 1 14", "2 3 1"});
    const std::shared_ptr<KQObject> egg = board.object(0, 1);

    const StepPtr step = controller->EraseOneRow(1);

    ExpectBoosterStep(step);
    const KQOBJECTS_ERASED_LIST& erased = step->GetErasedObjects();
    ASSERT_EQ(erased.size(), 3u);
    const std::vector<std::pair<KQCELLINDEX, KQOBJECT_TYPE>> merges = {{{0, 1}, 9}, {{2, 1}, 15}};
    for (size_t i = 0; i < merges.size(); ++i) {
        SCOPED_TRACE(i);
        const KQOBJECTS_ERASED& merge = erased[i];
        EXPECT_EQ(merge.m_iCombineType, 2);
        EXPECT_EQ(PositionsOf(merge), (Indexes{merges[i].first}));
        EXPECT_EQ(CausesOf(merge), (std::vector<int32_t>{1}));
        ASSERT_TRUE(merge.m_kGenerated.m_pObject);
        EXPECT_EQ(merge.m_kGenerated.m_pObject->GetType(), merges[i].second);
        EXPECT_EQ(merge.m_kGenerated.m_kPos, merges[i].first);
        EXPECT_FALSE(merge.m_kGenerated.m_bEraseImmediately);
        // The new egg already sits on the square of the old one, so that square is not empty and
        // takes no part in the refill.
        EXPECT_EQ(board.map->GetObjectPtr(merges[i].first), merge.m_kGenerated.m_pObject);
    }
    EXPECT_EQ(erased[0][0].m_pObject, egg);
    EXPECT_EQ(erased[2].m_iCombineType, 1);
    EXPECT_EQ(PositionsOf(erased[2]), (Indexes{{1, 1}}));
}

// The barrel starts in state 2 and is hit in row 2, which rules out rows 1 to 3 for its waters.
// The top row is filled with 21s, and the four waters are expected among the five squares of the
// bottom row.
TEST_F(Booster, RowGeneratesObjectsAwayFromTheRowAndTheRowsBesideIt) {
    Build({
        "21 21 21 21 21",
        "1 2 3 4 5",
        "11s2 1 2 3 4",
        "3 4 5 6 1",
        "5 6 1 2 3",
    });
    const std::shared_ptr<KQObject> barrel = board.object(0, 2);

    const StepPtr step = controller->EraseOneRow(2);

    ExpectBoosterStep(step);
    // The hit takes the barrel back from state 2 to 0 and leaves it in place, so it can be filled
    // again.
    EXPECT_EQ(barrel->GetState(), 0);
    EXPECT_EQ(board.object(0, 2), barrel);
    ASSERT_EQ(step->GetObjectsNewGenerated().size(), 1u);
    const KQOBJECT_NEW_GENERATED& waters = step->GetObjectsNewGenerated()[0];
    ASSERT_EQ(waters.m_aNewObjects.size(), 4u);
    for (const KQOBJECT_WITH_POS& water : waters.m_aNewObjects) {
        EXPECT_EQ(water.m_kPos.y, 4);
        // Nothing can fall out of the bottom row, so the map still shows the waters where the
        // record put them.
        EXPECT_EQ(board.map->GetObjectPtr(water.m_kPos), water.m_pObject);
    }
}

TEST_F(Booster, RowWithNothingToEraseGivesNoStep) {
    Build({"1 2 3", "28 _ 28", "2 3 1"});
    // Row 1 holds two bears and an empty square; -1 and 3 lie just outside a board of three rows.
    // Both cases end the same way, with a null step and nothing fed.
    for (int row : {1, -1, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(controller->EraseOneRow(row));
    }
    EXPECT_TRUE(level->fedObjects.empty());
}

// Unlike the row booster, the column booster neither thaws nor changes obstacles. Of its four
// squares the flower and the frozen 5 are passed over, which leaves (1, 0) and (1, 2).
TEST_F(Booster, ColumnErasesOnlyItsMovableNormalPieces) {
    level->targetTypes = {{KQOBJECT_TYPE_SOIL_TARGET, false}};
    Build({
        "1 2 3 4",
        "2 7 4 1",
        "3 @4 1 2",
        "4 5f 2 3",
    });
    const std::shared_ptr<KQObject> flower = board.object(1, 1);
    const std::shared_ptr<KQObject> frozen = board.object(1, 3);

    const StepPtr step = controller->EraseOneCol(1);

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(group.m_iCombineType, 1);
    EXPECT_EQ(PositionsOf(group), (Indexes{{1, 0}, {1, 2}}));
    EXPECT_EQ(CausesOf(group), (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(DirectFlagsOf(group), (std::vector<bool>{true, true}));
    EXPECT_FALSE(group[0].m_bIsSoilErased);
    // Soil goes with the piece on it: (1, 2) is marked and its square becomes type 1, while (1, 0)
    // had none to clear.
    EXPECT_TRUE(group[1].m_bIsSoilErased);
    EXPECT_EQ(board.cell(1, 2)->GetCellType(), 1);
    EXPECT_EQ(level->FeedCount(KQOBJECT_TYPE_SOIL_TARGET), 1);
    // Obstacles and frozen squares are left alone.
    EXPECT_EQ(flower->GetState(), 0);
    EXPECT_EQ(board.object(1, 1), flower);
    EXPECT_TRUE(board.cell(1, 3)->IsFrozen());
    EXPECT_EQ(board.object(1, 3), frozen);
    EXPECT_TRUE(step->GetCellsModified().empty());
}

TEST_F(Booster, ColumnWithoutMovableNormalPiecesGivesNoStep) {
    Build({"7 2 3", "21 5 6", "1f 3 1"});
    // Column 0 holds a flower, ice and a frozen 1, none of which this booster takes; -1 and 3 are
    // off the board.
    for (int col : {0, -1, 3}) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(controller->EraseOneCol(col));
    }
    EXPECT_EQ(board.object(0, 0)->GetState(), 0);
    EXPECT_TRUE(board.cell(0, 2)->IsFrozen());
}

TEST_F(Booster, TypeErasesItsMovablePiecesAndOnlyTheTappedOneIsDirect) {
    level->targetTypes = {{1, false}};
    Build({"1 2 1", "3 1f 4", "1 5 6"});
    const std::shared_ptr<KQObject> frozen = board.object(1, 1);

    // The tapped square (2, 0) does not limit the search, which runs over the whole board row by
    // row. The frozen 1 in the middle is skipped without being thawed.
    const StepPtr step = controller->EraseOneType({2, 0}, 1);

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(group.m_iCombineType, 1);
    EXPECT_EQ(PositionsOf(group), (Indexes{{0, 0}, {2, 0}, {0, 2}}));
    EXPECT_EQ(CausesOf(group), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(DirectFlagsOf(group), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group[0].m_iCountOnTarget, 1);
    // The impact repeats the group for display: its centre is the tapped square, and its points
    // and objects follow the order of the group, so index 1 is the tapped piece in both.
    EXPECT_EQ(group.m_kImpact.m_iImpactType, 4);
    EXPECT_EQ(group.m_kImpact.m_kCenter, KQCELLINDEX(2, 0));
    EXPECT_EQ(group.m_kImpact.m_aPoints, (Indexes{{0, 0}, {2, 0}, {0, 2}}));
    ASSERT_EQ(group.m_kImpact.m_aObjects.size(), 3u);
    EXPECT_EQ(group.m_kImpact.m_aObjects[1].m_pObject, group[1].m_pObject);
    EXPECT_TRUE(board.cell(1, 1)->IsFrozen());
    EXPECT_EQ(board.object(1, 1), frozen);
    EXPECT_EQ(level->FeedCount(1), 3);
}

TEST_F(Booster, TypeWithNoMovablePieceOfItGivesNoStep) {
    Build({"1f 2 3", "3 4 5", "4 5 6"});
    // The tapped square does hold a 1, but a frozen one, and it is not thawed either. The second
    // call asks for a type that is not on the board.
    EXPECT_FALSE(controller->EraseOneType({0, 0}, 1));
    EXPECT_FALSE(controller->EraseOneType({0, 0}, 7));
    EXPECT_TRUE(board.cell(0, 0)->IsFrozen());
    EXPECT_TRUE(level->fedObjects.empty());
}

TEST_F(Booster, CellErasesItsObjectAsAGroupOfOne) {
    level->targetTypes = {{3, false}, {KQOBJECT_TYPE_SOIL_TARGET, false}};
    Build({"1 2 3", "4 @3 5", "6 1 2"});
    const std::shared_ptr<KQObject> piece = board.object(1, 1);

    const StepPtr step = controller->EraseOneCell({1, 1});

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(group.m_iCombineType, 1);
    // A single-cell erasure has a shape as well: pattern type 7, centred on the erased piece.
    EXPECT_EQ(group.m_shape.m_iPatternType, 7);
    EXPECT_EQ(group.m_shape.m_pCenterObj, piece);
    EXPECT_EQ(PositionsOf(group), (Indexes{{1, 1}}));
    EXPECT_EQ(CausesOf(group), (std::vector<int32_t>{0}));
    EXPECT_TRUE(group[0].m_bIsDirect);
    EXPECT_TRUE(group[0].m_bIsTarget);
    EXPECT_TRUE(group[0].m_bIsSoilErased);
    EXPECT_EQ(board.cell(1, 1)->GetCellType(), 1);
    // The piece is fed first and the soil under it second, each as its own target type.
    EXPECT_EQ(level->fedTypes, (std::vector<KQOBJECT_TYPE>{3, KQOBJECT_TYPE_SOIL_TARGET}));
    EXPECT_TRUE(step->GetCellsModified().empty());
}

// The thaw uses up the whole hit, as in the row booster: the 5 stays where it was, and a second
// hit would be needed to reach it.
TEST_F(Booster, CellOnAFrozenSquareOnlyThawsIt) {
    Build({"1 2 3", "4 5f 6", "2 3 1"});
    const std::shared_ptr<KQObject> piece = board.object(1, 1);

    const StepPtr step = controller->EraseOneCell({1, 1});

    ExpectBoosterStep(step);
    EXPECT_TRUE(step->GetErasedObjects().empty());
    EXPECT_EQ(PositionsOf(step->GetCellsModified()), (Indexes{{1, 1}}));
    EXPECT_EQ(step->GetCellsModified()[0].m_iModifyType, 0);
    EXPECT_FALSE(board.cell(1, 1)->IsFrozen());
    EXPECT_EQ(board.object(1, 1), piece);
    EXPECT_TRUE(level->fedObjects.empty());
}

TEST_F(Booster, CellWithNothingItCanEraseGivesNoStep) {
    // An empty square, an empty frozen one, no square, a polar bear, a charged electrode.
    Build({"_ f . 1", "28 36s1 2 3", "4 5 6 1", "2 3 4 5"});
    // The last two squares, (4, 0) and (-1, 2), lie off the board to the right and left, and must
    // be refused like the squares that hold nothing to erase.
    for (const KQCELLINDEX& at :
         {KQCELLINDEX(0, 0), KQCELLINDEX(1, 0), KQCELLINDEX(2, 0), KQCELLINDEX(0, 1),
          KQCELLINDEX(1, 1), KQCELLINDEX(4, 0), KQCELLINDEX(-1, 2)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_FALSE(controller->EraseOneCell(at));
    }
    // An empty frozen square keeps its ice: without an object on it there is no thaw and no step.
    EXPECT_TRUE(board.cell(1, 0)->IsFrozen());
    EXPECT_EQ(board.object(1, 1)->GetState(), 1);
}

TEST_F(Booster, CellMergesAnEggIntoTheNextStage) {
    Build({"1 2 3", "4 8 5", "6 1 2"});
    const std::shared_ptr<KQObject> egg = board.object(1, 1);

    const StepPtr step = controller->EraseOneCell({1, 1});

    ExpectBoosterStep(step);
    // One group in all: for a single cell the merge is the booster's whole result, whereas a row
    // adds its plain group after the merges.
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECTS_ERASED& group = step->GetErasedObjects()[0];
    EXPECT_EQ(group.m_iCombineType, 2);
    EXPECT_EQ(group.m_shape.m_iPatternType, 7);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].m_pObject, egg);
    EXPECT_EQ(group[0].m_iEraseCause, 0);
    EXPECT_TRUE(group[0].m_bIsDirect);
    ASSERT_TRUE(group.m_kGenerated.m_pObject);
    EXPECT_EQ(group.m_kGenerated.m_pObject->GetType(), 9);
    EXPECT_EQ(group.m_kGenerated.m_kPos, KQCELLINDEX(1, 1));
    EXPECT_EQ(board.object(1, 1), group.m_kGenerated.m_pObject);
}

TEST_F(Booster, CellHitsObjectsWithANextStateThroughTheCellReceiver) {
    const Rows rows = {"1 2 3 4", "7 21 44 5", "2 3 4 1", "3 4 1 2"};
    // The board is built anew before each of the three hits, since a hit changes the board and the
    // fall that follows may shift what the next one would find.
    Build(rows);
    const std::shared_ptr<KQObject> flower = board.object(0, 1);
    const StepPtr flowerStep = controller->EraseOneCell({0, 1});
    ExpectBoosterStep(flowerStep);
    // The flower survives, so no erased group is recorded at all, not even an empty one. The step
    // exists because of the state change.
    EXPECT_TRUE(flowerStep->GetErasedObjects().empty());
    EXPECT_EQ(ChangedPositionsOf(flowerStep->GetObjectsStateModifiedPreErase()), (Indexes{{0, 1}}));
    EXPECT_EQ(flower->GetState(), 1);

    // The finished ice's own group is the only one: the booster's stays empty.
    Build(rows);
    const std::shared_ptr<KQObject> ice = board.object(1, 1);
    const StepPtr iceStep = controller->EraseOneCell({1, 1});
    ExpectBoosterStep(iceStep);
    ASSERT_EQ(iceStep->GetErasedObjects().size(), 1u);
    ASSERT_EQ(iceStep->GetErasedObjects()[0].size(), 1u);
    EXPECT_EQ(iceStep->GetErasedObjects()[0][0].m_pObject, ice);
    EXPECT_EQ(iceStep->GetErasedObjects()[0][0].m_iEraseCause, 0);

    Build(rows);
    // Wrapping has to come after Build, which replaces the board and with it the wrapper.
    const std::shared_ptr<KQObject> wrapped = Wrap(2, 1, 6);
    const StepPtr wrapperStep = controller->EraseOneCell({2, 1});
    ExpectBoosterStep(wrapperStep);
    ASSERT_EQ(wrapperStep->GetObjectsNewGenerated().size(), 1u);
    EXPECT_EQ(wrapperStep->GetObjectsNewGenerated()[0].m_iEraseCause, 0);
    EXPECT_EQ(board.object(2, 1), wrapped);
}

TEST_F(Booster, CellMovesATortoiseOffTheSquareWhereItLaysItsEgg) {
    Build({"1 2 3", "4 13 5", "6 1 2"});
    const std::shared_ptr<KQObject> tortoise = board.object(1, 1);

    const StepPtr step = controller->EraseOneCell({1, 1});

    ExpectBoosterStep(step);
    ASSERT_EQ(step->GetObjectsMoved().size(), 1u);
    const KQOBJECT_MOVED& moved = step->GetObjectsMoved()[0];
    EXPECT_EQ(moved.m_kFrom, KQCELLINDEX(1, 1));
    // Where the tortoise goes is left open; the test asks that it is another square, and that the
    // object and the map agree on it.
    EXPECT_FALSE(moved.m_kTo.m_kPos == KQCELLINDEX(1, 1));
    EXPECT_EQ(tortoise->GetParentCell()->GetIndex(), moved.m_kTo.m_kPos);
    EXPECT_EQ(board.map->GetObjectPtr(moved.m_kTo.m_kPos), tortoise);
    ASSERT_EQ(step->GetObjectsNewGenerated().size(), 1u);
    const KQOBJECT_NEW_GENERATED& egg = step->GetObjectsNewGenerated()[0];
    EXPECT_EQ(egg.m_iGenerateType, 2);
    ASSERT_EQ(egg.m_aNewObjects.size(), 1u);
    // The egg takes the square the tortoise left, so the move has to be settled before the egg is
    // placed.
    EXPECT_EQ(egg.m_aNewObjects[0].m_kPos, KQCELLINDEX(1, 1));
}

TEST_F(Booster, CellsEraseEachSquareOfTheSetIntoTheGivenLists) {
    Build({
        "1 2 3 4",
        "5 2f 11s2 7",
        "6 28 1 2",
        ". 3 4 5",
    });
    // One square for each outcome: a plain 1, a frozen 2, a barrel in state 2, a flower, a bear,
    // and a place without a square. The last two leave no trace in the lists.
    const std::set<KQCELLINDEX> cells = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {0, 3}};
    const std::shared_ptr<KQObject> bear = board.object(1, 2);
    KQOBJECTS_ERASED_LIST erased(1);  // what the caller had already: kept
    KQCELLS_MODIFIED cellsModified;
    KQOBJECTS_NEW_GENERATED newGenerated;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_MOVED moved;

    // No step comes back here; results are added to the caller's lists. The entry already in
    // erased stays at index 0, and the plain pieces of the set share one group behind it.
    controller->EraseCells(cells, erased, cellsModified, newGenerated, stateModified, moved);

    ASSERT_EQ(erased.size(), 2u);
    EXPECT_EQ(erased[1].m_iCombineType, 1);
    EXPECT_EQ(erased[1].m_shape.m_iPatternType, 7);
    EXPECT_EQ(PositionsOf(erased[1]), (Indexes{{0, 0}}));
    EXPECT_EQ(CausesOf(erased[1]), (std::vector<int32_t>{0}));
    EXPECT_EQ(PositionsOf(cellsModified), (Indexes{{1, 1}}));
    EXPECT_FALSE(board.cell(1, 1)->IsFrozen());
    // The barrel, then the flower, in square order.
    EXPECT_EQ(ChangedPositionsOf(stateModified), (Indexes{{2, 1}, {3, 1}}));
    ASSERT_EQ(newGenerated.size(), 1u);
    ASSERT_EQ(newGenerated[0].m_aNewObjects.size(), 4u);
    for (const KQOBJECT_WITH_POS& water : newGenerated[0].m_aNewObjects) {
        // The waters must stay off the whole set and not just off the barrel's square, or the same
        // booster could erase what it has just made.
        EXPECT_EQ(cells.count(water.m_kPos), 0u);
        EXPECT_EQ(board.map->GetObjectPtr(water.m_kPos), water.m_pObject);
    }
    EXPECT_EQ(board.object(1, 2), bear);
    EXPECT_TRUE(moved.empty());
}

TEST_F(Booster, PlusGoesToEveryCalmTargetPieceRowByRow) {
    level->targetTypes = {{1, false}, {2, false}};
    Build({"2 1 3", "1a 1f 1", "3 7 2"});

    const StepPtr step = controller->PlusTargetObjects(2);

    ExpectBoosterStep(step);
    const KQOBJECTS_SCORE_MODIFIED& scored = step->GetObjectsScored();
    // Four of nine squares qualify. The 3s and the 7 are not targets, (0, 1) is angry and (1, 1)
    // is frozen.
    EXPECT_EQ(ChangedPositionsOf(scored), (Indexes{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
    for (const KQOBJECT_SCORE_MODIFIED& record : scored) {
        EXPECT_EQ(record.m_iModifyType, 0);
        // A piece rewarded by this booster is its own cause, as no erased piece stands behind the
        // reward.
        EXPECT_EQ(record.m_kCause.m_pObject, record.m_kChanged.m_pObject);
        // One for the piece and two for its plus make 3.
        EXPECT_EQ(record.m_iCountOnTarget, 3);
        EXPECT_EQ(PlusOf(record.m_kChanged.m_pObject), 2);
    }
    EXPECT_EQ(PlusOf(board.object(0, 1)), 0);
    EXPECT_EQ(PlusOf(board.object(1, 1)), 0);
    EXPECT_TRUE(step->GetErasedObjects().empty());
}

// No target types are set, so nothing can qualify. The step comes back all the same, unlike the
// erasing boosters, which give none when they change nothing.
TEST_F(Booster, PlusWithoutTargetsStillGivesAStep) {
    Build({"2 1 3", "1 2 1", "3 1 2"});
    const StepPtr step = controller->PlusTargetObjects(1);
    ExpectBoosterStep(step);
    EXPECT_TRUE(step->GetObjectsScored().empty());
}

TEST_F(Booster, CalmingCalmsEveryAngryMovableObject) {
    Build({"2a 1 3a", "1 4fa 1", "3 1 2"});

    const StepPtr step = controller->MakeAngryObjectsHappy();

    ExpectBoosterStep(step);
    const KQOBJECTS_STATE_MODIFIED& calmed = step->GetObjectsStateModifiedPreErase();
    // Target types play no part here, as the level has none. The angry 4 is left out because its
    // square is frozen.
    EXPECT_EQ(ChangedPositionsOf(calmed), (Indexes{{0, 0}, {2, 0}}));
    for (const KQOBJECT_MODIFIED& record : calmed) {
        EXPECT_EQ(record.m_iChangeType, 1);
        EXPECT_FALSE(record.m_kChanged.m_pObject->IsAngry());
    }
    EXPECT_TRUE(board.object(1, 1)->IsAngry());

    // The second call finds no angry piece it can reach and still returns a step, with an empty
    // list.
    const StepPtr again = controller->MakeAngryObjectsHappy();
    ExpectBoosterStep(again);
    EXPECT_TRUE(again->GetObjectsStateModifiedPreErase().empty());
}

TEST_F(Booster, RandomPlusRewardsDistinctCalmTargetPieces) {
    level->targetTypes = {{1, false}};
    const Rows rows = {"1 2 1", "1a 1f 3", "4 1 2"};
    struct Case {
        int32_t count;
        size_t rewarded;
    };
    // Three candidates: (0, 0), (2, 0) and (1, 2).
    for (const Case& c : {Case{5, 3}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.count);
        // A new board for each count starts the pieces at plus 0 again, which the check on the
        // exact plus below relies on.
        Build(rows);
        const KQOBJECTS_SCORE_MODIFIED scored = controller->PlusRandomTargetObjects(c.count, 1, 2);
        ASSERT_EQ(scored.size(), c.rewarded);
        std::set<KQCELLINDEX> squares;
        for (const KQOBJECT_SCORE_MODIFIED& record : scored) {
            squares.insert(record.m_kChanged.m_kPos);
            ASSERT_TRUE(record.m_iModifyType == 0 || record.m_iModifyType == 1);
            // The two values passed in are the usual and the extra plus: modify type 0 goes with 1
            // and type 1 with 2.
            EXPECT_EQ(PlusOf(record.m_kChanged.m_pObject), record.m_iModifyType == 0 ? 1 : 2);
            EXPECT_EQ(record.m_kCause.m_pObject, record.m_kChanged.m_pObject);
        }
        // A set drops duplicates, so equal sizes show that no piece was rewarded twice.
        EXPECT_EQ(squares.size(), c.rewarded);
        for (const KQCELLINDEX& square : squares) {
            EXPECT_TRUE(square == KQCELLINDEX(0, 0) || square == KQCELLINDEX(2, 0) ||
                        square == KQCELLINDEX(1, 2));
        }
    }
}

TEST_F(Booster, RandomPlusGivesTheExtraPlusToAboutThreeInTen) {
    level->targetTypes = {{1, false}};
    // The fixed seed is meant to give each run the same draws, so the count below does not vary
    // from run to run.
    KQRandomSeed(7);
    std::map<int32_t, int> byType;
    for (int round = 0; round < 50; ++round) {
        // Sixteen targets and a count of 16 reward the whole board, so each round adds exactly 16
        // records to the tally.
        Build({"1 1 1 1", "1 1 1 1", "1 1 1 1", "1 1 1 1"});
        for (const KQOBJECT_SCORE_MODIFIED& record :
             controller->PlusRandomTargetObjects(16, 1, 2)) {
            ++byType[record.m_iModifyType];
        }
    }
    EXPECT_EQ(byType[0] + byType[1], 800);
    // 50 rounds of 16 make 800 draws, and three in ten of them are 240. The margin of 60 accepts
    // 180 to 300, that is 22.5 to 37.5 percent.
    EXPECT_NEAR(byType[1], 240, 60);
}

TEST_F(Booster, EraseStepsCarryTheFallsThatRefillTheBoard) {
    const Rows rows = {"1 2 3", "4 5 6", "2 3 1"};
    using Erase = StepPtr (*)(KQCellMapController&);
    // The lambdas capture nothing, so they convert to the plain function pointer type. The
    // controller is passed in because Build replaces it for each booster.
    const std::vector<Erase> boosters = {
        [](KQCellMapController& c) { return c.EraseOneRow(2); },
        [](KQCellMapController& c) { return c.EraseOneCol(1); },
        [](KQCellMapController& c) {
            return c.EraseOneType({0, 2}, 2);
        },
        [](KQCellMapController& c) {
            return c.EraseOneCell({1, 1});
        },
    };
    for (size_t i = 0; i < boosters.size(); ++i) {
        SCOPED_TRACE(i);
        Build(rows);
        const StepPtr step = boosters[i](*controller);
        ExpectBoosterStep(step);
        EXPECT_GT(step->GetMoveFrames().m_iFrameCount, 0);
        EXPECT_FALSE(step->GetMoveFrames().m_aFrames.empty());
        // The map is already full again when the step is returned; the frames describe the falls
        // that led there.
        EXPECT_TRUE(board.map->FindAllEmptyValidCell().empty());
    }
}

TEST(BoosterFatal, ReportsAMissingBoardOrLevel) {
    auto level = std::make_shared<FakeLevelRuntime>();
    auto withoutBoard = KQCellMapController::Create();
    // Init's result is not checked here, as the missing part is the point. Each controller lacks
    // just one of board and level, so the message shows which check was hit.
    withoutBoard->Init(level, nullptr);
    KQOBJECTS_ERASED_LIST erased;
    KQCELLS_MODIFIED cellsModified;
    KQOBJECTS_NEW_GENERATED newGenerated;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_MOVED moved;
    const std::set<KQCELLINDEX> cells = {{0, 0}};
    EXPECT_FATAL(withoutBoard->EraseOneRow(0), "CellMap must be valid!");
    EXPECT_FATAL(withoutBoard->EraseOneCol(0), "CellMap must be valid!");
    // The wording is matched as it stands: row and column say "must", while type, cell and cells
    // say "Must".
    EXPECT_FATAL(withoutBoard->EraseOneType({0, 0}, 1), "CellMap Must be valid!");
    EXPECT_FATAL(withoutBoard->EraseOneCell({0, 0}), "CellMap Must be valid!");
    EXPECT_FATAL(
        withoutBoard->EraseCells(cells, erased, cellsModified, newGenerated, stateModified, moved),
        "CellMap Must be valid!");

    // The board is built with a real level and then given to a controller without one, so nothing
    // but the controller's own level is missing.
    TestBoard board = BuildBoard({"1 2 3", "4 5 6", "2 3 1"}, level);
    auto withoutLevel = KQCellMapController::Create();
    withoutLevel->Init(nullptr, board.map);
    EXPECT_FATAL(withoutLevel->EraseOneRow(0), "Level instance must be valid!");
    EXPECT_FATAL(withoutLevel->EraseOneCol(0), "Level instance must be valid!");
    EXPECT_FATAL(withoutLevel->EraseOneType({0, 0}, 1), "Level Must be valid!");
    EXPECT_FATAL(withoutLevel->EraseOneCell({0, 0}), "Level Must be valid!");
    EXPECT_FATAL(
        withoutLevel->EraseCells(cells, erased, cellsModified, newGenerated, stateModified, moved),
        "Level Must be valid!");
}
