/*
 * Exercises one square of the puzzle board: its floor state, its JSON form and its clone, the
 * two-way link between a square and the object on it, neighbour lookup, and the questions that
 * decide whether an object may pass, switch, be shuffled or be generated there. Boards are built
 * from rows of text in which each token is one square, and squares are then read by column and
 * row. A square finds its neighbours through the map it belongs to, so a board has to stay alive
 * while such questions are asked. Broken preconditions are expected to be fatal and are matched by
 * their message.
 */
#include "Classes/MatchKernel/Puzzle/KQCell.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"

using testing_support::BuildBoard;
using testing_support::JsonOf;
using testing_support::TestBoard;

TEST(KQCellTest, InitializeCopiesTheRecord) {
    KQCellData5 record;
    record.m_iCellType = 6;
    record.m_bIsFrozen = true;
    record.m_bIsGenCell = true;
    record.m_bIsCollectible = true;
    record.m_bIsClimberGen = true;
    record.m_iConveyorDir = KQDIRECTION_LEFT;
    std::shared_ptr<KQCell> cell = KQCell::Create();
    EXPECT_TRUE(cell->Initialize({}, record, KQCELLINDEX(3, 5)));
    EXPECT_EQ(cell->GetCellType(), 6);
    EXPECT_TRUE(cell->IsFrozen());
    EXPECT_TRUE(cell->IsGenCell());
    EXPECT_TRUE(cell->IsCollectible());
    EXPECT_TRUE(cell->IsClimberGen());
    EXPECT_EQ(cell->GetConveyorDir(), KQDIRECTION_LEFT);
    EXPECT_EQ(cell->GetIndex(), KQCELLINDEX(3, 5));
    // A direction that is not a single flag leaves the default.
    record.m_iConveyorDir = 0;
    // A new cell is needed here because the first one already holds the left direction, which
    // would hide whether the default stays in place.
    cell = KQCell::Create();
    cell->Initialize({}, record, KQCELLINDEX(0, 0));
    EXPECT_EQ(cell->GetConveyorDir(), KQDIRECTION_UP);
    // 3 and 5 have two bits set and -1 has all of them, while 16 is a single bit but lies above
    // the four directions; up stays in force after each.
    for (int dir : {3, 5, 16, -1}) {
        cell->SetConveyorDirFromInt(dir);
        EXPECT_EQ(cell->GetConveyorDir(), KQDIRECTION_UP) << dir;
    }
}

TEST(KQCellTest, JsonHoldsTheFloorButNotTheClimberGeneratorOrObject) {
    // One token sets floor and object together: the expected JSON shows `>` as cell type 6, `f` as
    // frozen, `c` as collectible and `G` as a generating square. The piece of type 3 leaves no
    // trace in it.
    TestBoard board = BuildBoard({">3fcG _", "_ _"});
    std::shared_ptr<KQCell> cell = board.cell(0, 0);
    cell->SetConveyorDirFromInt(KQDIRECTION_RIGHT);
    EXPECT_EQ(cell->toJSON(), JsonOf(R"({"m_iCellType": 6, "m_bIsFrozen": true,
                                         "m_bIsCollectible": true, "m_bIsGenCell": true,
                                         "m_iX": 0, "m_iY": 0, "conveyorDir": 2})"));
    std::shared_ptr<KQCell> read = KQCell::Create();
    read->Parse(cell->toJSON());
    EXPECT_EQ(read->toJSON(), cell->toJSON());
    // The source square was built with `G` and a piece, but neither the climber generator flag nor
    // the object is written, so a cell read back has to get both from elsewhere.
    EXPECT_FALSE(read->IsClimberGen());
    EXPECT_EQ(read->GetCellObject(), nullptr);
    // JSON that is not an object is ignored: after null and after an array the cell still holds
    // what the first Parse gave it.
    read->Parse(JsonOf("null"));
    read->Parse(JsonOf("[1, 2]"));
    EXPECT_EQ(read->toJSON(), cell->toJSON());
}

