/*
 * Checks the steps that settle a board: which class is made for each kind, which records Init
 * takes over, and which step follows. A step is created by its kind, then given a controller and a
 * set of optional record pointers through Init, and then read or asked for its successor by
 * Stablize. A controller built on a small board ties the step to its map and level. Steps do not
 * keep that controller alive, so a test must hold it for as long as the step needs it.
 */
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

namespace {

// The caller gets the only lasting pointer to the controller and must store it if a step is to be
// used after Init.
std::shared_ptr<KQCellMapController> ControllerOn(const TestBoard& board) {
    std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    controller->Init(board.level, board.map);
    return controller;
}

}  // namespace

TEST(KQCellMapStablizeStepTest, CreateMakesTheClassOfEachKind) {
    for (KQSTABLIZE_STEP_TYPE kind = 0; kind <= 4; ++kind) {
        const std::shared_ptr<KQCellMapStablizeStep> step = KQCellMapStablizeStep::Create(kind);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetStepType(), kind);
    }
    // The kind number alone would also be right on a step of the wrong class, so the four special
    // kinds are checked by their class as well.
    EXPECT_NE(std::dynamic_pointer_cast<KQCellMapShuffleStep>(
                  KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_SHUFFLE)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KQCellMapStashStep>(
                  KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STASH)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KQCellMapEndStep>(
                  KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_END)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KQCellMapAfterEndStep>(
                  KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_AFTER_END)),
              nullptr);

    // The values directly below and above the valid range 0 to 4.
    for (KQSTABLIZE_STEP_TYPE kind : {-1, 5}) {
        try {
            KQCellMapStablizeStep::Create(kind);
            // Reached only if Create did not throw. Another type of exception passes the catch and
            // is reported by the test framework.
            ADD_FAILURE() << "expected std::invalid_argument for " << kind;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid step type!");
        }
    }
}

// A step offers the readers of all results, whatever its kind. A result that its kind does not
// carry reads as empty and is not an error, even if Init was given one.
TEST(KQCellMapStablizeStepTest, ExtraResultsAreEmptyOutsideTheirKinds) {
    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    const std::shared_ptr<KQCellMapController> controller = ControllerOn(board);
    KQOBJECT_CLAMPBOX_RESULT clamped = {KQCELLINDEX(0, 0)};
    KQOBJECTS_WITH_POS shuffled = {KQOBJECT_WITH_POS(board.object(0, 0))};
    KQCELLMAP_STABLIZE_STEP_INIT init;
    // Both results go to both steps: the stash step keeps the clamp box and ignores the shuffle,
    // the cascade step ignores both.
    init.m_pClampBoxResult = &clamped;
    init.m_pShuffleResult = &shuffled;

    const std::shared_ptr<KQCellMapStablizeStep> cascade = KQCellMapStablizeStep::Create(0);
    const std::shared_ptr<KQCellMapStablizeStep> stash = KQCellMapStablizeStep::Create(2);
    EXPECT_TRUE(stash->GetClampBoxResult().empty());  // nothing before Init
    ASSERT_TRUE(cascade->Init(controller, init));
    ASSERT_TRUE(stash->Init(controller, init));

    EXPECT_TRUE(cascade->GetShuffleResult().empty());
    EXPECT_TRUE(cascade->GetClampBoxResult().empty());
    EXPECT_TRUE(cascade->GetElectrodeResult().m_kStruckCells.empty());
    EXPECT_TRUE(cascade->GetElectrodeResult().m_aRowEnds.empty());
    EXPECT_TRUE(cascade->GetElectrodeResult().m_aColEnds.empty());
    EXPECT_TRUE(cascade->GetCycleObjectsMoved().empty());
    EXPECT_TRUE(cascade->GetClimberResult().m_kNewClimbers.empty());
    EXPECT_TRUE(cascade->GetClimberResult().m_kClimbersOut.empty());
    EXPECT_TRUE(cascade->GetClimberResult().m_aClimbChains.empty());
    EXPECT_TRUE(stash->GetShuffleResult().empty());
    EXPECT_EQ(stash->GetClampBoxResult(), clamped);
}

