// The stability check, with what it keeps between calls: after random changes, searches and
// checks it answers as the full search of a fresh copy of the board.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::RandomRows;
using testing_support::TestBoard;

namespace {

// Three normal types, so that lines are common; collectibles on collectible squares and
// elsewhere; pieces that cannot link; empty and missing squares.
const std::vector<std::string> kTokens = {"1", "2", "3", "1", "2", "3",   "1",  "2",  "3",  "1",
                                          "2", "3", "9", "_", ".", "26c", "26", "1c", "*1", "1f"};
const std::vector<KQOBJECT_TYPE> kPlacedTypes = {1, 2, 3, 1, 2, 3, 9, KQOBJECT_TYPE_NUT};

// One change of a random square: a new object, the object taken off, the object moved to
// the square below it once emptied, or the collectible flag turned.
void ChangeSquare(std::mt19937& random, const TestBoard& board, int size) {
    std::uniform_int_distribution<int> square(0, size - 1);
    const std::shared_ptr<KQCell> cell = board.cell(square(random), square(random));
    if (cell->GetCellType() == KQCELL_TYPE_NONE) {
        return;
    }
    switch (random() % 4) {
        case 0:
            cell->SetCellObject(
                KQObject::CreateObject(kPlacedTypes[random() % kPlacedTypes.size()]));
            break;
        case 1:
            cell->EraseObjectInThisCell();
            break;
        case 2: {
            // A fall: the object above moves into the emptied square.
            const std::shared_ptr<KQCell> above = board.cell(cell->GetX(), cell->GetY() - 1);
            cell->EraseObjectInThisCell();
            if (above && above->GetCellObject() && !cell->GetCellObject()) {
                above->MoveObjectTo(*cell);
            }
            break;
        }
        default:
            cell->SetCollectible(!cell->IsCollectible());
            break;
    }
}

}  // namespace

TEST(KQCellMapStabilityScanTest, AnswersAsTheFullSearchAfterRandomChanges) {
    std::mt19937 random(45);
    int stable = 0;
    int unstable = 0;
    for (int i = 0; i < 300; ++i) {
        const int size = 3 + i % 7;
        TestBoard board = BuildBoard(RandomRows(random, size, kTokens));
        ASSERT_TRUE(board.map);
        for (int round = 0; round < 20; ++round) {
            const int changes = static_cast<int>(random() % 4);
            for (int change = 0; change < changes; ++change) {
                ChangeSquare(random, board, size);
            }
            if (random() % 3 == 0) {
                board.map->FindAllErasableObjects(false, false);
            }
            const bool expected = board.map->Clone()->FindAllErasableObjects(false, false).empty();
            ASSERT_EQ(board.map->CheckIsStable(), expected) << board.map->Dump();
            (expected ? stable : unstable) += 1;
        }
    }
    EXPECT_GT(stable, 500);
    EXPECT_GT(unstable, 500);
}
