#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "support/Data/BoardBuilder.h"
#include "support/Fatal.h"

using testing_support::BuildBoard;
using testing_support::MoveOf;
using testing_support::TestBoard;

namespace {

using Objects = std::vector<std::shared_ptr<KQObject>>;

// Every possible move of the board with every other merged in, as the move strategies do.
KQPossibleMoveList MergedMoves(const TestBoard& board) {
    const KQPossibleMoveList found = board.map->FindAllPossibleMove(false);
    KQPossibleMoveList moves = found;
    for (KQOBJECT_POSSIBLEMOVE& move : moves) {
        for (const KQOBJECT_POSSIBLEMOVE& other : found) {
            move.MergeWith(other);
        }
    }
    return moves;
}

}  // namespace

TEST(KQPossibleMoveEvaluationTest, CountsAndFindsObjectsOfATypeCalmOrNot) {
    TestBoard board = BuildBoard({
        "2a 2 3",
        "_ _ _",
        "_ _ _",
    });
    KQOBJECT_POSSIBLEMOVE move = MoveOf(board, {{0, 0}, {1, 0}, {2, 0}}, {0, 1});
    EXPECT_EQ(move.CountObjectType(2, false), 2);
    EXPECT_EQ(move.CountObjectType(2, true), 1);
    EXPECT_EQ(move.CountObjectType(5, false), 0);
    EXPECT_EQ(move.FindObjectType(2, false), board.object(0, 0));
    EXPECT_EQ(move.FindObjectType(2, true), board.object(1, 0));
    EXPECT_EQ(move.FindObjectType(5, false), nullptr);
}

TEST(KQPossibleMoveEvaluationTest, MergesFollowTheWholeMergeChain) {
    TestBoard board = BuildBoard({
        "8 15 1",
        "1 1 1",
        "_ _ _",
    });
    KQOBJECT_POSSIBLEMOVE eggs = MoveOf(board, {{0, 0}, {1, 0}, {2, 0}}, {0, 1});
    EXPECT_TRUE(eggs.IsMerge());
    EXPECT_EQ(eggs.GetMergeDest(), (std::set<KQOBJECT_TYPE>{9, 10, 16, 17}));

    KQOBJECT_POSSIBLEMOVE suns = MoveOf(board, {{0, 1}, {1, 1}, {2, 1}}, {0, 2});
    EXPECT_FALSE(suns.IsMerge());
    EXPECT_TRUE(suns.GetMergeDest().empty());
}

TEST(KQPossibleMoveEvaluationTest, MergeWithJoinsMovesOfOneObjectToOneSquareOnly) {
    Objects pieces;
    for (int i = 0; i < 5; ++i) {
        pieces.push_back(KQObject::CreateObject(1));
    }
    const auto& [a, b, c, d, e] = std::tie(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]);
    KQOBJECT_POSSIBLEMOVE move({c, a, b}, KQCELLINDEX(2, 2), a);

    KQOBJECT_POSSIBLEMOVE elsewhere({c, d, e}, KQCELLINDEX(2, 3), a);
    EXPECT_FALSE(move.MergeWith(elsewhere));
    KQOBJECT_POSSIBLEMOVE otherObject({c, d, e}, KQCELLINDEX(2, 2), d);
    EXPECT_FALSE(move.MergeWith(otherObject));
    EXPECT_EQ(move.m_kObjects, (Objects{c, a, b}));

    KQOBJECT_POSSIBLEMOVE same({e, d, c}, KQCELLINDEX(2, 2), a);
    EXPECT_TRUE(move.MergeWith(same));
    EXPECT_EQ(move.m_kObjects, (Objects{a, b, c, d, e}));
    EXPECT_EQ(move.m_pObject, a);
    EXPECT_EQ(move.m_kDestIndex, KQCELLINDEX(2, 2));
}

TEST(KQPossibleMoveEvaluationTest, TellsAFrozenSquareAmongTheObjects) {
    TestBoard board = BuildBoard({
        "1 1 1f",
        "2 2 2",
        "_ _ _",
    });
    EXPECT_TRUE(MoveOf(board, {{0, 0}, {1, 0}, {2, 0}}, {0, 0}).HasFrozenInComb());
    EXPECT_FALSE(MoveOf(board, {{0, 1}, {1, 1}, {2, 1}}, {0, 1}).HasFrozenInComb());
}

