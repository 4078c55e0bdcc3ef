// The demo levels of the staged data package: the world table loads and names every kind of
// level up to its end-of-map row, and every level file of its rows loads with the row's type,
// a whole board, targets the level can reach and a move at the start.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "DemoAssetsFixture.h"
#include "support/Data/FakeLevelRuntime.h"

namespace {

using testing_support::FakeLevelRuntime;

// The row pointer aims into the fixture's table, so a DemoLevel is good only while that table
// lives and is not loaded again.
struct DemoLevel {
    std::string name;  // "<id>" or "<id>/<obstacle index>"
    const LEVEL_WORLD_TABLE_ENTRY* row;
    std::shared_ptr<KQLevelData> data;
};

class DemoLevelsTest : public DemoAssetsFixture {
protected:
    void SetUp() override {
        DemoAssetsFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, so the tests can use the table
        // without checking it again.
        ASSERT_TRUE(m_table.Load("tables/level_table.json", &m_source));
    }

    // Every level file of the table: one per row, three for an obstacle row, none for the
    // end-of-map row; a file that does not load has no data.
    std::vector<DemoLevel> Levels() const {
        std::vector<DemoLevel> levels;
        for (const LEVEL_WORLD_TABLE_ENTRY& row : m_table.GetEntries()) {
            const std::string id = std::to_string(row.m_ID);
            if (row.m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
                // An obstacle row with id 7 gives the names 7/0, 7/1 and 7/2, which the failure
                // traces then show.
                for (int32_t index = 0; index < 3; ++index) {
                    levels.push_back(
                        {id + "/" + std::to_string(index), &row, row.LoadObstacleLevelData(index)});
                }
            } else if (row.m_iLevelType != KQLEVEL_TYPE_END_OF_MAP) {
                levels.push_back({id, &row, row.LoadLevelData()});
            }
        }
        return levels;
    }

    KQZIPFileMgrSource m_source;
    KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> m_table;
};

// The board of the level on a fake level (which answers for the board while it lives), its
// objects placed as the level's start places them: the file's objects, and for a random square
// a piece drawn by the generation weights that does not complete a line of three with the two
// pieces on its left or the two above it.
std::shared_ptr<FakeLevelRuntime> StartBoard(const KQLevelData& level, long seed) {
    // Seeding comes before any draw, so the same level and seed give the same board and a failure
    // can be replayed from its seed.
    KQRandomSeed(seed);
    auto runtime = std::make_shared<FakeLevelRuntime>();
    auto map = KQCellMap::Create();
    map->Initialize(level.m_CellMapData, runtime);
    runtime->cellMap = map;
    const std::vector<PROB_ENTRY3>& weights = level.m_ObjGenProb.m_aPropEntry;
    const int32_t total = level.m_ObjGenProb.GetTotalProb();
    const int32_t size = level.m_CellMapData.GetCellMapSize();
    const auto typeAt = [&](int x, int y) {
        const std::shared_ptr<KQObject> object = map->GetObjectPtr(x, y);
        return object ? object->GetType() : -1;
    };
    // The scan runs left to right and top to bottom, so the two squares to the left and the two
    // above are settled before a piece is drawn. Looking back at those is enough for drawn pieces,
    // as the last one placed in a line is the one that would complete it.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const KQObjectData2& record = level.GetObjectData(KQCELLINDEX(x, y));
            std::shared_ptr<KQCell> cell = map->GetCell(x, y);
            if (cell->GetCellType() == 0 || record.m_iType == -1) {
                continue;
            }
            // An empty result marks a random square, and only then does the draw loop below run.
            std::shared_ptr<KQObject> object = KQObject::CreateObject(record.m_iType);
            if (object) {
                object->Initialize(record);
            }
            // The limit ends the search on a square where every weighted type would complete a
            // line. The modulo needs a total above zero.
            for (int attempt = 0; !object && attempt < 100; ++attempt) {
                long draw = KQRandomNext() % total;
                auto entry = weights.begin();
                // Walks the weights until the draw falls inside one. With weights 50, 30 and 20 a
                // draw of 65 passes the first, becomes 15 and stops at the second, as 15 is below
                // 30. The walk relies on the total being the sum of the weights, since it has no
                // end check.
                for (; draw >= entry->iProb; ++entry) {
                    draw -= entry->iProb;
                }
                const KQOBJECT_TYPE type = entry->iType;
                const bool lineLeft =
                    x >= 2 && typeAt(x - 1, y) == type && typeAt(x - 2, y) == type;
                const bool lineAbove =
                    y >= 2 && typeAt(x, y - 1) == type && typeAt(x, y - 2) == type;
                if (!lineLeft && !lineAbove) {
                    object = KQObject::CreateObject(type);
                    object->SetIsAngry(entry->bIsAngry);
                }
            }
            // This cannot be an ASSERT, because gtest's fatal assertions need a function that
            // returns void. After a failure the square is set to an empty pointer and the scan
            // goes on.
            EXPECT_TRUE(object) << "no piece fits at " << x << ", " << y;
            cell->SetCellObject(object);
        }
    }
    return runtime;
}

