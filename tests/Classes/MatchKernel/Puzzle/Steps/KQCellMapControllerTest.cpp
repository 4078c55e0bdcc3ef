/*
 * Checks how a controller settles a board, accepts or undoes a player's swap, updates anger and
 * soil, and saves and restores its state. A swap goes through SwitchCell, which only decides
 * whether it stays; Stablize then finds the changed objects, clears and merges lines, or picks the
 * stash, end or shuffle step for a board at rest. Boards are written as rows of text and the level
 * is a fake that records the questions it is asked. Init must give the controller a board before
 * most of this work, and several tests pin down what happens without one.
 */
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Indexes = std::vector<KQCELLINDEX>;

// Takes the square from each object's parent cell, so the objects must still stand on a board. The
// order of the list is kept.
Indexes PositionsOf(const KQObjectList& objects) {
    Indexes positions;
    for (const std::shared_ptr<KQObject>& object : objects) {
        positions.push_back(object->GetParentCell()->GetIndex());
    }
    return positions;
}

// Build replaces board and controller but keeps the level, whose recorded queries therefore add up
// within a test.
class ControllerTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        ASSERT_TRUE(controller->Init(level, board.map));
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

}  // namespace

TEST_F(ControllerTest, FindsTheNormalPiecesOnWhichObjectsMayBePlaced) {
    // Top row: generating; a climber, a grove square, an ice and a frozen piece.
    Build({
        "1 2 3 4",
        "5 1C *2 21",
        "3 4 5 6",
        "1 2 1f 3",
    });
    // The 3 at (0, 2) could be replaced, so only this exclusion keeps it out of both lists.
    const std::set<KQCELLINDEX> excluded = {{0, 2}};
    // With false the generating top row is left out, which gives 7 squares; with true its four
    // squares come first and make 11. Both lists run row by row.
    EXPECT_EQ(PositionsOf(controller->FindReplacableObjects(excluded, false)),
              (Indexes{{0, 1}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {3, 3}}));
    EXPECT_EQ(PositionsOf(controller->FindReplacableObjects(excluded, true)), (Indexes{{0, 0},
                                                                                       {1, 0},
                                                                                       {2, 0},
                                                                                       {3, 0},
                                                                                       {0, 1},
                                                                                       {1, 2},
                                                                                       {2, 2},
                                                                                       {3, 2},
                                                                                       {0, 3},
                                                                                       {1, 3},
                                                                                       {3, 3}}));
}

TEST_F(ControllerTest, ClearsThePlusCountsOfPiecesNotKept) {
    Build({"1 2 3", "4 5 6", "1 2 3"});
    // The board holds nothing but normal pieces, so each movable object can be treated as one.
    for (const std::shared_ptr<KQObject>& object : board.map->FindAllMovableObjects()) {
        object->GetAsNormal()->SetPlusCount(3);
    }
    // The pieces to keep are named by object, not by square.
    controller->ClearObjectScore({board.object(1, 1)});
    EXPECT_EQ(board.object(1, 1)->GetAsNormal()->GetPlusCount(), 3);
    EXPECT_EQ(board.object(0, 0)->GetAsNormal()->GetPlusCount(), 0);
    EXPECT_EQ(board.object(2, 2)->GetAsNormal()->GetPlusCount(), 0);
}

TEST_F(ControllerTest, ClearingScoresOfAPieceMarkedNotNormalIsFatal) {
    Build({"1 2 3", "4 5 6", "1 2 3"});
    // Parsing the changed JSON alters only the flag; the object keeps its class. The check must
    // therefore look at the flag.
    Json::Value json = board.object(1, 1)->toJSON();
    json["m_bIsNormal"] = false;
    board.object(1, 1)->Parse(json);
    EXPECT_FATAL(controller->ClearObjectScore({}), "Should be Normal object");
}

