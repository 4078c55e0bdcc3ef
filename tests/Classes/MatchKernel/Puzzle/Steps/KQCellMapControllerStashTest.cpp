#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "support/Data/BoardBuilder.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Squares = std::set<KQCELLINDEX>;
using StepPtr = std::shared_ptr<KQCellMapStablizeStep>;

// What one stash step did, in the terms the tests compare.
enum class Work { Electrode, Clamp, Conveyor, Generate, Climb };

std::set<Work> WorkOf(const StepPtr& step) {
    std::set<Work> work;
    const KQOBJECT_ELECTRODE_RESULT electrode = step->GetElectrodeResult();
    if (!electrode.m_aRowEnds.empty() || !electrode.m_aColEnds.empty()) {
        work.insert(Work::Electrode);
    }
    if (!step->GetClampBoxResult().empty()) {
        work.insert(Work::Clamp);
    }
    if (!step->GetCycleObjectsMoved().empty()) {
        work.insert(Work::Conveyor);
    }
    const KQOBJECT_CLIMBER_RESULT climbers = step->GetClimberResult();
    if (!climbers.m_kNewClimbers.empty()) {
        work.insert(Work::Generate);
    }
    if (!climbers.m_aClimbChains.empty() || !climbers.m_kClimbersOut.empty()) {
        work.insert(Work::Climb);
    }
    return work;
}

Squares ErasedSquares(const StepPtr& step) {
    Squares squares;
    for (const KQOBJECTS_ERASED& group : step->GetErasedObjects()) {
        for (const KQOBJECT_ERASED& entry : group) {
            squares.insert(entry.m_kPos);
        }
    }
    return squares;
}

class StashTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        ASSERT_TRUE(controller->Init(level, board.map));
    }

    void GiveClamps(int count) {
        for (int i = 0; i < count; ++i) {
            level->AddStashEffect(
                KQObject::CreateObject(KQOBJECT_TYPE_CLAMP_BAG)->GetAsStashEffectObject());
        }
    }

    // The stash of one cascade at rest: every stash step until there is none.
    std::vector<std::set<Work>> PlayStash(bool isMove) {
        std::vector<std::set<Work>> steps;
        while (StepPtr step = controller->CreateStashStep(isMove)) {
            EXPECT_EQ(step->GetStepType(), KQSTABLIZE_STEP_TYPE_STASH);
            EXPECT_EQ(step->IsMove(), isMove);
            steps.push_back(WorkOf(step));
        }
        return steps;
    }

    // The records of one clamp box run on its own.
    struct ClampRun {
        KQOBJECTS_ERASED_LIST erased;
        KQCELLS_MODIFIED cellsModified;
        KQOBJECTS_NEW_GENERATED newGenerated;
        KQOBJECTS_STATE_MODIFIED stateModified;
        KQOBJECTS_MOVED moved;
        KQOBJECT_CLAMPBOX_RESULT clamped;
    };
    ClampRun RunClampBox(int32_t count) {
        ClampRun run;
        controller->TriggerClampBox(run.erased, run.cellsModified, run.newGenerated,
                                    run.stateModified, run.moved, run.clamped, {}, count);
        return run;
    }

    // What the end step does to the stash's flags when a move has ended.
    void EndMove() {
        controller->SetMovePhase(2);
        controller->SetConveyorMoved(false);
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

using Steps = std::vector<std::set<Work>>;

}  // namespace

TEST_F(StashTest, AnUnstableBoardIsFatal) {
    Build({"1 1 1", "2 3 4", "3 4 2"});
    EXPECT_FATAL(controller->CreateStashStep(true), "Cellmap must be Stable!");
}

TEST_F(StashTest, NothingWithoutALevelOrOnARestoredBoardUntilAMoveEnds) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    GiveClamps(1);
    std::shared_ptr<KQCellMapController> unbound = KQCellMapController::Create();
    unbound->Init(nullptr, board.map);
    EXPECT_EQ(unbound->CreateStashStep(true), nullptr);

    controller->SetMovePhase(1);
    EXPECT_EQ(controller->CreateStashStep(true), nullptr);
    EndMove();
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Clamp}}));
}