TEST(KQPossibleMoveEvaluationTest, ALineOfFiveIsFoundWhereTheMovingObjectLands) {
    // The 1 above the gap drops into row 2: five in a row, found from three moves merged.
    TestBoard line = BuildBoard({
        "_ _ _ _ _ _",
        "_ _ 1 _ _ _",
        "1 1 2 1 1 _",
        "_ _ _ _ _ _",
        "_ _ _ _ _ _",
        "_ _ _ _ _ _",
    });
    KQPossibleMoveList moves = MergedMoves(line);
    auto five = std::find_if(moves.begin(), moves.end(), [](const KQOBJECT_POSSIBLEMOVE& move) {
        return move.m_kObjects.size() == 5;
    });
    ASSERT_NE(five, moves.end());
    EXPECT_EQ(five->m_pObject, line.object(2, 1));
    EXPECT_TRUE(five->IsFiveLineErase(line.map));

    // Three across and three down meeting where the 1 lands: five objects, no line of five.
    TestBoard corner = BuildBoard({
        "_ _ _ _ _ _",
        "_ _ _ _ _ _",
        "1 1 2 1 _ _",
        "_ _ 1 _ _ _",
        "_ _ 1 _ _ _",
        "_ _ _ _ _ _",
    });
    KQOBJECT_POSSIBLEMOVE ell = MoveOf(corner, {{3, 2}, {0, 2}, {1, 2}, {2, 3}, {2, 4}}, {2, 2});
    EXPECT_FALSE(ell.IsFiveLineErase(corner.map));
}

TEST(KQPossibleMoveEvaluationTest, CountsTheObjectsAroundTheMoveThatWouldChange) {
    TestBoard board = BuildBoard({
        "7 7s2 44 _ _",
        "1 1 1 28 _",
        "35 28s3 21 _ _",
        "_ _ _ _ _",
        "_ 7 _ _ _",
    });
    board.object(2, 0)->GetAsWrapperObject()->SetOriginObj(KQObject::CreateObject(3));
    KQOBJECT_POSSIBLEMOVE move = MoveOf(board, {{0, 1}, {1, 1}, {2, 1}}, {0, 1});

    EXPECT_EQ(move.GetCountOfObjectAround(board.map, 7), 2);
    EXPECT_EQ(move.GetCountOfObjectAround(board.map, 28), 2);
    EXPECT_EQ(move.GetCountOfObjectAround(board.map, 21), 1);
    // The bear in state 3 has no next state.
    EXPECT_EQ(move.GetAffectedPolarBearNum(board.map), 1);
    EXPECT_EQ(move.GetChangeStateObjects(board.map, 28), KQObjectSet{board.object(3, 1)});
    EXPECT_EQ(move.GetChangeStateObjectNum(board.map, 35), 1);
    EXPECT_EQ(move.GetWrapperChangeNum(board.map, {3, 4}), 1);
    EXPECT_EQ(move.GetWrapperChangeNum(board.map, {4}), 0);
}

TEST(KQPossibleMoveEvaluationTest, ClimbersCountByTheirRowAndByTheObjectsErasedBelowThem) {
    TestBoard board = BuildBoard({
        "_ _ _ _ _ _ _ _",
        "_ _ _ _ 1C _ _ _",
        "_ _ _ _ _ _ _ _",
        "_ _ _ _ 2C _ _ _",
        "_ _ _ _ 3C _ _ _",
        "_ _ 1C _ _ _ _ _",
        "_ _ _ _ 3 _ _ _",
        "_ _ _ _ 4C _ _ _",
    });
    EXPECT_EQ(MoveOf(board, {{2, 5}}, {2, 5}).GetClimberChangeNum(board.map), 6);
    // The piece counts the two climbers above it that are not in the move; the climber on
    // row 4 counts (8 - 4) * 2 for itself; the one below counts nothing.
    EXPECT_EQ(MoveOf(board, {{4, 6}, {4, 4}}, {4, 6}).GetClimberChangeNum(board.map), 2 + 8);
    EXPECT_FATAL(MoveOf(board, {{2, 5}}, {2, 5}).GetClimberChangeNum(nullptr), "invalid pCellMap!");
}

TEST(KQPossibleMoveEvaluationTest, PairsChargedElectrodesPerRowAndColumn) {
    // Created row by row, so the runtime-id order is the storage order.
    TestBoard board = BuildBoard({
        "_ _ _ 36s1 _ _ _ _",
        "_ _ _ _ _ _ _ _",
        "_ 36s1 _ _ _ _ 36s2 36s1",
        "_ _ _ _ _ _ _ _",
        "_ _ _ _ _ _ _ _",
        "_ _ _ 36 _ _ _ _",
        "_ _ 1 1 1 _ _ _",
        "_ _ _ _ _ _ _ 36s3",
    });
    // Row 2: (1, 2) and (6, 2) pair over 4 squares, (7, 2) waits for a partner. The idle
    // electrode beside the move adds 2 and pairs with (3, 0) over 4 squares of column 3.
    EXPECT_EQ(MoveOf(board, {{2, 6}, {3, 6}, {4, 6}}, {2, 6}).GetElectrodeChangeNum(board.map),
              4 + 2 + 4);
    // A move away from the idle electrode leaves only the row pair.
    EXPECT_EQ(MoveOf(board, {{2, 6}}, {2, 6}).GetElectrodeChangeNum(board.map), 4);
}