// The middle egg touches two others of the set and each end only one, so the merge goes to (1, 1).
TEST_F(ControllerTest, PlacesAMergeOnTheBestConnectedObject) {
    Build({"4 5 6 4", "8 8 8 5", "6 4 5 6", "4 5 6 4"});
    const KQObjectSet line = {board.object(0, 1), board.object(1, 1), board.object(2, 1)};
    EXPECT_EQ(controller->CalculateNewGenPos(line), KQCELLINDEX(1, 1));
}

// The 5 at (2, 1) separates (3, 1) from the other two. One object without a neighbour in the set
// is enough to be fatal, even though the others touch.
TEST_F(ControllerTest, AMergeObjectWithoutNeighbourInItsSetIsFatal) {
    Build({"4 5 6 4", "8 8 5 8", "6 4 5 6", "4 5 6 4"});
    const KQObjectSet apart = {board.object(0, 1), board.object(1, 1), board.object(3, 1)};
    EXPECT_FATAL(controller->CalculateNewGenPos(apart),
                 "Object to be erased should connect to at least 1 neighbour object");
}

TEST_F(ControllerTest, TheMovedObjectOfAMergingLineTakesTheMerge) {
    Build({"4 5 6 4", "8 8 3 8", "6 4 5 6", "4 5 6 4"});
    const std::shared_ptr<KQObject> moved = board.object(3, 1);
    const std::shared_ptr<KQObject> other = board.object(2, 1);
    // Swaps the cells directly instead of through SwitchCell. Row 1 becomes 8 8 8 3, and Stablize
    // has to find the exchanged objects by itself.
    ASSERT_TRUE(board.cell(2, 1)->SwitchObjectWith(board.cell(3, 1)));

    std::shared_ptr<KQCellMapStablizeStep> step = controller->Stablize(true, true);
    ASSERT_NE(step, nullptr);
    // Both exchanged objects count as changed, including the 3 that lines nothing up.
    EXPECT_EQ(controller->GetDiffObjs(), (KQObjectSet{moved, other}));
    EXPECT_EQ(step->GetStepType(), 0);
    EXPECT_TRUE(step->IsMove());
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    const KQOBJECT_GENERATED& generated = step->GetErasedObjects()[0].m_kGenerated;
    // Connections alone would choose the middle square (1, 1); the moved egg at (2, 1) takes
    // precedence.
    EXPECT_EQ(generated.m_kPos, KQCELLINDEX(2, 1));
    EXPECT_EQ(board.object(2, 1), generated.m_pObject);
    EXPECT_EQ(board.object(2, 1)->GetType(), 9);
}

TEST_F(ControllerTest, ABoardAtRestEndsTheMoveOrShufflesWhenNoMoveIsLeft) {
    // No row or column has equal pieces next to each other, so Stablize finds nothing to clear and
    // goes on to the steps of a board at rest.
    Build({"4 5 6", "5 6 4", "6 4 5"});
    level->possibleMoveExists = true;
    std::shared_ptr<KQCellMapStablizeStep> step = controller->Stablize(true, true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_END);
    EXPECT_TRUE(step->IsMove());
    // One search is made, and it asks with false; the search that follows a shuffle asks with
    // true.
    EXPECT_EQ(level->possibleMoveQueries, (std::vector<bool>{false}));

    level->possibleMoveExists = false;
    // The same resting board now has no possible move, so a shuffle takes the place of the end
    // step. The false for the move is passed on to the step.
    step = controller->Stablize(false, false);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_SHUFFLE);
    EXPECT_FALSE(step->IsMove());
    EXPECT_TRUE(controller->IsJustShuffled());
}

TEST_F(ControllerTest, WorkingWithoutABoardIsFatal) {
    // Created but never given a board through Init.
    auto empty = KQCellMapController::Create();
    EXPECT_FATAL(empty->Stablize(false, false), "CellMap must be valid during stablizing!");
    EXPECT_FATAL(empty->FindReplacableObjects({}, true), "CellMap must be valid!");
    KQOBJECTS_STATE_MODIFIED changes;
    EXPECT_FATAL(empty->UpdateObjectsAngryState(changes), "CellMap must be valid!");
}