TEST(KQCellTest, CloneKeepsTheFloorAndClonesTheObject) {
    TestBoard board = BuildBoard({"#3fcG _", "_ _"});
    std::shared_ptr<KQCell> cell = board.cell(0, 0);
    // The clone belongs to the map handed to Clone and not to the map of its source, which is why
    // a second map is passed in.
    std::shared_ptr<KQCellMap> other = KQCellMap::Create();
    std::shared_ptr<KQCell> clone = cell->Clone(other);
    EXPECT_EQ(clone->toJSON(), cell->toJSON());
    EXPECT_TRUE(clone->IsClimberGen());
    EXPECT_EQ(clone->GetCellMap(), other);
    ASSERT_NE(clone->GetCellObject(), nullptr);
    // The object must be a copy whose parent is the clone. A shared object could name only one of
    // the two squares as its parent.
    EXPECT_NE(clone->GetCellObject(), cell->GetCellObject());
    EXPECT_EQ(clone->GetCellObject()->GetType(), 3);
    EXPECT_EQ(clone->GetCellObject()->GetParentCell(), clone);
    EXPECT_EQ(board.cell(1, 0)->Clone(other)->GetCellObject(), nullptr);
}

TEST(KQCellTest, SettingTypeZeroTakesTheObjectOffTheSquare) {
    TestBoard board = BuildBoard({"3 _", "_ _"});
    std::shared_ptr<KQCell> cell = board.cell(0, 0);
    // Holding the piece here keeps it alive after the square lets it go, so that its side of the
    // link can be checked too.
    std::shared_ptr<KQObject> piece = cell->GetCellObject();
    cell->SetCellType(4);
    EXPECT_EQ(cell->GetCellObject(), piece);
    // Changing between nonzero types leaves the object alone. Type 0 clears both ends of the link:
    // the square's object and the object's parent.
    cell->SetCellType(0);
    EXPECT_EQ(cell->GetCellObject(), nullptr);
    EXPECT_EQ(piece->GetParentCell(), nullptr);
}

TEST(KQCellDeathTest, CellTypesOutsideZeroToSixAreFatal) {
    std::shared_ptr<KQCell> cell = KQCell::Create();
    // 7 and -1 are the values just outside the valid range of 0 to 6. The setter checks the range
    // itself, so a cell without a map is enough.
    EXPECT_FATAL(cell->SetCellType(7), "Invalid Cell Type!");
    EXPECT_FATAL(cell->SetCellType(-1), "Invalid Cell Type!");
}

TEST(KQCellTest, NeighboursCombineFlagsAndStayOnTheGrid) {
    TestBoard board = BuildBoard({"1 2 3", "4 5 6", ". 1 2"});
    std::shared_ptr<KQCell> corner = board.cell(0, 0);
    std::shared_ptr<KQCell> centre = board.cell(1, 1);
    EXPECT_EQ(centre->GetNeighbourIndex(KQDIRECTION_LEFT_UP), KQCELLINDEX(0, 0));
    EXPECT_EQ(centre->GetNeighbourIndex(KQDIRECTION_RIGHT_DOWN), KQCELLINDEX(2, 2));
    // The index is plain arithmetic and is not held to the grid: from (0, 0) the flags for left
    // and up give (-1, -1). Only the cell lookup turns that into null.
    EXPECT_EQ(corner->GetNeighbourIndex(KQDIRECTION_LEFT_UP), KQCELLINDEX(-1, -1));
    EXPECT_EQ(corner->GetNeighbourCell(KQDIRECTION_LEFT_UP), nullptr);
    EXPECT_EQ(centre->GetNeighbourCell(KQDIRECTION_LEFT_UP), corner);
    // A square of type 0 is still a neighbour.
    EXPECT_EQ(centre->GetNeighbourCell(KQDIRECTION_DOWN_LEFT), board.cell(0, 2));

    // Directions that lead off the grid are left out, not returned as null. From the corner only
    // right, right-down and down remain, in that order.
    EXPECT_EQ(corner->GetNeighbourCells(Get8Directions()),
              (std::vector<std::shared_ptr<KQCell>>{board.cell(1, 0), board.cell(1, 1),
                                                    board.cell(0, 1)}));
    // The filter checks for an object first, since a square may be empty. Of the centre's four
    // neighbours, which hold 2, 6, 1 and 4, only (2, 1) passes.
    auto holdsSix = [](const std::shared_ptr<KQCell>& cell) {
        return cell->GetCellObject() && cell->GetCellObject()->GetType() == 6;
    };
    EXPECT_EQ(centre->GetNeighbourCells(Get4Directions(), holdsSix),
              (std::vector<std::shared_ptr<KQCell>>{board.cell(2, 1)}));
    // The distance matches the sum of both offsets, |3 - 1| + |-1 - 1| = 4, and the target may lie
    // off the grid.
    EXPECT_EQ(centre->GetDistanceTo(KQCELLINDEX(3, -1)), 4);
}

