#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::CellDataOf;
using testing_support::FakeLevelRuntime;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// The squares' indexes, in list order.
std::vector<KQCELLINDEX> IndexesOf(const KQCellList& cells) {
    std::vector<KQCELLINDEX> indexes;
    for (const std::shared_ptr<KQCell>& cell : cells) {
        indexes.push_back(cell->GetIndex());
    }
    return indexes;
}

// The types come out in the set's order, which is by identity and not by square. Expected lists
// therefore follow the order in which the objects were made.
std::vector<KQOBJECT_TYPE> TypesOf(const KQObjectSet& objects) {
    std::vector<KQOBJECT_TYPE> types;
    for (const std::shared_ptr<KQObject>& object : objects) {
        types.push_back(object->GetType());
    }
    return types;
}

// A level that counts the objects it is asked to restore.
class CountingLevel : public FakeLevelRuntime {
public:
    // A count of 0 after a refused archive shows that it was turned down before the first object
    // was asked for.
    int restored = 0;
    // Passes on to the base level, so that a restore which should succeed still gets real objects.
    std::shared_ptr<KQObject> RestoreObject(const Json::Value& json) override {
        ++restored;
        return FakeLevelRuntime::RestoreObject(json);
    }
};

}  // namespace

// One token carries the square and its piece: the prefix or a lone sign gives the square, the
// number the object type, and letters after it the flags. For example "7s1" is type 7 in state 1,
// and "@_c" an empty collectible square of type 4.
TEST(KQCellMapTest, BuildsTheDrawnBoard) {
    TestBoard board = BuildBoard({
        ". . . .",
        "1 _ #3 12",
        "2 3f 44 7s1",
        "1a 2C >3L @_c",
    });
    ASSERT_EQ(board.map->GetMapSize(), 4);
    EXPECT_EQ(board.cell(0, 0)->GetCellType(), 0);
    EXPECT_EQ(board.object(1, 1), nullptr);
    EXPECT_EQ(board.cell(2, 1)->GetCellType(), 2);
    EXPECT_EQ(board.object(3, 1)->GetType(), 12);
    EXPECT_TRUE(board.cell(1, 2)->IsFrozen());
    EXPECT_EQ(board.object(3, 2)->GetState(), 1);
    EXPECT_TRUE(board.object(0, 3)->IsAngry());
    EXPECT_TRUE(board.object(1, 3)->IsClimber());
    EXPECT_EQ(board.cell(3, 3)->GetCellType(), 4);
    EXPECT_TRUE(board.cell(3, 3)->IsCollectible());
    EXPECT_EQ(board.cell(2, 3)->GetConveyorDir(), KQDIRECTION_LEFT);
    // The conveyor sign sets both a direction and the square type, so a conveyor square cannot be
    // grass or soil at the same time.
    EXPECT_EQ(board.cell(2, 3)->GetCellType(), 6);
    // The links must hold in both directions, object to square and square to map, since the
    // neighbour searches start from an object and need its square.
    EXPECT_EQ(board.object(2, 1)->GetParentCell(), board.cell(2, 1));
    EXPECT_EQ(board.cell(2, 1)->GetCellMap(), board.map);
    EXPECT_EQ(board.map->GetLevel(), board.level);
}

TEST(KQCellMapTest, TheFirstRowWithASquareGeneratesFromThatSquareOn) {
    TestBoard board = BuildBoard({
        ". . . .",
        ". 1 . 1",
        "1 1 1 1",
        ". 1 1 .",
    });
    EXPECT_EQ(board.map->GetGenRow(), 1);
    // Row 1 has its first square at column 1, so columns 1 to 3 generate. Column 2 is included
    // although no square stands there; column 0 lies before the first square and is not.
    const bool generating[] = {false, true, true, true};
    for (int x = 0; x < 4; ++x) {
        EXPECT_FALSE(board.cell(x, 0)->IsGenCell()) << x;
        EXPECT_EQ(board.cell(x, 1)->IsGenCell(), generating[x]) << x;
        EXPECT_FALSE(board.cell(x, 2)->IsGenCell()) << x;
    }
    // Row 0 is blank and so left out. Column 0 counts because of the single square at (0, 2).
    EXPECT_EQ(board.map->GetStartRow(), 1);
    EXPECT_EQ(board.map->GetEndRow(), 3);
    EXPECT_EQ(board.map->GetStartCol(), 0);
    EXPECT_EQ(board.map->GetEndCol(), 3);
    EXPECT_FALSE(board.map->HasConveyor());
    EXPECT_TRUE(BuildBoard({"1 1", "1 >1"}).map->HasConveyor());
}

TEST(KQCellMapTest, BoundsCoverTheSquaresOnly) {
    TestBoard board = BuildBoard({
        ". . . .",
        ". 1 . .",
        ". 1g 1 .",
        ". . . .",
    });
    EXPECT_EQ(board.map->GetStartRow(), 1);
    EXPECT_EQ(board.map->GetEndRow(), 2);
    EXPECT_EQ(board.map->GetStartCol(), 1);
    EXPECT_EQ(board.map->GetEndCol(), 2);
    // The "g" in the drawing makes this square generate, though it lies in row 2 and the first row
    // with a square is row 1.
    EXPECT_TRUE(board.cell(1, 2)->IsGenCell());
    // Validity is a test against the bounding box, here 1 to 2 both ways, and not against the
    // square itself: (2, 1) is blank in the drawing and still valid. Callers must check the cell
    // type as well.
    EXPECT_TRUE(board.map->IsCellIndexValid(2, 1));
    EXPECT_FALSE(board.map->IsCellIndexValid(0, 1));
    EXPECT_FALSE(board.map->IsCellIndexValid(1, 3));
}

