/*
 * Checks the steps a controller makes around a board at rest: shuffle, end of move, hero mode and
 * climber rescue. Each test writes a board as rows of text, puts a controller on it together with
 * a fake level, calls a step method and compares the returned step, the changed board and what the
 * level recorded. The level supplies targets, left moves and the answer to the search for a
 * possible move, so those are set before the step is made. A returned step may be asked for its
 * successor with Stablize, and that call can shuffle the board or store the level.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using StepPtr = std::shared_ptr<KQCellMapStablizeStep>;
using Squares = std::vector<KQCELLINDEX>;

// A test may call Build more than once: board and controller are replaced, but the level stays, so
// its targets and recorded queries carry over unless the test replaces it.
class StepsTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        // An ASSERT in a helper leaves only the helper, so a test goes on after a failed Init.
        ASSERT_TRUE(controller->Init(level, board.map));
    }

    // The square must hold a normal piece, because both pointers are used without a check.
    int32_t PlusOf(int x, int y) const { return board.object(x, y)->GetAsNormal()->GetPlusCount(); }

    // Exists before Build, so a test can set targets first and hand the same level to both board
    // and controller.
    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

// Keeps the order of the records, so comparing the result also checks the order in which the
// pieces scored.
Squares SquaresOf(const KQOBJECTS_SCORE_MODIFIED& scores) {
    Squares squares;
    for (const KQOBJECT_SCORE_MODIFIED& score : scores) {
        squares.push_back(score.m_kChanged.m_kPos);
    }
    return squares;
}

// Every object with the square it stands on.
std::map<std::shared_ptr<KQObject>, KQCELLINDEX> Placement(const TestBoard& board) {
    // The keys are shared pointers, which keep erased objects alive. Their addresses cannot be
    // reused by refilled pieces, so a lookup by object stays reliable after a step.
    std::map<std::shared_ptr<KQObject>, KQCELLINDEX> placement;
    const int size = board.map->GetMapSize();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Empty squares would otherwise all share the null key.
            if (board.object(x, y)) {
                placement[board.object(x, y)] = KQCELLINDEX(x, y);
            }
        }
    }
    return placement;
}

}  // namespace

TEST_F(StepsTest, ShuffleMovesOnlyShufflableObjectsAndListsTheirOldSquares) {
    KQRandomSeed(7);
    // At most two of a type: no shuffle can line three up. A frozen piece, a climber and
    // an electrode stay where they are.
    Build({
        "1 2 3 1",
        "4 5f 6 2",
        "3C 4 36 5",
        "6 1 2 3",
    });
    level->possibleMoveExists = true;
    const auto before = Placement(board);
    // Holds the objects themselves, not their squares, so that the comparison after the shuffle
    // shows the same three pieces still in place.
    const KQObjectList staying = {board.object(1, 1), board.object(0, 2), board.object(2, 2)};

    const KQOBJECTS_WITH_POS shuffled = controller->Shuffle();
    // Sixteen squares less the three that stay give 13.
    ASSERT_EQ(shuffled.size(), 13u);
    std::set<KQCELLINDEX> oldSquares;
    for (const KQOBJECT_WITH_POS& entry : shuffled) {
        // The recorded square is the one the object left; its new square is found through its
        // parent cell.
        EXPECT_EQ(before.at(entry.m_pObject), entry.m_kPos);
        // The link must hold in both directions after the move: the object names its cell and that
        // cell names the object.
        EXPECT_EQ(entry.m_pObject->GetParentCell()->GetCellObject(), entry.m_pObject);
        oldSquares.insert(entry.m_kPos);
    }
    // The set drops duplicates, so 13 entries mean that no old square is listed twice.
    EXPECT_EQ(oldSquares.size(), 13u);
    EXPECT_EQ((KQObjectList{board.object(1, 1), board.object(0, 2), board.object(2, 2)}), staying);
    // Placement has one entry per object, so an equal size shows that none was lost or put on two
    // squares.
    EXPECT_EQ(Placement(board).size(), before.size());
    EXPECT_TRUE(board.map->CheckIsStable());
    // A move is possible: the adjuster is not needed and the level goes on.
    EXPECT_EQ(level->possibleMoveQueries, (std::vector<bool>{true}));
    EXPECT_FALSE(level->shuffleFailed);
}

// With nine equal pieces every arrangement has lines, so no retry can succeed. The shuffle still
// reports all nine moves and leaves the lines on the board instead of failing the level.
TEST_F(StepsTest, ShufflingPiecesOfOneTypeKeepsTheLastPlacementForTheCascade) {
    KQRandomSeed(3);
    Build({"1 1 1", "1 1 1", "1 1 1"});
    LogCapture log;
    const KQOBJECTS_WITH_POS shuffled = controller->Shuffle();
    EXPECT_EQ(shuffled.size(), 9u);
    EXPECT_FALSE(board.map->CheckIsStable());
    // The search for a possible move is skipped while the board still has lines.
    EXPECT_TRUE(level->possibleMoveQueries.empty());
    EXPECT_FALSE(level->shuffleFailed);
    EXPECT_TRUE(log.contains("No shuffle without lines"));
}

TEST_F(StepsTest, AShuffleThatLeavesNoMoveFailsTheLevelAndEndsTheMove) {
    KQRandomSeed(5);
    Build({"1 2 3", "4 5 6", "2 3 4"});
    // The search after the shuffle finds nothing, and neither does the attempt to arrange a move.
    level->possibleMoveExists = false;
    LogCapture log;
    const StepPtr step = controller->CreateShuffleStep(true);
    // A failed shuffle still gives a step; the failure shows in the level's flag and in the log.
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_SHUFFLE);
    EXPECT_TRUE(level->shuffleFailed);
    EXPECT_TRUE(log.contains("No possible move can be arranged", 2));

    // Its successor finds the board still without a move and does not shuffle again.
    EXPECT_EQ(step->Stablize(), nullptr);
    EXPECT_TRUE(log.contains("Shuffle has failed", 2));
    // The successor of a failed shuffle ends the chain without storing the level.
    EXPECT_EQ(level->storeCount, 0);
}

TEST_F(StepsTest, TheShuffleStepCarriesTheResultAndSkipsTheNextStash) {
    KQRandomSeed(11);
    Build({"1 2 3", "4 5 6", "2 3 4"});
    level->possibleMoveExists = true;
    const StepPtr step = controller->CreateShuffleStep(true);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->IsMove());
    EXPECT_EQ(step->GetShuffleResult().size(), 9u);
    EXPECT_TRUE(controller->IsJustShuffled());
    // This call uses up the just-shuffled flag: it makes no step and clears the flag, so only one
    // stash turn is skipped.
    EXPECT_EQ(controller->CreateStashStep(true), nullptr);
    EXPECT_FALSE(controller->IsJustShuffled());
}

// The board is built with a level but the controller gets none, so Build cannot be used here. A
// missing level is no fatal error: the shuffle returns an empty list, the step is null and no
// piece moves.
TEST_F(StepsTest, WithoutALevelNothingIsShuffled) {
    board = BuildBoard({"1 2 3", "4 5 6", "2 3 4"}, level);
    controller = KQCellMapController::Create();
    controller->Init(nullptr, board.map);
    const auto before = Placement(board);
    EXPECT_TRUE(controller->Shuffle().empty());
    EXPECT_EQ(controller->CreateShuffleStep(true), nullptr);
    EXPECT_EQ(Placement(board), before);
    EXPECT_FALSE(controller->IsJustShuffled());
}

TEST_F(StepsTest, TheEndOfAMoveGivesTheGroveGrassAndSquirtGunBonuses) {
    level->targetTypes = {{2, false}, {3, false}, {4, false}};
    Build({
        "*1 #2 #3a 5",
        "30 4 _ 4",
        "6 5 4 6",
        "1 2 6 5",
    });
    // Taken before the step, because afterwards a wrapper stands on this square.
    const std::shared_ptr<KQObject> grovePiece = board.object(0, 0);
    // Set so that the check at the end can show that the end of a move clears it.
    controller->SetConveyorMoved(true);

    const StepPtr step = controller->CreateEndStep(true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_END);
    EXPECT_TRUE(step->IsMove());
    // Grass calms the angry piece first, so it gets its plus as well.
    ASSERT_EQ(step->GetObjectsStateModifiedPostFill().size(), 1u);
    EXPECT_EQ(step->GetObjectsStateModifiedPostFill()[0].m_kChanged.m_kPos, KQCELLINDEX(2, 0));

    ASSERT_EQ(step->GetObjectsNewGeneratedPostFill().size(), 1u);
    const KQOBJECT_NEW_GENERATED& wrapped = step->GetObjectsNewGeneratedPostFill()[0];
    EXPECT_EQ(wrapped.m_iGenerateType, 8);
    EXPECT_EQ(wrapped.m_kSource.m_pObject, grovePiece);
    ASSERT_EQ(wrapped.m_aNewObjects.size(), 1u);
    EXPECT_EQ(wrapped.m_aNewObjects[0].m_pObject, board.object(0, 0));
    // The grove piece is not destroyed: the wrapper that takes its square keeps it as its origin.
    EXPECT_EQ(board.object(0, 0)->GetAsWrapperObject()->GetOriginObj(), grovePiece);

    // The grass pieces at (1, 0) and (2, 0) score before those the jet passes in row 1. The jet
    // crosses the empty square (2, 1) without a record.
    EXPECT_EQ(SquaresOf(step->GetObjectsScoreModifiedPostFill()),
              (Squares{{1, 0}, {2, 0}, {1, 1}, {3, 1}}));
    EXPECT_EQ(PlusOf(1, 0), 2);
    EXPECT_EQ(PlusOf(2, 0), 2);
    EXPECT_EQ(PlusOf(3, 1), 2);
    ASSERT_EQ(step->GetSquirtGunModifiedPostFill().size(), 1u);
    const KQOBJECT_FROM_TO& jet = step->GetSquirtGunModifiedPostFill()[0];
    EXPECT_EQ(jet.m_kFrom, KQCELLINDEX(1, 1));
    EXPECT_EQ(jet.m_kTo, KQCELLINDEX(3, 1));
    EXPECT_EQ(jet.m_iAngle, 0);
    // The index is x + y * 8 of the gun's square, here 0 + 1 * 8. The factor stays 8 although this
    // board is four wide.
    EXPECT_EQ(jet.m_iGunIndex, 8);

    EXPECT_EQ(controller->GetMovePhase(), 2);
    EXPECT_FALSE(controller->IsConveyorMoved());
}

TEST_F(StepsTest, NoBonusOutsideAMoveOrForTheMoveARestoredLevelWasSavedWith) {
    level->targetTypes = {{2, false}};
    struct Case {
        bool isMove;
        int32_t phaseBefore;
        int32_t phaseAfter;
        bool conveyorMovedAfter;
    };
    // Phase 1 is what a controller has after Parse: the end step moves it on to 2 and clears the
    // conveyor flag, but gives no bonus. Outside a move, phase and flag stay as they were.
    for (const Case& c : {Case{true, 1, 2, false}, Case{false, 0, 0, true}}) {
        SCOPED_TRACE(c.isMove);
        Build({"*1 #2 3", "4 5 6", "2a 3 4"});
        // Build makes a new controller for each case, so phase and flag have to be set after it.
        controller->SetMovePhase(c.phaseBefore);
        controller->SetConveyorMoved(true);
        const StepPtr step = controller->CreateEndStep(c.isMove);
        EXPECT_TRUE(step->GetObjectsNewGeneratedPostFill().empty());
        EXPECT_TRUE(step->GetObjectsScoreModifiedPostFill().empty());
        // The 2 stands on grass and is a target, so a bonus would show here; an unwrapped type 1
        // on the grove square shows the same for the grove.
        EXPECT_EQ(PlusOf(1, 0), 0);
        EXPECT_EQ(board.object(0, 0)->GetType(), 1);
        EXPECT_EQ(controller->GetMovePhase(), c.phaseAfter);
        EXPECT_EQ(controller->IsConveyorMoved(), c.conveyorMovedAfter);
    }
}

TEST_F(StepsTest, TheEndStepNeedsAStableBoard) {
    // The three equal pieces in row 0 are a line still to be cleared, which makes the board
    // unstable.
    Build({"1 1 1", "4 5 6", "2 3 4"});
    EXPECT_FATAL(controller->CreateEndStep(true), "Cellmap must be Stable!");
}

TEST_F(StepsTest, SquirtGunJetsRunToTheLastSquareTheyPass) {
    // The rows under the gun hold only 4, 5 and 6, so just pieces of the top row can score.
    level->targetTypes = {{1, false}, {2, false}, {3, false}};
    struct Case {
        std::string top;
        KQCELLINDEX to;  // the invalid index: no jet
        Squares scored;
    };
    // A 30 shoots to the right and a 31 to the left. The jet crosses empty squares but ends at the
    // last object it passes, so "30 1 _ _" ends at (1, 0). A frozen piece or an electrode stops it
    // on the square before. An angry piece is passed but does not score. Scores run outward from
    // the gun, which gives 2, 1, 0 for "1 2 3 31".
    const std::vector<Case> cases = {
        {"30 1 2 3", {3, 0}, {{1, 0}, {2, 0}, {3, 0}}},
        {"30 1 _ _", {1, 0}, {{1, 0}}},
        {"30 _ _ 2", {3, 0}, {{3, 0}}},
        {"30 1 2f 3", {1, 0}, {{1, 0}}},
        {"30 1a 36 3", {1, 0}, {}},
        {"30 _ _ _", KQCELLINDEX::InvalidIndex, {}},
        {"31 1 2 3", KQCELLINDEX::InvalidIndex, {}},
        {"1 2 3 31", {0, 0}, {{2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        Build({c.top, "4 5 6 4", "5 6 4 5", "6 4 5 6"});
        KQOBJECTS_SCORE_MODIFIED scores;
        KQOBJECTS_SQUIRT_GUN_MODIFIED jets;
        controller->PlusTargetObjectsBySquirtGun(scores, jets, 2);
        EXPECT_EQ(SquaresOf(scores), c.scored);
        if (c.to == KQCELLINDEX::InvalidIndex) {
            EXPECT_TRUE(jets.empty());
        } else {
            ASSERT_EQ(jets.size(), 1u);
            EXPECT_EQ(jets[0].m_kTo, c.to);
        }
    }
}

// From (2, 2) on a board of three, the jets to the right and down would start outside, so two of
// the four remain. Angles grow clockwise with y pointing down: 180 is left, 270 is up.
TEST_F(StepsTest, AnAllWaysSquirtGunInACornerShootsOnlyOntoTheBoard) {
    Build({"4 5 6", "5 6 4", "6 4 34"});
    KQOBJECTS_SCORE_MODIFIED scores;
    KQOBJECTS_SQUIRT_GUN_MODIFIED jets;
    controller->PlusTargetObjectsBySquirtGun(scores, jets, 2);
    ASSERT_EQ(jets.size(), 2u);
    EXPECT_EQ(jets[0].m_kFrom, KQCELLINDEX(1, 2));
    EXPECT_EQ(jets[0].m_kTo, KQCELLINDEX(0, 2));
    EXPECT_EQ(jets[0].m_iAngle, 180);
    EXPECT_EQ(jets[1].m_kFrom, KQCELLINDEX(2, 1));
    EXPECT_EQ(jets[1].m_kTo, KQCELLINDEX(2, 0));
    EXPECT_EQ(jets[1].m_iAngle, 270);
    EXPECT_EQ(jets[1].m_iGunIndex, 2 + 2 * 8);
    // Jets are recorded even when none of the pieces they pass scores.
    EXPECT_TRUE(scores.empty());
}

TEST_F(StepsTest, AfterTheEndStepComeTheOffBoardObjectsThenAShuffleOrTheStoredLevel) {
    Build({"1 2 3", "4 5 6", "2 3 4"});
    const StepPtr offBoard = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_AFTER_END);
    level->extraSteps = {offBoard};
    level->possibleMoveExists = false;
    const StepPtr end = controller->CreateEndStep(true);
    // The level hands out its off-board step before anything is searched, shuffled or stored.
    EXPECT_EQ(end->Stablize(), offBoard);
    EXPECT_EQ(level->extraStepQueries, (std::vector<bool>{false}));

    // The same end step is asked again. The level has no extra step left now, and no move is
    // possible, so a shuffle follows.
    const StepPtr shuffle = end->Stablize();
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(shuffle->GetStepType(), KQSTABLIZE_STEP_TYPE_SHUFFLE);
    EXPECT_TRUE(shuffle->IsMove());
    EXPECT_EQ(level->storeCount, 0);

    // The shuffle above found no move and set this flag. It is reset because a level marked as
    // failed would not go on normally.
    level->shuffleFailed = false;
    level->possibleMoveExists = true;
    EXPECT_EQ(end->Stablize(), nullptr);
    // The level is stored once, only after the board has a possible move and nothing else is left
    // to do.
    EXPECT_EQ(level->storeCount, 1);
}

TEST_F(StepsTest, TheEndOfAMoveSearchesForAPossibleMoveAgainOnlyWhenItChangedAPiece) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t searches;
    };
    // Swapping (2, 0) and (2, 1) lines up row 0. Mud angers the piece on it at the end of
    // the move, which may change what a swap lines up.
    const std::vector<Case> cases = {
        {"plain", {"1 1 2", "2 3 1", "3 4 5"}, 1},
        {"mud", {"1 1 2", "2 3 1", "3 4 &5"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queries and stores add up in the level, so each case needs a fresh one for its counts.
        level = std::make_shared<FakeLevelRuntime>();
        Build(c.rows);
        // The first search happens here, when the board is found at rest. The end step can use its
        // answer as long as the end of the move changed no piece.
        const StepPtr end = controller->Stablize(true, true);
        ASSERT_NE(end, nullptr);
        ASSERT_EQ(end->GetStepType(), KQSTABLIZE_STEP_TYPE_END);
        EXPECT_EQ(end->Stablize(), nullptr);
        EXPECT_EQ(level->possibleMoveQueries.size(), c.searches);
        EXPECT_EQ(level->storeCount, 1);
    }
}

TEST_F(StepsTest, HeroModeSpendsUpToSixMovesOnRowsAndColumns) {
    // Both generators are seeded so that the chosen rows and columns are the same in each run.
    KQSetTwisterSeed(4);
    KQRandomSeed(4);
    struct Case {
        std::vector<std::string> rows;
        int32_t movesBefore;
        size_t points;
        int32_t movesAfter;
    };
    // One move pays for one point, up to six. Three moves give 3 points and leave 0; ten give 6
    // and leave 4. The third board holds only four objects and gives 4 points, so 10 - 4 = 6 moves
    // are left.
    const std::vector<Case> cases = {
        {{"1 2 3 4", "5 6 1 2", "3 4 5 6", "1 2 3 4"}, 3, 3, 0},
        {{"1 2 3 4", "5 6 1 2", "3 4 5 6", "1 2 3 4"}, 10, 6, 4},
        {{"1 _ _ _", "_ 2 _ _", "_ _ 36 _", "_ _ _ 4"}, 10, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movesBefore);
        Build(c.rows);
        level->targetTypes = {{1, false}};
        level->leftMoves = c.movesBefore;
        const auto before = Placement(board);
        const StepPtr step = controller->MakeHeroModeStep();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_STABLIZE);
        EXPECT_EQ(level->leftMoves, c.movesAfter);
        // The fill refills the cleared squares.
        EXPECT_GT(step->GetMoveFrames().m_iFrameCount, 0);
        const KQOBJECT_SUPER_POINTS& points = step->GetSuperPoints();
        ASSERT_EQ(points.size(), c.points);
        ASSERT_EQ(step->GetErasedObjects().size(), c.points);
        // Erased groups and points run in parallel: group i holds what point i cleared.
        for (size_t i = 0; i < points.size(); ++i) {
            const KQOBJECTS_ERASED& group = step->GetErasedObjects()[i];
            const bool byRow = points[i].m_iDirection == 0;
            EXPECT_EQ(group.m_iCombineType, 7);
            EXPECT_EQ(group.m_kImpact.m_iImpactType, byRow ? 7 : 8);
            EXPECT_EQ(group.m_kImpact.m_kCenter, points[i].m_kPoint);
            for (const KQOBJECT_ERASED& entry : group) {
                // A cleared row shares the y of its point, a cleared column the x.
                EXPECT_EQ(byRow ? entry.m_kPos.y : entry.m_kPos.x,
                          byRow ? points[i].m_kPoint.y : points[i].m_kPoint.x);
                EXPECT_EQ(entry.m_bIsTarget, entry.m_pObject->GetType() == 1);
                EXPECT_EQ(before.at(entry.m_pObject), entry.m_kPos);
                // An erased object still names its old cell, but the cell must no longer name the
                // object. Checking for an empty cell would not do, because the fill has put new
                // pieces there.
                EXPECT_NE(entry.m_pObject->GetParentCell()->GetCellObject(), entry.m_pObject);
            }
        }
    }
    // The electrode is no normal piece and stays.
    EXPECT_EQ(board.object(2, 2)->GetType(), 36);
    // Ends the fixed seeding, which would otherwise reach into later tests of the same process.
    KQClearTwisterSeed();
}

TEST_F(StepsTest, HeroModeNeedsAStableBoard) {
    Build({"1 1 1", "4 5 6", "2 3 4"});
    level->leftMoves = 3;
    EXPECT_FATAL(controller->MakeHeroModeStep(), "Super mode step must be on a stable cellmap");
    // Without Init the controller has no board, which is reported before stability is looked at.
    std::shared_ptr<KQCellMapController> bare = KQCellMapController::Create();
    EXPECT_FATAL(bare->MakeHeroModeStep(), "Cellmap must be valid during stablizing!");
}

TEST_F(StepsTest, TheRescueErasesTheClimbersOfTheTopThreeRows) {
    // The climbers' own types 1, 2 and 6 are not listed, so it is this entry that makes them count
    // as targets.
    level->targetTypes = {{37, true}};
    Build({
        ". 1C 2 3",
        "4 5 6C 1",
        "2C 3 4 5",
        "6C 1 2 3",
    });
    level->SetClimberOut(true);
    const StepPtr step = controller->EraseClimbersInDanger();
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(level->IsClimberOut());
    EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_STABLIZE);
    Squares erased;
    for (const KQOBJECTS_ERASED& group : step->GetErasedObjects()) {
        EXPECT_EQ(group.m_iCombineType, 1);
        EXPECT_EQ(group.m_shape.m_iPatternType, 7);
        // Each climber is erased in a group of its own, even though all belong to one step.
        ASSERT_EQ(group.size(), 1u);
        EXPECT_TRUE(group[0].m_bIsTarget);
        EXPECT_GT(group[0].m_iCountOnTarget, 0);
        erased.push_back(group[0].m_kPos);
    }
    // The groups follow the board row by row from the top.
    EXPECT_EQ(erased, (Squares{{1, 0}, {2, 1}, {0, 2}}));
    for (const KQOBJECTS_ERASED& group : step->GetErasedObjects()) {
        EXPECT_NE(group[0].m_pObject->GetParentCell()->GetCellObject(), group[0].m_pObject);
    }
    // Row 3 lies below the three rescued rows, so its climber stays.
    EXPECT_TRUE(board.object(0, 3)->IsClimber());
}

TEST_F(StepsTest, ARescueWithoutClimbersOnlyClearsTheFlag) {
    Build({"1 2 3", "4 5 6", "2 3 4"});
    level->SetClimberOut(true);
    const StepPtr step = controller->EraseClimbersInDanger();
    // Finding no climber still gives a step, just one without erased groups; null is kept for a
    // missing board or level.
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->GetErasedObjects().empty());
    EXPECT_FALSE(level->IsClimberOut());
}

TEST_F(StepsTest, TheRescueLogsWhatItLacks) {
    LogCapture log;
    // Unlike hero mode, the rescue logs a missing board and returns null instead of ending
    // fatally.
    EXPECT_EQ(KQCellMapController::Create()->EraseClimbersInDanger(), nullptr);
    EXPECT_TRUE(log.contains("EraseClimbersInDanger", 2));
    EXPECT_TRUE(log.contains("CellMap Must be valid!", 2));
    board = BuildBoard({"1 2", "3 4"}, level);
    std::shared_ptr<KQCellMapController> levelless = KQCellMapController::Create();
    // With a board in place, the missing level is the next thing reported.
    levelless->Init(nullptr, board.map);
    EXPECT_EQ(levelless->EraseClimbersInDanger(), nullptr);
    EXPECT_TRUE(log.contains("Level Must be valid!", 2));
}