TEST(KQCellMapStablizeStepTest, InitCopiesOrTakesThePresentRecordsOnly) {
    // A producer either keeps its records (Init copies them) or gives them up.
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "given" : "copied");
        TestBoard board = BuildBoard({
            "1 2",
            "3 4",
        });
        const std::shared_ptr<KQCellMapController> controller = ControllerOn(board);
        const std::shared_ptr<KQObject> piece = board.object(0, 0);

        KQOBJECT_FRAMES frames;
        frames.m_iFrameCount = 2;
        frames.m_aFrames.resize(1);
        frames.m_aFrames[0].m_pObject = piece;
        KQOBJECTS_ERASED_LIST erased(1);
        erased[0].add_erase(KQOBJECT_WITH_POS(piece), board.level);
        KQOBJECTS_SCORE_MODIFIED scoredAfterFill = {
            KQOBJECT_SCORE_MODIFIED(KQOBJECT_WITH_POS(piece))};
        KQOBJECT_SUPER_POINTS superPoints = {{{1, 1}, 1}};
        KQOBJECTS_SQUIRT_GUN_MODIFIED jets = {KQOBJECT_FROM_TO(0, 0, 1, 0, 0, 8)};

        KQCELLMAP_STABLIZE_STEP_INIT init;
        init.m_pMoveFrames = &frames;
        init.m_pErasedObjects = &erased;
        init.m_pObjectsScoreModifiedPostFill = &scoredAfterFill;
        init.m_pSuperPoints = &superPoints;
        init.m_pSquirtGunModifiedPostFill = &jets;
        init.m_bIsMove = true;
        // The flag alone separates the two passes. What the step holds afterwards must be the
        // same; only the producer's right to go on using its lists differs.
        init.m_bGiveRecords = given;

        const std::shared_ptr<KQCellMapStablizeStep> step = KQCellMapStablizeStep::Create(0);
        ASSERT_TRUE(step->Init(controller, init));
        // Clearing the sources shows that the step has its own lists. Records that were given up
        // are not touched again.
        if (!given) {
            // The records are copies: the producer's lists may go.
            erased.clear();
            frames.m_aFrames.clear();
        }

        EXPECT_TRUE(step->IsMove());
        EXPECT_EQ(step->GetCellMap(), board.map);
        EXPECT_EQ(step->GetMoveFrames().m_iFrameCount, 2);
        ASSERT_EQ(step->GetMoveFrames().m_aFrames.size(), 1u);
        ASSERT_EQ(step->GetErasedObjects().size(), 1u);
        EXPECT_TRUE(step->GetErasedObjects()[0].is_exist(piece));
        ASSERT_EQ(step->GetObjectsScoreModifiedPostFill().size(), 1u);
        ASSERT_EQ(step->GetSuperPoints().size(), 1u);
        EXPECT_EQ(step->GetSuperPoints()[0].m_iDirection, 1);
        ASSERT_EQ(step->GetSquirtGunModifiedPostFill().size(), 1u);
        // Records whose pointer was left unset read as empty lists, so a reader needs no check for
        // missing ones.
        EXPECT_TRUE(step->GetCellsModified().empty());
        EXPECT_TRUE(step->GetObjectsStateModifiedPreErase().empty());
        EXPECT_TRUE(step->GetObjectsScored().empty());
        EXPECT_TRUE(step->GetObjectsNewGenerated().empty());
        EXPECT_TRUE(step->GetObjectsMoved().empty());
        EXPECT_TRUE(step->GetObjectsStateModifiedPostFill().empty());
        EXPECT_TRUE(step->GetObjectsNewGeneratedPostFill().empty());

        // The step keeps the objects it names alive after the board dropped them.
        const std::weak_ptr<KQObject> named = piece;
        board.cell(0, 0)->SetCellObject(nullptr);
        board.map.reset();
        board.level.reset();
        EXPECT_FALSE(named.expired());
    }
}

TEST(KQCellMapStablizeStepTest, ShuffleAndStashStepsCopyTheirResults) {
    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    const std::shared_ptr<KQCellMapController> controller = ControllerOn(board);
    // The position given here is (0,0) although the object comes from (1,1). It must come back
    // unchanged, not be looked up on the board.
    KQOBJECTS_WITH_POS shuffled = {KQOBJECT_WITH_POS(board.object(1, 1), {0, 0})};
    KQOBJECT_ELECTRODE_RESULT electrode;
    electrode.m_kStruckCells = {KQCELLINDEX(1, 0)};
    electrode.m_aRowEnds = {KQCELLINDEX(0, 0), KQCELLINDEX(1, 1)};
    // A list of conveyors, each with its own list of moves; here one conveyor with one move from
    // (0,1) to (1,1).
    KQOBJECTS_MOVED_CYCLE conveyors = {
        {KQOBJECT_CYCLE_MOVE(board.object(0, 1), {0, 1}, {1, 1}, false)}};
    KQOBJECT_CLIMBER_RESULT climbers;
    // Keyed by the cell the climber leaves to, one above the top row, so the key must not be taken
    // for a cell on the board.
    climbers.m_kClimbersOut[{0, -1}] = board.object(0, 0);

    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pShuffleResult = &shuffled;
    init.m_pElectrodeResult = &electrode;
    init.m_pCycleObjectsMoved = &conveyors;
    init.m_pClimberResult = &climbers;

    const std::shared_ptr<KQCellMapStablizeStep> shuffle = KQCellMapStablizeStep::Create(1);
    ASSERT_TRUE(shuffle->Init(controller, init));
    ASSERT_EQ(shuffle->GetShuffleResult().size(), 1u);
    EXPECT_EQ(shuffle->GetShuffleResult()[0].m_kPos, KQCELLINDEX(0, 0));

    const std::shared_ptr<KQCellMapStablizeStep> stash = KQCellMapStablizeStep::Create(2);
    ASSERT_TRUE(stash->Init(controller, init));
    // No clamp box result was given, yet Init succeeded: a stash step can do without it, while a
    // shuffle step needs its result.
    EXPECT_TRUE(stash->GetClampBoxResult().empty());
    EXPECT_EQ(stash->GetElectrodeResult().m_kStruckCells, electrode.m_kStruckCells);
    EXPECT_EQ(stash->GetElectrodeResult().m_aRowEnds, electrode.m_aRowEnds);
    ASSERT_EQ(stash->GetCycleObjectsMoved().size(), 1u);
    EXPECT_EQ(stash->GetCycleObjectsMoved()[0][0].m_kTo, KQCELLINDEX(1, 1));
    EXPECT_EQ(stash->GetClimberResult().m_kClimbersOut, climbers.m_kClimbersOut);
}