TEST(KQCellMapTest, InitializingAgainReplacesTheSquares) {
    TestBoard board = BuildBoard({"1 1 1", "1 1 1", "1 >1 1"});
    // Holding the old square keeps its memory in use, so a new square cannot get the same address
    // and make the comparison below meaningless.
    std::shared_ptr<KQCell> old = board.cell(0, 0);
    board.map->Initialize(CellDataOf({". 1", "1 1"}), board.level);
    EXPECT_EQ(board.map->GetMapSize(), 2);
    EXPECT_NE(board.cell(0, 0), old);
    EXPECT_EQ(board.map->GetGenRow(), 0);
    EXPECT_EQ(board.map->GetStartCol(), 0);
    // The flag was true for the first drawing, so it has to be cleared and not just set when a
    // conveyor turns up.
    EXPECT_FALSE(board.map->HasConveyor());
}

// Both errors are thrown and can be caught, unlike the board without squares in the next test,
// which ends the program.
TEST(KQCellMapTest, AMapSizeBelowOneOrTooFewRecordsAreThrown) {
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    EXPECT_RUNTIME_ERROR(map->Initialize(KQCellMapData(), {}), "Map size must be valid");
    // Records read from a level file's "cells" keep the size they replaced.
    KQCellMapData data = CellDataOf({"1 1", "1 1"});
    // The size stays 2, so four records are needed and the two read here are too few.
    data.Parse(JsonOf(R"([{"type": 1}, {"type": 1}])"));
    EXPECT_RUNTIME_ERROR(map->Initialize(data, {}), "Cell size must be cellmapsize * cellmapsize");
}

// Without a square there is no first or last row to find, so the start row cannot come out at or
// before the end row.
TEST(KQCellMapDeathTest, ABoardWithoutSquaresIsFatal) {
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    EXPECT_FATAL(map->Initialize(CellDataOf({". .", ". ."}), {}), "Start row should <= end row!");
}

TEST(KQCellMapTest, CellsAndObjectsOutsideTheGridAreNone) {
    // This form of the builder takes the size and a flat list of object types, here 64 ones for an
    // 8 by 8 board. Indexes 0 to 7 are inside, so 8 and -1 are the nearest ones outside.
    TestBoard board = BuildBoard(8, std::vector<int>(64, 1));
    EXPECT_EQ(board.map->GetCell(8, 0), nullptr);
    EXPECT_EQ(board.map->GetCell(0, -1), nullptr);
    EXPECT_EQ(board.map->GetObjectPtr(-1, 0), nullptr);
    EXPECT_EQ(board.map->GetCell(KQCELLINDEX(7, 7))->GetIndex(), KQCELLINDEX(7, 7));
    EXPECT_EQ(board.map->GetObjectPtr(KQCELLINDEX(7, 7)), board.object(7, 7));
    EXPECT_EQ(board.map->GetCell(KQCELLINDEX::InvalidIndex), nullptr);
}

// Before Initialize there is no grid to be outside of, so even (0, 0) stops the program where an
// outside index on a built map gives null.
TEST(KQCellMapDeathTest, AMapWithoutItsGridIsFatal) {
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    EXPECT_FATAL(map->GetCell(0, 0), "Invalid cellmap");
}

TEST(KQCellMapTest, CloneCopiesSquaresAndObjectsButNotLevelOrBounds) {
    TestBoard board = BuildBoard({
        ". . .",
        "1 2f #3",
        ">12 44 4a",
    });
    // Gives two pieces state beyond what the drawing sets, so the JSON comparison below also
    // covers the plus count and the wrapped piece.
    board.object(1, 1)->GetAsNormal()->SetPlusCount(2);
    board.object(1, 2)->GetAsWrapperObject()->SetOriginObj(KQObject::CreateObject(5));
    std::shared_ptr<KQCellMap> clone = board.map->Clone();
    ASSERT_EQ(clone->GetMapSize(), 3);
    // Walks the squares row by row: i = 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, the grass
    // square with the 3.
    for (int i = 0; i < 9; ++i) {
        std::shared_ptr<KQCell> source = board.cell(i % 3, i / 3);
        std::shared_ptr<KQCell> copy = clone->GetCell(i % 3, i / 3);
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->toJSON(), source->toJSON()) << i;
        EXPECT_EQ(copy->GetCellMap(), clone);
        if (source->GetCellObject()) {
            ASSERT_NE(copy->GetCellObject(), nullptr) << i;
            EXPECT_NE(copy->GetCellObject(), source->GetCellObject());
            EXPECT_EQ(copy->GetCellObject()->toJSON(), source->GetCellObject()->toJSON()) << i;
            // A copied object must point at the copied square. If it still pointed at the source,
            // a change made on the clone would reach the real board.
            EXPECT_EQ(copy->GetCellObject()->GetParentCell(), copy);
            EXPECT_EQ(copy->GetCellObject()->CanMove(), source->GetCellObject()->CanMove()) << i;
        } else {
            EXPECT_EQ(copy->GetCellObject(), nullptr) << i;
        }
    }
    // The wrapped piece is the clone's own.
    EXPECT_NE(clone->GetObjectPtr(1, 2)->GetAsWrapperObject()->GetOriginObj(),
              board.object(1, 2)->GetAsWrapperObject()->GetOriginObj());
    EXPECT_TRUE(clone->HasConveyor());
    // A clone has no level, so work that needs one, such as restoring an archive, cannot be done
    // on it.
    EXPECT_EQ(clone->GetLevel(), nullptr);
    EXPECT_EQ(clone->GetGenRow(), 0);
    // Start 8 and end 0 form an empty range. The source has rows 1 to 2 and columns 0 to 2, so
    // code that walks the bounds must not be given a clone.
    EXPECT_EQ(clone->GetStartRow(), 8);
    EXPECT_EQ(clone->GetStartCol(), 8);
    EXPECT_EQ(clone->GetEndRow(), 0);
    EXPECT_EQ(clone->GetEndCol(), 0);
}

