/*
 * Checks the board layer against boards written as rows of text: the views it makes for cells and
 * objects, the background tiles and sparkling edge around the used cells, its placement on the
 * screen, and how touches become calls. Expected positions are in board units, with cells of 128,
 * a board of 1024 and y pointing up, while screen points use a board 300 wide, so a cell is 37.5
 * points. In the touch tests the stage's animation object records the calls it receives and
 * replies from a prepared queue, and its tutorial object can forbid swaps and taps. Settings
 * changed through the global configuration are reset within the test that changes them.
 */
#include "Classes/View/Level/KQMapLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/textures/FrameCache.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/BoardViewStage.h"

namespace testing_support {
namespace {

// One entry for each of the eight columns; neighbours along the row differ.
constexpr const char* kMixedRow = "1 2 3 4 1 2 3 4";

// A level of the game type, for the board's placement.
class TypedLevel : public KQLevelRuntime {
public:
    explicit TypedLevel(int32_t type) : m_iType(type) {}
    // The boss case of the placement test depends on this value, which moves the board 22 points
    // lower.
    int32_t GetGameType() const override { return m_iType; }

private:
    int32_t m_iType;
};

// An item bar without its scene file whose one booster is selected.
class SelectedItemBar : public KQItemLayer {
public:
    static SelectedItemBar* create(std::shared_ptr<KQItem> item) {
        SelectedItemBar* bar = initialised(new SelectedItemBar());
        // The selected index 0 refers to the single entry put in here, so both assignments belong
        // together.
        bar->m_vecItems = {std::move(item)};
        bar->m_iSelected = 0;
        return bar;
    }
};

// A scene with a dialog on top.
class DialogScene : public IGameScene {
public:
    bool isGameScene() override { return true; }
    void updateWaitingLayer(float) override {}
    KQCCBDialog* tryPopup(const char*) override { return nullptr; }
    void pushDialogInParentOf(const char*, KQWorldMapLayerBase*) override {}
    bool autoTestTopDialog() override { return false; }
    KQCCBDialog* getTopDialog() const override { return dialog; }
    // Not owned: the test that sets it keeps the dialog alive for as long as the scene is in use.
    KQCCBDialog* dialog = nullptr;
};

// Compares with a tolerance of 0.001 on each axis, because positions come out of float scaling and
// would rarely match exactly.
bool SamePoint(engine::Point a, engine::Point b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

std::string Text(engine::Point p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The name of the cell-sheet frame whose region the sprite shows; "" for none.
std::string FrameOf(const engine::Sprite& sprite) {
    static const std::vector<std::string> names = {
        "back1.png",   "back2.png",    "back2x.png",   "back3.png",   "back4.png",   "back1_1.png",
        "back1_2.png", "back1_3.png",  "back1_4.png",  "back2_1.png", "back2_2.png", "back2_3.png",
        "back2_4.png", "back2x_1.png", "back2x_2.png", "back3_1.png", "back3_2.png", "back3_3.png",
        "back3_4.png", "block1.png",   "block2.png"};
    // A sprite keeps a region of the sheet but no frame name, so the name is found by comparing
    // the region's origin and width with those of the listed frames. The first match wins, and a
    // frame outside the list gives "".
    for (const std::string& name : names) {
        const engine::Rect rect =
            engine::FrameCache::shared().frame("cellmap.plist/" + name)->rect();
        if (sprite.region().origin.x == rect.origin.x &&
            sprite.region().origin.y == rect.origin.y &&
            sprite.region().size.width == rect.size.width) {
            return name;
        }
    }
    return "";
}

using KQMapLayerTest = BoardViewStage;

TEST_F(KQMapLayerTest, CreateMapMakesACellViewPerSquareAndAnObjectViewPerObject) {
    TestBoard board = BuildBoard(BoardRows({kMixedRow, kMixedRow, "#1f 2c @3 >4 5 6 1 _"}));
    showBoard(board.map);
    // There are 64 cell views although the text fills just three rows: squares without content get
    // one too.
    ASSERT_EQ(map->GetCellViews().size(), 64u);
    const KQGameConfig& config = kq_GetViewConfig();
    for (int32_t n = 0; n < 64; ++n) {
        SCOPED_TRACE(n);
        const auto view = map->GetCellView(n);
        EXPECT_EQ(view->GetCellNumber(), n);
        EXPECT_EQ(view->GetCell(), board.cell(n % 8, n / 8));
        // The squares alternate like a chessboard by the parity of column plus row: cell 0 (0 + 0)
        // and cell 9 (1 + 1) take colour 1, cell 1 (1 + 0) takes colour 0.
        const KQColor4B colour = config.GetCellColors()[(n % 8 + n / 8) % 2 == 0 ? 1 : 0];
        EXPECT_EQ(view->GetTile()->color(), (engine::Color3B{colour.r, colour.g, colour.b}));
        EXPECT_EQ(view->GetTile()->opacity(), colour.a);
        // The tile picture is 16 units wide and a cell 128, so the base scale is 8 before the
        // configured factor.
        EXPECT_FLOAT_EQ(view->GetTile()->scaleX(), 128.0f / 16 * config.GetCellViewScale());
        EXPECT_EQ(view->GetTile()->parent(), map->m_pCellBatch);
        EXPECT_EQ(view->GetTile()->zOrder(), 10);
        const auto object = board.object(n % 8, n / 8);
        // A square without an object passes null here, for which the lookup answers -1 as it does
        // for an unknown object.
        EXPECT_EQ(map->FindObject(object), object ? n : -1);
        if (!object) {
            EXPECT_EQ(map->GetObjectView(n), nullptr);
            continue;
        }
        const auto objectView = map->GetObjectView(n);
        ASSERT_NE(objectView, nullptr);
        EXPECT_EQ(objectView->GetObject(), object);
        EXPECT_EQ(objectView->GetRoot()->parent(), map->m_pBoardNode);
        // The z-order grows with the row, 100 for the top row and 107 for the bottom one, so a
        // lower object is drawn over the one above it.
        EXPECT_EQ(objectView->GetRoot()->zOrder(), n / 8 + 100);
        EXPECT_TRUE(SamePoint(objectView->GetRoot()->position(), map->GetCellCenter(n)));
    }
    // Row 2: grass under a frozen piece, an exit arrow, soil and a conveyor track.
    const auto grass = map->GetCellView(16);
    EXPECT_EQ(grass->GetGrassNode()->parent(), map->m_pBoardNode);
    EXPECT_EQ(grass->GetGrassNode()->zOrder(), 11);
    // At 300 the trap lies above the objects, which end at 107; the grass at 11 and the arrow at
    // 12 lie below them.
    EXPECT_EQ(grass->GetTrap()->zOrder(), 300);
    const auto exit = map->GetCellView(17);
    EXPECT_EQ(exit->GetExitArrow()->zOrder(), 12);
    // The arrow hangs 0.9 of a cell under the centre: 0.9 * 128 = 115.2.
    EXPECT_TRUE(SamePoint(exit->GetExitArrow()->position(),
                          {map->GetCellCenter(17).x, map->GetCellCenter(17).y - 115.2f}));
    EXPECT_NE(map->GetCellView(18)->GetGrassNode(), nullptr);
    EXPECT_NE(map->GetCellView(19)->GetTrack(), nullptr);
    EXPECT_EQ(map->GetCellView(20)->GetGrassNode(), nullptr);
}

TEST_F(KQMapLayerTest, ABoardIsClearedBeforeTheNextIsBuilt) {
    TestBoard first = BuildBoard(FullRows(kMixedRow));
    showBoard(first.map);
    engine::Node* firstRoot = map->GetObjectView(0)->GetRoot();
    // The extra reference keeps the node alive after the board lets go of it, so its parent can
    // still be read; it is given back once that is done.
    firstRoot->retain();
    // Called on the same layer without ClearMap in between, so CreateMap itself has to remove the
    // first board's views. The 4 back tiles then belong to the single cell of the second board.
    map->CreateMap(BuildBoard(BoardRows({"1"})).map);
    EXPECT_EQ(firstRoot->parent(), nullptr);
    firstRoot->release();
    EXPECT_EQ(map->GetCellViews().size(), 64u);
    EXPECT_EQ(map->FindObject(first.object(0, 0)), -1);
    EXPECT_EQ(map->GetBackTiles().size(), 4u);

    map->ClearMap();
    // The cell views took their tiles along, the back tiles and object views went.
    EXPECT_TRUE(map->m_pCellBatch->children().empty());
    // The cell batch is the one child that outlives ClearMap; both sparkle batches are dropped and
    // their pointers nulled.
    EXPECT_EQ(map->m_pBoardNode->children(), (std::vector<engine::Node*>{map->m_pCellBatch}));
    EXPECT_TRUE(map->GetCellViews().empty());
    EXPECT_TRUE(map->GetBackTiles().empty());
    EXPECT_EQ(map->m_pBorderStarBatch, nullptr);
    EXPECT_EQ(map->m_pBorderRunnerBatch, nullptr);
    EXPECT_EQ(map->GetCellView(0), nullptr);
}

TEST_F(KQMapLayerTest, BackTilesStandAtTheCornerPointsOfTheValidCells) {
    struct Tile {
        engine::Point position;
        const char* preRotated;
        const char* rotated;
        float rotation;
    };
    // The only valid cell is (0, 0): its four corners, each with one cell.
    const std::vector<Tile> corners = {
        {{0, 1024}, "back1_1.png", "back1.png", 180},
        {{128, 1024}, "back1_2.png", "back1.png", 270},
        {{0, 896}, "back1_4.png", "back1.png", 90},
        {{128, 896}, "back1_3.png", "back1.png", 0},
    };
    for (const bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "rotated set" : "pre-rotated set");
        // Chosen before the board is shown, since the tiles are made at that moment. One set has a
        // picture for each direction and no rotation, the other turns a single picture by quarter
        // turns.
        KQVersionConfig::Config().m_bRotatedBackTiles = rotated;
        showBoard(BuildBoard(BoardRows({"1"})).map);
        const auto& tiles = map->GetBackTiles();
        ASSERT_EQ(tiles.size(), corners.size());
        const KQColor4B back = kq_GetViewConfig().GetBackColor();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SamePoint(tiles[i]->position(), corners[i].position))
                << Text(tiles[i]->position());
            EXPECT_EQ(FrameOf(*tiles[i]), rotated ? corners[i].rotated : corners[i].preRotated);
            EXPECT_FLOAT_EQ(tiles[i]->rotation(), rotated ? corners[i].rotation : 0);
            EXPECT_EQ(tiles[i]->zOrder(), 9);
            EXPECT_EQ(tiles[i]->parent(), map->m_pCellBatch);
            EXPECT_EQ(tiles[i]->color(), (engine::Color3B{back.r, back.g, back.b}));
        }
    }
    KQVersionConfig::ResetForTests();

