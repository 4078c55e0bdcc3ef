/*
 * Checks how a strategy weighs moves by the state of the board. Collect targets become weights per
 * type, the board becomes data on how new pieces reach its squares, and the weights then fall
 * along that fill or spread to neighbours. A move adds up what it clears, and the heaviest one is
 * played. RatedBoard runs the rating steps by hand, so the grids in between can be compared
 * without a search for moves, while the choice of the next move is tested after a full Init.
 */
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyIntelligent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/Fatal.h"

using testing_support::BuildBoard;
using testing_support::MoveOf;
using testing_support::TestBoard;

namespace {

using Target = testing_support::FakeLevelRuntime::CollectTarget;

// The strategy on the board with its collect weights and cell data built.
std::unique_ptr<KQEraseStrategyIntelligent> RatedBoard(const TestBoard& board) {
    // The order matters: the cell weights built last draw on both the collect weights and the cell
    // data, for example when a target weight of 10 drops from a collectible to the squares below
    // it. Init is not called, so the strategy has no possible moves to sort.
    auto strategy = std::make_unique<KQEraseStrategyIntelligent>(board.level);
    strategy->InitTypeScore();
    strategy->ReadCellData();
    strategy->BuildCellWeightData();
    return strategy;
}

// One value of every square, row by row.
using Grid = std::vector<std::vector<int32_t>>;

// The member pointer picks the field, so one helper serves statuses, distances and weights. Cells
// are asked for as (x, y) but stored as grid[y][x], which lets an expected grid be read like the
// board. The board has to be square, as size stands for its width and its height.
Grid GridOf(const KQEraseStrategyIntelligent& strategy, int32_t size,
            int32_t ERASE_CELL_DATA::*field) {
    Grid grid(static_cast<size_t>(size));
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            grid[static_cast<size_t>(y)].push_back(strategy.GetCellData(x, y).*field);
        }
    }
    return grid;
}

// Short names keep the expected status grid in the shape of the board.
constexpr int32_t F = ERASE_CELL_DATA::kFed;
constexpr int32_t O = ERASE_CELL_DATA::kOutsideFill;
constexpr int32_t I = ERASE_CELL_DATA::kImpassable;
constexpr int32_t N = ERASE_CELL_DATA::kNoCell;

// Generating top row; (1, 1) holds a flower, (1, 2) is frozen, (3, 3) holds an electrode, which
// never becomes passable; (2, 0) is no square and (3, 0) does not generate.
TestBoard FillBoard() {
    TestBoard board = BuildBoard({
        "1g 1g . 1",
        "2 7 2 2",
        "3 3f 3 3",
        "4 4 4 36",
    });
    // The board generates across its whole first row; this square is made not to.
    board.cell(3, 0)->SetGenCell(false);
    return board;
}

}  // namespace

TEST(KQEraseStrategyIntelligentTest, CollectWeightsByTargetSizeAndTheLastOne) {
    auto level = std::make_shared<testing_support::FakeLevelRuntime>();
    // A target is given as type, collected, needed and, for climbers, a true flag. The weight goes
    // by the number needed, not by what is left: 20 lies midway between 10 and 30, so the value
    // midway between 10 and 5 is 7.5, cut to 7. That holds for type 7 with one piece left as well
    // as for the climber with none collected.
    level->AddCollectTargets({
        {3, 0, 10},   // fewest pieces: the full base weight
        {5, 0, 30},   // most: half of it
        {7, 19, 20},  // between, one short
        {2, 20, 20},  // complete: no weight
        {37, 0, 20, true},
    });
    KQEraseStrategyIntelligent strategy(level);
    strategy.InitTypeScore();

    EXPECT_EQ(strategy.GetCollectWeight(3, false), 10);
    EXPECT_EQ(strategy.GetCollectWeight(5, false), 5);
    EXPECT_EQ(strategy.GetCollectWeight(7, false),
              7 + KQEraseStrategyIntelligent::LAST_ONE_ADDITION);
    EXPECT_EQ(strategy.GetCollectWeight(2, false), 0);
    // The addition for climbers shows in this weight but not in the ratio below, where the climber
    // enters with its 7 alone.
    EXPECT_EQ(strategy.GetCollectWeight(37, true),
              7 + KQEraseStrategyIntelligent::BALLOON_ADDITION);
    // The flag is part of the key: a climber target gives plain pieces of its type nothing, and a
    // target of plain pieces gives climbers nothing.
    EXPECT_EQ(strategy.GetCollectWeight(37, false), 0);
    EXPECT_EQ(strategy.GetCollectWeight(3, true), 0);
    // Normal targets (3, 5 and any normal climber) weigh 10 + 5 + 7 of 10 + 5 + 207 + 7.
    EXPECT_FLOAT_EQ(strategy.GetNormalTargetRatio(), 22.0f / 229.0f);
    // The base type scores still apply.
    EXPECT_EQ(strategy.GetTypeScore(3), 10);
}

