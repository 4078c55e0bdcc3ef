/*
 * Checks what a cell view puts on the board for different kinds of cell. Text rows become a board
 * model, and showBoard makes the map and its cell views from it; two tests initialise a view by
 * hand instead. Cells are numbered row by row, eight to a row, so cell 8 is column 0 of row 1.
 */
#include "Classes/View/Level/KQCellView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/FrameCache.h"
#include "support/Data/BoardBuilder.h"
#include "support/Engine/BoardViewStage.h"
#include "support/Fatal.h"

namespace testing_support {
namespace {

using KQCellViewTest = BoardViewStage;
using KQCellViewDeathTest = BoardViewStage;

// Compares only the region's origin, not its size. The frame must be in the cache, since the
// lookup's result is dereferenced at once.
bool ShowsFrame(const engine::Sprite& sprite, const std::string& name) {
    const engine::Rect rect = engine::FrameCache::shared().frame("cellmap.plist/" + name)->rect();
    return sprite.region().origin.x == rect.origin.x && sprite.region().origin.y == rect.origin.y;
}

TEST_F(KQCellViewTest, TilesAlternateByTheParityOfColumnAndRow) {
    showBoard(BuildBoard(FullRows("1 1 1 1 1 1 1 1")).map);
    // Column plus row decides: cells 0 and 9 sum to 0 and 2, even, and get block1; cells 1 and 8
    // sum to 1, odd, and get block2.
    for (const auto& [cell, frame] : std::vector<std::pair<int32_t, std::string>>{
             {0, "block1.png"}, {1, "block2.png"}, {8, "block2.png"}, {9, "block1.png"}}) {
        SCOPED_TRACE(cell);
        engine::Sprite* tile = map->GetCellView(cell)->GetTile();
        EXPECT_TRUE(ShowsFrame(*tile, frame));
        EXPECT_TRUE(tile->isVisible());
        EXPECT_FLOAT_EQ(tile->position().x, map->GetCellCenter(cell).x);
        EXPECT_FLOAT_EQ(tile->position().y, map->GetCellCenter(cell).y);
    }
}

TEST_F(KQCellViewTest, ACellWithoutSquareKeepsAHiddenTileAndNothingElse) {
    TestBoard board = BuildBoard(BoardRows({"1 ."}));
    // Flags on a cell without a square must not bring in a trap or an arrow.
    board.cell(1, 0)->SetFrozen(true);
    board.cell(1, 0)->SetCollectible(true);
    auto view = KQCellView::Create();
    map = KQMapLayer::create();
    scene()->addChild(map);
    EXPECT_TRUE(view->Initialize(1, map, board.cell(1, 0)));
    EXPECT_FALSE(view->GetTile()->isVisible());
    EXPECT_EQ(view->GetTrap(), nullptr);
    EXPECT_EQ(view->GetExitArrow(), nullptr);
    EXPECT_EQ(view->GetGrassNode(), nullptr);
}

TEST_F(KQCellViewTest, TheTrackTurnsToTheConveyorsDirectionOrCorner) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t cell;
        int32_t corner;
        float rotation;
        const char* timeline;  // "" for none
    };
    const std::vector<Case> cases = {
        {"straight right", {">R"}, 0, 0, 0, ""},
        {"straight down", {">D"}, 0, 0, 90, ""},
        {"straight left", {">L"}, 0, 0, 180, ""},
        {"straight up", {">U"}, 0, 0, 270, ""},
        {"fed from below, turning right", {">R", ">U"}, 0, 6, 0, "corner"},
        {"fed from above, turning right", {">D", ">R"}, 8, 8, 0, "cornerFlipX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(BoardRows(c.rows));
        showBoard(board.map);
        // A wrong corner value in the model ends the test before the view is judged by it. When
        // fed from below, cell 8 runs up into cell 0, which runs right, giving 6.
        ASSERT_EQ(board.cell(c.cell % 8, c.cell / 8)->GetCornerConveyorRotation(), c.corner);
        const auto view = map->GetCellView(c.cell);
        ASSERT_NE(view->GetTrack(), nullptr);
        EXPECT_FLOAT_EQ(view->GetGrassNode()->rotation(), c.rotation);
        const char* running = GetRunningCCBAnimation(view->GetTrack());
        // The lookup gives null when no timeline runs, and a std::string cannot be built from
        // null.
        EXPECT_EQ(std::string(running ? running : ""), c.timeline);
    }
}

TEST_F(KQCellViewTest, TheOverlayFollowsTheCellTypeAndSoilIsErasedAfterItsDelay) {
    TestBoard board = BuildBoard(BoardRows({"#1 &1 @1 *1 1"}));
    showBoard(board.map);
    for (int32_t cell = 0; cell < 4; ++cell) {
        EXPECT_NE(map->GetCellView(cell)->GetGrassNode(), nullptr) << cell;
    }
    EXPECT_EQ(map->GetCellView(4)->GetGrassNode(), nullptr);
    const auto soil = map->GetCellView(2);
    const char* appearing = GetRunningCCBAnimation(soil->GetGrassNode());
    EXPECT_STREQ(appearing, "Appear");

    engine::Node* overlay = soil->GetGrassNode();
    soil->EraseSoilNode(0.5f);
    EXPECT_EQ(soil->GetGrassNode(), nullptr);
    // The view has already let go of the overlay; holding its parent keeps both alive, so they can
    // still be examined after leaving the board.
    engine::Rc<engine::Node> holder(overlay->parent());
    ASSERT_NE(holder.get(), nullptr);
    EXPECT_EQ(holder->parent(), map->m_pBoardNode);
    // At 60 frames a second the 0.5 s delay is 30 frames, so 29 are too few and 31 enough. The 0.4
    // s wait takes 24 more: the holder is still there after 51 frames and gone after 56.
    frames(29);
    EXPECT_EQ(GetRunningCCBAnimation(overlay), nullptr);
    frames(2);
    EXPECT_STREQ(GetRunningCCBAnimation(overlay), "disappear");
    frames(20);  // the holder waits the timeline's 0.4 s
    EXPECT_EQ(holder->parent(), map->m_pBoardNode);
    frames(5);
    EXPECT_EQ(holder->parent(), nullptr);

    // Setting another type replaces the overlay; a plain type removes it.
    const auto grass = map->GetCellView(0);
    grass->SetGrassNode(KQCELL_TYPE_GROVE);
    EXPECT_NE(grass->GetGrassNode(), nullptr);
    grass->SetGrassNode(KQCELL_TYPE_ORDINARY);
    EXPECT_EQ(grass->GetGrassNode(), nullptr);
}

TEST_F(KQCellViewTest, RemoveSpriteIceForgetsTheTrapButLeavesItOnTheBoard) {
    showBoard(BuildBoard(BoardRows({"1f"})).map);
    const auto view = map->GetCellView(0);
    // Fetched before the call, because afterwards the view returns null although the sprite is
    // still a child of the board node.
    engine::Sprite* trap = view->GetTrap();
    ASSERT_NE(trap, nullptr);
    view->RemoveSpriteIce();
    EXPECT_EQ(view->GetTrap(), nullptr);
    EXPECT_EQ(trap->parent(), map->m_pBoardNode);
}

TEST_F(KQCellViewDeathTest, AMissingTileFrameIsFatal) {
    engine::FrameCache::purgeShared();
    TestBoard board = BuildBoard(BoardRows({"1"}));
    // Made by hand, as showBoard would build cell views outside the death statement and abort the
    // test itself.
    map = KQMapLayer::create();
    auto view = KQCellView::Create();
    EXPECT_DEATH(view->Initialize(0, map, board.cell(0, 0)),
                 LiteralPattern("Assertion failed: szImageFile:cellmap.plist/block1.png\n"
                                "Error: sprite file is null..."));
    map = nullptr;
}

}  // namespace
}  // namespace testing_support