TEST(KQCellTest, ACellWhoseMapIsGoneHasNoNeighbour) {
    // The cell outlives the board built in the inner block, so it must not own its map. An owning
    // reference would keep the map alive and the square to the right would still be found.
    std::shared_ptr<KQCell> cell;
    {
        TestBoard board = BuildBoard({"1 2", "3 4"});
        cell = board.cell(0, 0);
    }
    EXPECT_EQ(cell->GetNeighbourCell(KQDIRECTION_RIGHT), nullptr);
    EXPECT_FALSE(cell->IsInGenRow());
}

TEST(KQCellDeathTest, NeighbourCellsOfACellWithoutMapAreFatal) {
    std::shared_ptr<KQCell> cell = KQCell::Create();
    // Unlike GetNeighbourCell, which answers null without a map, the list version treats a missing
    // map as a broken precondition.
    EXPECT_FATAL(cell->GetNeighbourCells(Get4Directions()), "Only work for cells on a cellmap");
}

TEST(KQCellTest, PlacingAnObjectTellsItItsSquare) {
    TestBoard board = BuildBoard({"1 _", "_ _"});
    std::shared_ptr<KQObject> piece = board.object(0, 0);
    std::shared_ptr<KQObject> other = KQObject::CreateObject(2);
    // Setting the object also sets its parent, but does not reach back to the piece it replaces.
    // An object's parent therefore does not prove that the square still holds it.
    board.cell(0, 0)->SetCellObject(other);
    EXPECT_EQ(other->GetParentCell(), board.cell(0, 0));
    // The replaced object keeps its own reference.
    EXPECT_EQ(piece->GetParentCell(), board.cell(0, 0));
    board.cell(0, 0)->SetCellObject(nullptr);
    EXPECT_EQ(board.object(0, 0), nullptr);
}

// The board's scan entries (x + 2y on this board), read without the cells, follow it too:
// a collectible object collects only on a collectible square.
TEST(KQCellTest, MovingAnObjectTellsItAndTheBoardItsNewSquare) {
    TestBoard board = BuildBoard({"26 _", "_c _"});
    std::shared_ptr<KQObject> piece = board.object(0, 0);
    // The count is taken before the moves because a move must hand over the square's reference:
    // neither an extra owner nor a lost one may remain.
    const long owners = piece.use_count();
    const std::vector<KQCellScanEntry>& entries = board.map->GetScanEntries();
    struct Step {
        KQCELLINDEX from;
        KQCELLINDEX to;
        bool collecting;
    };
    // The piece first goes down to the collectible square (0, 1), then right to the plain square
    // (1, 1), so the collecting flag has to turn on and then off again.
    for (const Step& step : {Step{{0, 0}, {0, 1}, true}, Step{{0, 1}, {1, 1}, false}}) {
        board.cell(step.from.x, step.from.y)->MoveObjectTo(*board.cell(step.to.x, step.to.y));

        // With two columns, (0, 1) is entry 0 + 2 * 1 = 2 and (1, 1) is entry 1 + 2 * 1 = 3.
        const size_t from = static_cast<size_t>(step.from.x + 2 * step.from.y);
        const size_t to = static_cast<size_t>(step.to.x + 2 * step.to.y);
        EXPECT_EQ(board.object(step.from.x, step.from.y), nullptr);
        EXPECT_EQ(board.object(step.to.x, step.to.y), piece);
        EXPECT_EQ(piece->GetParentCell(), board.cell(step.to.x, step.to.y));
        EXPECT_EQ(piece.use_count(), owners);
        EXPECT_EQ(entries[from].objectId, KQCellScanEntry::kNoObjectId);
        EXPECT_EQ(entries[from].objectType, KQCellScanEntry::kNoObjectType);
        EXPECT_FALSE(entries[from].collecting);
        EXPECT_EQ(entries[to].objectId, piece->GetRuntimeID());
        EXPECT_EQ(entries[to].objectType, 26);
        EXPECT_EQ(entries[to].collecting, step.collecting);
        EXPECT_TRUE(board.map->HasObjectOfType(26));
    }
}