TEST(KQEraseStrategyIntelligentTest, CellDataFollowsTheFill) {
    TestBoard board = FillBoard();
    std::unique_ptr<KQEraseStrategyIntelligent> strategy = RatedBoard(board);

    // (3, 0) does not generate and so leaves (3, 1) without a feed, while (3, 2) is reached from
    // (2, 1), past that gap. This is why the status of the last column changes on its way down.
    EXPECT_EQ(GridOf(*strategy, 4, &ERASE_CELL_DATA::iStatus), (Grid{
                                                                   {F, F, N, O},
                                                                   {F, I, F, O},
                                                                   {F, I, F, F},
                                                                   {F, F, F, I},
                                                               }));
    // (2, 1) and (3, 2) are fed diagonally (+2); (1, 3) by the nearer of its upper neighbours.
    EXPECT_EQ(GridOf(*strategy, 4, &ERASE_CELL_DATA::iDistance), (Grid{
                                                                     {0, 0, 0, 0},
                                                                     {1, 0, 2, 0},
                                                                     {2, 0, 3, 4},
                                                                     {3, 4, 4, 0},
                                                                 }));
    // A step counts one here, straight or diagonal, where the distance above counts a diagonal as
    // two. (3, 2) is reached over (1, 0) and (2, 1), so it is 2 deep but 2 + 2 = 4 away. (1, 3) is
    // 2 + 2 = 4 away through (0, 2), which beats 3 + 2 = 5 through (2, 2).
    EXPECT_EQ(GridOf(*strategy, 4, &ERASE_CELL_DATA::iDeep), (Grid{
                                                                 {0, 0, 0, 0},
                                                                 {1, 0, 1, 0},
                                                                 {2, 0, 2, 2},
                                                                 {3, 3, 3, 0},
                                                             }));
    // Blocked: the flower, the frozen square and (3, 1), which nothing feeds; of 15 cells.
    EXPECT_FLOAT_EQ(strategy->GetBlockRatio(), 3.0f / 15.0f);
    // Coordinates off the board read as no cell, below zero as well as past the end.
    EXPECT_EQ(strategy->GetCellData(-1, 0).iStatus, N);
    EXPECT_EQ(strategy->GetCellData(4, 4).iStatus, N);
}

TEST(KQEraseStrategyIntelligentTest, CollectiblesAndClimbersDropTheirWeightDownTheFill) {
    // (1, 2) is fed by both upper diagonals, which are equally far from the top.
    TestBoard board = BuildBoard({
        "26g 1g 1Cg",
        "2 7 3",
        "4 5 6",
    });
    // Only the collectible gets a target; the climber drops its 20 without one.
    board.level->AddCollectTargets({{26, 0, 5}});
    std::unique_ptr<KQEraseStrategyIntelligent> strategy = RatedBoard(board);

    // (0, 1) and (2, 1) are both 1 away from the top, so either diagonal gives 1 + 2 = 3.
    EXPECT_EQ(strategy->GetCellData(1, 2).iDistance, 3);
    EXPECT_EQ(strategy->GetCellData(1, 2).iDepth, 2);
    // A weight starts on the square of its own piece and is added to the squares below. (1, 2)
    // collects 10 from the left and 20 from the right, 30 in all, and the flower above it stays at
    // 0 because nothing falls through it.
    EXPECT_EQ(GridOf(*strategy, 3, &ERASE_CELL_DATA::iDropWeight), (Grid{
                                                                       {10, 0, 20},
                                                                       {10, 0, 20},
                                                                       {10, 30, 20},
                                                                   }));
}