struct CollectibleCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<KQCELLINDEX> erased;  // the first moves to the destination
    KQCELLINDEX dest;
    int improve;
};

class CollectibleDistanceTest : public ::testing::TestWithParam<CollectibleCase> {};

TEST_P(CollectibleDistanceTest, IsTheBestGainOfAFallingOrSwappedCollectible) {
    const CollectibleCase& c = GetParam();
    TestBoard board = BuildBoard(c.rows);
    EXPECT_EQ(MoveOf(board, c.erased, c.dest).GetCollectibleObjsDistanceImprove(board.map),
              c.improve);
}

INSTANTIATE_TEST_SUITE_P(
    KQPossibleMoveEvaluationTest, CollectibleDistanceTest,
    ::testing::Values(
        // The nut lands on the line's bottom square, three squares nearer the goal.
        CollectibleCase{"FallsOntoTheBottomOfAColumnLine",
                        {"_ 26 _ _ _ _", "_ 1 _ _ _ _", "_ 1 _ _ _ _", "_ 1 _ _ _ _", "_ 2 _ _ _ _",
                         "_ _c _ _ _ _"},
                        {{1, 1}, {1, 2}, {1, 3}},
                        {1, 1},
                        3},
        // Two nuts above one erased square: the lower lands on it, the upper one above.
        CollectibleCase{"StacksFallingCollectibles",
                        {"_ 27 _ _ _ _", "_ 26 _ _ _ _", "1 1 1 _ _ _", "_ 2 _ _ _ _",
                         "_ 2 _ _ _ _", "_ _c _ _ _ _"},
                        {{0, 2}, {1, 2}, {2, 2}},
                        {0, 2},
                        1},
        CollectibleCase{"StopsAtABlockedSquare",
                        {"_ 26 _ _ _ _", "_ 1f _ _ _ _", "_ 1 _ _ _ _", "_ 1 _ _ _ _",
                         "_ 1 _ _ _ _", "_ _c _ _ _ _"},
                        {{1, 2}, {1, 3}, {1, 4}},
                        {1, 2},
                        0},
        CollectibleCase{"WithoutCollectibleCellsGainsNothing",
                        {"_ 26 _ _ _ _", "_ 1 _ _ _ _", "_ 1 _ _ _ _", "_ 1 _ _ _ _", "_ _ _ _ _ _",
                         "_ _ _ _ _ _"},
                        {{1, 1}, {1, 2}, {1, 3}},
                        {1, 1},
                        0},
        // The nut on the destination goes to the moving piece's square, one square nearer.
        CollectibleCase{"SwappedAwayFromTheDestination",
                        {"_ _ 1 26 1 1", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _",
                         "_c _ _ _ _ _"},
                        {{2, 0}, {4, 0}, {5, 0}},
                        {3, 0},
                        1},
        // The same swap away from the goal is a loss.
        CollectibleCase{"SwappedFartherIsALoss",
                        {"_ _ 1 26 1 1", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _",
                         "_ _ _ _ _ _c"},
                        {{2, 0}, {4, 0}, {5, 0}},
                        {3, 0},
                        -1},
        // A nut on the destination in a column with an erased object is not swapped but
        // falls: from its goal square three squares down, not one.
        CollectibleCase{"SwapInAnErasedColumnIsNotCounted",
                        {"_ _ _ 26c _ _", "_ _ _ 1 _ _", "_ _ _ 2 _ _", "_ _ _ 2 _ _",
                         "_ _ _ _ _ _", "_ _ _ _ _ _"},
                        {{3, 1}, {3, 2}, {3, 3}},
                        {3, 0},
                        -3}),
    [](const ::testing::TestParamInfo<CollectibleCase>& param) { return param.param.name; });

TEST(KQPossibleMoveEvaluationTest, CollectibleDistanceNeedsTheObjectsOnTheBoard) {
    TestBoard board = BuildBoard({
        "1 1 _",
        "_ _ _",
        "_ _ _",
    });
    std::shared_ptr<KQObject> loose = KQObject::CreateObject(1);
    KQOBJECT_POSSIBLEMOVE move({board.object(0, 0), board.object(1, 0), loose}, {2, 0},
                               board.object(0, 0));
    EXPECT_FATAL(move.GetCollectibleObjsDistanceImprove(board.map), "wrong erase objs!");
    EXPECT_FATAL(move.GetCountOfObjectAround(nullptr, 1), "invalid pCellMap!");
}
