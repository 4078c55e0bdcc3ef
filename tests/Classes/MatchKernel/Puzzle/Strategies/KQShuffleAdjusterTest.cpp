#include "Classes/MatchKernel/Puzzle/Strategies/KQShuffleAdjuster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "support/Data/BoardBuilder.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// What the shuffle hands to the adjuster: every cell with a shufflable object, row by row,
// and those objects with their squares.
struct ShuffleInput {
    KQCellList cells;
    KQOBJECTS_WITH_POS objects;
};

ShuffleInput ShuffleInputOf(const TestBoard& board) {
    ShuffleInput input;
    for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
        if (cell->HasShufflableObj()) {
            input.cells.push_back(cell);
            input.objects.emplace_back(cell->GetCellObject());
        }
    }
    return input;
}

// Hands the board's shuffle to an adjuster and arranges it.
bool ArrangeShuffleOf(const TestBoard& board) {
    ShuffleInput input = ShuffleInputOf(board);
    KQShuffleAdjuster adjuster(board.map, input.cells, input.objects);
    return adjuster.ArrangePossibleMove();
}

// The shuffle's permutation of the objects (drawn from KQRandom), placed into the cells.
void ShuffleInPlace(ShuffleInput& input) {
    for (size_t i = 1; i < input.objects.size(); ++i) {
        std::swap(input.objects[i], input.objects[static_cast<size_t>(KQRandomNext()) % (i + 1)]);
    }
    for (size_t i = 0; i < input.cells.size(); ++i) {
        input.cells[i]->SetCellObject(input.objects[i].m_pObject);
    }
}

// The board's object types row by row ("." for none), one row per line.
std::string TypesOf(const TestBoard& board) {
    std::string text;
    const int size = board.map->GetMapSize();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::shared_ptr<KQObject> object = board.object(x, y);
            text += x > 0 ? " " : "";
            text += object ? std::to_string(object->GetType()) : ".";
        }
        text += "\n";
    }
    return text;
}

