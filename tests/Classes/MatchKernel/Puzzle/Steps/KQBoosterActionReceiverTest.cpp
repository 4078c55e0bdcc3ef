/*
 * Checks the receivers for row, single-cell and cell-set erasure: which squares they offer for new
 * objects, which squares they report as changing, and which objects they let move. The fixture
 * builds a full five by five board and a controller on it, and each test creates its receivers
 * directly on that controller, so no booster runs. Objects added to a receiver reach the map in
 * the last test through ApplyNewAndMoveToCellMap.
 */
#include "Classes/MatchKernel/Puzzle/Steps/KQBoosterActionReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseCellActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseCellsActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/EraseRowActionReceiver.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::TestBoard;

namespace {

using Indexes = std::vector<KQCELLINDEX>;

// Reads each position through the object's parent square and keeps the input order, so the tests
// also pin the order of the search. Objects passed in must have a parent square.
Indexes PositionsOf(const std::vector<std::shared_ptr<KQObject>>& objects) {
    Indexes positions;
    for (const std::shared_ptr<KQObject>& object : objects) {
        positions.push_back(object->GetParentCell()->GetIndex());
    }
    return positions;
}

// Five rows of pieces; the top row generates.
class BoosterReceivers : public ::testing::Test {
protected:
    void SetUp() override {
        board =
            BuildBoard({"1 2 3 4 5", "4 5 6 1 2", "1 2 3 4 5", "4 5 6 1 2", "1 2 3 4 5"}, level);
        controller = KQCellMapController::Create();
        controller->Init(level, board.map);
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

}  // namespace

TEST_F(BoosterReceivers, NameTheirBoosterAndTheControllersLevel) {
    const std::set<KQCELLINDEX> cells = {{0, 0}};
    EraseRowActionReceiver row(*controller, 1);
    EraseCellActionReceiver cell(*controller, board.object(0, 0));
    EraseCellsActionReceiver set(*controller, cells);
    struct Case {
        const IActionReceiver* receiver;
        bool eraseCell;
        bool eraseRow;
    };
    for (const Case& c :
         {Case{&row, false, true}, Case{&cell, true, false}, Case{&set, true, false}}) {
        EXPECT_EQ(c.receiver->IsItemEraseCell(), c.eraseCell);
        EXPECT_EQ(c.receiver->IsItemEraseRow(), c.eraseRow);
        EXPECT_EQ(c.receiver->GetLevel(), level);
    }
}

TEST_F(BoosterReceivers, TheRowKeepsNewObjectsOffItsRowAndTheRowsBesideIt) {
    // Row 2 of five rules out rows 1, 2 and 3. Rows 0 and 4 remain, and the top one counts just
    // when the argument is true.
    EraseRowActionReceiver receiver(*controller, 2);
    // Without movement the generating top row is no place either.
    const Indexes bottom = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(PositionsOf(receiver.FindReplacableObjects(false)), bottom);
    Indexes topAndBottom = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    topAndBottom.insert(topAndBottom.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(PositionsOf(receiver.FindReplacableObjects(true)), topAndBottom);

    std::set<KQCELLINDEX> changing;
    // Booking a new object leaves the row receiver's changing set empty, and the piece at (0, 0)
    // may still move although its square is booked.
    receiver.AddNewGenObject(KQObject::CreateObject(1), {0, 0});
    receiver.GetAllToChangeCellsInStablizing(changing);
    EXPECT_TRUE(changing.empty());
    EXPECT_TRUE(receiver.CanMoveObject(board.object(0, 0)));
}

TEST_F(BoosterReceivers, TheCellKeepsNewObjectsOffTheErasedObjectsSquare) {
    const std::shared_ptr<KQObject> erased = board.object(1, 3);
    EraseCellActionReceiver receiver(*controller, erased);
    // The square has let the object go; the object still knows its square.
    board.cell(1, 3)->SetCellObject(nullptr);
    const Indexes found = PositionsOf(receiver.FindReplacableObjects(true));
    EXPECT_EQ(found.size(), 24u);
    EXPECT_EQ(std::count(found.begin(), found.end(), KQCELLINDEX(1, 3)), 0);
    EXPECT_TRUE(receiver.CanMoveObject(board.object(0, 0)));
}

TEST_F(BoosterReceivers, TheSetKeepsNewObjectsOffTheSetAndOffWhatItsChangesTook) {
    // Rows 1 and 2 but their last squares.
    const std::set<KQCELLINDEX> cells = {{0, 1}, {1, 1}, {2, 1}, {3, 1},
                                         {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    EraseCellsActionReceiver receiver(*controller, cells);
    const std::shared_ptr<KQObject> moving = board.object(0, 4);
    // Both bookings aim outside the set, so each must add its own target: 8 squares of the set
    // plus (1, 3) and (2, 3) make 10 changing squares.
    receiver.AddNewGenObject(KQObject::CreateObject(2), {1, 3});
    receiver.AddMovedObject(moving, {2, 3});

    std::set<KQCELLINDEX> changing;
    receiver.GetAllToChangeCellsInStablizing(changing);
    std::set<KQCELLINDEX> expected = cells;
    expected.insert({{1, 3}, {2, 3}});
    EXPECT_EQ(changing, expected);
    // 25 squares less 5 in the generating top row, 8 in the set and 2 booked leave these 10. (0,
    // 4) is still listed though its object is booked to move, because a move takes its target
    // square and not its source.
    EXPECT_EQ(
        PositionsOf(receiver.FindReplacableObjects(false)),
        (Indexes{{4, 1}, {4, 2}, {0, 3}, {3, 3}, {4, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_FALSE(receiver.CanMoveObject(moving));
    EXPECT_TRUE(receiver.CanMoveObject(board.object(1, 4)));
}

TEST_F(BoosterReceivers, PlaceNewObjectsFirstAndMovedObjectsOverThem) {
    EraseRowActionReceiver receiver(*controller, 2);
    const std::shared_ptr<KQObject> water = KQObject::CreateObject(2);
    const std::shared_ptr<KQObject> egg = KQObject::CreateObject(8);
    const std::shared_ptr<KQObject> moved = board.object(0, 0);
    // Added in the opposite order of their placement.
    receiver.AddMovedObject(moved, {1, 4});
    // The egg goes to the square the moved piece leaves and the water to the square it enters, so
    // one placement covers both ends of a move.
    receiver.AddNewGenObject(egg, {0, 0});
    receiver.AddNewGenObject(water, {1, 4});

    receiver.ApplyNewAndMoveToCellMap(*board.map);

    EXPECT_EQ(board.object(0, 0), egg);
    EXPECT_EQ(board.object(1, 4), moved);
    EXPECT_EQ(moved->GetParentCell(), board.cell(1, 4));
    // The water lost its square to the moved piece but keeps its parent pointer, so that pointer
    // alone does not prove that an object is on the board.
    EXPECT_EQ(water->GetParentCell(), board.cell(1, 4));
}