TEST(KQCellMapTest, JsonHoldsCellsObjectsAndBounds) {
    TestBoard board = BuildBoard({". 1", "_ 12"});
    Json::Value saved = board.map->toJSON();
    EXPECT_EQ(saved["m_iMapSize"], 2);
    ASSERT_EQ(saved["m_kCells"].size(), 4u);
    // Squares are saved row by row at x + y * size, so (1, 1) on a board of size 2 is entry 1 + 1
    // * 2 = 3. The objects use the same positions.
    EXPECT_EQ(saved["m_kCells"][3], board.cell(1, 1)->toJSON());
    ASSERT_EQ(saved["m_kObjects"].size(), 4u);
    // A blank position and an empty square both save a null object; the saved cell type tells them
    // apart.
    EXPECT_TRUE(saved["m_kObjects"][0].isNull());
    EXPECT_EQ(saved["m_kObjects"][1], board.object(1, 0)->toJSON());
    EXPECT_TRUE(saved["m_kObjects"][2].isNull());
    EXPECT_EQ(saved["m_iGenRow"], 0);
    EXPECT_EQ(saved["m_iStartRow"], 0);
    EXPECT_EQ(saved["m_iStartCol"], 0);
    EXPECT_EQ(saved["m_iEndRow"], 1);
    EXPECT_EQ(saved["m_iEndCol"], 1);
    EXPECT_EQ(saved["m_bHasConveyor"], false);
}

TEST(KQCellMapTest, ASavedBoardRestoresOntoTheBuiltBoardThroughTheLevel) {
    TestBoard played = BuildBoard({". 1 2", "3f 12 _", "44 #19 @4"});
    played.object(0, 2)->GetAsWrapperObject()->SetOriginObj(KQObject::CreateObject(5));
    played.object(1, 0)->GetAsNormal()->SetPlusCount(1);
    // Play spreads grass and clears soil.
    played.cell(2, 2)->SetCellType(KQCELL_TYPE_ORDINARY);
    Json::Value saved = played.map->toJSON();

    auto level = std::make_shared<CountingLevel>();
    // The target is built as the level starts, with soil at (2, 2) and no grass at (1, 2). The
    // archive has to bring the changed square types along with the pieces.
    TestBoard resumed = BuildBoard({". _ _", "_f _ _", "_ _ @"}, level);
    EXPECT_TRUE(resumed.map->TryParse(saved));
    EXPECT_EQ(resumed.map->toJSON(), saved);
    // Nine positions less the blank one and the empty one leave seven calls. The piece inside the
    // wrapper comes with its wrapper and is not asked for separately.
    EXPECT_EQ(level->restored, 7);
    EXPECT_EQ(resumed.object(1, 1)->GetParentCell(), resumed.cell(1, 1));
    EXPECT_EQ(resumed.object(0, 2)->GetAsWrapperObject()->GetOriginObj()->GetType(), 5);
    // An empty saved square empties the square.
    saved["m_kObjects"][1] = Json::Value();
    resumed.map->Parse(saved);
    EXPECT_EQ(resumed.object(1, 0), nullptr);
}

TEST(KQCellMapTest, NullChangesNothing) {
    TestBoard board = BuildBoard({"1 2", "3 4"});
    Json::Value before = board.map->toJSON();
    // No archive at all counts as success, while a value of the wrong kind, such as an array, is
    // refused in the next test.
    EXPECT_TRUE(board.map->TryParse(Json::Value()));
    EXPECT_EQ(board.map->toJSON(), before);
}