TEST_F(ControllerTest, AStepIsMadeOnlyFromARecordWithoutFrames) {
    Build({"4 5 6", "5 6 4", "6 4 5"});
    KQCELLMAP_STABLIZE_STEP_INIT init;
    std::shared_ptr<KQCellMapStablizeStep> step = controller->CreateStep(init, false);
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->IsMove());
    EXPECT_TRUE(step->IsStable());

    // Even an empty frames record is refused: the pointer must be null, because CreateStep fills
    // the board and makes the frames itself.
    KQOBJECT_FRAMES frames;
    init.m_pMoveFrames = &frames;
    EXPECT_FATAL(controller->CreateStep(init, false),
                 "Frames should have not been initialized yet!");
}

TEST_F(ControllerTest, ItsFillFollowsARebuiltBoardAndKeepsNoLevelAlive) {
    Build({"4 5 6", "5 _ 4", "6 4 5"});
    // Counted after Build, so that a reference kept by the controller's fill after a step would
    // show as a difference.
    const long levelUses = level.use_count();
    KQCELLMAP_STABLIZE_STEP_INIT init;
    // One gap at (1, 1) moves two objects: the piece above it falls in and a new one takes the top
    // square.
    ASSERT_EQ(controller->CreateStep(init, false)->GetMoveFrames().m_aFrames.size(), 2u);
    EXPECT_EQ(level.use_count(), levelUses);

    // New cells, larger, all empty: the fill of the old cells would not do.
    board.map->Initialize(testing_support::CellDataOf({"1 1 1 1", "1 1 1 1", "1 1 1 1", "1 1 1 1"}),
                          level);
    // The same controller must now fill 16 empty cells. All 16 pieces are new, and columns four
    // deep take 4 frames, which a fill still bound to the old three by three cells could not give.
    const std::shared_ptr<KQCellMapStablizeStep> step = controller->CreateStep(init, false);
    EXPECT_EQ(step->GetMoveFrames().m_iFrameCount, 4);
    EXPECT_EQ(step->GetMoveFrames().m_aFrames.size(), 16u);
    EXPECT_TRUE(board.map->FindAllEmptyValidCell().empty());
    // Checked again after the rebuild, because making a new fill is another chance to hold on to
    // the level.
    EXPECT_EQ(level.use_count(), levelUses);
}

TEST_F(ControllerTest, GrassCalmsAndMudAngers) {
    Build({
        "#1a &2 #3",
        "&4a &21 5",
        "6 #1 &2",
    });
    KQOBJECTS_STATE_MODIFIED changes;
    EXPECT_TRUE(controller->UpdateObjectsAngryState(changes));
    // Only real changes are listed: (0, 0) is calmed by grass, (1, 0) and (2, 2) are angered by
    // mud. The calm pieces on grass and the angry 4 on mud are already as their floor wants them,
    // and the ice at (1, 1) does not get angry.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].m_kChanged.m_kPos, KQCELLINDEX(0, 0));
    EXPECT_EQ(changes[1].m_kChanged.m_kPos, KQCELLINDEX(1, 0));
    EXPECT_EQ(changes[2].m_kChanged.m_kPos, KQCELLINDEX(2, 2));
    EXPECT_EQ(changes[0].m_iChangeType, 1);
    EXPECT_FALSE(board.object(0, 0)->IsAngry());
    EXPECT_TRUE(board.object(1, 0)->IsAngry());
    EXPECT_FALSE(board.object(2, 0)->IsAngry());
    EXPECT_TRUE(board.object(0, 1)->IsAngry());
    EXPECT_FALSE(board.object(1, 1)->IsAngry());
    EXPECT_TRUE(board.object(2, 2)->IsAngry());
}