TEST(KQEraseStrategyIntelligentTest, DropsStopAtDepthThirtyAndAtNoCell) {
    // One line of 35 squares is longer than a weight may fall. The vector gets its full size
    // before the links are made, because AddFeed is handed the addresses of its elements.
    std::vector<ERASE_CELL_DATA> chain(35);
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i].iStatus = ERASE_CELL_DATA::kFed;
        if (i + 1 < chain.size()) {
            chain[i].AddFeed(&chain[i + 1]);
        }
    }
    // The last argument is the depth reached so far. From 0, the squares at depth 0 to 29 get the
    // 5, and the fall ends before depth 30.
    KQEraseStrategyIntelligent::AddWeightDropDown(chain[0], 5, 0);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].iDropWeight, i < 30 ? 5 : 0) << "depth " << i;
    }

    // A square that is no cell takes nothing and passes nothing on. With 1 more dropped from the
    // top, chain[1] goes from 5 to 6, while chain[2] and chain[3] keep the 5 of the first drop.
    chain[2].iStatus = ERASE_CELL_DATA::kNoCell;
    KQEraseStrategyIntelligent::AddWeightDropDown(chain[0], 1, 0);
    EXPECT_EQ(chain[1].iDropWeight, 6);
    EXPECT_EQ(chain[2].iDropWeight, 5);
    EXPECT_EQ(chain[3].iDropWeight, 5);

    KQEraseStrategyIntelligent::AddWeightDropDown(chain[0], 0, 0);
    EXPECT_EQ(chain[0].iDropWeight, 6);
}

TEST(KQEraseStrategyIntelligentTest, CellAndSideWeightsOfFloorsAndObstacles) {
    // Grass down column 0, a flower at (1, 1), soil at (2, 1), a frozen square at (1, 2).
    TestBoard board = BuildBoard({
        "1g 1g 1g",
        "# 7 @",
        "# 1f 1",
    });
    board.level->AddCollectTargets(
        {{3, 0, 10}, {20, 0, 10}});  // half the target weight is normal pieces
    std::unique_ptr<KQEraseStrategyIntelligent> strategy = RatedBoard(board);
    // Both ratios feed the grids below, so a wrong one stops the test here instead of showing up
    // as a wrong weight. The flower and the frozen square are 2 of 9 squares, and the normal
    // target holds 10 of the 10 + 10 in weights.
    ASSERT_FLOAT_EQ(strategy->GetBlockRatio(), 2.0f / 9.0f);
    // Fractions are cut off in the grids: the first grass gives 1 x 1 x 0.5, which becomes 0, the
    // second gives 1 x 2 x 0.5 = 1, and 15 x 2 / 9 = 3.33 becomes 3. The soil lies at the right
    // edge, so three squares get its side weight of 2.
    ASSERT_FLOAT_EQ(strategy->GetNormalTargetRatio(), 0.5f);

    // Grass: 1 x the grass so far x 0.5; soil: the soil weight; frozen: 15 x 2 / 9.
    EXPECT_EQ(GridOf(*strategy, 3, &ERASE_CELL_DATA::iCellWeight), (Grid{
                                                                       {0, 0, 0},
                                                                       {0, 0, 10},
                                                                       {1, 3, 0},
                                                                   }));
    // The flower gives 15 x 2 / 9 to its four neighbours, the soil 0.2 x 10 to its own.
    EXPECT_EQ(GridOf(*strategy, 3, &ERASE_CELL_DATA::iSideWeight), (Grid{
                                                                       {0, 3, 2},
                                                                       {3, 2, 3},
                                                                       {0, 3, 2},
                                                                   }));
}