TEST(KQCellDeathTest, MovingNeedsAnObjectAndAnEmptySquare) {
    TestBoard board = BuildBoard({"1 2", "_ _"});
    // The first move fails because the target holds an object, the second because the source (0,
    // 1) is empty; both end in the same message.
    EXPECT_FATAL(board.cell(0, 0)->MoveObjectTo(*board.cell(1, 0)),
                 "Only an object moves to an empty square");
    EXPECT_FATAL(board.cell(0, 1)->MoveObjectTo(*board.cell(1, 1)),
                 "Only an object moves to an empty square");
}

TEST(KQCellTest, SwitchingNeedsTwoMovableObjectsOnUnfrozenSquares) {
    struct Case {
        const char* left;
        const char* right;
        bool switched;
    };
    // A switch is refused when either square is frozen, when one is empty, or when an object such
    // as type 7 or 44 cannot move. Types 12 and 19 can.
    for (const Case& c : {Case{"1", "2", true}, Case{"1", "_", false}, Case{"1f", "2", false},
                          Case{"1", "2f", false}, Case{"1", "7", false}, Case{"44", "2", false},
                          Case{"12", "19", true}}) {
        TestBoard board = BuildBoard({std::string(c.left) + " " + c.right, "_ _"});
        std::shared_ptr<KQObject> left = board.object(0, 0);
        std::shared_ptr<KQObject> right = board.object(1, 0);
        EXPECT_EQ(board.cell(0, 0)->SwitchObjectWith(board.cell(1, 0)), c.switched)
            << c.left << " " << c.right;
        // A refused switch must leave both objects where they were, so the expected places depend
        // on the result.
        EXPECT_EQ(board.object(0, 0), c.switched ? right : left);
        EXPECT_EQ(board.object(1, 0), c.switched ? left : right);
        if (c.switched) {
            EXPECT_EQ(left->GetParentCell(), board.cell(1, 0));
            EXPECT_EQ(right->GetParentCell(), board.cell(0, 0));
        }
    }
}

TEST(KQCellTest, OnlyThisSquaresTypeCountsForSwitching) {
    TestBoard board = BuildBoard({"1 2", "_ _"});
    // The type has to be set before the object, because setting type 0 would take the object off
    // again.
    board.cell(1, 0)->SetCellType(0);
    board.cell(1, 0)->SetCellObject(KQObject::CreateObject(5));
    EXPECT_TRUE(board.cell(0, 0)->SwitchObjectWith(board.cell(1, 0)));
    EXPECT_FALSE(board.cell(0, 0)->SwitchObjectWith(nullptr));
    board.cell(0, 0)->SetCellType(0);
    board.cell(0, 0)->SetCellObject(KQObject::CreateObject(5));
    // The same pair of types is refused once the calling square has type 0, although a type 0
    // square was accepted as the partner above.
    EXPECT_FALSE(board.cell(0, 0)->SwitchObjectWith(board.cell(1, 0)));
}

TEST(KQCellTest, ErasingUnfreezesFirst) {
    TestBoard board = BuildBoard({"1f .", "_ _"});
    std::shared_ptr<KQCell> cell = board.cell(0, 0);
    // The result tells what happened: 1 when only the frost was removed, 0 when the object was
    // erased, and 2 for a square of type 0. A frozen piece thus needs two calls.
    EXPECT_EQ(cell->EraseObjectInThisCell(), 1);
    EXPECT_FALSE(cell->IsFrozen());
    EXPECT_NE(cell->GetCellObject(), nullptr);
    EXPECT_EQ(cell->EraseObjectInThisCell(), 0);
    EXPECT_EQ(cell->GetCellObject(), nullptr);
    EXPECT_EQ(board.cell(1, 0)->EraseObjectInThisCell(), 2);
}