TEST(KQCellMapTest, AnUnreadableArchiveLeavesBoardAndLevelAlone) {
    // Entries 0 to 3 are the 1, the 18, the 3 and the 4. The cases below pick their targets by
    // these positions; the state case, for instance, needs the 18 at entry 1.
    TestBoard played = BuildBoard({"1 18", "3 4"});
    const Json::Value saved = played.map->toJSON();
    // A case names itself for the failure message, spoils a copy of the good archive in one way,
    // and gives text that must appear in the log.
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"not an object", [](Json::Value& v) { v = JsonOf("[1]"); }, "must be an object"},
        {"another size", [](Json::Value& v) { v["m_iMapSize"] = 3; }, "m_iMapSize"},
        {"no size", [](Json::Value& v) { v.removeMember("m_iMapSize"); }, "m_iMapSize"},
        {"cells no array", [](Json::Value& v) { v["m_kCells"] = 4; }, "invalid aTargetsInfo"},
        {"objects missing", [](Json::Value& v) { v.removeMember("m_kObjects"); },
         "invalid aTargetsInfo"},
        {"sizes differ", [](Json::Value& v) { v["m_kObjects"].append(Json::Value()); },
         "invalid aTargetsInfo"},
        {"both too short",
         [](Json::Value& v) {
             // Taking the last entry from both arrays keeps their lengths equal at 3, so comparing
             // them with each other is not enough: they must also match 2 * 2 = 4.
             Json::Value removed;
             v["m_kCells"].removeIndex(3, &removed);
             v["m_kObjects"].removeIndex(3, &removed);
         },
         "invalid aTargetsInfo"},
        {"cell no object", [](Json::Value& v) { v["m_kCells"][2] = 1; }, "a saved cell"},
        {"cell type", [](Json::Value& v) { v["m_kCells"][2]["m_iCellType"] = 7; }, "a saved cell"},
        {"cell moved", [](Json::Value& v) { v["m_kCells"][2]["m_iX"] = 1; }, "a saved cell"},
        {"unknown object", [](Json::Value& v) { v["m_kObjects"][3]["m_iType"] = 45; },
         "a saved object has type 45, which makes no object"},
        {"classless object", [](Json::Value& v) { v["m_kObjects"][3]["m_iType"] = 64; },
         "a saved object has type 64, which makes no object"},
        {"object no object", [](Json::Value& v) { v["m_kObjects"][3] = true; },
         "a saved object needs an integral"},
        {"wrapper without object",
         [](Json::Value& v) { v["m_kObjects"][3] = KQObject::CreateObject(44)->toJSON(); },
         "Wapper object has no origin object"},
        {"bounds", [](Json::Value& v) { v["m_iEndRow"] = "1"; }, "rows and columns"},
        // What play never makes of the built board.
        {"another generating row", [](Json::Value& v) { v["m_iGenRow"] = 1; }, "rows and columns"},
        {"a conveyor", [](Json::Value& v) { v["m_bHasConveyor"] = true; }, "conveyor flag"},
        {"square taken off", [](Json::Value& v) { v["m_kCells"][2]["m_iCellType"] = 0; },
         "not the board's"},
        {"soil grown", [](Json::Value& v) { v["m_kCells"][2]["m_iCellType"] = 4; },
         "not the board's"},
        {"frozen again", [](Json::Value& v) { v["m_kCells"][1]["m_bIsFrozen"] = true; },
         "not the board's"},
        {"collecting square moved",
         [](Json::Value& v) { v["m_kCells"][1]["m_bIsCollectible"] = true; }, "not the board's"},
        {"generating square moved", [](Json::Value& v) { v["m_kCells"][2]["m_bIsGenCell"] = true; },
         "not the board's"},
        {"a state the kind never takes", [](Json::Value& v) { v["m_kObjects"][1]["m_iState"] = 2; },
         "a saved object of type 18 is in state 2, which its kind never takes"},
        {"a piece marked special",
         [](Json::Value& v) { v["m_kObjects"][0]["m_bIsNormal"] = false; },
         "a saved object of type 1 is marked not normal, which its kind is not"},
    };
    for (const Case& c : cases) {
        auto level = std::make_shared<CountingLevel>();
        // The board differs from the archive in its pieces, so a partly applied archive would show
        // in the JSON compared at the end.
        TestBoard board = BuildBoard({"5 5", "5 5"}, level);
        const Json::Value before = board.map->toJSON();
        Json::Value spoiled = saved;
        c.spoil(spoiled);
        // Capturing starts after the board is built, so the single line expected below belongs to
        // TryParse.
        LogCapture log;
        EXPECT_FALSE(board.map->TryParse(spoiled)) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged, 2)) << c.what;
        EXPECT_EQ(board.map->toJSON(), before) << c.what;
        // The whole archive is checked before the level is asked for anything. With checks made
        // piece by piece, the bad object at entry 3 would be found after three restores.
        EXPECT_EQ(level->restored, 0) << c.what;
    }
}

TEST(KQCellMapTest, AnArchiveWithoutItsLevelIsRefused) {
    TestBoard board = BuildBoard({"1 2", "3 4"});
    const Json::Value saved = board.map->toJSON();
    // Letting go of the board's pointer is enough for the map to lose its level, so the map does
    // not keep the level alive. Whoever restores a board must hold the level meanwhile.
    board.level.reset();
    LogCapture log;
    EXPECT_FALSE(board.map->TryParse(saved));
    EXPECT_TRUE(log.contains("needs its level", 2));
}

// The archive is sound here and the failure comes from the level during restoring. The squares may
// therefore change only once the objects have been obtained.
TEST(KQCellMapTest, ALevelThatCannotRestoreAnObjectLeavesTheBoard) {
    class RefusingLevel : public FakeLevelRuntime {
    public:
        std::shared_ptr<KQObject> RestoreObject(const Json::Value&) override { return {}; }
    };
    TestBoard board = BuildBoard({"1 2", "3 4"}, std::make_shared<RefusingLevel>());
    const Json::Value before = board.map->toJSON();
    Json::Value saved = before;
    // Makes the archive differ from the board, so a change made before the failure would be seen.
    saved["m_kObjects"][0]["m_iType"] = 6;
    LogCapture log;
    EXPECT_FALSE(board.map->TryParse(saved));
    EXPECT_TRUE(log.contains("could not restore", 2));
    EXPECT_EQ(board.map->toJSON(), before);
}