TEST_F(ControllerTest, AngerFollowsFloorsChangedInPlay) {
    Build({"1 2 3", "4 5 6", "6 4 5"});
    KQOBJECTS_STATE_MODIFIED changes;
    // The floor is changed in two ways, by the setter and by parsing the cell. Both must be
    // noticed by the next update, so floors found once at the start cannot simply be reused.
    board.cell(0, 0)->SetCellType(3);
    board.cell(1, 0)->Parse(JsonOf(R"({"m_iCellType": 3})"));
    EXPECT_TRUE(controller->UpdateObjectsAngryState(changes));
    EXPECT_TRUE(board.object(0, 0)->IsAngry());
    EXPECT_TRUE(board.object(1, 0)->IsAngry());

    board.cell(0, 0)->SetCellType(2);
    // Only (0, 0) changes this time; the piece at (1, 0) is angry already and gets no second
    // record.
    EXPECT_TRUE(controller->UpdateObjectsAngryState(changes));
    EXPECT_FALSE(board.object(0, 0)->IsAngry());
    EXPECT_TRUE(board.object(1, 0)->IsAngry());
    // The list is added to, not emptied: two changes from the first call and one from the second.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ControllerTest, ErasesTheSoilUnderObjectsThatClearIt) {
    level->targetTypes = {{20, false}};
    Build({"@1 @21 2", "4 5 6", "6 4 5"});
    KQOBJECTS_ERASED group;
    // The order matters, since the checks below address the entries by position: a piece on soil,
    // an ice on soil, a piece without soil.
    for (const KQCELLINDEX& at : {KQCELLINDEX(0, 0), KQCELLINDEX(1, 0), KQCELLINDEX(2, 0)}) {
        group.emplace_back(board.map->GetObjectPtr(at), at, false, false);
    }
    controller->EraseSoil(group);
    EXPECT_TRUE(group[0].m_bIsSoilErased);
    EXPECT_FALSE(group[1].m_bIsSoilErased);
    EXPECT_FALSE(group[2].m_bIsSoilErased);
    // Cleared soil leaves cell type 1, while the soil under the ice keeps type 4.
    EXPECT_EQ(board.cell(0, 0)->GetCellType(), 1);
    EXPECT_EQ(board.cell(1, 0)->GetCellType(), 4);
    // The level is fed once, for the one soil that was cleared.
    EXPECT_EQ(level->fedTypes, (std::vector<KQOBJECT_TYPE>{20}));
}

// Needs a controller without a level, so Build is not used. Without a level to count the soil, the
// cell keeps its type and the entry is not marked.
TEST_F(ControllerTest, LeavesTheSoilWithoutALevel) {
    board = BuildBoard({"@1 2 3", "4 5 6", "6 4 5"}, level);
    controller = KQCellMapController::Create();
    controller->Init(nullptr, board.map);
    KQOBJECTS_ERASED group;
    group.emplace_back(board.object(0, 0), KQCELLINDEX(0, 0), false, false);
    controller->EraseSoil(group);
    EXPECT_FALSE(group[0].m_bIsSoilErased);
    EXPECT_EQ(board.cell(0, 0)->GetCellType(), 4);
}

TEST(ControllerFieldsTest, StartAtRestAndInitLetsTheClimbersClimbFirst) {
    std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    EXPECT_EQ(controller->GetClimberPhase(), 0);
    EXPECT_FALSE(controller->IsElectrodeAfterMove());
    EXPECT_FALSE(controller->IsJustShuffled());
    EXPECT_EQ(controller->GetMovePhase(), 0);
    EXPECT_FALSE(controller->IsConveyorMoved());
    // Even an Init without level and board sets the climber phase, from 0 to 1. The move phase
    // stays 0, so 1 there comes only from restoring.
    controller->Init(nullptr, nullptr);
    EXPECT_EQ(controller->GetClimberPhase(), 1);
    EXPECT_EQ(controller->GetMovePhase(), 0);
}