TEST_F(StashTest, AShuffleSwallowsTheNextRequestOnly) {
    Build({"1 2 3", "2 3 1", "3 1 2"});
    GiveClamps(1);
    controller->SetJustShuffled(true);
    EXPECT_EQ(controller->CreateStashStep(true), nullptr);
    EXPECT_FALSE(controller->IsJustShuffled());
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Clamp}}));
}

TEST_F(StashTest, AnElectrodeDischargeComesAloneWithTheClampBoxDue) {
    // Two charged electrodes in row 2, a conveyor loop and a climber on the board.
    Build({
        "1 2 3 4 5",
        "3 4 5 1 2",
        "36s1 1 2 36s1 4",
        "2 3 4C >5R >1D",
        "4 5 1 >2U >3L",
    });
    EndMove();
    GiveClamps(2);
    KQRandomSeed(1);
    StepPtr step = controller->CreateStashStep(true);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(WorkOf(step), (std::set<Work>{Work::Electrode, Work::Clamp}));
    const KQOBJECT_ELECTRODE_RESULT electrode = step->GetElectrodeResult();
    EXPECT_EQ(electrode.m_kStruckCells, (Squares{{1, 2}, {2, 2}}));
    EXPECT_EQ(electrode.m_aRowEnds, (std::vector<KQCELLINDEX>{{0, 2}, {3, 2}}));
    const Squares erased = ErasedSquares(step);
    EXPECT_EQ(erased.count({1, 2}) + erased.count({2, 2}), 2u);
    for (const KQCELLINDEX& square : step->GetClampBoxResult()) {
        EXPECT_EQ(electrode.m_kStruckCells.count(square), 0u);
    }
    EXPECT_TRUE(controller->IsElectrodeAfterMove());
    EXPECT_FALSE(controller->IsConveyorMoved());
    // The clamp box always hits the electrodes (blockers), which charges them again: they
    // discharge once more, then the conveyors and the climbers follow in steps of their own.
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Electrode}, {Work::Conveyor}, {Work::Climb}}));
}

TEST_F(StashTest, AfterAnElectrodeOfAMoveTheClimbersStillGetTheirTurn) {
    Build({
        "1 2 3 4",
        "36s1 5 36s1 1",
        "3 4 1 2",
        "4 1C 2 3",
    });
    level->generateClimberTypes = {5};
    // The discharge belongs to a move; the cascades it starts do not.
    ASSERT_NE(controller->CreateStashStep(true), nullptr);
    EXPECT_EQ(PlayStash(false), (Steps{{Work::Climb}}));
    EXPECT_FALSE(controller->IsElectrodeAfterMove());
    // A discharge outside a move gives the climbers nothing.
    Build({
        "36s1 2 36s1 4",
        "3 4 5 1",
        "5 1 2 3",
        "4 1C 2 3",
    });
    EXPECT_EQ(PlayStash(false), (Steps{{Work::Electrode}}));
    EXPECT_TRUE(board.object(1, 3)->IsClimber());
}

TEST_F(StashTest, ConveyorsTurnOncePerMoveFromTheSecondMoveOn) {
    Build({
        "1 2 3 4",
        "3 4 1 2",
        ">1R >2D 3 4",
        ">4U >3L 1 2",
    });
    // First move of the level: the conveyors wait.
    EXPECT_EQ(PlayStash(true), Steps{});
    EndMove();
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Conveyor}}));
    EXPECT_TRUE(controller->IsConveyorMoved());
    // A booster's cascade in the same move does not turn them.
    EXPECT_EQ(PlayStash(false), Steps{});
    EndMove();
    EXPECT_EQ(PlayStash(false), Steps{});
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Conveyor}}));
    // A clamp box due takes the turn of the conveyors in that request.
    EndMove();
    GiveClamps(1);
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Clamp}, {Work::Conveyor}}));
}

