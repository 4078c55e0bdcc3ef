/*
 * Builds a small level world in memory and creates or starts levels in it. SetUp fills a table of
 * level rows and gives it to levelLogic, then installs a recording platform and the fixture's
 * network backend. FixtureLevel supplies data for a small board, makeLevel joins such data to a
 * table row, and startLevel goes on to start play. TearDown undoes the shared settings before the
 * base fixture's own teardown.
 */
#include "LevelRuntimeFixture.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/KQLevelLogic.h"
#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQPebbleLuaHelper.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LevelTableFixture.h"

namespace testing_support {

void LevelRuntimeFixture::SetUp() {
    UserDataFixture::SetUp();
    Json::Value bonus = LevelRow(11, KQLEVEL_TYPE_BONUS);
    bonus["reward_id"] = 3;
    Json::Value rows(Json::arrayValue);
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99, 100, 101}) {
        rows.append(LevelRow(id, KQLEVEL_TYPE_NORMAL));
    }
    rows.append(bonus);
    rows.append(LevelRow(12, KQLEVEL_TYPE_OBSTACLE));
    rows.append(LevelRow(57, KQLEVEL_TYPE_OBSTACLE));
    rows.append(LevelRow(20, KQLEVEL_TYPE_BOSS));
    auto world = std::make_shared<KQLevelLogic::WorldTable>();
    world->LoadLevels(rows);
    levelLogic.Init(record, nullptr, world);
    levelLogic.BindBalloonTable(std::make_shared<KQLevelLogic::BalloonTable>());

    auto recording = std::make_unique<RecordingPlatformUtil>();
    // Kept as a raw pointer because ownership moves away on the next line, where the replaced
    // platform is saved for TearDown.
    platform = recording.get();
    m_pPreviousPlatform = QorSDKUtil::getInstance()->SetPlatformUtil(std::move(recording));
    KQGameNetwork::SetBackend(network);
    KQPebbleLuaHelper::ResetForTest();
}

void LevelRuntimeFixture::TearDown() {
    KQGameNetwork::SetBackend(nullptr);
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_pPreviousPlatform));
    KQPebbleLuaHelper::ResetForTest();
    UserDataFixture::TearDown();
}

KQLevelData LevelRuntimeFixture::FixtureLevel() {
    KQLevelData data;
    data.m_iGameType = KQLEVEL_TYPE_NORMAL;
    data.m_iMode = 0;
    data.m_iInitMoveCount = 10;
    data.m_iSeconds = 60;
    std::vector<KQCellData5> cells(16);
    for (KQCellData5& cell : cells) {
        cell.m_iCellType = 1;
    }
    for (int x = 0; x < 4; ++x) {
        cells[static_cast<size_t>(x)].m_bIsGenCell = true;
    }
    data.m_CellMapData.SetCellData(4, cells);
    data.m_ObjectMapData.SetInitialObjects(4, std::vector<KQObjectData2>(16));
    KQLevelObjectGenProb& prob = data.m_ObjGenProb;
    for (KQOBJECT_TYPE type : {1, 2, 3, 4, 5, 6}) {
        prob.m_mapNormalProbs[type] = 10;
    }
    // The entries are rebuilt from the maps, so this comes after the loop that gives types 1 to 6
    // the value 10.
    prob.RebuildEntriesFromMaps();
    auto target = std::make_shared<KQCollectTargetData>();
    target->m_iObjType = 1;
    target->m_iCount = 10;
    data.m_LevelTargets.m_aTargets = {target};
    data.m_aStars[0] = 100;
    data.m_aStars[1] = 150;
    data.m_aStars[2] = 200;
    return data;
}

std::shared_ptr<KQLevelRuntime> LevelRuntimeFixture::makeLevel(
    int32_t levelId, const KQLevelData& data, std::shared_ptr<KQLevelRuntime> level) {
    // The id needs a row in the table, such as 57 or 101 from SetUp; a missing one fails the test
    // here.
    const LEVEL_TABLE_ENTRY* row = levelLogic.GetLevelEntry(levelId);
    EXPECT_NE(row, nullptr) << levelId;
    level->Initialize(runtime.levelLogic, data, record, row);
    return level;
}

std::shared_ptr<KQLevelRuntime> LevelRuntimeFixture::startLevel(
    int32_t levelId, const KQLevelData& data, std::shared_ptr<KQLevelRuntime> level) {
    makeLevel(levelId, data, level);
    // Lives are refilled before the start, so the outcome does not depend on what the record held.
    record->RestoreLifeToMax();
    EXPECT_TRUE(level->StartGame(nullptr));
    return level;
}

// Each turn feeds a new object; type 1 with n = 10 matches the count in FixtureLevel's target.
void LevelRuntimeFixture::collect(KQLevelRuntime& level, KQOBJECT_TYPE type, int n) {
    for (int i = 0; i < n; ++i) {
        level.FeedObjectToTarget(KQObject::CreateObject(type));
    }
}

}  // namespace testing_support