TEST_F(ControllerTest, TheArchiveListsTheSquaresOfTheDiffObjectsStillOnTheBoard) {
    Build({"4 5 6 4", "8 8 3 8", "6 4 5 6", "4 5 6 4"});
    // Makes row 1 read 8 8 8 3, so the swap is accepted and the next call merges the eggs.
    ASSERT_EQ(controller->SwitchCell({2, 1}, {3, 1}), KQCellMapController::kSwitchAccepted);
    ASSERT_NE(controller->Stablize(true, true), nullptr);
    // The swapped egg merged away (the merge now stands on its square); the 3 stays.
    ASSERT_EQ(controller->GetDiffObjs().size(), 2u);
    Json::Value written(Json::arrayValue);
    written.append(KQCELLINDEX(3, 1).toJSON());
    EXPECT_EQ(controller->toJSON()["m_diffObjs"], written);
}

TEST_F(ControllerTest, ARestoredControllerWritesTheSquaresItRead) {
    Build({"4 5 6 4", "5 _ 4 5", "6 4 5 6", "4 5 6 4"});
    Json::Value archive(Json::objectValue);
    // Four entries cover the cases: two squares with pieces, one empty square that is dropped
    // silently, and a number that is logged and skipped.
    archive["m_diffObjs"].append(KQCELLINDEX(2, 0).toJSON());
    archive["m_diffObjs"].append(KQCELLINDEX(1, 1).toJSON());  // empty
    archive["m_diffObjs"].append(KQCELLINDEX(3, 3).toJSON());
    archive["m_diffObjs"].append(5);  // no square, not (0, 0)
    LogCapture log;
    controller->Parse(archive);
    EXPECT_TRUE(log.contains("m_diffObjs entry is no cell index", 2));
    // Parse puts the controller in phase 1, the phase in which the next end step gives no bonus.
    EXPECT_EQ(controller->GetMovePhase(), 1);
    // Squares are turned back into the objects standing on them, so the board must be in place
    // before Parse is called.
    EXPECT_EQ(controller->GetDiffObjs(), (KQObjectSet{board.object(2, 0), board.object(3, 3)}));
    Json::Value expected(Json::arrayValue);
    expected.append(KQCELLINDEX(2, 0).toJSON());
    expected.append(KQCELLINDEX(3, 3).toJSON());
    // Json arrays compare element by element, so the squares must come out in this order too.
    EXPECT_EQ(controller->toJSON()["m_diffObjs"], expected);
}

TEST_F(ControllerTest, ParsingAnythingButAnObjectOnlyMarksTheControllerRestored) {
    Build({"4 5 6", "5 6 4", "6 4 5"});
    Json::Value archive(Json::objectValue);
    archive["m_diffObjs"].append(KQCELLINDEX(1, 1).toJSON());
    controller->Parse(archive);
    ASSERT_EQ(controller->GetDiffObjs().size(), 1u);
    for (const Json::Value& value : {Json::Value(), Json::Value(3), Json::Value("x")}) {
        // Set away from 1 first, so that each pass shows Parse itself setting the phase.
        controller->SetMovePhase(2);
        controller->Parse(value);
        EXPECT_EQ(controller->GetMovePhase(), 1);
        // A value that is no object leaves the earlier diff objects alone, unlike an object that
        // lacks the list.
        EXPECT_EQ(controller->GetDiffObjs().size(), 1u);
    }
    // An object without a readable list empties the diff objects.
    controller->Parse(Json::Value(Json::objectValue));
    EXPECT_TRUE(controller->GetDiffObjs().empty());
}