TEST_F(StashTest, ThroughThePipelineTheEndStepLetsTheConveyorsTurnOnTheNextMove) {
    Build({
        "1 2 3 4",
        "3 4 1 2",
        ">1R >2D 3 4",
        ">4U >3L 1 2",
    });
    level->possibleMoveExists = true;
    // The kinds of the steps one action produces, a stash step by its work.
    auto play = [&](bool isMove) {
        std::vector<std::string> kinds;
        for (StepPtr step = controller->Stablize(isMove, true); step; step = step->Stablize()) {
            const bool conveyor = !step->GetCycleObjectsMoved().empty();
            kinds.push_back(std::to_string(step->GetStepType()) + (conveyor ? " conveyor" : ""));
        }
        return kinds;
    };
    using Kinds = std::vector<std::string>;
    EXPECT_EQ(play(true), (Kinds{"3"}));
    EXPECT_EQ(play(true), (Kinds{"2 conveyor", "3"}));
    EXPECT_EQ(play(false), (Kinds{"3"}));
    EXPECT_EQ(play(true), (Kinds{"2 conveyor", "3"}));
    EXPECT_EQ(level->storeCount, 4);
}

TEST_F(StashTest, AConveyorPathCarriesEveryObjectOneSquareAlongIt) {
    // An open path along row 4 (its last square points off the conveyor) with an empty
    // square, and a 2 x 2 loop in rows 1 and 2.
    Build({
        "1 2 3 4 5",
        "3 >4R >5D 1 2",
        "5 >1U >2L 3 4",
        "2 3 4 5 1",
        ">4R >R >1U 2 3",
    });
    const std::shared_ptr<KQObject> four = board.object(0, 4);
    const std::shared_ptr<KQObject> one = board.object(2, 4);
    const std::shared_ptr<KQObject> loop[] = {board.object(1, 1), board.object(2, 1),
                                              board.object(2, 2), board.object(1, 2)};
    KQOBJECTS_MOVED_CYCLE chains;
    controller->TriggerConveyor(chains);

    ASSERT_EQ(chains.size(), 2u);
    const std::vector<KQOBJECT_CYCLE_MOVE>& ring = chains[0];
    ASSERT_EQ(ring.size(), 4u);
    const KQCELLINDEX ringFrom[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    for (size_t i = 0; i < 4; ++i) {
        const KQCELLINDEX to = ringFrom[(i + 1) % 4];
        EXPECT_EQ(ring[i].m_pObject, loop[i]);
        EXPECT_EQ(ring[i].m_kFrom, ringFrom[i]);
        EXPECT_EQ(ring[i].m_kTo, to);
        EXPECT_TRUE(ring[i].m_bDanger);  // rows 1 and 2 are near the top
        EXPECT_EQ(board.object(to.x, to.y), loop[i]);
    }
    const std::vector<KQOBJECT_CYCLE_MOVE>& path = chains[1];
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].m_pObject, four);
    EXPECT_EQ(path[1].m_pObject, nullptr);
    EXPECT_EQ(path[2].m_pObject, one);
    EXPECT_EQ(path[2].m_kFrom, KQCELLINDEX(2, 4));
    EXPECT_EQ(path[2].m_kTo, KQCELLINDEX(0, 4));
    EXPECT_FALSE(path[2].m_bDanger);
    EXPECT_EQ(board.object(0, 4), one);
    EXPECT_EQ(board.object(1, 4), four);
    EXPECT_EQ(board.object(2, 4), nullptr);
    EXPECT_EQ(one->GetParentCell(), board.cell(0, 4));
    EXPECT_TRUE(controller->IsConveyorMoved());
}

TEST_F(StashTest, AConveyorWalkThatMissesItsStartIsLoggedAndLosesNothing) {
    // (0, 1) points back into the loop, so the walk from (0, 0) never returns to it.
    Build({
        ">1R >2D 3",
        ">4R >3L 1",
        "3 1 2",
    });
    const std::shared_ptr<KQObject> last = board.object(0, 1);
    LogCapture log;
    KQOBJECTS_MOVED_CYCLE chains;
    controller->TriggerConveyor(chains);
    EXPECT_TRUE(log.contains("Error in conveyor!", 2));
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(chains[0].size(), 4u);
    // The record names the square the last object really went to.
    EXPECT_EQ(chains[0][3].m_pObject, last);
    EXPECT_EQ(chains[0][3].m_kTo, KQCELLINDEX(0, 0));
    EXPECT_EQ(board.object(0, 0), last);
    EXPECT_EQ(board.map->FindAllMovableObjects().size(), 9u);
}