    // Two cells touching at a corner share it as "back2x"; a point inside four cells is
    // "back4".
    showBoard(BuildBoard(BoardRows({"1 .", ". 1"})).map);
    // Cells (0, 0) and (1, 1) meet at x = 128, y = 1024 - 128 = 896. Exactly one tile may stand
    // there, with the picture for two opposite cells.
    int diagonal = 0;
    for (engine::Sprite* tile : map->GetBackTiles()) {
        diagonal += FrameOf(*tile) == "back2x_2.png" && SamePoint(tile->position(), {128, 896});
    }
    EXPECT_EQ(diagonal, 1);
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    // Eight by eight cells have 9 * 9 = 81 corner points. With nine to a row, index 10 is the
    // second point of the second row, the first one with cells on all four sides.
    EXPECT_EQ(map->GetBackTiles().size(), 81u);
    EXPECT_EQ(FrameOf(*map->GetBackTiles()[10]), "back4.png");
}

TEST_F(KQMapLayerTest, TheEdgeRunsOutsideTheCellsWithHiddenSparkles) {
    showBoard(BuildBoard(BoardRows({"1"})).map);
    ASSERT_EQ(map->m_kBorderLines.size(), 1u);
    // The edge keeps 23 units away from the cell: 0 - 23 = -23, 1024 + 23 = 1047, 128 + 23 = 151
    // and 896 - 23 = 873. Each side is therefore 174 long and the loop 4 * 174 = 696.
    const std::vector<engine::Point> expected = {{-23, 1047}, {151, 1047}, {151, 873}, {-23, 873}};
    ASSERT_EQ(map->m_kBorderLines[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(SamePoint(map->m_kBorderLines[0][i], expected[i]))
            << i << " " << Text(map->m_kBorderLines[0][i]);
    }
    // The loop is 696 units long: still sparkles for 6.96 s at one per second, and one
    // running sparkle although 2.784 s make less than one per 3 s.
    ASSERT_NE(map->m_pBorderStarBatch, nullptr);
    EXPECT_EQ(map->m_pBorderStarBatch->children().size(), 6u);
    EXPECT_EQ(map->m_pBorderRunnerBatch->children().size(), 1u);
    EXPECT_FALSE(map->m_pBorderStarBatch->isVisible());
    EXPECT_FALSE(map->m_pBorderRunnerBatch->isVisible());
    EXPECT_EQ(map->m_pBorderStarBatch->zOrder(), 10000);
    // The still sparkles stand spread along the loop and stay there.
    engine::Point second = map->m_pBorderStarBatch->children()[1]->position();
    frames(30);
    EXPECT_TRUE(SamePoint(map->m_pBorderStarBatch->children()[1]->position(), second));
    EXPECT_FALSE(SamePoint(second, expected[0]));

    // Fewer than one still sparkle per loop gives none.
    auto config = std::make_shared<KQGameConfig>();
    // The factor cuts 6.96 to 0.696 still sparkles, which rounds down to none, while the running
    // sparkle keeps its minimum of one. The configuration must be installed before the board is
    // shown, and is reset afterwards for the boards that follow.
    config->Parse(JsonOf(R"({"sparklingCountMultiplier": 0.1})"));
    kq_InitializeViewDefs(config);
    showBoard(BuildBoard(BoardRows({"1"})).map);
    EXPECT_TRUE(map->m_pBorderStarBatch->children().empty());
    EXPECT_EQ(map->m_pBorderRunnerBatch->children().size(), 1u);
    kq_ResetViewDefs();

    // An inner corner bends the other way: an L of three cells.
    showBoard(BuildBoard(BoardRows({"1 1", "1 ."})).map);
    ASSERT_EQ(map->m_kBorderLines.size(), 1u);
    EXPECT_EQ(map->m_kBorderLines[0].size(), 8u);
    // The bottom side of (1, 0) turns into the right side of (0, 1) 23 units inside the
    // missing cell (1, 1).
    bool inner = false;
    for (engine::Point p : map->m_kBorderLines[0]) {
        inner = inner || SamePoint(p, {151, 873});
    }
    EXPECT_TRUE(inner);
}

TEST_F(KQMapLayerTest, CellNumbersAndScreenPointsConvert) {
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    // A centre is x = column * 128 + 64 and y = 1024 - row * 128 - 64. Cell (2, 3) gives 2 * 128 +
    // 64 = 320 and 1024 - 384 - 64 = 576; the column may be a fraction, as in 2.5 * 128 + 64 =
    // 384.
    EXPECT_TRUE(SamePoint(map->GetCellCenter(0), {64, 960}));
    EXPECT_TRUE(SamePoint(map->GetCellCenter(63), {960, 64}));
    EXPECT_TRUE(SamePoint(map->GetCellCenter(KQCELLINDEX(2, 3)), {320, 576}));
    EXPECT_TRUE(SamePoint(map->GetCellCenter(2.5f, 0.0f), {384, 960}));
    // Below 0: the floor row and the non-negative column.
    EXPECT_TRUE(SamePoint(map->GetCellCenter(-1), map->GetCellCenter(7.0f, -1.0f)));
    EXPECT_TRUE(SamePoint(map->GetCellCenter(-8), map->GetCellCenter(0.0f, -1.0f)));
    EXPECT_TRUE(SamePoint(map->GetCellCenter(-9), map->GetCellCenter(7.0f, -2.0f)));
    // Maps the screen point of a cell back to its number for the whole board, which would reveal
    // swapped axes or a flipped y.
    for (int32_t n = 0; n < 64; ++n) {
        EXPECT_EQ(map->GetIndexAt(cellOnScreen(n)), n);
        EXPECT_EQ(map->GetCellViewAt(cellOnScreen(n)), map->GetCellView(n));
    }
    const engine::Point origin = map->position();
    // One point outside each edge. On the low side, cutting -1 / 37.5 to an integer would give
    // column 0, so the answer has to be -1 by floor or by an explicit check; on the high side, 301
    // / 37.5 falls into column 8.
    EXPECT_EQ(map->GetIndexAt({origin.x - 1, origin.y + 10}), -1);
    EXPECT_EQ(map->GetIndexAt({origin.x + 10, origin.y - 1}), -1);
    EXPECT_EQ(map->GetIndexAt({origin.x + 301, origin.y + 10}), -1);
    EXPECT_EQ(map->GetIndexAt({origin.x + 10, origin.y + 301}), -1);
    EXPECT_EQ(map->GetCellView(64), nullptr);
    EXPECT_EQ(map->GetCellView(-1), nullptr);
    EXPECT_EQ(map->GetObjectView(-1), nullptr);
    EXPECT_EQ(map->FindObject(nullptr), -1);
    EXPECT_FALSE(map->IsValidCell(8, 0));
    EXPECT_FALSE(map->IsValidCell(0, -1));
    EXPECT_TRUE(map->IsValidCell(7, 7));
    EXPECT_EQ(KQMapLayer::GetZOrderAtRow(3), 103);
    // A view above the board: placed by the floor row, drawn in the z-order of row 0.
    const auto above = map->AddObjectView(-1, KQObject::CreateObject(2));
    // Cell -1 is column 7 of row -1: x = 7 * 128 + 64 = 960 and y = 1024 + 128 - 64 = 1088.
    EXPECT_TRUE(SamePoint(above->GetRoot()->position(), {960, 1088}));
    EXPECT_EQ(above->GetRoot()->zOrder(), 100);
    above->GetRoot()->removeFromParent();
    // Cell 9 is in row 1 and would normally be at 101; the call replaces that value outright.
    map->SetObjectZOrder(9, 200);
    EXPECT_EQ(map->GetObjectView(9)->GetRoot()->zOrder(), 200);
}

TEST_F(KQMapLayerTest, TheBoardIsCentredOnItsUsedCells) {
    // Rows 0 to 5 of all eight columns, on the 320 x 480 screen: one cell height down.
    const auto sixRows =
        BuildBoard(BoardRows({kMixedRow, kMixedRow, kMixedRow, kMixedRow, kMixedRow, kMixedRow}));
    showBoard(sixRows.map);
    // The width of 300 leaves (320 - 300) / 2 = 10 at the side. Six rows are 225 high, so their
    // lower edge belongs at (480 - 225) / 2 = 127.5, and the two unused rows beneath them put the
    // board's origin 75 lower, at 52.5.
    EXPECT_TRUE(SamePoint(map->GetAutoCenterPos(), {10, 52.5f})) << Text(map->GetAutoCenterPos());
    EXPECT_TRUE(SamePoint(map->GetPreferredPos(), {10, 52.5f}));
    const engine::Rect rect = map->GetWorldRect();
    // The rectangle covers the used rows alone, so it starts two cells of 37.5 above the board's
    // origin.
    EXPECT_TRUE(SamePoint(rect.origin, {10, 52.5f + 2 * 37.5f})) << Text(rect.origin);
    EXPECT_FLOAT_EQ(rect.size.width, 300);
    EXPECT_FLOAT_EQ(rect.size.height, 225);

    runtime.currentLevel = std::make_shared<TypedLevel>(KQLEVEL_TYPE_BOSS);
    EXPECT_TRUE(SamePoint(map->GetAutoCenterPos(), {10, 30.5f})) << Text(map->GetAutoCenterPos());

    KQVersionConfig::Config().m_bFixedMapPosition = true;
    KQVersionConfig::Config().m_fMapPositionY = 40;
    showBoard(sixRows.map);  // the fixed y is read when the layer is made
    // The fixed y takes the place of the centred 90 and is still lowered by the one cell that six
    // rows ask for: 40 - 37.5 = 2.5.
    EXPECT_TRUE(SamePoint(map->GetPreferredPos(), {10, 40 - 37.5f}))
        << Text(map->GetPreferredPos());
    KQVersionConfig::ResetForTests();

    map->ClearMap();
    KQMapLayer* bare = KQMapLayer::create();
    // With no board on it, a layer is placed as if all eight rows were used: (480 - 300) / 2 = 90.
    EXPECT_TRUE(SamePoint(bare->GetAutoCenterPos(), {10, 90}));
    EXPECT_TRUE(SamePoint(bare->GetWorldRect().origin, {10, 90}));
}

TEST_F(KQMapLayerTest, HeroModeRecoloursTilesAndBackTiles) {
    showBoard(BuildBoard(BoardRows({"1 1"})).map);
    map->EnterHeroMode();
    const KQGameConfig& config = kq_GetViewConfig();
    // Hero mode keeps the chessboard order of the normal colours: index 1 where column plus row is
    // even, index 0 where it is odd.
    const KQColor4B even = config.GetCellColorsHero()[1];
    const KQColor4B odd = config.GetCellColorsHero()[0];
    EXPECT_EQ(map->GetCellView(0)->GetTile()->color(), (engine::Color3B{even.r, even.g, even.b}));
    EXPECT_EQ(map->GetCellView(1)->GetTile()->color(), (engine::Color3B{odd.r, odd.g, odd.b}));
    const KQColor4B back = config.GetBackColorHero();
    for (engine::Sprite* tile : map->GetBackTiles()) {
        EXPECT_EQ(tile->color(), (engine::Color3B{back.r, back.g, back.b}));
        EXPECT_EQ(tile->opacity(), back.a);
    }
}

// Drags at a board width of 300 (a cell of 37.5 points), from cell 26 (column 2, row 3).
struct DragCase {
    const char* name;
    engine::Point move;  // the touch's move, none when (0, 0)
    // Measured from the start like the move, not from where the move ended.
    engine::Point end;
    // Replies to the swap requests in the order they come: 0 means the swap was made, 1 that it is
    // not a move, so the press goes on, and 2 that it was rejected, which ends the drag.
    std::deque<int32_t> answers;
    std::vector<std::string> calls;
};

class KQMapLayerDragTest : public BoardViewStage, public ::testing::WithParamInterface<DragCase> {};

TEST_P(KQMapLayerDragTest, ADragSwapsAlongItsAxesByItsThreshold) {
    const DragCase& drag = GetParam();
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    // The queue has to be filled before the first touch, because a move can already ask for a
    // swap.
    animation->switchAnswers = drag.answers;
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    const engine::Point start = cellOnScreen(26);
    touches.began(1, start);
    if (drag.move.x != 0 || drag.move.y != 0) {
        touches.moved(1, {start.x + drag.move.x, start.y + drag.move.y});
    }
    touches.ended(1, {start.x + drag.end.x, start.y + drag.end.y});
    // The whole sequence is compared, so an extra request or a release after a finished swap fails
    // too. Whatever the outcome, no pressed cell and no tracked touch may remain.
    EXPECT_EQ(animation->calls, drag.calls);
    EXPECT_EQ(map->GetPressedCell(), -1);
    EXPECT_EQ(map->GetTrackedTouch(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, KQMapLayerDragTest,
    ::testing::Values(
        DragCase{
            "MoveBelowThreshold", {5.6f, 0}, {0.1f, 0}, {}, {"PressObject 26", "ReleaseObject 26"}},
        DragCase{
            "MoveAtThreshold", {5.7f, 0}, {5.7f, 0}, {0}, {"PressObject 26", "SwitchObject 26 27"}},
        DragCase{"MoveLeft", {-5.7f, 1}, {-5.7f, 1}, {0}, {"PressObject 26", "SwitchObject 26 25"}},
        DragCase{"MoveUpIsTheRowAbove",
                 {1, 5.7f},
                 {1, 5.7f},
                 {0},
                 {"PressObject 26", "SwitchObject 26 18"}},
        DragCase{"MoveDown", {1, -5.7f}, {1, -5.7f}, {0}, {"PressObject 26", "SwitchObject 26 34"}},
        DragCase{
            "ReleaseAtThreshold", {}, {2.3f, 0}, {0}, {"PressObject 26", "SwitchObject 26 27"}},
        DragCase{
            "ReleaseBelowThreshold", {}, {2.2f, 0}, {}, {"PressObject 26", "ReleaseObject 26"}},
        DragCase{"TieTriesVerticalFirst",
                 {6, 6},
                 {6, 6},
                 {1, 0},
                 {"PressObject 26", "SwitchObject 26 18", "SwitchObject 26 27"}},
        DragCase{
            "NotAMoveOnBothAxesStaysPressed",
            {6, 6},
            {2.2f, 2.2f},
            {1, 1},
            {"PressObject 26", "SwitchObject 26 18", "SwitchObject 26 27", "ReleaseObject 26"}},
        DragCase{"NotAMoveThenTheReleaseSwaps",
                 {6, 0},
                 {6, 0},
                 {1, 0},
                 {"PressObject 26", "SwitchObject 26 27", "SwitchObject 26 27"}},
        DragCase{"RejectedForgetsTheTouch",
                 {6, 0},
                 {6, 0},
                 {2},
                 {"PressObject 26", "SwitchObject 26 27"}}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

using KQMapLayerTouchTest = BoardViewStage;

TEST_F(KQMapLayerTouchTest, ADragLeftFromTheFirstColumnSwapsVertically) {
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    animation->switchAnswers = {0};
    // Cell 24 is column 0 of row 3. The pull to the left is the longer one but has no neighbour
    // there, so the vertical part decides, down to 24 + 8 = 32.
    drag(24, {-7, -6});
    EXPECT_EQ(animation->calls, (Calls{"PressObject 24", "SwitchObject 24 32"}));
}

TEST_F(KQMapLayerTouchTest, TheTutorialGatesSwapsAndHearsTheSwapsMade) {
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    // The tutorial is asked before the board: no swap request is recorded, and the object is
    // released as after a plain tap.
    intro->switchAllowed = false;
    drag(26, {6, 0});
    EXPECT_EQ(animation->calls, (Calls{"PressObject 26", "ReleaseObject 26"}));
    EXPECT_TRUE(intro->switched.empty());

    intro->switchAllowed = true;
    animation->calls.clear();
    // The first drag is rejected and the second made, so the board sees two requests while the
    // tutorial hears of one.
    animation->switchAnswers = {2, 0};
    drag(26, {6, 0});
    drag(26, {6, 0});
    EXPECT_EQ(animation->calls, (Calls{"PressObject 26", "SwitchObject 26 27", "PressObject 26",
                                       "SwitchObject 26 27"}));
    EXPECT_EQ(intro->switched, (Calls{"SwitchCell 26 27"}));
}

TEST_F(KQMapLayerTouchTest, OnlyTheTrackedTouchDragsThePressedObject) {
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    animation->switchAnswers = {0};
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    const engine::Point first = cellOnScreen(26);
    const engine::Point second = cellOnScreen(40);
    touches.began(1, first);
    touches.began(2, second);  // presses cell 40 and becomes the tracked touch
    // The first finger lost its hold when the second one pressed. Its move and its end are both
    // ignored, and not even a release of cell 26 is recorded.
    touches.moved(1, {first.x + 10, first.y});
    touches.ended(1, {first.x + 10, first.y});
    EXPECT_EQ(animation->calls, (Calls{"PressObject 26", "PressObject 40"}));
    EXPECT_EQ(map->GetPressedCell(), 40);
    touches.moved(2, {second.x + 10, second.y});
    touches.ended(2, {second.x + 10, second.y});
    EXPECT_EQ(animation->calls, (Calls{"PressObject 26", "PressObject 40", "SwitchObject 40 41"}));
}

TEST_F(KQMapLayerTouchTest, TouchesThatPressNothingAreNotClaimed) {
    TestBoard board = BuildBoard(BoardRows({"1f 7 _ 1"}));
    showBoard(board.map);
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    // A frozen cell, an immovable object, an empty square, no square.
    for (const int32_t cell : {0, 1, 2, 8}) {
        touches.began(1, cellOnScreen(cell));
        touches.ended(1, cellOnScreen(cell));
    }
    EXPECT_TRUE(animation->calls.empty());

    // From here on cell 3 is touched, whose object can be pressed, as the last part shows. Each
    // obstacle is removed before the next is set up, so the layer has to turn the touch down for
    // that one reason: input shut, board hidden, or a dialog on top.
    map->SetCanOperate(false);
    touches.began(1, cellOnScreen(3));
    touches.ended(1, cellOnScreen(3));
    map->SetCanOperate(true);
    map->setVisible(false);
    touches.began(1, cellOnScreen(3));
    touches.ended(1, cellOnScreen(3));
    map->setVisible(true);
    DialogScene dialogScene;
    engine::Rc<KQItemLayer> dialog(KQItemLayer::create());
    dialogScene.dialog = dialog.get();
    runtime.currentScene = &dialogScene;
    touches.began(1, cellOnScreen(3));
    touches.ended(1, cellOnScreen(3));
    // The scene is a local of this test, so the runtime must let go of it before the test returns;
    // the press below also needs the dialog out of the way.
    runtime.currentScene = nullptr;
    EXPECT_TRUE(animation->calls.empty());

    touches.began(1, cellOnScreen(3));
    // A cancelled touch releases the object it had pressed, so nothing stays held when the system
    // takes the touch away.
    touches.cancelled(1, cellOnScreen(3));
    EXPECT_EQ(animation->calls, (Calls{"PressObject 3", "ReleaseObject 3"}));
}

TEST_F(KQMapLayerTouchTest, ATapWithAnItemSelectedUsesItWhereTheTutorialAllows) {
    showBoard(BuildBoard(FullRows(kMixedRow)).map);
    auto level = std::make_shared<TypedLevel>(KQLEVEL_TYPE_NORMAL);
    runtime.currentLevel = level;
    engine::Rc<KQItemLayer> items(SelectedItemBar::create(KQItem::Create(KQITEM_ERASE_ROW)));
    // A plain pointer: the local reference owns the bar, so the pointer is cleared at the end of
    // the test before that reference goes.
    animation->m_pItemLayer = items.get();
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    touches.began(1, cellOnScreen(10));
    touches.ended(1, cellOnScreen(10));
    // The item takes the touch entirely: no press is recorded, and the level counts one use.
    EXPECT_EQ(animation->calls, (Calls{"UseItem 10 item"}));
    EXPECT_EQ(level->GetUseItemTimes(), 1);

    // Forbidden by the tutorial, the tap presses the object.
    intro->tapAllowed = false;
    animation->calls.clear();
    touches.began(1, cellOnScreen(10));
    touches.ended(1, cellOnScreen(10));
    EXPECT_EQ(animation->calls, (Calls{"PressObject 10", "ReleaseObject 10"}));
    EXPECT_EQ(level->GetUseItemTimes(), 1);
    animation->m_pItemLayer = nullptr;
}

}  // namespace
}  // namespace testing_support
