// The board lines of kq_play: each square as the board view's object view shows it.

#include "apps/play/PlayBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Level/KQCellView.h"
#include "support/Data/BoardBuilder.h"
#include "support/Engine/BoardViewStage.h"

namespace testing_support {
namespace {

using PlayBoardTest = BoardViewStage;

TEST_F(PlayBoardTest, EachSquareShowsItsObjectViewsObject) {
    TestBoard board = BuildBoard(BoardRows({"1 2a 3C 12s1 _ . 4aCs2", "5"}));
    showBoard(board.map);
    std::vector<std::string> expected(8, "board=. . . . . . . .");
    expected[0] = "board=1 2a 3C 12s1 _ . 4aCs2 .";
    expected[1] = "board=5 . . . . . . .";
    EXPECT_EQ(PlayBoardLines(*map), expected);

    // The view, not the model: a model change the board has not played is not shown.
    board.cell(0, 1)->SetCellObject(KQObject::CreateObject(6));
    EXPECT_EQ(PlayBoardLines(*map)[1], "board=5 . . . . . . .");
    map->GetCellView(0)->SetObjectView(nullptr);
    EXPECT_EQ(PlayBoardLines(*map)[0], "board=_ 2a 3C 12s1 _ . 4aCs2 .");

    map->ClearMap();
    EXPECT_TRUE(PlayBoardLines(*map).empty());
}

}  // namespace
}  // namespace testing_support