TEST(KQCellMapTest, BoosterChecks) {
    TestBoard board = BuildBoard({
        ". 7 1 _",
        "7 . 12 _",
        "12 36s1 _ _",
        "2 _ _ 1f",
    });
    // The flower at (1, 0) is in state 0 and may be erased by itself. The three answers after it
    // are for a position without a square, a column too far right and a row too far down.
    EXPECT_TRUE(board.map->CanEraseCell(KQCELLINDEX(1, 0)));
    EXPECT_FALSE(board.map->CanEraseCell(KQCELLINDEX(0, 0)));
    EXPECT_FALSE(board.map->CanEraseCell(KQCELLINDEX(4, 0)));
    EXPECT_FALSE(board.map->CanEraseCell(KQCELLINDEX(0, 4)));

    // Row 1 holds a flower in state 0, which the row booster erases, and a boom.
    EXPECT_TRUE(board.map->CanEraseRow(1));
    // Column 1 also holds a flower in state 0, yet the answer is no: the row booster takes it and
    // the column booster does not. The electrode at (1, 2) and the empty square add nothing.
    EXPECT_FALSE(board.map->CanEraseCol(1));
    // A boom is no normal piece and a charged electrode is not booster-erasable.
    EXPECT_FALSE(board.map->CanEraseRow(2));
    // One piece that can go is enough: the 2 at the bottom of the column decides this.
    EXPECT_TRUE(board.map->CanEraseCol(0));
    // A frozen piece is not movable, but the row booster erases it.
    EXPECT_TRUE(board.map->CanEraseRow(3));
    // The same frozen piece that made row 3 erasable does not count for its column.
    EXPECT_FALSE(board.map->CanEraseCol(3));
    // A row or column outside the grid answers false and does not stop the program.
    EXPECT_FALSE(board.map->CanEraseRow(4));
    EXPECT_FALSE(board.map->CanEraseCol(-1));

    EXPECT_TRUE(board.map->CanEraseType(12));
    EXPECT_FALSE(board.map->CanEraseType(4));
}

TEST(KQCellMapTest, FindsFollowStorageOrIdentityOrder) {
    TestBoard board = BuildBoard({
        "1 2 _",
        "7 26 3",
        "27 3f 2",
    });
    // A later object on the first square: last by identity, first by storage.
    std::shared_ptr<KQObject> newest = KQObject::CreateObject(3);
    board.cell(0, 0)->SetCellObject(newest);

    // The predicate has to accept a null object, because the searches also ask it about squares
    // that hold nothing.
    auto isThree = [](const std::shared_ptr<KQObject>& object) {
        return object && object->GetType() == 3;
    };
    EXPECT_EQ(board.map->FindObject(isThree), newest);
    EXPECT_EQ(board.map->FindObject([](const auto&) { return false; }), nullptr);

    KQObjectSet threes = board.map->FindAllObjects(isThree);
    ASSERT_EQ(threes.size(), 3u);
    EXPECT_EQ(*threes.rbegin(), newest);
    int asked = 0;
    board.map->FindAllObjects([&asked](const std::shared_ptr<KQObject>&) {
        ++asked;
        return true;
    });
    // Nine questions for nine squares, although (2, 0) is empty: the predicate is asked once per
    // square and not once per object.
    EXPECT_EQ(asked, 9);

    // Three pieces have type 3, but the one at (1, 2) is frozen and so not movable.
    EXPECT_EQ(TypesOf(board.map->FindAllMovableObjects(isThree)), (std::vector<int>{3, 3}));
    // The flower and the frozen 3 are left out. The rest keep the order in which they were made,
    // so the 3 set on the first square afterwards comes last.
    EXPECT_EQ(TypesOf(board.map->FindAllMovableObjects()), (std::vector<int>{2, 26, 3, 27, 2, 3}));

    EXPECT_EQ(IndexesOf(board.map->FindAllEmptyValidCell()), (std::vector<KQCELLINDEX>{{2, 0}}));
    EXPECT_EQ(board.map->FindAllCells().size(), 9u);
    EXPECT_EQ(board.map->FindAllCells(nullptr).size(), 9u);
    EXPECT_EQ(IndexesOf(board.map->FindAllCells(
                  [](const std::shared_ptr<KQCell>& cell) { return cell->IsFrozen(); })),
              (std::vector<KQCELLINDEX>{{1, 2}}));

    KQObjectList collecting = board.map->FindAllCollectingObjects();
    // This search returns a list in board order: the 26 at (1, 1) comes before the 27 at (0, 2).
    ASSERT_EQ(collecting.size(), 2u);
    EXPECT_EQ(collecting[0]->GetType(), 26);
    EXPECT_EQ(collecting[1]->GetType(), 27);
}

// An explicit null is a caller's mistake for these two, while FindAllMovableObjects() without an
// argument and FindAllCells(nullptr) mean no filter.
TEST(KQCellMapDeathTest, SetSearchesNeedAPredicate) {
    TestBoard board = BuildBoard({"1 2", "3 4"});
    EXPECT_FATAL(board.map->FindAllObjects(nullptr), "Invalid predicate");
    EXPECT_FATAL(board.map->FindAllMovableObjects(nullptr), "Invalid predicate");
}

TEST(KQCellMapTest, NeighbourhoodSearches) {
    TestBoard board = BuildBoard({
        "#1 #2 3 #4",
        "5 #6 #1 1",
        "2 #3 4 5",
        "6 1 2 3",
    });
    // The centre itself counts when it has the wanted type. Its left neighbour (0, 1) is not
    // grass, and (0, 0) is grass but lies on the diagonal, so four squares remain.
    KQCellSet grass = board.map->FindCellsAroundIn4Dir(KQCELLINDEX(1, 1), 2);
    EXPECT_EQ(IndexesOf(KQCellList(grass.begin(), grass.end())),
              (std::vector<KQCELLINDEX>{{1, 0}, {1, 1}, {2, 1}, {1, 2}}));
    EXPECT_TRUE(board.map->FindCellsAroundIn4Dir(KQCELLINDEX(3, 3), 2).empty());
    EXPECT_EQ(board.map->FindCellsAroundIn4Dir(KQCELLINDEX(0, 0), 2).size(), 2u);

    // Clockwise from up around (2, 2).
    KQObjectList ones = board.map->FindTargetsAroundObjectIn8Dir(board.object(2, 2), 1);
    // The walk meets 1 above, 1 upper right, then 5, 3 and 2, 1 lower left, then 3 and 6. The
    // result is a list, so this order is part of what callers get.
    EXPECT_EQ(ones, (KQObjectList{board.object(2, 1), board.object(3, 1), board.object(1, 3)}));

    KQObjectSet pair = {board.object(0, 0), board.object(1, 0)};
    KQObjectSet around8 = board.map->FindObjectsAoundObjectsIn8Dir(pair);
    // The pair's own pieces are left out even though each is a neighbour of the other. Searching
    // in four directions drops (2, 1) as well, which touches the pair only at a corner.
    EXPECT_EQ(around8, (KQObjectSet{board.object(2, 0), board.object(0, 1), board.object(1, 1),
                                    board.object(2, 1)}));
    KQObjectSet around4 = board.map->FindObjectsAoundObjectsIn4Dir(pair);
    EXPECT_EQ(around4, (KQObjectSet{board.object(2, 0), board.object(0, 1), board.object(1, 1)}));
}

