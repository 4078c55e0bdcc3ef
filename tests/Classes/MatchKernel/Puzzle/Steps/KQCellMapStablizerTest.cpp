/*
 * Runs the stablizing pass on small boards written as text and compares what it erased, scored,
 * changed and generated with hand-worked results. The fixture ties a fake level, a board, a
 * controller and a stablizer together. A test sets up the level first, builds the board, runs one
 * pass, and then reads both the board and the stablizer's lists. New objects reach the board only
 * when ApplyNewGenObjects is called after the pass, so several tests look at the squares before
 * and after that call. The last two tests feed broken boards or hand-made records and expect a
 * fatal error with a given message.
 */
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapStablizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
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

// Puts the boss-fight switch back after a test changed it.
class BossFightSwitch {
public:
    // The old value is saved in the initializer list, which runs before the body overwrites the
    // setting.
    explicit BossFightSwitch(bool enabled)
        : m_bSaved(KQVersionConfig::Config().m_bBossFightStages) {
        KQVersionConfig::Config().m_bBossFightStages = enabled;
    }
    // Runs at the end of the enclosing scope, also when a failed assertion returns early, so the
    // global setting does not leak into later cases or tests.
    ~BossFightSwitch() { KQVersionConfig::Config().m_bBossFightStages = m_bSaved; }

private:
    bool m_bSaved;
};

// GoogleTest makes a new fixture object for each test, so tests share no level or board. Within
// one test, a loop over cases calls Build again, and replaces the level first where feed records
// or settings must not carry over.
class StablizerPass : public ::testing::Test {
protected:
    // Uses whatever level the fixture holds at that moment, so targets, modes and a replaced level
    // must be set before the call. The controller is initialised with the map before the stablizer
    // receives both. Pieces are new after each call, so plus counts or triggers must be set
    // afterwards.
    void Build(const Rows& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        controller->Init(level, board.map);
        stablizer = std::make_unique<KQCellMapStablizer>(controller, level, board.map);
    }

    // Builds the board and runs one pass, which must run.
    void Pass(const Rows& rows, bool clearScore = false) {
        // A failed assertion returns from this helper only; the calling test still goes on to its
        // own checks.
        Build(rows);
        ASSERT_TRUE(stablizer->Stablize(clearScore));
    }

    // The square must hold a normal piece: neither an empty square nor another kind of object is
    // checked for here.
    int32_t PlusAt(int x, int y) const { return board.object(x, y)->GetAsNormal()->GetPlusCount(); }
    // Refers into the current stablizer, so the reference must not be kept across another Build.
    const KQOBJECTS_ERASED_LIST& Erased() const { return stablizer->GetErasedObjects(); }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
    std::unique_ptr<KQCellMapStablizer> stablizer;
};

// Fillers of types 4, 5, 6 placed so that they never line up.
const Rows kLineOfThree = {
    "4 5 6 4 5", "5 1 1 1 6", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6",
};

}  // namespace

TEST_F(StablizerPass, ErasesALineOfThreeAsOnePlainGroup) {
    // With type 1 as the target, each piece of the line counts 1 and is fed once, which gives the
    // three 1s in fedTypes below.
    level->targetTypes = {{1, false}};
    Pass(kLineOfThree);

    ASSERT_EQ(Erased().size(), 1u);
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_EQ(group.m_iCombineType, 1);
    EXPECT_EQ(group.m_shape.m_iPatternType, 1);
    // The line covers x = 1 to 3 in row 1, so its middle square is (2, 1). Indexes are written
    // column first, then row.
    EXPECT_EQ(group.m_shape.m_kCenter, KQCELLINDEX(2, 1));
    EXPECT_EQ(PositionsOf(group), (Indexes{{1, 1}, {2, 1}, {3, 1}}));
    for (const KQOBJECT_ERASED& entry : group) {
        EXPECT_TRUE(entry.m_bIsTarget);
        EXPECT_EQ(entry.m_iCountOnTarget, 1);
        EXPECT_TRUE(entry.m_bIsDirect);
    }
    EXPECT_EQ(board.object(1, 1), nullptr);
    EXPECT_EQ(board.object(3, 1), nullptr);
    EXPECT_EQ(level->fedTypes, (std::vector<KQOBJECT_TYPE>{1, 1, 1}));
    // A plain line of three reaches no further squares, so its impact type stays 0, where a line
    // of four gets 5 or 6.
    EXPECT_EQ(group.m_kImpact.m_iImpactType, 0);
}