// The runtime ids of the board's objects, sorted.
std::vector<int32_t> IdsOf(const TestBoard& board) {
    std::vector<int32_t> ids;
    for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
        if (cell->GetCellObject()) {
            ids.push_back(cell->GetCellObject()->GetRuntimeID());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool HasPossibleMove(const TestBoard& board) {
    return !board.map->FindAllPossibleMove(false).empty();
}

// Some possible move takes the object in.
bool SomeMoveErases(const TestBoard& board, const std::shared_ptr<KQObject>& object) {
    for (const KQOBJECT_POSSIBLEMOVE& move : board.map->FindAllPossibleMove(false)) {
        if (std::find(move.m_kObjects.begin(), move.m_kObjects.end(), object) !=
            move.m_kObjects.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(KQShuffleAdjusterTest, EveryPatternMovesIntoANeighbourThatLinesUpWithItsCompletingCells) {
    const KQShuffleAdjuster::Tables& tables = KQShuffleAdjuster::InitShuffleAdjusterTables();
    EXPECT_EQ(&tables, &KQShuffleAdjuster::InitShuffleAdjusterTables());
    ASSERT_TRUE(std::equal(tables.s_aShuffleSideTriples.begin(), tables.s_aShuffleSideTriples.end(),
                           tables.s_aShuffleMatchPatterns.begin(),
                           [](const auto& a, const auto& b) {
                               return a.neighbour == b.neighbour && a.completing == b.completing;
                           }));
    for (const KQShuffleAdjuster::Pattern& pattern : tables.s_aShuffleMatchPatterns) {
        const KQCELLINDEX& n = pattern.neighbour;
        EXPECT_EQ(std::abs(n.x) + std::abs(n.y), 1);
        // The three cells of the line, sorted along it, are consecutive and leave out the
        // moving object's own cell.
        std::vector<KQCELLINDEX> line = {n, pattern.completing[0], pattern.completing[1]};
        std::sort(line.begin(), line.end());
        const bool row = line[0].y == line[2].y;
        const bool column = line[0].x == line[2].x;
        ASSERT_TRUE(row || column) << n.x << "," << n.y;
        for (size_t i = 1; i < line.size(); ++i) {
            EXPECT_EQ(row ? line[i].x - line[i - 1].x : line[i].y - line[i - 1].y, 1);
            EXPECT_FALSE(line[i] == KQCELLINDEX(0, 0));
        }
    }
}

TEST(KQShuffleAdjusterTest, PutsACalmWaterPieceBesideAnUnfrozenGrassMaker) {
    // The grass maker's left cell is angry floor, so the water goes to its right.
    TestBoard board = BuildBoard({
        "3 4 12 5",
        "&1 19 1 12",
        "2a 6 2 4",
        "5 12 3 6",
    });
    ASSERT_FALSE(HasPossibleMove(board));
    std::shared_ptr<KQObject> water = board.object(2, 2);
    EXPECT_TRUE(ArrangeShuffleOf(board));
    EXPECT_EQ(TypesOf(board),
              "3 4 12 5\n"
              "1 19 2 12\n"
              "2 6 1 4\n"
              "5 12 3 6\n");
    EXPECT_EQ(board.object(2, 1), water);
    EXPECT_TRUE(SomeMoveErases(board, water));
}

TEST(KQShuffleAdjusterTest, FailsWithoutAnythingToArrangeAndLeavesTheBoard) {
    // Two of each type at most, the only anchor a frozen grass maker, which cannot be used.
    TestBoard board = BuildBoard({
        "3 4 12 5",
        "1 19f 1 12",
        "12 6 2 4",
        "5 12 3 6",
    });
    const std::string before = TypesOf(board);
    EXPECT_FALSE(ArrangeShuffleOf(board));
    EXPECT_EQ(TypesOf(board), before);
    EXPECT_FALSE(HasPossibleMove(board));
}

TEST(KQShuffleAdjusterTest, RefusesAShuffleWhoseListsDoNotMatch) {
    TestBoard board = BuildBoard({
        "1 1 2",
        "2 1 3",
        "3 3 1",
    });
    ShuffleInput input = ShuffleInputOf(board);
    input.objects.pop_back();
    LogCapture log;
    KQShuffleAdjuster adjuster(board.map, input.cells, input.objects);
    EXPECT_FALSE(adjuster.ArrangePossibleMove());
    EXPECT_TRUE(log.contains("ArrangePossibleMove: invalid shuffle, cells 9 objects 8", 2));
    KQShuffleAdjuster withoutMap(nullptr, input.cells, input.objects);
    EXPECT_FALSE(withoutMap.ArrangePossibleMove());
}

TEST(KQShuffleAdjusterTest, TheFirstTypeThatCannotBeWrappedIsTakenAtOnceAndMayUseGroves) {
    // Eggs come first in the list; the suns would reach four later. The eggs line up on
    // the grove rows, which wrappable objects would have to avoid.
    TestBoard board = BuildBoard({
        "8 12 8 12 8",
        "1 12 12 12 12",
        "1 12 1 12 1",
        "*12 *12 *12 *12 *12",
        "*12 *12 *12 *12 *12",
    });
    ASSERT_FALSE(HasPossibleMove(board));
    EXPECT_TRUE(ArrangeShuffleOf(board));
    EXPECT_EQ(TypesOf(board),
              "12 12 12 12 12\n"
              "1 12 12 12 12\n"
              "1 12 1 12 1\n"
              "12 12 12 12 8\n"
              "12 12 8 8 12\n");
    EXPECT_TRUE(SomeMoveErases(board, board.object(4, 3)));
}

TEST(KQShuffleAdjusterTest, AWrappableTypeIsNeverPlacedOnAGrove) {
    // Ordinary cells and groves alternate; the suns are placed on ordinary cells only, and
    // the last cells of the list (where the search starts) would need a grove.
    TestBoard board = BuildBoard({
        "1 *12 3 *12",
        "*12 4 *12 1",
        "5 *12 1 *12",
        "*12 1 *12 6",
    });
    ASSERT_FALSE(HasPossibleMove(board));
    EXPECT_TRUE(ArrangeShuffleOf(board));
    for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
        if (cell->GetCellType() == 5) {
            EXPECT_EQ(cell->GetCellObject()->GetType(), 12) << cell->GetX() << "," << cell->GetY();
        }
    }
    EXPECT_TRUE(HasPossibleMove(board));
}

// Boards where no type has three objects to shuffle, so the line is built around an object
// that stays: a frozen piece or a climber.
struct AnchorCase {
    const char* name;
    std::vector<std::string> rows;
    KQCELLINDEX anchor;
    const char* arranged;  // the object types afterwards
};

class AnchoredArrangementTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchoredArrangementTest, LinesUpAroundTheObjectThatStays) {
    const AnchorCase& c = GetParam();
    TestBoard board = BuildBoard(c.rows);
    ASSERT_FALSE(HasPossibleMove(board));
    std::shared_ptr<KQObject> anchor = board.map->GetObjectPtr(c.anchor);
    EXPECT_TRUE(ArrangeShuffleOf(board));
    EXPECT_EQ(TypesOf(board), c.arranged);
    EXPECT_EQ(board.map->GetObjectPtr(c.anchor), anchor);
    EXPECT_TRUE(SomeMoveErases(board, anchor));
}

INSTANTIATE_TEST_SUITE_P(
    KQShuffleAdjusterTest, AnchoredArrangementTest,
    ::testing::Values(
        // Two frozen 3s: a third goes beside the 4 beyond them, to be swapped in.
        AnchorCase{"FrozenPairIsExtended",
                   {"3f 3f 4 12", "12 12 12 12", "12 12 12 3", "12 3 12 12"},
                   {0, 0},
                   "3 3 4 3\n12 12 12 12\n12 12 12 12\n12 3 12 12\n"},
        // A 3 goes into the boom on the frozen 3's left and one beside the 4 on its right.
        AnchorCase{"FrozenPieceGetsAShuffledPartner",
                   {"12 12 12 12", "12 3f 4 12", "12 5 12 12", "3 12 3 4"},
                   {1, 1},
                   "12 12 12 12\n3 3 4 3\n12 5 12 12\n12 12 12 4\n"},
        // A 3 stands left of the frozen 3 and nothing can join beyond it: the line is
        // closed by a 3 above the 4 on the right, a swap away from it.
        AnchorCase{"LineClosedAcrossTheFrozenPiece",
                   {"12 12 12 3", "12 12 12 12", "3 3f 4 12", "12 12 12 12"},
                   {1, 2},
                   "12 12 12 12\n12 12 3 12\n3 3 4 12\n12 12 12 12\n"},
        // Nothing beside the climber can close a line, so the climber is the object that
        // moves: into the boom on its left, between two suns.
        AnchorCase{"ClimberMovesIntoALine",
                   {"1 _ _ _ _", "_ 12 _ _ _", "_ 12 1C _ _", "_ 12 _ _ _", "_ _ _ _ 1"},
                   {2, 2},
                   "12 . . . .\n. 1 . . .\n. 12 1 . .\n. 1 . . .\n. . . . 12\n"}),
    [](const ::testing::TestParamInfo<AnchorCase>& param) { return param.param.name; });

TEST(KQShuffleAdjusterTest, SwapObjectsLeavesAChosenObjectWhereItStands) {
    TestBoard board = BuildBoard({
        "1 2 1",
        "3 1 4",
        "5 6 12",
    });
    ShuffleInput input = ShuffleInputOf(board);
    const KQOBJECTS_WITH_POS before = input.objects;
    KQShuffleAdjuster adjuster(board.map, input.cells, input.objects);
    // Cell 2 holds one of the suns, cell 5 takes the first of the others.
    EXPECT_TRUE(adjuster.SwapObjects({2, 5}, {0, 2, 4}));
    EXPECT_EQ(input.objects[2].m_pObject, before[2].m_pObject);
    EXPECT_EQ(input.objects[5].m_pObject, before[0].m_pObject);
    EXPECT_EQ(input.objects[0].m_pObject, before[5].m_pObject);
    // The squares travel with their objects.
    EXPECT_EQ(input.objects[5].m_kPos, KQCELLINDEX(0, 0));

    LogCapture log;
    const KQOBJECTS_WITH_POS placed = input.objects;
    EXPECT_FALSE(adjuster.SwapObjects({1, 3, 6}, {2, 4}));
    EXPECT_FALSE(adjuster.SwapObjects({}, {2, 4}));
    EXPECT_TRUE(log.contains("SwapObjects: invalid objIndexes 2 cellIndexes 3"));
    EXPECT_TRUE(log.contains("SwapObjects: invalid objIndexes 2 cellIndexes 0"));
    EXPECT_FALSE(adjuster.SwapObjects({1}, {-1}));
    EXPECT_TRUE(log.contains("SwapObjects error: no valid obj index", 2));
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(input.objects[i].m_pObject, placed[i].m_pObject);
    }
}

TEST(KQShuffleAdjusterTest, GetIndexFindsOnlyShuffledCells) {
    TestBoard board = BuildBoard({
        "1 2 3",
        "4 5f 6",
        "1C 2 3",
    });
    ShuffleInput input = ShuffleInputOf(board);
    KQShuffleAdjuster adjuster(board.map, input.cells, input.objects);
    EXPECT_EQ(adjuster.GetIndex(board.cell(0, 0)), 0);
    EXPECT_EQ(adjuster.GetIndex(board.cell(2, 1)), 4);
    EXPECT_EQ(adjuster.GetIndex(board.cell(1, 1)), -1);
    EXPECT_EQ(adjuster.GetIndex(board.cell(0, 2)), -1);
    EXPECT_EQ(adjuster.GetIndex(nullptr), -1);
}

// Random boards with frozen pieces and climbers, shuffled as the shuffle does: the adjuster
// always finds a move, keeps every object and leaves the unshufflable ones alone, and the
// same seed gives the same board.
TEST(KQShuffleAdjusterTest, ArrangesRandomShufflesReproducibly) {
    auto randomRows = []() {
        std::vector<std::string> rows;
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 0; x < 6; ++x) {
                row += (x > 0 ? " " : "") + std::to_string(KQRandomNext() % 5 + 1);
                const long flag = KQRandomNext() % 12;
                row += flag == 0 ? "f" : flag == 1 ? "C" : "";
            }
            rows.push_back(row);
        }
        return rows;
    };
    auto arrange = [&](long seed, std::string* unshuffled, std::vector<int32_t>* ids) {
        KQRandomSeed(seed);
        TestBoard board = BuildBoard(randomRows());
        ShuffleInput input = ShuffleInputOf(board);
        ShuffleInPlace(input);
        const std::string unshuffledBefore = [&] {
            std::string text;
            for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
                if (!cell->HasShufflableObj()) {
                    text += std::to_string(cell->GetCellObject()->GetRuntimeID()) + " ";
                }
            }
            return text;
        }();
        *unshuffled = unshuffledBefore;
        *ids = IdsOf(board);
        KQShuffleAdjuster adjuster(board.map, input.cells, input.objects);
        EXPECT_TRUE(adjuster.ArrangePossibleMove()) << "seed " << seed;
        EXPECT_TRUE(HasPossibleMove(board)) << "seed " << seed;
        for (size_t i = 0; i < input.cells.size(); ++i) {
            EXPECT_EQ(input.cells[i]->GetCellObject(), input.objects[i].m_pObject);
        }
        return board;
    };
    for (long seed = 1; seed <= 200; ++seed) {
        std::string unshuffled;
        std::vector<int32_t> ids;
        TestBoard board = arrange(seed, &unshuffled, &ids);
        EXPECT_EQ(IdsOf(board), ids) << "seed " << seed;
        std::string unshuffledAfter;
        for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
            if (!cell->HasShufflableObj()) {
                unshuffledAfter += std::to_string(cell->GetCellObject()->GetRuntimeID()) + " ";
            }
        }
        EXPECT_EQ(unshuffledAfter, unshuffled) << "seed " << seed;
        std::string again;
        std::vector<int32_t> idsAgain;
        EXPECT_EQ(TypesOf(arrange(seed, &again, &idsAgain)), TypesOf(board)) << "seed " << seed;
    }
}