TEST(KQCellMapTest, TheCollectedNeighboursAreTheSearchedOnesInTheirOrder) {
    TestBoard board = BuildBoard({
        "1 2 3 4",
        "5 6 1 2",
        "3 4 5 6",
        "1 2 3 4",
    });
    auto collected = [&](const KQObjectSet& objects) {
        // The collected entries are pointers to shared pointers and own nothing, so they are
        // copied into a list at once instead of being kept.
        KQCellMap::ObjectRefs refs;
        board.map->CollectObjectsAroundIn4Dir(KQObjectList(objects.begin(), objects.end()), refs);
        KQObjectList around;
        for (const std::shared_ptr<KQObject>* object : refs) {
            around.push_back(*object);
        }
        return around;
    };
    auto searched = [&](const KQObjectSet& objects) {
        KQObjectSet around = board.map->FindObjectsAoundObjectsIn4Dir(objects);
        return KQObjectList(around.begin(), around.end());
    };
    const std::vector<KQObjectSet> sets = {
        // A diagonal pair shares two neighbours: each is listed once.
        {board.object(0, 0), board.object(1, 1)},
        // A line: its own pieces are left out.
        {board.object(1, 2), board.object(2, 2), board.object(3, 2)},
        // An L in a corner.
        {board.object(3, 0), board.object(3, 1), board.object(2, 1)},
        {},
    };
    for (size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(collected(sets[i]), searched(sets[i])) << "set " << i;
    }
    // The pieces at (0, 0) and (1, 1) both touch (1, 0) and (0, 1); with (2, 1) and (1, 2) that
    // makes four, where counting the shared ones twice would give six.
    EXPECT_EQ(collected(sets[0]).size(), 4u);
}

TEST(KQCellMapTest, KeepsCountOfItsObjectTypesThroughEveryChange) {
    TestBoard board = BuildBoard({"1 2 .", "3 4 5", "1 2 3"});
    EXPECT_TRUE(board.map->HoldsOnlyNormalPieces());
    EXPECT_TRUE(board.map->HasObjectOfType(1));
    EXPECT_FALSE(board.map->HasObjectOfType(6));
    // These values are no type a piece can have, and the question must still be answered with
    // false instead of reading outside the counts.
    for (KQOBJECT_TYPE outside :
         {KQOBJECT_TYPE{KQOBJECT_TYPE_EMPTY}, 45, KQCellScanEntry::kNoObjectType}) {
        EXPECT_FALSE(board.map->HasObjectOfType(outside)) << outside;
    }

    // Replaces the only 5, so one call has to lower the count of the old type and raise that of
    // the new one.
    board.cell(2, 1)->SetCellObject(KQObject::CreateObject(KQOBJECT_TYPE_ELECTRODE));
    EXPECT_TRUE(board.map->HasObjectOfType(KQOBJECT_TYPE_ELECTRODE));
    EXPECT_FALSE(board.map->HoldsOnlyNormalPieces());
    EXPECT_FALSE(board.map->HasObjectOfType(5));
    // Both ones go: one square is emptied, the other gets another piece.
    board.cell(0, 0)->SetCellObject(nullptr);
    // The 1 at (0, 2) is still there: the count went from two to one. A plain flag cleared on the
    // first removal would answer wrongly here.
    EXPECT_TRUE(board.map->HasObjectOfType(1));
    board.cell(0, 2)->SetCellObject(KQObject::CreateObject(6));
    EXPECT_FALSE(board.map->HasObjectOfType(1));
    EXPECT_TRUE(board.map->HasObjectOfType(6));

    std::shared_ptr<KQCellMap> clone = board.map->Clone();
    EXPECT_TRUE(clone->HasObjectOfType(KQOBJECT_TYPE_ELECTRODE));
    EXPECT_FALSE(clone->HasObjectOfType(1));

    // The new squares must not inherit the old counts, or the electrode and the 6 would still be
    // reported.
    board.map->Initialize(CellDataOf({"1 1", "1 1"}), board.level);
    EXPECT_TRUE(board.map->HoldsOnlyNormalPieces());
    EXPECT_FALSE(board.map->HasObjectOfType(KQOBJECT_TYPE_ELECTRODE));
    EXPECT_FALSE(board.map->HasObjectOfType(6));
}