// Both failures are reported by a false result and a log entry, not by an exception, so callers
// have to check what Init returns.
TEST(KQCellMapStablizeStepTest, InitFailsWithoutControllerOrShuffleResult) {
    testing_support::LogCapture log;
    const KQCELLMAP_STABLIZE_STEP_INIT init;
    EXPECT_FALSE(KQCellMapStablizeStep::Create(0)->Init(nullptr, init));
    EXPECT_TRUE(log.contains("Controller must be valid!"));

    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    // The temporary controller lives until the end of this statement, so Init sees a valid one and
    // fails only because of the missing shuffle result.
    EXPECT_FALSE(KQCellMapStablizeStep::Create(1)->Init(ControllerOn(board), init));
    EXPECT_TRUE(log.contains("Shuffle result must be valid!"));
}

TEST(KQCellMapStablizeStepTest, NoStepFollowsWithoutControllerOrAfterAStoredEndStep) {
    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    // The board has neither a match nor room for one; with this answer from the level the cascade
    // step counts as stable.
    board.level->possibleMoveExists = true;
    std::shared_ptr<KQCellMapController> controller = ControllerOn(board);
    const std::shared_ptr<KQCellMapStablizeStep> cascade = KQCellMapStablizeStep::Create(0);
    const std::shared_ptr<KQCellMapStablizeStep> end = KQCellMapStablizeStep::Create(3);
    ASSERT_TRUE(cascade->Init(controller, {}));
    ASSERT_TRUE(end->Init(controller, {}));
    EXPECT_TRUE(cascade->IsStable());
    // An end step has no successor, but asking for one stores the level, which the count of 1
    // shows.
    EXPECT_EQ(end->Stablize(), nullptr);
    EXPECT_EQ(board.level->storeCount, 1);

    // Drops the last pointer to the controller, so both steps find it gone.
    controller.reset();
    EXPECT_EQ(cascade->Stablize(), nullptr);
    EXPECT_EQ(end->Stablize(), nullptr);
    // Still 1: without a controller the end step returns before it stores anything.
    EXPECT_EQ(board.level->storeCount, 1);
}

TEST(KQCellMapStablizeStepTest, StablizeAsksThePipelineWithTheStepsMoveFlag) {
    for (bool isMove : {true, false}) {
        SCOPED_TRACE(isMove);
        const TestBoard board = BuildBoard({
            "1 1 1",
            "2 3 4",
            "3 4 2",
        });
        // Fetched before the step runs, since it is the middle of the row of ones, the only line
        // of three on this board. Finding it among the erased objects shows that this match led to
        // the next step.
        const std::shared_ptr<KQObject> matched = board.object(1, 0);
        KQCELLMAP_STABLIZE_STEP_INIT init;
        init.m_bIsMove = isMove;
        // Steps hold their controller weakly: the level keeps it.
        const std::shared_ptr<KQCellMapController> controller = ControllerOn(board);
        const std::shared_ptr<KQCellMapStablizeStep> step = KQCellMapStablizeStep::Create(0);
        ASSERT_TRUE(step->Init(controller, init));
        // The match is still on the board, so the step is not stable and has a successor.
        EXPECT_FALSE(step->IsStable());

        const std::shared_ptr<KQCellMapStablizeStep> next = step->Stablize();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetStepType(), KQSTABLIZE_STEP_TYPE_STABLIZE);
        // The flag passes from step to step, so a cascade keeps it after its first step.
        EXPECT_EQ(next->IsMove(), isMove);
        ASSERT_FALSE(next->GetErasedObjects().empty());
        EXPECT_TRUE(next->GetErasedObjects()[0].is_exist(matched));
    }
}