TEST_F(StashTest, ClimbersRisePastTheNextMovableObjectAndTheTopOneLeaves) {
    // Column 1: two climbers below a barrel and a piece; column 3: a climber with only
    // ice and a frozen piece above it.
    Build({
        "1 2 3 . 5",
        "3 5 1 21 2",
        "5 11 2 4f 1",
        "2 4C 4 2C 3",
        "4 3C 1 5 2",
    });
    const std::shared_ptr<KQObject> lower = board.object(1, 4);
    const std::shared_ptr<KQObject> upper = board.object(1, 3);
    const std::shared_ptr<KQObject> piece = board.object(1, 1);
    const std::shared_ptr<KQObject> leaving = board.object(3, 3);
    KQOBJECT_CLIMBER_RESULT result;
    controller->TriggerClimberClimb(result);

    ASSERT_EQ(result.m_aClimbChains.size(), 1u);
    const std::vector<KQOBJECT_CYCLE_MOVE>& chain = result.m_aClimbChains[0];
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].m_pObject, lower);
    EXPECT_EQ(chain[0].m_kFrom, KQCELLINDEX(1, 4));
    EXPECT_FALSE(chain[0].m_bDanger);  // it goes to row 3
    EXPECT_EQ(chain[1].m_pObject, upper);
    EXPECT_TRUE(chain[1].m_bDanger);  // it goes to row 1
    EXPECT_EQ(chain[2].m_pObject, piece);
    EXPECT_FALSE(chain[2].m_bDanger);
    EXPECT_EQ(board.object(1, 3), lower);
    EXPECT_EQ(board.object(1, 1), upper);
    EXPECT_EQ(board.object(1, 4), piece);
    EXPECT_EQ(board.object(1, 2)->GetType(), 11);

    // Column 3 starts at row 1: the climber leaves above it.
    EXPECT_EQ(result.m_kClimbersOut,
              (std::map<KQCELLINDEX, std::shared_ptr<KQObject>>{{{3, 0}, leaving}}));
    EXPECT_EQ(board.object(3, 3), nullptr);
    EXPECT_TRUE(level->IsClimberOut());
    EXPECT_EQ(controller->GetClimberPhase(), 0);
}

TEST_F(StashTest, NewClimbersAppearOnTheGeneratorsAndAvoidTheirColourBeforeTheFirstMoveEnds) {
    // The generator's square has a 1 on its left, a 2 above and a 4 on its right: of the
    // valid types 1, 2, 3 only 3 stands there alone.
    const std::vector<std::string> rows = {
        "1 2 3 4",
        "3 4 1 2",
        "4 3 2 1",
        "2 1 5G 4",
    };
    level->validClimberTypes = {1, 2, 3};
    struct Case {
        int32_t movePhase;
        KQOBJECT_TYPE expected;
    };
    for (const Case& c : {Case{0, 3}, Case{2, 1}}) {
        SCOPED_TRACE(c.movePhase);
        Build(rows);
        controller->SetMovePhase(c.movePhase);
        KQOBJECT_CLIMBER_RESULT result;
        controller->TriggerClimberGenerate(result, {1});
        const std::shared_ptr<KQObject> climber = board.object(2, 3);
        ASSERT_NE(climber, nullptr);
        EXPECT_TRUE(climber->IsClimber());
        EXPECT_EQ(climber->GetType(), c.expected);
        EXPECT_EQ(result.m_kNewClimbers,
                  (std::map<KQCELLINDEX, std::shared_ptr<KQObject>>{{{2, 4}, climber}}));
        EXPECT_EQ(controller->GetClimberPhase(), 2);
    }
}

TEST_F(StashTest, AGeneratorWithNoSquareForAClimberIsSkippedAndLogged) {
    Build({
        "1 21 3",
        "3 1f 2",
        "2 3fG 1",
    });
    LogCapture log;
    KQOBJECT_CLIMBER_RESULT result;
    controller->TriggerClimberGenerate(result, {4});
    EXPECT_TRUE(result.m_kNewClimbers.empty());
    EXPECT_TRUE(log.contains("invalid new climber", 2));
    EXPECT_EQ(board.object(1, 2)->GetType(), 3);
}