TEST_F(StablizerPass, TreatsEverySetInTheOrderFoundAndClassifiesItsShape) {
    Pass({
        "1 5 6 2 2",
        "1 6 4 5 6",
        "1 1 1 2 4",
        "4 5 6 2 5",
        "3 3 3 3 6",
    });

    // The 2s lie in pairs at most, two in row 0 and two in column 3, so they form no set.
    ASSERT_EQ(Erased().size(), 2u);
    // The L's two lines are merged first, then the two lines of the row of four.
    EXPECT_EQ(Erased()[0].m_shape.m_iPatternType, 3);
    EXPECT_EQ(Erased()[0].m_shape.m_kCenter, KQCELLINDEX(0, 2));
    // Three pieces in column 0 and three in row 2 share the corner (0, 2): 3 + 3 - 1 = 5, so the
    // corner is listed once.
    EXPECT_EQ(Erased()[0].size(), 5u);
    // The row of four holds two overlapping lines of three, x = 0 to 2 and x = 1 to 3, which must
    // come out as one group of four.
    EXPECT_EQ(Erased()[1].m_shape.m_iPatternType, 2);
    EXPECT_EQ(PositionsOf(Erased()[1]), (Indexes{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
}

TEST_F(StablizerPass, DoesNothingOnAStableFullBoard) {
    Build({
        "4 5 6 4",
        "5 6 4 5",
        "6 4 5 6",
        "4 5 6 4",
    });
    EXPECT_FALSE(stablizer->HasDirectlyFillableCells());
    // With no set and no hole the pass reports that it did not run, even though clearing of scores
    // was asked for.
    EXPECT_FALSE(stablizer->Stablize(true));
    EXPECT_TRUE(Erased().empty());
    EXPECT_EQ(board.object(0, 0)->GetType(), 4);
}

TEST_F(StablizerPass, RunsWithoutSetsWhenACellCanBeFilled) {
    struct Case {
        const char* name;
        Rows rows;
        // Expected both from the fill check and from the pass itself, because these boards hold no
        // erasable set and a fillable hole is the sole reason to run.
        bool fillable;
    };
    // A hole can be filled from straight above or from a diagonal above. In the second case the 21
    // over the hole stays put, but the piece to its left can slide in. An empty top square
    // generates its own piece. With three 21s or three frozen pieces above, nothing can move in.
    const std::vector<Case> cases = {
        {"hole under a piece", {"4 5 6", "5 _ 4", "6 4 5"}, true},
        {"hole under a piece up-left", {"4 5 6", "5 21 4", "6 _ 5"}, true},
        {"empty generating cell", {"_ 5 6", "5 6 4", "6 4 5"}, true},
        {"hole under immovable objects", {"21 21 21", "21 _ 21", "6 4 5"}, false},
        {"hole under frozen pieces", {"4f 5f 6f", "5 _ 4", "6 4 5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.rows);
        EXPECT_EQ(stablizer->HasDirectlyFillableCells(), c.fillable);
        // True here means that the pass ran, not that something was erased: the erased list stays
        // empty in all five cases.
        EXPECT_EQ(stablizer->Stablize(false), c.fillable);
        EXPECT_TRUE(Erased().empty());
    }
}

// Plus counts by shape, in ordinary play and in hero mode. Type 5 is the target.
TEST_F(StablizerPass, GivesPlusCountsByShape) {
    struct Case {
        const char* name;
        Rows rows;
        // The square whose plus count is read. It holds a type 5 piece outside the erased set,
        // since an erased piece would no longer be on the board.
        KQCELLINDEX probe;
        int32_t plus;
        int32_t heroPlus;
    };
    // Shares add up per square. In the row of four, (4, 1) gets 2 for being beside the set and 1
    // for lying in its row, so 3. Below the cross, (1, 3) gets 1 for being beside and 2 for the
    // centre's column, also 3. Hero mode adds 1 for lines of three and four and for the centre's
    // row or column, but nothing for a line of five or for being merely beside an L.
    const std::vector<Case> cases = {
        {"line of three, beside", kLineOfThree, {1, 0}, 1, 2},
        {"line of three, not beside", kLineOfThree, {1, 3}, 0, 0},
        {"line of four, beside",
         {"4 5 6 4 6", "1 1 1 1 4", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {1, 0},
         2,
         3},
        {"line of four, beside and in line",
         {"4 5 6 4 6", "1 1 1 1 5", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {4, 1},
         3,
         4},
        {"line of five, beside",
         {"4 5 6 4 6", "1 1 1 1 1", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {1, 0},
         1,
         1},
        {"L, in the centre's column",
         {"1 5 6 4 5", "1 6 4 5 6", "1 1 1 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {0, 4},
         2,
         3},
        {"L, beside only",
         {"1 5 6 4 5", "1 6 4 5 6", "1 1 1 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {1, 0},
         1,
         1},
        {"T, in the centre's row",
         {"1 1 1 4 5", "5 1 4 5 6", "6 1 5 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {4, 0},
         2,
         3},
        {"cross, beside and in the centre's column",
         {"4 1 6 4 5", "1 1 1 1 6", "6 1 5 6 4", "4 5 6 4 5", "5 6 4 5 6"},
         {1, 3},
         3,
         4},
    };
    for (bool hero : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hero ? " (hero mode)" : ""));
            // A new level per case keeps the hero flag and the feed records of one case out of the
            // next.
            level = std::make_shared<FakeLevelRuntime>();
            level->targetTypes = {{5, false}};
            level->heroMode = hero;
            Pass(c.rows);
            EXPECT_EQ(PlusAt(c.probe.x, c.probe.y), hero ? c.heroPlus : c.plus);
        }
    }
}

TEST_F(StablizerPass, LeavesAngryNonTargetAndFrozenPiecesWithoutPlus) {
    level->targetTypes = {{5, false}};
    Pass({
        "4 5a 5f 4 5",
        "5 1 1 1 6",
        "6 4 4 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    EXPECT_EQ(PlusAt(1, 0), 0);  // angry
    EXPECT_EQ(PlusAt(2, 0), 0);  // frozen
    EXPECT_EQ(PlusAt(0, 1), 1);
    EXPECT_EQ(PlusAt(1, 2), 0);  // not a target
    // Of the pieces around the line, just (0, 1) is a target that is neither angry nor frozen, so
    // there is one record.
    ASSERT_EQ(stablizer->GetObjectsScored().size(), 1u);
    const KQOBJECT_SCORE_MODIFIED& scored = stablizer->GetObjectsScored()[0];
    EXPECT_EQ(scored.m_kChanged.m_pObject, board.object(0, 1));
    // The cause is the centre of the set, (2, 1), not the piece at (1, 1) that actually touches
    // the scored one.
    EXPECT_EQ(scored.m_kCause.m_kPos, KQCELLINDEX(2, 1));
    // The count includes the piece itself: 1 for the piece plus 1 for its new plus count.
    EXPECT_EQ(scored.m_iCountOnTarget, 2);
    EXPECT_EQ(scored.m_iModifyType, 0);
}

TEST_F(StablizerPass, KeepsOneScoreRecordForAPieceBesideTwoSets) {
    level->targetTypes = {{5, false}};
    Pass({
        "1 1 1 4 6",
        "4 5 6 5 4",
        "2 2 2 6 5",
        "4 6 6 4 6",
        "5 6 4 5 4",
    });
    ASSERT_EQ(Erased().size(), 2u);
    // The lines in rows 0 and 2 each give the piece between them 1, so its plus count is 2.
    EXPECT_EQ(PlusAt(1, 1), 2);
    ASSERT_EQ(stablizer->GetObjectsScored().size(), 1u);
    const KQOBJECT_SCORE_MODIFIED& scored = stablizer->GetObjectsScored()[0];
    EXPECT_EQ(scored.m_kChanged.m_pObject, board.object(1, 1));
    // One record carries the running total, 1 for the piece and 2 for its pluses, and the cause is
    // the centre of the set treated last, (1, 2). A second record would make the same piece show
    // up twice.
    EXPECT_EQ(scored.m_iCountOnTarget, 3);
    EXPECT_EQ(scored.m_kCause.m_kPos, KQCELLINDEX(1, 2));
}

TEST_F(StablizerPass, GivesAPieceBesideTwoPiecesOfASetItsPlusOnce) {
    // A 9 x 9 board, so that the squares past the 64th are marked too: an L in the lower
    // right corner with a target piece in its inner corner, beside two of its pieces.
    Rows rows;
    // The type is 4 + (x + y) % 3, so side by side and stacked neighbours always differ and the
    // filler forms no line. Each square takes two characters, a digit and a space, which puts
    // square x at character x * 2.
    for (int y = 0; y < 9; ++y) {
        std::string row;
        for (int x = 0; x < 9; ++x) {
            row += std::to_string(4 + (x + y) % 3) + (x < 8 ? " " : "");
        }
        rows.push_back(row);
    }
    for (const KQCELLINDEX& square : Indexes{{8, 6}, {8, 7}, {8, 8}, {7, 8}, {6, 8}}) {
        rows[square.y].replace(square.x * 2, 1, "1");
    }
    // Square (7, 7) touches both (8, 7) and (7, 8) of the L. Counted row by row it has index 7 * 9
    // + 7 = 70, beyond what 64 marks could hold.
    rows[7].replace(7 * 2, 1, "5");
    level->targetTypes = {{5, false}};
    Pass(rows);
    ASSERT_EQ(Erased().size(), 1u);
    EXPECT_EQ(PlusAt(7, 7), 1);
    const KQOBJECTS_SCORE_MODIFIED& scored = stablizer->GetObjectsScored();
    // The list also holds the type 5 pieces in the L's row and column, such as (8, 5), so the
    // records of this one piece are counted instead of the whole list.
    EXPECT_EQ(std::count_if(scored.begin(), scored.end(),
                            [&](const KQOBJECT_SCORE_MODIFIED& record) {
                                return record.m_kChanged.m_pObject == board.object(7, 7);
                            }),
              1);
}

TEST_F(StablizerPass, ClearsUntouchedPlusCountsOnlyWhenAsked) {
    for (bool clearScore : {false, true}) {
        SCOPED_TRACE(clearScore ? "clear" : "keep");
        Build(kLineOfThree);
        // The piece at (0, 4) is far from the line and stays on the board; the one at (1, 1)
        // belongs to the line. Both counts are set after Build, because Build makes new pieces.
        board.object(0, 4)->GetAsNormal()->SetPlusCount(2);
        board.object(1, 1)->GetAsNormal()->SetPlusCount(2);
        ASSERT_TRUE(stablizer->Stablize(clearScore));
        EXPECT_EQ(PlusAt(0, 4), clearScore ? 0 : 2);
        // A piece of the erased set keeps its count, so that it is collected with it.
        EXPECT_EQ(board.cell(1, 1)->GetCellObject(), nullptr);
        // The first entry is (1, 1), the leftmost piece of the line. Its record still reaches the
        // piece after the cell has been emptied.
        EXPECT_EQ(Erased()[0][0].m_pObject->GetAsNormal()->GetPlusCount(), 2);
    }
}

TEST_F(StablizerPass, EveryErasableSetBelongsToTheEraseSet) {
    Build({
        "1 1 1 4 6",
        "4 5 6 5 4",
        "2 2 2 6 5",
        "4 6 6 4 6",
        "5 6 4 5 4",
    });
    std::set<KQCELLINDEX> changing;
    // Asked before the pass runs, this already reports the squares of both lines while the board
    // is still untouched.
    stablizer->GetAllToChangeCellsInStablizing(changing);
    EXPECT_EQ(changing, (std::set<KQCELLINDEX>{{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}}));

    // One piece in each set and one filler at (4, 4) get a count of 2, so clearing must tell them
    // apart.
    for (const KQCELLINDEX& counted : {KQCELLINDEX(0, 0), KQCELLINDEX(2, 2), KQCELLINDEX(4, 4)}) {
        board.object(counted.x, counted.y)->GetAsNormal()->SetPlusCount(2);
    }
    ASSERT_TRUE(stablizer->Stablize(true));
    EXPECT_EQ(PlusAt(4, 4), 0);
    // The pieces of both sets keep their counts for their collection.
    ASSERT_EQ(Erased().size(), 2u);
    for (const KQOBJECTS_ERASED& erased : Erased()) {
        int32_t kept = 0;
        for (const KQOBJECT_ERASED& piece : erased) {
            kept += piece.m_pObject->GetAsNormal()->GetPlusCount();
        }
        // One piece of each set had 2 and the others nothing, so any wrongly cleared or doubled
        // count changes this sum.
        EXPECT_EQ(kept, 2);
    }
}

TEST_F(StablizerPass, LineOfFourGivesItsColumnAndListsItInTheImpact) {
    level->targetTypes = {{5, false}};
    Pass({
        "4 6 5 4 5 6 4",
        "5 4 5a 5 6 4 5",
        "6 5 1 6 4 5 6",
        "4 6 1 4 5 6 4",
        "5 4 1 5 6 4 5",
        "6 5 1 6 4 5 6",
        "4 6 6 4 5 6 4",
    });
    ASSERT_EQ(Erased().size(), 1u);
    const KQOBJECT_IMPACT& impact = Erased()[0].m_kImpact;
    EXPECT_EQ(impact.m_iImpactType, 6);
    // The four pieces lie at y = 2 to 5; of the two middle squares the later one, y = 4, is the
    // centre.
    EXPECT_EQ(impact.m_kCenter, KQCELLINDEX(2, 4));
    // The angry piece is neither listed nor given; the non-target piece is listed only.
    EXPECT_EQ(impact.m_aPoints, (Indexes{{2, 0}, {2, 6}}));
    // The angry piece at (2, 1) stands between this piece and the line, so it is not beside the
    // set and gets just the 1 for the column.
    EXPECT_EQ(PlusAt(2, 0), 1);
    EXPECT_EQ(PlusAt(2, 1), 0);
    EXPECT_EQ(PlusAt(2, 6), 0);
}

TEST_F(StablizerPass, LineOfFourInARowUsesTheRowImpact) {
    Pass({"4 5 6 4 6", "1 1 1 1 5", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6"});
    const KQOBJECT_IMPACT& impact = Erased()[0].m_kImpact;
    // A line of four along a row has impact type 5, one down a column type 6. The impact lists
    // squares outside the set, and here (4, 1) is the one square of the row left over.
    EXPECT_EQ(impact.m_iImpactType, 5);
    EXPECT_EQ(impact.m_aPoints, (Indexes{{4, 1}}));
}

TEST_F(StablizerPass, LineShapesListTheCentresRowAndColumn) {
    Pass({"1 5 6 4 5", "1 6 4 5 6", "1 1 1 6 4", "4 5 6 4 5", "5 6 4 5 6"});
    const KQOBJECT_IMPACT& impact = Erased()[0].m_kImpact;
    EXPECT_EQ(impact.m_iImpactType, 1);
    EXPECT_EQ(impact.m_kCenter, KQCELLINDEX(0, 2));
    // Row squares come first, then column squares. The L's own squares are left out, so row 2
    // starts at x = 3 and column 0 at y = 3.
    EXPECT_EQ(impact.m_aPoints, (Indexes{{3, 2}, {4, 2}, {0, 3}, {0, 4}}));
}

TEST_F(StablizerPass, LineOfFiveErasesItsTypeAndUnfreezesIt) {
    level->targetTypes = {{1, false}};
    Pass({
        "4 5 6 4 5 6",
        "1 1 1 1 1 4",
        "6 4 1 6 4 5",
        "4 5 6 1f 5 6",
        "5 6 4 5 6 1a",
        "6 4 5 6 4 5",
    });
    ASSERT_EQ(Erased().size(), 1u);
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_EQ(group.m_shape.m_iPatternType, 4);
    EXPECT_EQ(group.m_kImpact.m_iImpactType, 4);
    // The five pieces of the line come first, then the other type 1 pieces the impact reaches. The
    // frozen one at (3, 3) is missing, because it is not erased.
    EXPECT_EQ(PositionsOf(group),
              (Indexes{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}, {5, 4}}));
    // Entry 4 is the last piece of the line, erased directly. Entry 5 is (2, 2), taken by the
    // impact, and so is not direct.
    EXPECT_TRUE(group[4].m_bIsDirect);
    EXPECT_FALSE(group[5].m_bIsDirect);
    // Beside the line, the piece got its plus before the impact took it.
    EXPECT_EQ(group[5].m_iCountOnTarget, 2);
    // The angry piece goes as well, without counting.
    EXPECT_TRUE(group[6].m_bIsTarget);
    EXPECT_EQ(group[6].m_iCountOnTarget, 0);
    EXPECT_EQ(board.object(2, 2), nullptr);
    EXPECT_EQ(board.object(5, 4), nullptr);
    // The frozen piece stays; the line of five unfreezes its square.
    EXPECT_EQ(board.object(3, 3)->GetType(), 1);
    EXPECT_FALSE(board.cell(3, 3)->IsFrozen());
    EXPECT_EQ(PositionsOf(stablizer->GetCellsModified()), (Indexes{{3, 3}}));
    // Modify type 0 stands for the removed ice here; squares turned to grass are reported with
    // type 1.
    EXPECT_EQ(stablizer->GetCellsModified()[0].m_iModifyType, 0);
}

TEST_F(StablizerPass, LineOfFiveDoesNotEraseAPieceOfAnotherSetTwice) {
    level->targetTypes = {{1, false}};
    Pass({
        "1 1 1 1 1 4",
        "5 6 4 5 6 5",
        "6 4 5 6 4 6",
        "1 5 6 4 5 4",
        "1 6 4 5 6 5",
        "1 1 1 6 4 6",
    });
    // The line of five is treated first; the L of its type erases its own pieces.
    ASSERT_EQ(Erased().size(), 2u);
    EXPECT_EQ(Erased()[0].m_shape.m_iPatternType, 4);
    EXPECT_EQ(Erased()[0].size(), 5u);
    // The L has its five pieces to itself. If the line of five took them as well, the groups would
    // overlap.
    EXPECT_EQ(Erased()[1].size(), 5u);
    // Ten type 1 pieces were on the board and each is fed once; erasing the L twice would give 15.
    EXPECT_EQ(level->FeedCount(1), 10);
}

TEST_F(StablizerPass, LineOfFiveOfAMergingKindUnfreezesNothing) {
    Pass({
        "4 5 6 4 5 6",
        "8 8 8 8 8 4",
        "6 4 5 6 4 5",
        "4 5 8f 4 5 6",
        "5 6 4 5 6 4",
        "6 4 5 6 4 5",
    });
    ASSERT_EQ(Erased().size(), 1u);
    // Type 8 pieces merge instead of being plainly erased, so the group has combine type 2. The
    // frozen 8 outside the line keeps its ice, unlike the frozen piece of a plain line of five.
    EXPECT_EQ(Erased()[0].m_iCombineType, 2);
    EXPECT_TRUE(board.cell(2, 3)->IsFrozen());
    EXPECT_TRUE(stablizer->GetCellsModified().empty());
}

TEST_F(StablizerPass, FrozenSquareUnderALinePieceOnlyLosesItsIce) {
    Pass({
        "4 5 6 4 5",
        "5 1 1f 1 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    // The frozen middle piece helps to complete the line but is not listed as erased. It spends
    // its turn on losing the ice, and stays as a type 1 piece.
    EXPECT_EQ(PositionsOf(Erased()[0]), (Indexes{{1, 1}, {3, 1}}));
    EXPECT_EQ(board.object(2, 1)->GetType(), 1);
    EXPECT_FALSE(board.cell(2, 1)->IsFrozen());
    EXPECT_EQ(PositionsOf(stablizer->GetCellsModified()), (Indexes{{2, 1}}));
}

TEST_F(StablizerPass, MergesALineIntoTheNextStageAtTheBestConnectedSquare) {
    Pass({
        "4 5 6 4 5",
        "5 8 8f 8 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_EQ(group.m_iCombineType, 2);
    // A merging piece on a frozen square is erased as well.
    EXPECT_EQ(group.size(), 3u);
    EXPECT_FALSE(board.cell(2, 1)->IsFrozen());
    ASSERT_NE(group.m_kGenerated.m_pObject, nullptr);
    // Three pieces of stage 8 give one of stage 9. It appears at (2, 1), the square with two
    // neighbours in the set, where each end has one.
    EXPECT_EQ(group.m_kGenerated.m_pObject->GetType(), 9);
    EXPECT_EQ(group.m_kGenerated.m_kPos, KQCELLINDEX(2, 1));
    EXPECT_FALSE(group.m_kGenerated.m_bEraseImmediately);
    // The new piece exists just in the group's record until it is applied, so the square has to be
    // empty right after the pass.
    EXPECT_EQ(board.object(2, 1), nullptr);

    stablizer->ApplyNewGenObjects();
    EXPECT_EQ(board.object(2, 1), group.m_kGenerated.m_pObject);
}

TEST_F(StablizerPass, FeedsAFinalStageAtOnceInsteadOfPlacingIt) {
    level->targetTypes = {{10, false}};
    Pass({"4 5 6 4 5", "5 9 9 9 6", "6 4 5 6 4", "4 5 6 4 5", "5 6 4 5 6"});
    const KQOBJECT_GENERATED& generated = Erased()[0].m_kGenerated;
    ASSERT_NE(generated.m_pObject, nullptr);
    EXPECT_EQ(generated.m_pObject->GetType(), 10);
    EXPECT_TRUE(generated.m_bEraseImmediately);
    // The new stage 10 is a target and is fed during the pass itself. Applying the generated
    // objects must then leave it out, or it would be collected and still lie on the board.
    EXPECT_EQ(level->FeedCount(10), 1);
    stablizer->ApplyNewGenObjects();
    EXPECT_EQ(board.object(2, 1), nullptr);
}

TEST_F(StablizerPass, AngerSpreadsThroughASetBeforeItIsErased) {
    level->targetTypes = {{1, false}};
    Pass({
        "4 5 6 4 5",
        "5 1 1a 1 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    const KQOBJECTS_STATE_MODIFIED& changes = stablizer->GetObjectsStateModifiedPreErase();
    // Two changes for three pieces: the middle one was angry already, so it needs no record.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].m_kChanged.m_kPos, KQCELLINDEX(1, 1));
    EXPECT_EQ(changes[1].m_kChanged.m_kPos, KQCELLINDEX(3, 1));
    EXPECT_EQ(changes[0].m_iChangeType, 1);
    for (const KQOBJECT_ERASED& entry : Erased()[0]) {
        EXPECT_TRUE(entry.m_pObject->IsAngry());
        // Although type 1 is the target, angry pieces count nothing, and the spread happens early
        // enough for the two that were calm to lose their count as well.
        EXPECT_EQ(entry.m_iCountOnTarget, 0);
    }
}

TEST_F(StablizerPass, GrassAndMudChangeAngerBeforeTheSetsAreTreated) {
    Pass({
        "#4a 5 6 4 5",
        "5 1 1 1 6",
        "6 4 5 &6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    const KQOBJECTS_STATE_MODIFIED& changes = stablizer->GetObjectsStateModifiedPreErase();
    // Neither piece is part of the line. The angry one on grass calms down and the calm one on mud
    // turns angry, recorded in board order.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].m_kChanged.m_kPos, KQCELLINDEX(0, 0));
    EXPECT_FALSE(board.object(0, 0)->IsAngry());
    EXPECT_EQ(changes[1].m_kChanged.m_kPos, KQCELLINDEX(3, 2));
    EXPECT_TRUE(board.object(3, 2)->IsAngry());
}

TEST_F(StablizerPass, NeighboursChangeStateOncePerSet) {
    // The flower in the corner of the L touches two of its objects; the frozen flower and
    // the flower only diagonal to the L stay.
    Pass({
        "1 5 6 4 6",
        "1 7 4 7 6",
        "1 1 1 7 4",
        "4 5 7f 4 7",
        "5 6 2 2 2",
    });
    ASSERT_EQ(Erased().size(), 2u);
    // This flower touches (0, 1) and (1, 2) of the same L, yet moves by one state, not two.
    EXPECT_EQ(board.object(1, 1)->GetState(), 1);
    EXPECT_EQ(board.object(3, 1)->GetState(), 0);
    // Beside (2, 2), the end of the L.
    EXPECT_EQ(board.object(3, 2)->GetState(), 1);
    EXPECT_EQ(board.object(2, 3)->GetState(), 0);
    // Hit by the row of 2s through (4, 4), which is a different set from the L.
    EXPECT_EQ(board.object(4, 3)->GetState(), 1);
    const KQOBJECTS_STATE_MODIFIED& changes = stablizer->GetObjectsStateModifiedPreErase();
    ASSERT_EQ(changes.size(), 3u);
    // Change type 0 is a state step; a spread of anger is recorded as type 1.
    EXPECT_EQ(changes[0].m_iChangeType, 0);
}

TEST_F(StablizerPass, ANeighbourOfTwoSetsAdvancesTwice) {
    Pass({
        "1 1 1 4 6",
        "4 7 6 5 4",
        "2 2 2 6 5",
        "4 6 6 4 6",
        "5 6 4 5 4",
    });
    ASSERT_EQ(Erased().size(), 2u);
    // The once-per-set rule does not span sets: the row above and the row below each advance the
    // flower by one.
    EXPECT_EQ(board.object(1, 1)->GetState(), 2);
}

TEST_F(StablizerPass, APieceOnAFrozenSquareDoesNotHitItsNeighbours) {
    Pass({
        "4 7 6 4 5",
        "5 1f 1 1 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    // The flower's one neighbour in the line is the piece at (1, 1), which only loses its ice and
    // so passes no hit on.
    EXPECT_EQ(board.object(1, 0)->GetState(), 0);
}

TEST_F(StablizerPass, AFinishedNeighbourLeavesItsOwnErasedGroupFirst) {
    Pass({
        "4 21 6 4 5",
        "5 1 1 1 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    // The 21 is finished by a single hit. Its own group comes before the line that hit it, which
    // shifts the line to index 1.
    ASSERT_EQ(Erased().size(), 2u);
    EXPECT_EQ(PositionsOf(Erased()[0]), (Indexes{{1, 0}}));
    EXPECT_EQ(Erased()[0][0].m_pObject->GetType(), 21);
    EXPECT_EQ(Erased()[1].size(), 3u);
    EXPECT_EQ(board.object(1, 0), nullptr);
}

TEST_F(StablizerPass, AStateChangePlacesAndMovesObjectsAfterThePass) {
    // A fixed seed makes the random choices repeatable. The checks below still accept any allowed
    // target square and either egg type.
    KQRandomSeed(7);
    Pass({
        "4 5 6 4 5",
        "5 6 13 5 6",
        "6 1 1 1 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    ASSERT_EQ(stablizer->GetObjectsMoved().size(), 1u);
    const KQOBJECT_MOVED& moved = stablizer->GetObjectsMoved()[0];
    // The 13 sits just above the line's middle piece at (2, 2), so the erasing hits it and it
    // leaves its square.
    EXPECT_EQ(moved.m_kFrom, KQCELLINDEX(2, 1));
    const KQCELLINDEX to = moved.m_kTo.m_kPos;
    // Never onto the set being erased, nor onto the generating top row.
    EXPECT_NE(to.y, 0);
    EXPECT_FALSE(to.y == 2 && to.x >= 1 && to.x <= 3);
    ASSERT_EQ(stablizer->GetObjectsNewGenerated().size(), 1u);
    EXPECT_EQ(stablizer->GetObjectsNewGenerated()[0].m_iGenerateType, 2);

    std::set<KQCELLINDEX> changing;
    stablizer->GetAllToChangeCellsInStablizing(changing);
    // Three squares of the line, the square where the new object will appear, and the one the 13
    // moves to. All are reserved until the changes have been applied.
    EXPECT_EQ(changing, (std::set<KQCELLINDEX>{{1, 2}, {2, 2}, {3, 2}, {2, 1}, to}));
    // An object that already has a move recorded cannot be given another in the same pass.
    EXPECT_FALSE(stablizer->CanMoveObject(moved.m_kTo.m_pObject));

    // Now the egg is put on the square the 13 left and the 13 on its target.
    stablizer->ApplyNewGenObjects();
    const std::shared_ptr<KQObject> egg = board.object(2, 1);
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(egg->GetType() == 8 || egg->GetType() == 9);
    EXPECT_EQ(board.object(to.x, to.y)->GetType(), 13);
}

TEST_F(StablizerPass, ABoomErasesThePiecesAroundItAndUnfreezes) {
    level->targetTypes = {{5, false}};
    Build({
        "4 5 6 4 5",
        "5 7 5f 5 6",
        "6 5 12 30 4",
        "4 6 4 5 5",
        "5 6 4 5 6",
    });
    board.object(2, 2)->GetAsBoom()->SetTriggered(true);
    // Made anew once the boom is triggered, so that the pass starts from a board with the trigger
    // already set.
    stablizer = std::make_unique<KQCellMapStablizer>(controller, level, board.map);
    ASSERT_TRUE(stablizer->Stablize(false));

    ASSERT_EQ(Erased().size(), 1u);
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_EQ(group.m_iCombineType, 5);
    EXPECT_EQ(group.m_shape.m_iPatternType, 7);
    // Five of the eight squares around the boom are erased, and the boom itself comes last. The
    // other three hold the flower, which is hit instead, the frozen piece, which loses its ice,
    // and the 30, which stays.
    EXPECT_EQ(PositionsOf(group), (Indexes{{3, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {2, 2}}));
    // The piece beside the boom got 2 before it went; the diagonal ones none.
    EXPECT_EQ(group[1].m_iCountOnTarget, 3);
    EXPECT_EQ(group[0].m_iCountOnTarget, 1);
    EXPECT_EQ(group[4].m_iCountOnTarget, 1);
    EXPECT_EQ(board.object(2, 1)->GetType(), 5);
    EXPECT_FALSE(board.cell(2, 1)->IsFrozen());
    EXPECT_EQ(board.object(3, 2)->GetType(), 30);
    // The diagonal flower was hit; the boom's square is empty.
    EXPECT_EQ(board.object(1, 1)->GetState(), 1);
    EXPECT_EQ(board.object(2, 2), nullptr);
}

TEST_F(StablizerPass, AGrassMakerSpreadsGrassOverTheSquaresThatExist) {
    level->targetTypes = {{2, false}, {20, false}};
    Build({
        "@4 5 6 4 5",
        "19 2 4 5 6",
        "#6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    // The maker needs a trigger object before it acts; here it is the type 2 piece to its right.
    board.object(0, 1)->GetAsGrassMaker()->SetTriggerObj(board.object(1, 1));
    stablizer = std::make_unique<KQCellMapStablizer>(controller, level, board.map);
    ASSERT_TRUE(stablizer->Stablize(false));

    ASSERT_EQ(Erased().size(), 1u);
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_EQ(group.m_iCombineType, 6);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_FALSE(group[0].m_bIsTarget);
    EXPECT_EQ(group[0].m_iCountOnTarget, 0);
    EXPECT_TRUE(group[1].m_bIsTarget);
    EXPECT_EQ(group[1].m_iCountOnTarget, 1);
    const KQCELLS_MODIFIED& cells = stablizer->GetCellsModified();
    // The maker's own square leads the list. Of its neighbours, (0, 2) was grass already and is
    // not listed, and the one to the left lies off the board.
    EXPECT_EQ(PositionsOf(cells), (Indexes{{0, 1}, {0, 0}, {1, 1}}));
    EXPECT_EQ(cells[0].m_iModifyType, 1);
    EXPECT_FALSE(cells[0].m_bHasSoil);
    EXPECT_TRUE(cells[1].m_bHasSoil);
    for (const KQCELLINDEX& index : PositionsOf(cells)) {
        // Cell type 2 is grass, whether the square was plain or had soil before.
        EXPECT_EQ(board.map->GetCell(index)->GetCellType(), 2);
    }
    // The soil under (0, 0) is cleared by the spreading grass and fed as type 20, while the maker,
    // type 19, is not a target and is not fed.
    EXPECT_EQ(level->FeedCount(20), 1);
    EXPECT_EQ(level->FeedCount(19), 0);
    EXPECT_TRUE(stablizer->GetObjectsScored().empty());
}

TEST_F(StablizerPass, ClearsTheSoilUnderErasedPieces) {
    Pass({
        "4 5 6 4 5",
        "5 @1 @1 1 6",
        "6 4 5 6 4",
        "4 5 6 4 5",
        "5 6 4 5 6",
    });
    const KQOBJECTS_ERASED& group = Erased()[0];
    EXPECT_TRUE(group[0].m_bIsSoilErased);
    EXPECT_TRUE(group[1].m_bIsSoilErased);
    // Soil is reported per piece: the third piece of the line stood on a plain square.
    EXPECT_FALSE(group[2].m_bIsSoilErased);
    EXPECT_EQ(board.cell(1, 1)->GetCellType(), 1);
    // Two of the three pieces had soil under them, and each cleared soil is fed once as type 20.
    EXPECT_EQ(level->FeedCount(20), 2);
}

TEST_F(StablizerPass, FeedsTheBossPlusByTheBuildSwitch) {
    struct Case {
        const char* name;
        bool bossFight;
        int32_t fightLevel;
        const char* middle;
        std::vector<int32_t> fedPlus;
    };
    // The pass feeds a plus of 2 only with the switch off and a fight level of 2; with the switch
    // on or at level 3 it feeds 0. In the last case the angry middle piece infects the other two
    // before erasing, so there is no feeding at all, which differs from feeding 0.
    const std::vector<Case> cases = {
        {"switch on", true, 2, "1", {0}},
        {"switch off", false, 2, "1", {2}},
        {"switch off, no such fight level", false, 3, "1", {0}},
        {"all angry", false, 2, "1a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so each case starts from the original setting.
        BossFightSwitch bossFight(c.bossFight);
        level = std::make_shared<FakeLevelRuntime>();
        level->targetTypes = {{1, false}};
        level->gameType = 2;
        level->bossFightLevel = c.fightLevel;
        Pass({"4 5 6", std::string("1 ") + c.middle + " 1", "6 4 5"});
        EXPECT_EQ(level->fedPlus, c.fedPlus);
        EXPECT_EQ(Erased()[0].m_iPlusToTarget, c.fedPlus.empty() ? 0 : c.fedPlus[0]);
    }
}

TEST_F(StablizerPass, ShipsWithTheBossFightSwitchOn) {
    // Reads the unchanged default, which relies on BossFightSwitch having restored it when both
    // tests run in one process.
    EXPECT_TRUE(KQVersionConfig::Config().m_bBossFightStages);
}

TEST_F(StablizerPass, AnswersAsAnActionReceiverOfThePass) {
    Build(kLineOfThree);
    EXPECT_EQ(stablizer->GetLevel(), level);
    EXPECT_FALSE(stablizer->IsItemEraseCell());
    EXPECT_FALSE(stablizer->IsItemEraseRow());
    const std::shared_ptr<KQObject> piece = board.object(0, 3);
    EXPECT_TRUE(stablizer->CanMoveObject(piece));
    stablizer->AddMovedObject(piece, KQCELLINDEX(4, 4));
    // A second move of the same piece replaces the first: (4, 3) is reserved below and (4, 4) is
    // not.
    stablizer->AddMovedObject(piece, KQCELLINDEX(4, 3));
    EXPECT_FALSE(stablizer->CanMoveObject(piece));
    std::set<KQCELLINDEX> changing;
    stablizer->GetAllToChangeCellsInStablizing(changing);
    EXPECT_EQ(changing, (std::set<KQCELLINDEX>{{1, 1}, {2, 1}, {3, 1}, {4, 3}}));
    // Squares that are about to change must not be offered for replacement, or two changes could
    // land on the same square.
    for (const std::shared_ptr<KQObject>& replacable : stablizer->FindReplacableObjects(true)) {
        EXPECT_EQ(changing.count(replacable->GetParentCell()->GetIndex()), 0u);
    }
}

TEST(KQCellMapStablizerFatal, ReportsBrokenSets) {
    auto level = std::make_shared<FakeLevelRuntime>();
    TestBoard board = BuildBoard({"12 5 6 12", "5 6 4 5", "6 4 5 6", "12 5 6 4"}, level);
    auto controller = KQCellMapController::Create();
    controller->Init(level, board.map);
    // Three triggered booms in three corners are neither in line nor connected, so no shape can be
    // made of them.
    for (const KQCELLINDEX& at : {KQCELLINDEX(0, 0), KQCELLINDEX(3, 0), KQCELLINDEX(0, 3)}) {
        board.map->GetObjectPtr(at)->GetAsBoom()->SetTriggered(true);
    }
    KQCellMapStablizer scattered(controller, level, board.map);
    EXPECT_FATAL(scattered.Stablize(false), "aObjs must be a valid shape!!");

    TestBoard line = BuildBoard(kLineOfThree, level);
    auto lineController = KQCellMapController::Create();
    lineController->Init(level, line.map);
    // Only the stablizer lacks a level; board and controller have a valid one, so the error comes
    // from the pass itself.
    KQCellMapStablizer withoutLevel(lineController, nullptr, line.map);
    EXPECT_FATAL(withoutLevel.Stablize(false), "Level runtime must be valid during stablizing!");

    TestBoard grass = BuildBoard({"19 6 4", "5 4 5", "6 5 4"}, level);
    auto grassController = KQCellMapController::Create();
    grassController->Init(level, grass.map);
    // The trigger is a type 6 piece, which the maker does not accept, whereas the type 2 piece in
    // the grass test is fine.
    grass.object(0, 0)->GetAsGrassMaker()->SetTriggerObj(grass.object(1, 0));
    KQCellMapStablizer wrongTrigger(grassController, level, grass.map);
    EXPECT_FATAL(wrongTrigger.Stablize(false), "error invalid state!");
}

// The per-set operations on records that no pass of a sound board produces.
TEST(KQCellMapStablizerFatal, ReportsBrokenRecords) {
    auto level = std::make_shared<FakeLevelRuntime>();
    TestBoard board = BuildBoard(kLineOfThree, level);
    auto controller = KQCellMapController::Create();
    controller->Init(level, board.map);
    KQCellMapStablizer stablizer(controller, level, board.map);
    // Taken from a sound board, so each broken case starts from a real line of three and differs
    // from it in one respect.
    const KQObjectSet line = board.map->FindAllErasableObjects(false, false)[0];
    KQObjectSet mixed = line;
    mixed.insert(board.object(0, 0));
    // A new object that was never put on a cell, so it has no square to be erased from.
    const KQObjectSet offBoard = {KQObject::CreateObject(1)};

    // Gives a record with a valid shape for the line; the cases then spoil a single aspect, so
    // that the intended check is the one that fires.
    auto lineRecord = [&](int32_t combineType) {
        KQOBJECTS_ERASED erased;
        erased.m_shape.Init(line);
        erased.m_iCombineType = combineType;
        return erased;
    };
    struct Case {
        const char* message;
        KQObjectSet objects;
        KQOBJECTS_ERASED erased;
        bool scoring;
    };
    // The first record has no shape and hence no centre. In the last two, combine type 2 lacks the
    // merged object, and combine type 5 holds three pieces where one or two are allowed.
    std::vector<Case> cases = {
        {"Center object must be exist!", line, KQOBJECTS_ERASED(), true},
        {"Scoring invalid combination!", line, lineRecord(1), true},
        {"Shape direction should be 2!", line, lineRecord(1), true},
        {"Wrong direction...", line, lineRecord(1), true},
        {"A combination of erasing must be same type", mixed, lineRecord(1), false},
        {"Object erasing must be still on board! Cell is valid!", offBoard, lineRecord(1), false},
        {"when merge new object must be exist!", line, lineRecord(2), false},
        {"Boom combination should have only one / two object inside!", line, lineRecord(5), false},
    };
    // These edits address the cases by position, so a case added or moved above them must shift
    // the indexes. Pattern 8 is one that scoring does not handle.
    cases[1].erased.m_shape.m_iPatternType = 8;
    cases[2].erased.m_shape.m_iPatternType = 2;
    // Pattern 2 needs two arms, and this takes one away.
    cases[2].erased.m_shape.m_aArms.pop_back();
    cases[3].erased.m_shape.m_iPatternType = 2;
    // The number of arms is right this time, but the two do not point in opposite directions, so
    // they cannot form a straight line.
    cases[3].erased.m_shape.m_aArms = {KQDIRECTION_UP_RIGHT, KQDIRECTION_LEFT};
    for (Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Scoring and erasing are called directly, because a normal pass would build consistent
        // records and never reach these checks.
        if (c.scoring) {
            EXPECT_FATAL(stablizer.UpdateScoreModifiedObjects(c.objects, c.erased), c.message);
        } else {
            EXPECT_FATAL(stablizer.EraseOneCombinedObjects(c.objects, c.erased), c.message);
        }
    }
}