TEST(KQCellMapTest, KnowsWhetherASquareStandsEmptyThroughEveryChange) {
    // A square of type none never counts as empty.
    TestBoard board = BuildBoard({". 1 2", "3 4 5", "1 2 3"});
    EXPECT_FALSE(board.map->HasEmptySquare());
    board.cell(1, 1)->SetCellObject(nullptr);
    EXPECT_TRUE(board.map->HasEmptySquare());
    // Moving the gap keeps one; filling it leaves none.
    board.cell(1, 0)->MoveObjectTo(*board.cell(1, 1));
    // The move fills (1, 1) and empties (1, 0), so both squares have to report their change for
    // the total to stay at one.
    EXPECT_TRUE(board.map->HasEmptySquare());
    board.cell(1, 0)->SetCellObject(KQObject::CreateObject(6));
    EXPECT_FALSE(board.map->HasEmptySquare());
    // A square turned to type none stops counting, one turned back counts again.
    board.cell(2, 2)->SetCellObject(nullptr);
    board.cell(2, 2)->SetCellType(KQCELL_TYPE_NONE);
    EXPECT_FALSE(board.map->HasEmptySquare());
    // Reading a square from JSON changes its type without SetCellType, so this path has to keep
    // the count too.
    board.cell(2, 2)->Parse(JsonOf(R"({"m_iCellType": 1})"));
    EXPECT_TRUE(board.map->HasEmptySquare());
    EXPECT_TRUE(board.map->Clone()->HasEmptySquare());

    // A board set up anew counts from scratch: its squares stand empty until filled.
    board.map->Initialize(CellDataOf({". .", ". 1"}), board.level);
    EXPECT_TRUE(board.map->HasEmptySquare());
    board.cell(1, 1)->SetCellObject(KQObject::CreateObject(2));
    EXPECT_FALSE(board.map->HasEmptySquare());
}

TEST(KQCellMapTest, KeepsCountOfItsCellTypesThroughEveryChange) {
    TestBoard board = BuildBoard({". #1 &2", "3 4 5", "@6 1 2"});
    for (int32_t type : {KQCELL_TYPE_NONE, KQCELL_TYPE_ORDINARY, KQCELL_TYPE_GRASS,
                         KQCELL_TYPE_ANGRY_FLOOR, KQCELL_TYPE_SOIL}) {
        EXPECT_TRUE(board.map->HasCellOfType(type)) << type;
    }
    // The first two are known types that this board does not hold; -1 and 7 lie just outside the
    // known range and must answer false.
    for (int32_t type : {int32_t{KQCELL_TYPE_GROVE}, int32_t{KQCELL_TYPE_CONVEYOR}, -1, 7}) {
        EXPECT_FALSE(board.map->HasCellOfType(type)) << type;
    }

    board.cell(1, 0)->SetCellType(KQCELL_TYPE_ORDINARY);
    // The square at (1, 0) was the only grass, so its count has to reach zero.
    EXPECT_FALSE(board.map->HasCellOfType(KQCELL_TYPE_GRASS));
    board.cell(2, 1)->Parse(JsonOf(R"({"m_iCellType": 5})"));
    EXPECT_TRUE(board.map->HasCellOfType(KQCELL_TYPE_GROVE));
    // A type no rule knows is counted nowhere, and leaving it counts the new type again.
    board.cell(2, 1)->Parse(JsonOf(R"({"m_iCellType": 42})"));
    EXPECT_FALSE(board.map->HasCellOfType(KQCELL_TYPE_GROVE));
    board.cell(2, 1)->Parse(JsonOf(R"({"m_iCellType": 5})"));
    EXPECT_TRUE(board.map->HasCellOfType(KQCELL_TYPE_GROVE));

    // The clone answers for the board as it is now, with the grove read in above and without the
    // grass that was drawn.
    std::shared_ptr<KQCellMap> clone = board.map->Clone();
    EXPECT_TRUE(clone->HasCellOfType(KQCELL_TYPE_ANGRY_FLOOR));
    EXPECT_TRUE(clone->HasCellOfType(KQCELL_TYPE_GROVE));
    EXPECT_FALSE(clone->HasCellOfType(KQCELL_TYPE_GRASS));

    board.map->Initialize(CellDataOf({"1 1", "1 1"}), board.level);
    EXPECT_TRUE(board.map->HasCellOfType(KQCELL_TYPE_ORDINARY));
    for (int32_t type :
         {KQCELL_TYPE_NONE, KQCELL_TYPE_ANGRY_FLOOR, KQCELL_TYPE_SOIL, KQCELL_TYPE_GROVE}) {
        EXPECT_FALSE(board.map->HasCellOfType(type)) << type;
    }
}

TEST(KQCellMapDeathTest, TargetsAroundAnObjectWithoutSquareAreFatal) {
    TestBoard board = BuildBoard({"1 2", "3 4"});
    // A newly made object has not been placed on a board, so there is no centre to search around.
    EXPECT_FATAL(board.map->FindTargetsAroundObjectIn8Dir(KQObject::CreateObject(1), 1),
                 "Only work for objects on cellmap");
}

TEST(KQCellMapTest, DistanceToTheNearestCollectingSquare) {
    TestBoard board = BuildBoard({"1 1 1", "1 1 1", "1 1c 1"});
    // Distance is counted in steps along rows and columns: from (0, 0) to (1, 2) it is 1 + 2 = 3,
    // not the two steps a diagonal would allow.
    EXPECT_EQ(board.map->GetMinDistanceToCollectibleCells(KQCELLINDEX(0, 0)), 3);
    EXPECT_EQ(board.map->GetMinDistanceToCollectibleCells(KQCELLINDEX(1, 2)), 0);
    EXPECT_EQ(BuildBoard({"1 1", "1 1"}).map->GetMinDistanceToCollectibleCells(KQCELLINDEX(0, 0)),
              -1);
    // A collecting flag on a type-0 position does not count.
    board.cell(1, 2)->SetCellType(0);
    EXPECT_EQ(board.map->GetMinDistanceToCollectibleCells(KQCELLINDEX(0, 0)), -1);
}

