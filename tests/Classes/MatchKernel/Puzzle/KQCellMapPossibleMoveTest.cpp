// HasPossibleMove against the full search on random boards that hold what the rules of a
// move read: grass makers beside calm and angry water, groves, frozen squares, missing
// squares, empty squares, pieces that cannot link, and lines already made.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::RandomRows;
using testing_support::TestBoard;

namespace {

// Three normal types, so that lines and moves are common, and one token of each kind the
// rules tell apart.
const std::vector<std::string> kTokens = {
    "1", "2", "3", "1", "2", "3", "1", "2", "3", "19", "2a", "*1", "*2", "1f", "3f", ".", "_", "9",
};

}  // namespace

TEST(KQCellMapPossibleMoveTest, HasPossibleMoveAnswersAsTheFullSearchOnRandomBoards) {
    std::mt19937 random(45);
    int withMove = 0;
    int withoutMove = 0;
    for (int i = 0; i < 600; ++i) {
        const std::vector<std::string> rows = RandomRows(random, 3 + i % 6, kTokens);
        TestBoard board = BuildBoard(rows);
        ASSERT_TRUE(board.map);
        for (bool excludeGrove : {false, true}) {
            const bool found = !board.map->FindAllPossibleMove(excludeGrove).empty();
            ASSERT_EQ(board.map->HasPossibleMove(excludeGrove), found)
                << board.map->Dump() << "excludeGrove " << excludeGrove;
            (found ? withMove : withoutMove) += 1;
        }
    }
    EXPECT_GT(withMove, 100);
    EXPECT_GT(withoutMove, 50);
}