TEST(KQEraseStrategyIntelligentTest, WeighsAMoveByTheCellsItClears) {
    // One move on one board, with the weight it must get. Where expected is written as a sum, its
    // terms keep apart what the depth gives and what the feature under test adds.
    struct WeightCase {
        std::string name;
        std::vector<std::string> rows;
        std::vector<Target> targets;
        std::vector<KQCELLINDEX> squares;  // the first moves to the destination
        KQCELLINDEX dest;
        int32_t expected;
    };
    // The piece at (0, 1) moves down to (0, 2), beside (1, 2) and (2, 2). The square it lands on
    // counts, not the one it leaves: in the first case a weight of 10 runs down all of column 0,
    // yet it is added once.
    const std::vector<KQCELLINDEX> lineOfThree = {{0, 1}, {1, 2}, {2, 2}};
    const KQCELLINDEX down = {0, 2};
    // Fixes the top and bottom rows, and row 3 unless a case gives it, so that a case shows just
    // the rows that matter to it.
    const auto rowsWith = [](const std::string& row1, const std::string& row2,
                             const std::string& row3 = "2 3 4 6 5") {
        return std::vector<std::string>{"2g 2g 3g 4g 6g", row1, row2, row3, "6 4 2 3 2"};
    };
    // Every erased square of row 2 lies at depth 2: the mean depth adds 2.4.
    const std::vector<WeightCase> cases = {
        {"the drop of a collectible above",
         {"26g 2g 3g 4g 6g", "1 5 6 2 4", "5 1 1 3 2", "2 3 4 6 5", "6 4 2 3 2"},
         {{26, 0, 3}},
         lineOfThree,
         down,
         10 + 2},
        {"collect weights of the pieces",
         rowsWith("1 5 6 2 4", "5 1 1 3 2"),
         {{1, 0, 10}},
         lineOfThree,
         down,
         2 + 30},
        {"an angry piece blocks the collect part",
         rowsWith("1 5 6 2 4", "5 1a 1 3 2"),
         {{1, 0, 10}},
         lineOfThree,
         down,
         2},
        {"but not on grass, which weighs 1",
         rowsWith("1 5 6 2 4", "5 #1a 1 3 2"),
         {{1, 0, 10}},
         lineOfThree,
         down,
         3 + 20},
        {"a piece on an angry floor blocks it, the floor weighs -1",
         rowsWith("1 5 6 2 4", "5 1 &1 3 2"),
         {{1, 0, 10}},
         lineOfThree,
         down,
         1},
        {"four pieces",
         rowsWith("1 5 6 2 4", "5 1 1 1 2"),
         {},
         {{0, 1}, {1, 2}, {2, 2}, {3, 2}},
         down,
         2 + 2 * 4},
        {"a line of five",
         rowsWith("1 5 6 2 4", "5 1 1 1 1"),
         {},
         {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}},
         down,
         2 + 2 * 5 + 1000},
        {"a collectible swapped",
         rowsWith("1 5 6 2 4", "26 1 1 3 2"),
         {},
         lineOfThree,
         down,
         10000 + 2},
        // The climber drops 20 onto the square it moves to and moves down for 20 more.
        {"a climber moving down",
         rowsWith("1C 5 6 2 4", "5 1 1 3 2"),
         {},
         lineOfThree,
         down,
         20 + 20 + 2},
        // At (0, 2) the grass maker has two angry floors around (its own square counted); the
        // mean depth of (0, 2) and (0, 1) is 1.5.
        {"a grass maker",
         rowsWith("19 5 6 2 4", "&2 &5 1 3 2"),
         {},
         {{0, 1}, {0, 2}},
         down,
         20 * 3 + 1},
        {"a clamp bag around",
         rowsWith("1 5 6 2 4", "5 1 1 3 2", "2 35 4 6 5"),
         {},
         lineOfThree,
         down,
         8 + 2},
        {"merges into a target",
         rowsWith("8 5 6 2 4", "5 8 8 3 2"),
         {{9, 0, 5}},
         lineOfThree,
         down,
         14},
    };
    // The terms are added before the fraction is cut. For the angry piece on grass, 2.4 for the
    // depth and 1 for the grass make 3.4, and the two other pieces add 10 each, which gives 23. On
    // the angry floor 2.4 - 1 = 1.4 leaves 1, and the collect part is blocked.
    for (const WeightCase& weightCase : cases) {
        SCOPED_TRACE(weightCase.name);
        // Weights are added up per board and strategy, so each case gets new ones.
        TestBoard board = BuildBoard(weightCase.rows);
        board.level->AddCollectTargets(weightCase.targets);
        std::unique_ptr<KQEraseStrategyIntelligent> strategy = RatedBoard(board);
        // The pieces of both squares are noted before the rating, so the last two checks can show
        // that weighing a move leaves the board as it was.
        const std::shared_ptr<KQObject> mover =
            board.object(weightCase.squares.front().x, weightCase.squares.front().y);
        const std::shared_ptr<KQObject> swapped =
            board.object(weightCase.dest.x, weightCase.dest.y);
        EXPECT_EQ(strategy->GetMoveWeight(MoveOf(board, weightCase.squares, weightCase.dest)),
                  weightCase.expected);
        EXPECT_EQ(board.object(weightCase.squares.front().x, weightCase.squares.front().y), mover);
        EXPECT_EQ(board.object(weightCase.dest.x, weightCase.dest.y), swapped);
    }
}