TEST_F(StashTest, ClimbersClimbThenAppearOncePerMove) {
    Build({
        "1 2 3 4",
        "3 4 1 2",
        "5 2 3 1",
        "2 1C 5G 3",
    });
    level->generateClimberTypes = {4};
    level->validClimberTypes = {4};
    // The first stash of a level climbs, then new climbers appear.
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Climb}, {Work::Generate}}));
    EXPECT_EQ(controller->GetClimberPhase(), 1);
    // Cascades that did not start with a move leave the climbers alone.
    EXPECT_EQ(PlayStash(false), Steps{});
    EndMove();
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Climb}, {Work::Generate}}));
    // No type to generate: the climbers still climb every move.
    level->generateClimberTypes = {};
    EndMove();
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Climb}}));
    EXPECT_EQ(controller->GetClimberPhase(), 1);
}

TEST_F(StashTest, WithoutClimbersTheyAppearInTheSameRequest) {
    Build({
        "1 2 3",
        "3 1 2",
        "2 3 5G",
    });
    level->generateClimberTypes = {4};
    EXPECT_EQ(PlayStash(true), (Steps{{Work::Generate}}));
    EXPECT_TRUE(board.object(2, 2)->IsClimber());
}

TEST_F(StashTest, HeroModeAndUsedUpMovesLeaveOnlyTheClampBox) {
    const std::vector<std::string> rows = {
        "1 2 3 4",
        "3 4 1 2",
        "5 2 3 1",
        "2 1C 5G 3",
    };
    level->generateClimberTypes = {4};
    for (bool heroMode : {true, false}) {
        SCOPED_TRACE(heroMode);
        Build(rows);
        level->heroMode = heroMode;
        level->outOfMove = !heroMode;
        EXPECT_EQ(PlayStash(true), Steps{});
        GiveClamps(1);
        EXPECT_EQ(PlayStash(true), (Steps{{Work::Clamp}}));
    }
}

TEST_F(StashTest, TheClampBoxHitsBlockersAndMakesUpForEveryMiss) {
    // No targets: both target draws miss, then three blocker draws (two blockers, one
    // missing), then 1 + 1 draws from all clampable squares.
    Build({
        "1 2 3 4",
        "3 4f 1 2",
        "5 2 21 1",
        "2 1 5 3",
    });
    KQRandomSeed(7);
    const ClampRun run = RunClampBox(1);
    EXPECT_EQ(run.clamped.size(), 4u);
    EXPECT_EQ(run.clamped.count({1, 1}) + run.clamped.count({2, 2}), 2u);
    ASSERT_EQ(run.cellsModified.size(), 1u);
    EXPECT_EQ(run.cellsModified[0].m_kPos, KQCELLINDEX(1, 1));
    EXPECT_FALSE(board.cell(1, 1)->IsFrozen());
    for (const KQCELLINDEX& square : run.clamped) {
        EXPECT_EQ(board.object(square.x, square.y) == nullptr, !(square == KQCELLINDEX(1, 1)));
    }
    EXPECT_TRUE(RunClampBox(0).clamped.empty());
}

TEST_F(StashTest, ClampDrawsRepeatUnderTheSameSeed) {
    const std::vector<std::string> rows = {
        "1 2 3 4 5 6", "3 4 5 6 1 2", "5 6 1 2 3 4", "1 2 3 4 5 6", "3 4 5 6 1 2", "5 6 1 2 3 4",
    };
    level->targetTypes = {{3, false}};
    auto clampWithSeed = [&](long seed) {
        Build(rows);
        GiveClamps(2);
        KQRandomSeed(seed);
        StepPtr step = controller->CreateStashStep(true);
        return step ? step->GetClampBoxResult() : KQOBJECT_CLAMPBOX_RESULT{};
    };
    const KQOBJECT_CLAMPBOX_RESULT first = clampWithSeed(11);
    EXPECT_EQ(clampWithSeed(11), first);
    EXPECT_NE(clampWithSeed(12), first);
    // Four target draws among the six targets; two blocker draws miss: 2 + 2 more.
    EXPECT_EQ(first.size(), 8u);
    const Squares targets = {{2, 0}, {0, 1}, {4, 2}, {2, 3}, {0, 4}, {4, 5}};
    size_t targetsHit = 0;
    for (const KQCELLINDEX& square : first) {
        targetsHit += targets.count(square);
    }
    EXPECT_GE(targetsHit, 4u);
}