TEST(KQCellTest, SquareQuestions) {
    struct Case {
        const char* square;
        bool movable, passible, passable, shufflable, blocked, canBePassable;
    };
    // The answers differ in small ways. Type 30 can be passed as an object, yet its square is not
    // passable; type 36 is blocked and, unlike type 7, cannot become passable. On a `*` square
    // type 3 is not shufflable while type 12 is.
    const Case cases[] = {
        {"_", false, true, true, false, false, false},
        {"3", true, true, true, true, false, false},
        {"3f", false, false, false, false, true, true},
        {"_f", false, false, false, false, true, true},
        {"7", false, false, false, false, true, true},
        {"30", false, true, false, false, true, true},
        {"36", false, false, false, false, true, false},
        {"26", true, true, true, false, false, false},
        {"3C", true, true, true, false, false, false},
        {"*3", true, true, true, false, false, false},
        {"*12", true, true, true, true, false, false},
        {".", false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        TestBoard board = BuildBoard({std::string(c.square) + " 1", "1 1"});
        std::shared_ptr<KQCell> cell = board.cell(0, 0);
        EXPECT_EQ(cell->HasMovableObject(), c.movable) << c.square;
        EXPECT_EQ(cell->HasPassibleObject(), c.passible) << c.square;
        EXPECT_EQ(cell->IsPassableCell(), c.passable) << c.square;
        // Whether a climber may stay is expected to match IsPassableCell in every row, so the
        // table has no column of its own for it.
        EXPECT_EQ(cell->CanClimberStayHere(), c.passable) << c.square;
        EXPECT_EQ(cell->HasShufflableObj(), c.shufflable) << c.square;
        EXPECT_EQ(cell->IsBlockedCell(), c.blocked) << c.square;
        EXPECT_EQ(cell->CanBePassableCell(), c.canBePassable) << c.square;
    }
}

TEST(KQCellTest, GenerationNeedsASquare) {
    TestBoard board = BuildBoard({". 1", "1g 1"});
    EXPECT_FALSE(board.cell(0, 0)->CanGenerateNewObject());
    board.cell(0, 0)->SetGenCell(true);
    // The generator flag does not help a square of type 0. The other two generate for different
    // reasons: (1, 0) lies in the top row without a flag, and (0, 1) has the flag but lies outside
    // that row.
    EXPECT_FALSE(board.cell(0, 0)->CanGenerateNewObject());
    EXPECT_TRUE(board.cell(1, 0)->CanGenerateNewObject());
    EXPECT_TRUE(board.cell(0, 1)->CanGenerateNewObject());
    EXPECT_TRUE(board.cell(0, 0)->IsInGenRow());
    EXPECT_FALSE(board.cell(0, 1)->IsInGenRow());
}

TEST(KQCellTest, DumpShowsFloorAndObjectType) {
    TestBoard board = BuildBoard({
        ". _ 3 3C",
        "#2 &12 @_ *44",
        ">7 1 1 1",
        "1 1 1 1",
    });
    struct Case {
        int x, y;
        const char* text;
    };
    // Each text is four characters wide: the floor's mark on both sides and the object type
    // right-aligned between them, with 0 for no object. A trailing `C` takes the second place, as
    // in `[3C]`.
    for (const Case& c : {Case{0, 0, "|  |"}, Case{1, 0, "[ 0]"}, Case{2, 0, "[ 3]"},
                          Case{3, 0, "[3C]"}, Case{0, 1, "# 2#"}, Case{1, 1, "&12&"},
                          Case{2, 1, "@ 0@"}, Case{3, 1, "*44*"}, Case{0, 2, "> 7>"}}) {
        EXPECT_EQ(board.cell(c.x, c.y)->Dump(), c.text) << c.x << "," << c.y;
    }
}