// The types the level generates: its drop columns, generation weights and forced steps.
std::set<KQOBJECT_TYPE> GeneratedTypes(const KQLevelData& level) {
    std::set<KQOBJECT_TYPE> types;
    for (const KQGenDropObjects::Column& column : level.m_GenDropObjects.GetColumns()) {
        for (const KQObjectData2& object : column) {
            types.insert(object.m_iType);
        }
    }
    // An entry counts whatever its weight, and for the forced steps below only the type is read.
    for (const PROB_ENTRY3& entry : level.m_ObjGenProb.m_aPropEntry) {
        types.insert(entry.iType);
    }
    for (const auto& [type, steps] : level.m_ObjGenProb.m_mapRangeSteps) {
        types.insert(type);
    }
    return types;
}

// Counts the objects written in the level file. Pieces drawn for random squares are left out, so
// the result does not depend on a seed.
int32_t CountOnBoard(const KQLevelData& level, KQOBJECT_TYPE type) {
    int32_t count = 0;
    for (const KQObjectData2& object : level.m_ObjectMapData.GetObjectData()) {
        count += object.m_iType == type ? 1 : 0;
    }
    return count;
}

// Whether objects of the type come into play other than from the board: generated, or made
// by another object the level holds (an egg's later stages, a tortoise's eggs, a barrel's
// water, a mole's holes and diamonds, a polar bear's ice).
bool ComesIntoPlay(const KQLevelData& level, KQOBJECT_TYPE type) {
    // Keys are the made types and values their makers, with chains already flattened. 17 lists 14
    // and 15 beside 16, so one lookup finds a distant maker without stepping from 17 to 16 to 15.
    static const std::map<KQOBJECT_TYPE, std::vector<KQOBJECT_TYPE>> madeBy = {
        {2, {11}},          {9, {8, 13}}, {10, {8, 9, 13}}, {15, {14}},    {16, {14, 15}},
        {17, {14, 15, 16}}, {21, {28}},   {23, {24}},       {25, {23, 24}}};
    std::set<KQOBJECT_TYPE> present = GeneratedTypes(level);
    if (present.contains(type)) {
        return true;
    }
    const auto makers = madeBy.find(type);
    if (makers == madeBy.end()) {
        return false;
    }
    // A maker may be generated or already on the board. The asked type's own objects on the board
    // do not count here; the collect target check compares those with CountOnBoard.
    for (const KQOBJECT_TYPE maker : makers->second) {
        if (present.contains(maker) || CountOnBoard(level, maker) > 0) {
            return true;
        }
    }
    return false;
}

// The test is a plain function pointer, so a lambda passed here must not capture anything.
int32_t CountCells(const KQLevelData& level, bool (*test)(const KQCellData5&)) {
    int32_t count = 0;
    for (const KQCellData5& cell : level.m_CellMapData.GetCellData()) {
        count += test(cell) ? 1 : 0;
    }
    return count;
}

TEST_F(DemoLevelsTest, TableNamesEveryKindOfLevelUpToItsEndOfMapRow) {
    const std::vector<LEVEL_WORLD_TABLE_ENTRY>& rows = m_table.GetEntries();
    // Fatal, because back() on an empty table would be undefined.
    ASSERT_GE(rows.size(), 21u);
    EXPECT_EQ(rows.back().m_iLevelType, KQLEVEL_TYPE_END_OF_MAP);
    EXPECT_EQ(m_table.GetMaxAvailableLevelId(), rows.back().m_ID);
    std::set<int32_t> types;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].m_ID);
        EXPECT_EQ(rows[i].m_ID, static_cast<int32_t>(i) + 1) << "ids run from 1 without gaps";
        EXPECT_TRUE(m_table.IsAvailableLevelId(rows[i].m_ID));
        types.insert(rows[i].m_iLevelType);
        if (rows[i].m_iLevelType == KQLEVEL_TYPE_BOSS) {
            EXPECT_GT(rows[i].m_iFruitCost, 0);
        }
        if (rows[i].m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
            EXPECT_GT(rows[i].m_iUnlockPrice, 0);
        }
    }
    // Comparing whole sets fails on a missing kind as well as on one not listed here.
    EXPECT_EQ(types, (std::set<int32_t>{KQLEVEL_TYPE_NORMAL, KQLEVEL_TYPE_BOSS,
                                        KQLEVEL_TYPE_OBSTACLE, KQLEVEL_TYPE_END_OF_MAP,
                                        KQLEVEL_TYPE_CLIMBER, KQLEVEL_TYPE_BONUS}));
}