TEST_F(StashTest, TheClampBoxAimsAtTargetsFirstAndLessOftenOnHarderLevels) {
    // One square of interest at (0, 0) among 36 clampable ones, no blockers. A primary
    // square is hit by the two target draws with chance 1 - (1 - p)^2, p = 0.8 at
    // difficulty -50 and 0.4 at 50; a secondary one by the first of them; any other one
    // only by the three draws from all squares.
    enum class Aim { Primary, Secondary, Neither };
    struct Case {
        const char* square;
        std::set<std::pair<KQOBJECT_TYPE, bool>> targets;
        std::set<KQOBJECT_TYPE> indirect;
        Aim aim;
    };
    const Case cases[] = {
        {"@1", {{20, false}}, {}, Aim::Primary},  // soil while soil is a target
        {"@1", {}, {}, Aim::Neither},             // soil while it is not
        {"8", {{8, false}}, {}, Aim::Primary},    // a target that is not a normal piece
        {"13", {}, {13}, Aim::Primary},           // an indirect target
        {"3", {{3, false}}, {}, Aim::Secondary},  // a target piece
        {"3a", {{3, false}}, {}, Aim::Neither},   // an angry target piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        std::vector<std::string> rows = {"1 2 4 5 1 2", "4 5 1 2 4 5", "1 2 4 5 1 2",
                                         "4 5 1 2 4 5", "1 2 4 5 1 2", "4 5 1 2 4 5"};
        rows[0].replace(0, 1, c.square);
        level->targetTypes = c.targets;
        level->indirectTargetTypes = c.indirect;
        auto hits = [&](int32_t difficulty) {
            level->levelDifficulty = difficulty;
            int count = 0;
            for (long seed = 1; seed <= 200; ++seed) {
                Build(rows);
                KQRandomSeed(seed);
                count += static_cast<int>(RunClampBox(1).clamped.count({0, 0}));
            }
            return count;
        };
        const int easy = hits(-50);
        const int hard = hits(50);
        switch (c.aim) {
            case Aim::Primary:
                EXPECT_GT(easy, 180);
                EXPECT_LT(hard, 160);
                break;
            case Aim::Secondary:
                EXPECT_EQ(easy, 200);
                EXPECT_EQ(hard, 200);
                break;
            case Aim::Neither:
                EXPECT_LT(easy, 40);
                EXPECT_LT(hard, 40);
                break;
        }
    }
}

TEST(ClampTargetTest, ADrawLeavesTheListsItDidNotComeFromAsTheRulesSay) {
    const KQCELLINDEX a(1, 1);
    const KQCELLINDEX b(2, 1);
    struct Case {
        const char* from;
        std::vector<KQCELLINDEX> primaryLeft, blockersLeft, allLeft;
    };
    // a is in every list (twice in the primary one); b stays everywhere.
    for (const Case& c : {Case{"primary", {b}, {b}, {b}}, Case{"blockers", {a, a, b}, {b}, {b}},
                          Case{"all", {a, a, b}, {a, b}, {b}}}) {
        SCOPED_TRACE(c.from);
        std::vector<KQCELLINDEX> primary = {a, a, b};
        std::vector<KQCELLINDEX> blockers = {a, b};
        std::vector<KQCELLINDEX> all = {a, b};
        std::vector<KQCELLINDEX>& from = std::string(c.from) == "primary"    ? primary
                                         : std::string(c.from) == "blockers" ? blockers
                                                                             : all;
        // A seed whose first draw picks index 0 of a list of two or three.
        long seed = 0;
        for (KQRandomSeed(seed); KQRandomNext() % 6 != 0; KQRandomSeed(++seed)) {
        }
        KQRandomSeed(seed);
        KQOBJECT_CLAMPBOX_RESULT clamped;
        KQCellMapController::RandClampTarget(clamped, from, blockers, all);
        EXPECT_EQ(clamped, (Squares{a}));
        EXPECT_EQ(primary, c.primaryLeft);
        EXPECT_EQ(blockers, c.blockersLeft);
        EXPECT_EQ(all, c.allLeft);
    }
}
