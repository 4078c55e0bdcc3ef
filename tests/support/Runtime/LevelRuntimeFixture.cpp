/*
 * Builds level data in code and plays a level runtime over it without a presentation. PlainLevel
 * is the base that the boss level and the restless levels alter, while BoardTypes and
 * HasLineOfThree read a board back. The fixture binds a world table of one row, initialise makes
 * the level on that row, and a test can then take turns between swapSomePossibleMove and settle.
 * Both work on the level that initialise made, so it has to come first.
 */
#include "LevelRuntimeFixture.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

namespace testing_support {

KQLevelData PlainLevel(int32_t n, const std::vector<KQOBJECT_TYPE>& objects) {
    KQLevelData data;
    std::vector<KQCellData5> cells(static_cast<size_t>(n * n));
    for (int32_t i = 0; i < n * n; ++i) {
        cells[static_cast<size_t>(i)].m_iCellType = 1;
        // Cells run row by row, so with n = 4 the indices 0 to 3 are the first row and generate.
        cells[static_cast<size_t>(i)].m_bIsGenCell = i < n;
    }
    // The cells go in before the objects, because SetObjects takes the board size from the cell
    // data.
    data.m_CellMapData.SetCellData(n, cells);
    SetObjects(data, objects.empty() ? std::vector<KQOBJECT_TYPE>(static_cast<size_t>(n * n), 0)
                                     : objects);
    for (KQOBJECT_TYPE type = 1; type <= 4; ++type) {
        data.m_ObjGenProb.SetProbOfType(type, false, 10);
    }
    data.SyncTargetToLevelData(1, 10, false);
    data.m_iInitMoveCount = 20;
    return data;
}

std::vector<std::pair<std::string, KQLevelData>> LevelsThatNeverRest(int32_t n) {
    // Only the weights of types 2 to 4 differ between the two levels. At 10 each they hold 30 of
    // the 262184 in total, about one part in 8739; at 0 they hold nothing.
    auto dominated = [n](int32_t othersWeight) {
        KQLevelData data = PlainLevel(n);
        data.m_ObjGenProb.SetProbOfType(1, false, 262154);
        for (KQOBJECT_TYPE type = 2; type <= 4; ++type) {
            data.m_ObjGenProb.SetProbOfType(type, false, othersWeight);
        }
        return data;
    };
    return {{"one type only", dominated(0)},
            {"one type weighted 262154 against 10", dominated(10)}};
}

KQLevelData BossLevel(int32_t n, int32_t hitPoints, const std::set<KQOBJECT_TYPE>& weapons) {
    KQLevelData data = PlainLevel(n);
    data.m_iGameType = KQLEVEL_TYPE_BOSS;
    data.m_iBossHP = hitPoints;
    // Relies on the level data already having a boss target object; the given set replaces its
    // weapons whole.
    data.m_LevelTargets.m_pBossTarget->m_setWeapons = weapons;
    return data;
}

void SetObjects(KQLevelData& data, const std::vector<KQOBJECT_TYPE>& objects) {
    std::vector<KQObjectData2> records;
    for (KQOBJECT_TYPE type : objects) {
        KQObjectData2 record;
        record.m_iType = type;
        records.push_back(record);
    }
    data.m_ObjectMapData.SetInitialObjects(data.m_CellMapData.GetCellMapSize(), records);
}

std::vector<KQOBJECT_TYPE> BoardTypes(const KQCellMap& map) {
    std::vector<KQOBJECT_TYPE> types;
    // The square (x, y) ends up at index y * size + x: on a board of size 4, x = 1 and y = 2 give
    // entry 9.
    for (int32_t y = 0; y < map.GetMapSize(); ++y) {
        for (int32_t x = 0; x < map.GetMapSize(); ++x) {
            const std::shared_ptr<KQObject> object = map.GetObjectPtr(x, y);
            types.push_back(object ? object->GetType() : 0);
        }
    }
    return types;
}

bool HasLineOfThree(const KQCellMap& map) {
    // The search below also asks for squares past the edge, such as x = 4 on a board of size 4,
    // and relies on getting no object there.
    const auto typeAt = [&map](int32_t x, int32_t y) {
        const std::shared_ptr<KQObject> object = map.GetObjectPtr(x, y);
        return object ? object->GetType() : 0;
    };
    for (int32_t y = 0; y < map.GetMapSize(); ++y) {
        for (int32_t x = 0; x < map.GetMapSize(); ++x) {
            const KQOBJECT_TYPE type = typeAt(x, y);
            // Looking right and down is enough, since a line is found from its leftmost or topmost
            // square. Without the test for 0, three empty squares would count as a line.
            if (type != 0 && ((typeAt(x + 1, y) == type && typeAt(x + 2, y) == type) ||
                              (typeAt(x, y + 1) == type && typeAt(x, y + 2) == type))) {
                return true;
            }
        }
    }
    return false;
}

void LevelRuntimeFixture::SetUp() {
    UserDataFixture::SetUp();
    row.m_ID = 10;
    row.m_iShowId = 10;
    row.m_iLevelType = KQLEVEL_TYPE_NORMAL;
    row.m_aAvailableItems = {1, 1, 1, 1, 1};
    row.m_aLevelFiles[0] = "levels/10.json";
    bindWorldTable();
}

void LevelRuntimeFixture::initialise(const KQLevelData& data, std::shared_ptr<KQLevelLogic> logic) {
    level = KQLevelRuntime::Create();
    // The level gets the fixture's own row, not the entry read into the world table, so bind the
    // table again after changing the row to keep the two alike.
    level->Initialize(logic ? logic : runtime.levelLogic, data, record, &row);
}

void LevelRuntimeFixture::bindWorldTable() {
    m_pWorldTable = std::make_shared<KQLevelLogic::WorldTable>();
    Json::Value rows(Json::arrayValue);
    Json::Value entry = row.toJSON();
    // The cost is set by hand beside what toJSON gives, so the table reads the row's current
    // value.
    entry["fruit_cost"] = row.m_iFruitCost;
    rows.append(entry);
    ASSERT_TRUE(m_pWorldTable->LoadLevels(rows));
    ASSERT_TRUE(levelLogic.Init(record, nullptr, m_pWorldTable));
}

bool LevelRuntimeFixture::swapSomePossibleMove() {
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    if (!move.m_pObject) {
        return false;
    }
    const std::shared_ptr<KQCell> from = move.m_pObject->GetParentCell();
    // SwitchCell returns 0 for a swap it accepts.
    return from && level->SwitchCell(from->GetIndex(), move.m_kDestIndex) == 0;
}

int LevelRuntimeFixture::settle() {
    int steps = 0;
    // The level gives the first step and each step gives the next, until a null one ends the loop.
    // A level that gives no first step returns 0.
    for (std::shared_ptr<KQCellMapStablizeStep> step = level->Stablize(); step;
         step = step->Stablize()) {
        // The cascades within the controller's bound and the steps at rest after them.
        if (++steps > KQCellMapController::kMaxSettleCascades + 100) {
            ADD_FAILURE() << "the board does not come to rest";
            break;
        }
    }
    return steps;
}

}  // namespace testing_support