TEST_F(ControllerTest, ARestoredControllerWithoutBoardKeepsNoDiffObjects) {
    std::shared_ptr<KQCellMapController> bare = KQCellMapController::Create();
    Json::Value archive(Json::objectValue);
    archive["m_diffObjs"].append(KQCELLINDEX(0, 0).toJSON());
    // Without a board there is nothing to look the square up on, so it is dropped, but the
    // controller still counts as restored.
    bare->Parse(archive);
    EXPECT_EQ(bare->GetMovePhase(), 1);
    EXPECT_TRUE(bare->GetDiffObjs().empty());
    // The list is written as an empty array; a Json null would not compare equal to it.
    EXPECT_EQ(bare->toJSON()["m_diffObjs"], Json::Value(Json::arrayValue));
}

TEST_F(ControllerTest, RefusesSwapsThatAreNoMove) {
    Build({
        "1 2 3 4",
        "2 3f 4 36",
        "3 4 _ 1",
        "4 1 2 3",
    });
    // Covers the squares used by the first cases, to show that a refused swap leaves the pieces
    // where they were.
    const KQObjectList before = {board.object(0, 0), board.object(1, 0), board.object(0, 1)};
    struct Case {
        KQCELLINDEX a;
        KQCELLINDEX b;
        const char* why;
    };
    // Each pair breaks a rule of its own. The pairs off the grid and those with a frozen,
    // immovable or missing object are direct neighbours, so the distance check alone would let
    // them through.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {2, 0}, "two squares apart"},
             {{0, 0}, {1, 1}, "diagonal"},
             {{0, 0}, {0, 0}, "the same square"},
             {{0, 0}, {-1, 0}, "off the grid"},
             {{3, 3}, {3, 4}, "off the grid below"},
             {{9, 9}, {9, 8}, "both off the grid"},
             {{1, 0}, {1, 1}, "frozen neighbour"},
             {{3, 0}, {3, 1}, "immovable electrode"},
             {{2, 1}, {2, 2}, "empty square"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(controller->SwitchCell(c.a, c.b), KQCellMapController::kSwitchRefused);
    }
    EXPECT_EQ(board.object(0, 0), before[0]);
    EXPECT_EQ(board.object(1, 0), before[1]);
    EXPECT_EQ(board.object(0, 1), before[2]);
}

TEST_F(ControllerTest, ASwapThatLinesNothingUpIsUndone) {
    Build({"1 2 3", "4 5 6", "1 2 3"});
    const std::shared_ptr<KQObject> a = board.object(0, 0);
    const std::shared_ptr<KQObject> b = board.object(1, 0);
    // Row 0 becomes 2 1 3, which lines up with nothing. Undone differs from refused: the swap was
    // allowed and tried, then taken back.
    EXPECT_EQ(controller->SwitchCell({0, 0}, {1, 0}), KQCellMapController::kSwitchUndone);
    EXPECT_EQ(board.object(0, 0), a);
    EXPECT_EQ(board.object(1, 0), b);
    // Undoing must restore the object's link to its cell as well as the cell's link to the object.
    EXPECT_EQ(a->GetParentCell(), board.cell(0, 0));
}

TEST_F(ControllerTest, ASwapIntoALineStays) {
    Build({"1 2 1", "4 1 6", "2 3 4"});
    const std::shared_ptr<KQObject> moved = board.object(1, 1);
    // The 1 moves up between two others and row 0 becomes 1 1 1.
    EXPECT_EQ(controller->SwitchCell({1, 1}, {1, 0}), KQCellMapController::kSwitchAccepted);
    EXPECT_EQ(board.object(1, 0), moved);
    // SwitchCell leaves the line in place; clearing it is the work of the next Stablize.
    EXPECT_FALSE(board.map->CheckIsStable());
}