TEST_F(DemoLevelsTest, EveryLevelFileLoadsWithItsRowsTypeAWholeBoardAndReachableTargets) {
    std::set<int32_t> modes;
    for (const DemoLevel& level : Levels()) {
        SCOPED_TRACE(level.name);
        ASSERT_TRUE(level.data);
        const KQLevelData& data = *level.data;
        EXPECT_EQ(data.GetLevelType(), level.row->m_iLevelType);
        modes.insert(data.m_iMode);

        const int32_t size = data.m_CellMapData.GetCellMapSize();
        EXPECT_TRUE(size >= 1 && size <= 8);
        EXPECT_EQ(data.m_CellMapData.GetCellData().size(), static_cast<std::size_t>(size * size));
        EXPECT_EQ(data.m_ObjectMapData.GetObjectMapSize(), size);
        const std::size_t dropColumns = data.m_GenDropObjects.GetColumns().size();
        // Drop columns are optional, but when present there must be one for each column of the
        // board, so 8 for a size of 8.
        EXPECT_TRUE(dropColumns == 0 || dropColumns == static_cast<std::size_t>(size));
        EXPECT_GT(CountCells(data, [](const KQCellData5& cell) { return cell.m_bIsGenCell; }), 0);
        EXPECT_GT(data.m_ObjGenProb.GetTotalProb(), 0);
        // Mode 0 is limited by moves and the other mode by seconds, so only the limit in use has
        // to be above zero.
        EXPECT_GT(data.m_iMode == 0 ? data.m_iInitMoveCount : data.m_iSeconds, 0);
        EXPECT_TRUE(data.m_aStars[0] > 0 && data.m_aStars[0] < data.m_aStars[1] &&
                    data.m_aStars[1] < data.m_aStars[2]);

        const std::vector<std::shared_ptr<KQTargetData>>& targets = data.m_LevelTargets.m_aTargets;
        ASSERT_FALSE(targets.empty());
        if (data.GetLevelType() == KQLEVEL_TYPE_BOSS) {
            ASSERT_EQ(targets.size(), 1u);
            ASSERT_TRUE(targets[0]->GetAsBossTarget());
            EXPECT_GT(data.m_iBossHP, 0);
            const std::set<KQOBJECT_TYPE>& weapons =
                data.m_LevelTargets.m_pBossTarget->m_setWeapons;
            EXPECT_FALSE(weapons.empty());
            for (const KQOBJECT_TYPE weapon : weapons) {
                // A weapon that merely lies on the starting board fails here, as ComesIntoPlay
                // looks only at generated types and at makers.
                EXPECT_TRUE(ComesIntoPlay(data, weapon)) << "weapon " << weapon;
            }
            continue;
        }
        for (const std::shared_ptr<KQTargetData>& target : targets) {
            const std::shared_ptr<KQCollectTargetData> collect = target->GetAsCollectTarget();
            ASSERT_TRUE(collect);
            EXPECT_GT(collect->m_iCount, 0);
            const KQOBJECT_TYPE type = collect->m_iObjType;
            if (type == KQOBJECT_TYPE_ANY_NORMAL) {
                EXPECT_TRUE(collect->m_bIsClimber);
            } else if (type == KQOBJECT_TYPE_SOIL_TARGET) {
                // Soil squares are a fixed supply: a target of 12 needs at least 12 of them in the
                // file.
                EXPECT_LE(collect->m_iCount, CountCells(data, [](const KQCellData5& c) {
                              return c.m_iCellType == KQCELL_TYPE_SOIL;
                          }));
            } else if (!ComesIntoPlay(data, type)) {
                // With no generator or maker for this type, the target may not ask for more than
                // the file places.
                EXPECT_LE(collect->m_iCount, CountOnBoard(data, type))
                    << "target type " << type << " has only the board's objects";
            }
            if (type == 26 || type == 27) {
                EXPECT_GT(CountCells(data, [](const KQCellData5& c) { return c.m_bIsCollectible; }),
                          0)
                    << "collectibles need a square that collects them";
            }
        }
        if (data.HasClimberTarget()) {
            EXPECT_GT(data.m_CellMapData.GetClimberGenCount(), 0);
            EXPECT_FALSE(data.m_ClimberData.GetValidClimberTypes().empty());
            EXPECT_TRUE(data.m_ClimberData.HasClimberGen(false));
        }
    }
    EXPECT_EQ(modes, (std::set<int32_t>{0, 1})) << "levels by moves and by seconds";
}

TEST_F(DemoLevelsTest, EveryBoardStartsStillWithAMoveAndWholeConveyors) {
    for (const DemoLevel& level : Levels()) {
        ASSERT_TRUE(level.data) << level.name;
        // One board is enough for the conveyors, because the cells come from the level file and
        // the seed changes only the drawn pieces.
        const std::shared_ptr<FakeLevelRuntime> first = StartBoard(*level.data, 0);
        const std::shared_ptr<KQCellMap>& board = first->cellMap;
        EXPECT_TRUE(!board->HasConveyor() || board->AreConveyorCellsValid()) << level.name;
        // Random squares differ from seed to seed, so forty boards of each level are tried. Each
        // must be stable and have a move by both queries, which also makes the two agree.
        for (long seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(level.name + " seed " + std::to_string(seed));
            const std::shared_ptr<FakeLevelRuntime> start = StartBoard(*level.data, seed);
            const std::shared_ptr<KQCellMap>& map = start->cellMap;
            EXPECT_TRUE(map->CheckIsStable());
            EXPECT_TRUE(map->HasPossibleMove(false));
            EXPECT_FALSE(map->FindAllPossibleMove(false).empty());
        }
    }
}

}  // namespace
