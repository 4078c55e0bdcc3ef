/*
 * Builds a small world table in memory, binds it to the fake runtime's level logic and swaps in a
 * recording platform and network for the length of a test. makeLevel initialises a level with the
 * table row of an id, startLevel also fills the lives and starts it, and collect feeds its targets
 * so that a test can choose how the level ends. The base fixture makes the record used here, so it
 * is set up first and torn down last.
 */
#include "LevelEndFixture.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {

void LevelEndFixture::SetUp() {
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
    platform = recording.get();
    // SetPlatformUtil hands back the utility it replaces, which is kept for TearDown.
    m_pPreviousPlatform = QorSDKUtil::getInstance()->SetPlatformUtil(std::move(recording));
    KQGameNetwork::SetBackend(network);
}

void LevelEndFixture::TearDown() {
    KQGameNetwork::SetBackend(nullptr);
    // The recording utility ends here, so platform must not be used afterwards.
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_pPreviousPlatform));
    UserDataFixture::TearDown();
}

KQLevelData LevelEndFixture::FixtureLevel() {
    KQLevelData data = PlainLevel(4);
    data.m_ObjGenProb.SetProbOfType(5, false, 10);
    data.m_ObjGenProb.SetProbOfType(6, false, 10);
    data.m_iInitMoveCount = 10;
    data.m_iSeconds = 60;
    return data;
}

std::shared_ptr<KQLevelRuntime> LevelEndFixture::makeLevel(int32_t levelId, const KQLevelData& data,
                                                           std::shared_ptr<KQLevelRuntime> level) {
    const LEVEL_TABLE_ENTRY* row = levelLogic.GetLevelEntry(levelId);
    // A fatal assertion needs a void function, so an unknown id is reported with EXPECT_NE.
    EXPECT_NE(row, nullptr) << levelId;
    level->Initialize(runtime.levelLogic, data, record, row);
    return level;
}

std::shared_ptr<KQLevelRuntime> LevelEndFixture::startLevel(int32_t levelId,
                                                            const KQLevelData& data,
                                                            std::shared_ptr<KQLevelRuntime> level) {
    makeLevel(levelId, data, level);
    record->RestoreLifeToMax();
    EXPECT_TRUE(level->StartGame(nullptr));
    return level;
}

void LevelEndFixture::collect(KQLevelRuntime& level, KQOBJECT_TYPE type, int n) {
    // With FixtureLevel, collect(*level, 1, 10) feeds as many pieces as its target asks for; an n
    // of 0 feeds none.
    for (int i = 0; i < n; ++i) {
        level.FeedObjectToTarget(KQObject::CreateObject(type));
    }
}

}  // namespace testing_support