TEST_F(ControllerTest, ASwappedSuperBoomIsTriggeredWithoutALine) {
    // The boom is always the first argument; what changes is its square, and with it the direction
    // of the swap.
    for (const KQCELLINDEX& boom : {KQCELLINDEX(0, 0), KQCELLINDEX(1, 0)}) {
        SCOPED_TRACE(boom.x);
        Build({"12 2 3", "4 5 6", "1 2 3"});
        const KQCELLINDEX other = boom.x == 0 ? KQCELLINDEX(1, 0) : KQCELLINDEX(0, 0);
        // Either square may be the one the player touched.
        if (boom.x == 1) {
            ASSERT_TRUE(board.cell(0, 0)->SwitchObjectWith(board.cell(1, 0)));
        }
        std::shared_ptr<KQObject> superBoom = board.object(boom.x, boom.y);
        // The swap lines up nothing and would be undone for normal pieces. The boom makes it
        // count, and it is triggered and stands on the other square.
        EXPECT_EQ(controller->SwitchCell(boom, other), KQCellMapController::kSwitchAccepted);
        EXPECT_TRUE(superBoom->GetAsBoom()->IsTriggered());
        EXPECT_EQ(board.object(other.x, other.y), superBoom);
    }
}

TEST_F(ControllerTest, AGrassMakerTakesOnlyACalmWaterPiece) {
    Build({"19 2 3", "4 5 6", "1 4 3"});
    std::shared_ptr<KQObject> maker = board.object(0, 0);
    std::shared_ptr<KQObject> water = board.object(1, 0);
    // No line comes of this swap either; it is accepted because the maker takes the water piece
    // and remembers it as its trigger.
    EXPECT_EQ(controller->SwitchCell({1, 0}, {0, 0}), KQCellMapController::kSwitchAccepted);
    EXPECT_EQ(maker->GetAsGrassMaker()->GetTriggerObj(), water);

    Build({"19 2a 3", "4 5 6", "1 4 3"});
    maker = board.object(0, 0);
    // An angry water piece is not taken, so the swap counts as an ordinary one without a line and
    // is undone.
    EXPECT_EQ(controller->SwitchCell({0, 0}, {1, 0}), KQCellMapController::kSwitchUndone);
    EXPECT_EQ(maker->GetAsGrassMaker()->GetTriggerObj(), nullptr);
    EXPECT_EQ(board.object(0, 0), maker);
}

// A missing board is fatal here, whereas bad squares on a board are merely refused.
TEST_F(ControllerTest, SwitchingWithoutABoardIsFatal) {
    auto empty = KQCellMapController::Create();
    EXPECT_FATAL(empty->SwitchCell({0, 0}, {1, 0}), "Invalid cellmap instance");
}

TEST_F(ControllerTest, ABoardAtRestGivesTheStashItsTurnFirst) {
    // Two charged electrodes in a row strike the square between them.
    Build({"36s1 1 36s1", "4 5 6", "5 6 4"});
    level->possibleMoveExists = true;
    std::shared_ptr<KQCellMapStablizeStep> step = controller->Stablize(true, true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_STASH);
    // The stash step is chosen before the search for a possible move, so the level has not been
    // asked yet.
    EXPECT_TRUE(level->possibleMoveQueries.empty());
}

TEST_F(ControllerTest, TheExtraStepComesFromTheLevel) {
    Build({"4 5 6", "5 6 4", "6 4 5"});
    std::shared_ptr<KQCellMapStablizeStep> offBoard = KQCellMapStablizeStep::Create(4);
    level->extraSteps = {offBoard};
    // The argument is passed on to the level, which hands over its one waiting step.
    EXPECT_EQ(controller->CreateExtraStep(true), offBoard);
    // Nothing is left in the level, so the result is null. This call asks with false, as the
    // second recorded query shows.
    EXPECT_EQ(controller->ExecuteExtraStep(), nullptr);
    EXPECT_EQ(level->extraStepQueries, (std::vector<bool>{true, false}));

    std::shared_ptr<KQCellMapController> levelless = KQCellMapController::Create();
    levelless->Init(nullptr, board.map);
    // A controller without a level has no extra step and returns null instead of ending fatally.
    EXPECT_EQ(levelless->ExecuteExtraStep(), nullptr);
}