TEST(KQCellMapTest, ClampableSquaresAreFrozenOrHoldABoosterErasableObject) {
    TestBoard board = BuildBoard({
        "_f _ 1 7s2",
        "36s1 12 36 .",
        "1 1 1 1",
        "1 1 1 1",
    });
    // Row by row: a frozen square counts even when empty, a plain empty one does not; the 1 and
    // the flower in state 2 count; the electrode in state 1 and the boom do not; the electrode in
    // state 0 does; the blank position does not.
    const bool clampable[] = {true, false, true, true, false, false, true, false};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(board.map->IsCellClampable(board.cell(i % 4, i / 4)), clampable[i]) << i;
    }
    EXPECT_FALSE(board.map->IsCellClampable(nullptr));
    // The frozen flag counts only on a real square, so setting it on a blank position changes
    // nothing.
    board.cell(3, 1)->SetFrozen(true);
    EXPECT_FALSE(board.map->IsCellClampable(board.cell(3, 1)));

    std::set<KQCELLINDEX> at;
    board.map->GetClampableIndexAt(0, 0, at);
    board.map->GetClampableIndexAt(1, 0, at);
    board.map->GetClampableIndexAt(9, 0, at);
    // The call adds to the given set. An empty square and a column outside the grid add nothing
    // and are no error.
    EXPECT_EQ(at, (std::set<KQCELLINDEX>{{0, 0}}));

    KQCellList except = board.map->FindAllClampableCellsExcept({{0, 0}, {2, 2}});
    // The upper two rows have four clampable squares and the lower two have eight; twelve less the
    // two excluded ones is ten.
    EXPECT_EQ(IndexesOf(except).size(), 10u);
    EXPECT_EQ(IndexesOf(except).front(), KQCELLINDEX(2, 0));
}

TEST(KQCellMapTest, ClampableSquaresBetweenTwoAlignedSquares) {
    TestBoard board = BuildBoard(8, std::vector<int>(64, 1));
    board.cell(3, 3)->SetCellObject(nullptr);
    std::set<KQCELLINDEX> between;
    // The two ends are left out and may be given in either order. Of columns 3, 4 and 5 between
    // them, 3 was emptied above and so is skipped.
    EXPECT_TRUE(board.map->GetClampableIndexesBetween({6, 3}, {2, 3}, between));
    EXPECT_EQ(between, (std::set<KQCELLINDEX>{{4, 3}, {5, 3}}));
    // Results are added to what the set already holds, so it has to be emptied between calls.
    between.clear();
    EXPECT_TRUE(board.map->GetClampableIndexesBetween({1, 0}, {1, 3}, between));
    EXPECT_EQ(between, (std::set<KQCELLINDEX>{{1, 1}, {1, 2}}));
    between.clear();
    // The answer tells whether the two squares lie in one line on the board, not whether something
    // was found: neighbours give true and an empty set.
    EXPECT_TRUE(board.map->GetClampableIndexesBetween({1, 0}, {2, 0}, between));
    EXPECT_TRUE(between.empty());
    EXPECT_FALSE(board.map->GetClampableIndexesBetween({1, 1}, {2, 2}, between));
    EXPECT_FALSE(board.map->GetClampableIndexesBetween({-1, 3}, {2, 3}, between));
    EXPECT_FALSE(board.map->GetClampableIndexesBetween({1, 3}, {8, 3}, between));
    EXPECT_TRUE(between.empty());
}

TEST(KQCellMapTest, RandomPointsAreAShuffleOfTheAcceptedSquares) {
    TestBoard board = BuildBoard({"1 _ 1", "_ 1 _", "_ _ _"});
    auto holdsObject = [](const std::shared_ptr<KQCell>& cell) {
        return cell->GetCellObject() != nullptr;
    };
    // Five are asked for but three squares qualify, so the number is an upper limit and the result
    // may be shorter.
    KQCellList points = board.map->GetRandomPoints(5, holdsObject);
    std::vector<KQCELLINDEX> indexes = IndexesOf(points);
    // The order is random, so the squares are sorted before comparing. Indexes sort by row first,
    // which puts (2, 0) before (1, 1).
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<KQCELLINDEX>{{0, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(board.map->GetRandomPoints(2, holdsObject).size(), 2u);
    EXPECT_TRUE(board.map->GetRandomPoints(0, holdsObject).empty());
    EXPECT_TRUE(board.map->GetRandomPoints(-1, holdsObject).empty());

    // A fixed twister seed repeats the order; over many seeds every order turns up.
    KQSetTwisterSeed(7);
    std::vector<KQCELLINDEX> first = IndexesOf(board.map->GetRandomPoints(9, holdsObject));
    KQSetTwisterSeed(7);
    EXPECT_EQ(IndexesOf(board.map->GetRandomPoints(9, holdsObject)), first);
    std::set<std::vector<KQCELLINDEX>> orders;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        KQSetTwisterSeed(seed);
        orders.insert(IndexesOf(board.map->GetRandomPoints(3, holdsObject)));
    }
    // The seed is shared by the whole program, so it is released here to keep later tests from
    // running on a fixed sequence.
    KQClearTwisterSeed();
    // Three squares can be ordered in 3 * 2 * 1 = 6 ways, and a shuffle that could not reach one
    // of them would leave fewer.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(KQCellMapTest, DumpDrawsOneLinePerRow) {
    TestBoard board = BuildBoard({". 1", "#12 _"});
    // The signs on both sides show the kind of square, and the object type between them is padded
    // to two places. An empty square prints 0, while a blank position prints no number.
    EXPECT_EQ(board.map->Dump(),
              "========================\n"
              "|  |[ 1]\n"
              "#12#[ 0]\n"
              "========================\n");
}