TEST(KQEraseStrategyIntelligentTest, TheLastPieceOfATargetDecidesTheMove) {
    // The 3 at (3, 2) moving left lines up three 3s; the 1 at (3, 4) moving left three 1s.
    const std::vector<std::string> rows = {
        "2g 4g 2g 6g 4g", "4 6 5 2 6", "3 3 5 3 2", "6 2 6 4 6", "1 1 4 1 2",
    };
    // With no 1 collected, three 3s bring 30 and three 1s only 15, since the larger target of 30
    // weighs 5 a piece. At 29 of 30 the addition for the last one lifts each 1 above a 3, and the
    // lower line wins although both targets kept their sizes.
    for (const int32_t onesCollected : {0, 29}) {
        SCOPED_TRACE(onesCollected);
        TestBoard board = BuildBoard(rows);
        board.level->AddCollectTargets({{3, 0, 10}, {1, onesCollected, 30}});
        KQEraseStrategyIntelligent strategy(board.level);
        // The full Init is needed here, as the possible moves must be found before one can be
        // chosen.
        ASSERT_TRUE(strategy.Init());
        const KQOBJECT_POSSIBLEMOVE next = strategy.GetNextMove();
        const int32_t moverRow = onesCollected == 29 ? 4 : 2;
        EXPECT_EQ(next.m_pObject, board.object(3, moverRow));
        EXPECT_EQ(next.m_kDestIndex, KQCELLINDEX(2, moverRow));

        const std::vector<MOVE_WITH_WEIGHT>& sorted = strategy.GetSortedMoves();
        // Sorting may neither lose nor add a move, and no weight may be larger than the one before
        // it.
        ASSERT_EQ(sorted.size(), strategy.GetPossibleMoves().size());
        for (size_t i = 1; i < sorted.size(); ++i) {
            EXPECT_GE(sorted[i - 1].weight, sorted[i].weight);
        }
        // The dump prints move weights in angle brackets, so the weight of the best move must be
        // found in that form.
        EXPECT_NE(strategy.Dump().find("<" + std::to_string(sorted.front().weight) + ">"),
                  std::string::npos);
    }
}

TEST(KQEraseStrategyIntelligentTest, DumpShowsTheRatioWeightsAndTheGrid) {
    TestBoard fill = FillBoard();
    // The marks around a square tell its status: bars for fed, stars for outside the fill, hashes
    // for impassable and @--@ for no cell. The number after D is the drop weight, 0 throughout
    // because this board has neither a collectible nor a climber. Without targets the line of
    // collect weights stays blank.
    EXPECT_EQ(RatedBoard(fill)->Dump(),
              "========================\n"
              "Block: 0.200000\n"
              "\n"
              "\n"
              "|D 0||D 0|@--@*D 0*\n"
              "|D 0|#D 0#|D 0|*D 0*\n"
              "|D 0|#D 0#|D 0||D 0|\n"
              "|D 0||D 0||D 0|#D 0#\n"
              "========================\n");

    TestBoard drops = BuildBoard({
        "26g 1g 1Cg",
        "2 7 3",
        "4 5 6",
    });
    // Both targets need 5, so both start from the full 10. The addition for climbers raises the
    // second to 30, and its entry carries a c to tell it from plain pieces. The block ratio is the
    // flower alone, 1 of 9 squares.
    drops.level->AddCollectTargets({{26, 0, 5}, {37, 0, 5, true}});
    EXPECT_EQ(RatedBoard(drops)->Dump(),
              "========================\n"
              "Block: 0.111111\n"
              "\n"
              "<26:10><c37:30>\n"
              "|D10||D 0||D20|\n"
              "|D10|#D 0#|D20|\n"
              "|D10||D30||D20|\n"
              "========================\n");
}

TEST(KQEraseStrategyIntelligentTest, RatingNothingIsFatalAndTheEmptyMoveWeighsNothing) {
    TestBoard board = FillBoard();
    KQEraseStrategyIntelligent strategy(board.level);
    // A default move clears nothing and gets 0, even before the collect weights and cell data are
    // built.
    EXPECT_EQ(strategy.GetMoveWeight(KQOBJECT_POSSIBLEMOVE()), 0);
    // Init was not called, so there are no moves, and sorting them ends in the fatal message
    // instead of an empty result.
    EXPECT_FATAL(strategy.SortNextMove(), "Possible move must exist!");
}
