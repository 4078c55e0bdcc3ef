/*
 * Checks the discharge between charged electrodes that share a row or a column. One call to
 * Electrize fills a result with the struck squares and the ends of each bolt, adds the squares
 * that changed to a set, and moves the discharged electrodes to state 3. The helpers turn indexes
 * into plain pairs, and the electrodes' states are read from the board after the call, so the
 * returned data and the board are checked against each other.
 */
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

namespace {

using Square = std::pair<int, int>;

// For results whose order carries no meaning; the vector overload below is for those where it
// does.
std::set<Square> SquaresOf(const std::set<KQCELLINDEX>& indexes) {
    std::set<Square> squares;
    for (const KQCELLINDEX& index : indexes) {
        squares.emplace(index.x, index.y);
    }
    return squares;
}

// Order is kept because the ends come in pairs: entries 0 and 1 belong to one bolt, 2 and 3 to the
// next.
std::vector<Square> SquaresOf(const std::vector<KQCELLINDEX>& indexes) {
    std::vector<Square> squares;
    for (const KQCELLINDEX& index : indexes) {
        squares.emplace_back(index.x, index.y);
    }
    return squares;
}

// The state of every electrode on the board, by square.
std::vector<std::pair<Square, int>> ElectrodeStatesOf(const TestBoard& board) {
    std::vector<std::pair<Square, int>> states;
    for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        // The null test comes first, since empty squares are among the cells searched.
        if (object && object->IsElectrodeObject()) {
            states.push_back({{cell->GetX(), cell->GetY()}, object->GetState()});
        }
    }
    return states;
}

}  // namespace

TEST(KQCellMapElectrodeTest, ChargedElectrodesDischargeAcrossTheSquaresBetweenThem) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::set<Square> struck;
        std::vector<Square> rowEnds;
        std::vector<Square> colEnds;
        std::set<Square> changed;
        std::vector<std::pair<Square, int>> states;
    };
    // States 1 and 2 are charged; 0, 3 and 4 are not. In the first case the bolt's ends are the
    // outer electrodes (0, 1) and (5, 1), while the middle one discharges without being listed as
    // an end or as struck. The empty (3, 1) is skipped, yet in the second case the empty frozen
    // square (2, 1) is struck. In the last case rows 1 and 3 come in that order, then columns 1
    // and 4, and the super boom at (2, 1) is passed over.
    const std::vector<Case> cases = {
        {"three in a row chain first to second to third",
         {"_ _ _ _ _ _", "36s1 1 36s2 _ 2 36s1", "_ _ _ _ _ _", "_ _ _ _ _ _", "_ _ _ _ _ _",
          "_ _ _ _ _ _"},
         {{1, 1}, {4, 1}},
         {{0, 1}, {5, 1}},
         {},
         {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}},
         {{{0, 1}, 3}, {{2, 1}, 3}, {{5, 1}, 3}}},
        {"a frozen and an empty square between two in a column",
         {"_ _ 36s1 _", "_ _ _f _", "_ _ _ _", "_ _ 36s2 _"},
         {{2, 1}},
         {},
         {{2, 0}, {2, 3}},
         {{2, 0}, {2, 1}, {2, 3}},
         {{{2, 0}, 3}, {{2, 3}, 3}}},
        {"alone in its row and column",
         {"36 _ _ 36s1", "_ 1 _ _", "_ _ _ 36s3", "_ _ _ 36s4"},
         {},
         {},
         {},
         {},
         {{{0, 0}, 0}, {{3, 0}, 1}, {{3, 2}, 3}, {{3, 3}, 4}}},
        {"next to each other",
         {"36s2 36s1", "_ _"},
         {},
         {{0, 0}, {1, 0}},
         {},
         {{0, 0}, {1, 0}},
         {{{0, 0}, 3}, {{1, 0}, 3}}},
        // Electrodes that are not charged are struck like other erasable objects and keep
        // their state.
        {"uncharged electrodes between",
         {"36s1 36 36s3 36s4 36s2", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _", "_ _ _ _ _"},
         {{1, 0}, {2, 0}, {3, 0}},
         {{0, 0}, {4, 0}},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         {{{0, 0}, 3}, {{1, 0}, 0}, {{2, 0}, 3}, {{3, 0}, 4}, {{4, 0}, 3}}},
        // The flower (state 1) is erasable, the super boom is not.
        {"rectangle of four: rows and columns listed in order",
         {"1 1 1 1 1", "1 36s1 12 7s1 36s1", "1 1 1 1 1", "1 36s1 1 1 36s1", "1 1 1 1 1"},
         {{3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}},
         {{1, 1}, {4, 1}, {1, 3}, {4, 3}},
         {{1, 1}, {1, 3}, {4, 1}, {4, 3}},
         {{1, 1}, {4, 1}, {1, 3}, {4, 3}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}},
         {{{1, 1}, 3}, {{4, 1}, 3}, {{1, 3}, 3}, {{4, 3}, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        // Both outputs start empty for each case, so what they hold afterwards comes from this one
        // call.
        KQOBJECT_ELECTRODE_RESULT result;
        std::set<KQCELLINDEX> changed;
        board.map->Electrize(result, changed);
        EXPECT_EQ(SquaresOf(result.m_kStruckCells), c.struck);
        EXPECT_EQ(SquaresOf(result.m_aRowEnds), c.rowEnds);
        EXPECT_EQ(SquaresOf(result.m_aColEnds), c.colEnds);
        // In these cases the changed squares are the struck ones together with the electrodes that
        // discharged.
        EXPECT_EQ(SquaresOf(changed), c.changed);
        EXPECT_EQ(ElectrodeStatesOf(board), c.states);
    }
}

// Discharged electrodes (state 3) are not charged any more: a second discharge finds none.
TEST(KQCellMapElectrodeTest, DischargeHappensOnce) {
    TestBoard board = BuildBoard({"36s1 1 36s1", "_ _ _", "_ _ _"});
    ASSERT_TRUE(board.map);
    KQOBJECT_ELECTRODE_RESULT first;
    std::set<KQCELLINDEX> firstChanged;
    board.map->Electrize(first, firstChanged);
    // Two electrodes and the piece between them. Without this check the second call could find
    // nothing simply because the first had done nothing.
    ASSERT_EQ(firstChanged.size(), 3u);
    // Fresh outputs keep the first discharge from being mistaken for a second one.
    KQOBJECT_ELECTRODE_RESULT second;
    std::set<KQCELLINDEX> secondChanged;
    board.map->Electrize(second, secondChanged);
    EXPECT_TRUE(second.m_kStruckCells.empty());
    EXPECT_TRUE(second.m_aRowEnds.empty());
    EXPECT_TRUE(secondChanged.empty());
}
