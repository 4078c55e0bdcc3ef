/*
 * Turns a level id, an obstacle mission, a level file from the launch options or a saved game into
 * a running level, which m_pLevelRuntime then holds. Starts by id pass the progress check in
 * CanPlayLevel, then creation, then StartLevel; the launch option and the saved game skip that
 * check. StartGame picks which of these paths, or the world map, the player sees at launch. The
 * remaining methods end the level, translate ids into displayed numbers, answer scene queries and
 * report progress over the network, mostly by reading the user record and the level tables.
 */
#include <algorithm>
#include <exception>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Level/KQObstacleLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Core/KQRuntimeParts.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQDailyEventLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"

namespace {

constexpr const char* kNoLevelLogic = "Level logic must be initialized before level runtime";

// The presentation states the screen capture follows: a level screen, then the next state 1.
constexpr int32_t kPresentationStateCapture = 1;
constexpr int32_t kPresentationStateWaitingForMove = 2;
constexpr int32_t kPresentationStateLevelScreen = 3;

// Rows that carry no number of their own: obstacles and the end of the map, and for the
// world map's nodes bonus rows too.
bool ShowsThePreviousLevel(int32_t levelType, bool bonusToo) {
    return levelType == KQLEVEL_TYPE_OBSTACLE || levelType == KQLEVEL_TYPE_END_OF_MAP ||
           (bonusToo && levelType == KQLEVEL_TYPE_BONUS);
}

}  // namespace

// The row's type decides the route: an obstacle row needs a mission picked from the user's record,
// while other rows load their own level data. Returns null for an unknown id or when either route
// fails, so callers must test the result.
std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreateLevelById(int32_t levelId) {
    const LEVEL_TABLE_ENTRY* entry = m_pLevelLogic->GetLevelEntry(levelId);
    if (!entry) {
        QorLog(2, "Can not get level entry by ID: %d", levelId);
        return nullptr;
    }
    return entry->m_iLevelType == KQLEVEL_TYPE_OBSTACLE ? CreateObstacleLevel(entry)
                                                        : CreateLevel(entry);
}

std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreateLevel(const LEVEL_TABLE_ENTRY* entry) {
    const std::shared_ptr<KQLevelData> levelData = entry->LoadLevelData();
    if (!levelData) {
        QorLog(2, "Failed to load level data from file.");
        return nullptr;
    }
    return CreateLevelRuntimeBy(entry, *levelData);
}

std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreateObstacleLevel(
    const LEVEL_TABLE_ENTRY* entry) {
    if (!m_pLevelLogic) {
        QorLog(2, "%s", kNoLevelLogic);
        return nullptr;
    }
    // An obstacle is playable only while the user stands on it. With the current level at 42,
    // obstacle row 42 passes, and row 41, already behind the user, is refused.
    if (!m_pUserData->IsCurrentLevel(entry->m_ID)) {
        QorLog(2,
               "Current user level %d is not this obstacle level (%d), can not create the "
               "obstacle level!",
               m_pUserData->GetCurrentLevel(), entry->m_ID);
        return nullptr;
    }
    // The mission comes from the user's record, not from the caller. A negative index means there
    // is none left to play, and it must be caught here because the index also selects the file
    // loaded below.
    const int32_t missionIndex = m_pUserData->GetNextPlayObstacleIndex();
    if (missionIndex < 0) {
        QorLog(2, "Obstacle level can only be played when there is still some level unlocked");
        return nullptr;
    }
    const std::shared_ptr<KQObstacleLevelRuntime> level =
        KQObstacleLevelRuntime::Create(missionIndex);
    const std::shared_ptr<KQLevelData> levelData = entry->LoadObstacleLevelData(missionIndex);
    if (!levelData) {
        QorLog(2, "Failed to load obstacle level file: %d\n", missionIndex);
        return nullptr;
    }
    if (!level->Initialize(m_pLevelLogic, *levelData, m_pUserData, entry)) {
        return nullptr;
    }
    return level;
}

// Picks the runtime class and the user record that go together, then initializes the level with
// both. A null from the factory and a failed Initialize end the same way, with a log line and a
// null result.
std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreateLevelRuntimeBy(
    const LEVEL_TABLE_ENTRY* entry, const KQLevelData& levelData) {
    if (!m_pLevelLogic) {
        QorLog(2, "%s", kNoLevelLogic);
        return nullptr;
    }
    std::shared_ptr<KQLevelRuntime> level;
    std::shared_ptr<KQUserDataBase> userData = m_pUserData;
    // The balloon flag is tested first, so a row carrying both flags becomes a balloon level.
    // Balloon levels keep the main user record; only week event levels switch to the event record.
    if (entry->m_bIsBalloonEvent) {
        level = m_pParts->CreateBalloonLevelRuntime();
    } else if (entry->m_bIsWeekEvent) {
        level = m_pParts->CreateEventLevelRuntime();
        userData = m_pEventUserData;
    } else {
        level = KQLevelRuntime::Create();
    }
    if (!level || !level->Initialize(m_pLevelLogic, levelData, userData, entry)) {
        QorLog(2, "Failed to initialize level runtime from level data");
        return nullptr;
    }
    return level;
}

// Returns a pointer into the world table, or null when the id is not there. Other methods also use
// the null result as a test that an id does not belong to the world map.
const LEVEL_WORLD_TABLE_ENTRY* KQGameRuntimeImpl::FindWorldRow(int32_t levelId) const {
    const auto& rows = m_pWorldLevelTable->GetEntries();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [levelId](const auto& row) { return row.m_ID == levelId; });
    return found == rows.end() ? nullptr : &*found;
}

// Progress is kept in two records: ids found in the world table are measured against the main one,
// other ids against the event one. With a current level of 42, levels 17 and 42 may be played and
// 43 may not. Balloon levels skip the comparison.
bool KQGameRuntimeImpl::CanPlayLevel(int32_t levelId) const {
    if (m_pLevelLogic->IsBalloonLevel(levelId)) {
        return true;
    }
    // The cast gives both branches the shared base type, so the conditional compiles and the
    // reference binds to the chosen record itself, not to a copy.
    const KQUserDataBase& record = FindWorldRow(levelId)
                                       ? static_cast<const KQUserDataBase&>(*m_pUserData)
                                       : *m_pEventUserData;
    return record.GetCurrentLevel() >= levelId;
}

// Common gate of the starters that take an id. Null means either that the level is still locked or
// that it could not be created; the log tells the two apart.
std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreatePlayableLevel(int32_t levelId) {
    if (!CanPlayLevel(levelId)) {
        QorLog(2, "Can not play this level yet!\n");
        return nullptr;
    }
    std::shared_ptr<KQLevelRuntime> level = CreateLevelById(levelId);
    if (!level) {
        QorLog(2, "Can not create level instance by id: %d\n", levelId);
    }
    return level;
}

bool KQGameRuntimeImpl::StartLevelByID(int32_t levelId) {
    const std::shared_ptr<KQLevelRuntime> level = CreatePlayableLevel(levelId);
    return level && StartLevel(level);
}

// The dialog names the mission it shows; a record that has moved on since (or a row that is
// no obstacle) is a stale dialog, not a broken build: nothing starts.
bool KQGameRuntimeImpl::StartObstacleLevelByID(int32_t levelId, int32_t missionIndex) {
    const std::shared_ptr<KQLevelRuntime> level = CreatePlayableLevel(levelId);
    if (!level) {
        return false;
    }
    // The level took its mission index from the user's record when it was created, so this
    // compares the record with what the dialog showed. The level has not been started yet, and
    // returning here leaves m_pLevelRuntime as it was.
    if (!level->IsObstacleLevel() || level->GetObstacleLevelIndex() != missionIndex) {
        QorLog(2, "StartObstacleLevelByID, level %d is not mission %d of an obstacle level",
               levelId, missionIndex);
        return false;
    }
    return StartLevel(level);
}

bool KQGameRuntimeImpl::StartBossLevelByID(int32_t levelId, KQBOSS_FIGHT_LEVEL bossFightLevel) {
    const std::shared_ptr<KQLevelRuntime> level = CreatePlayableLevel(levelId);
    if (!level) {
        return false;
    }
    // Has to come before StartLevel, so that the fight level is already in place when the game
    // starts.
    level->SetBossFightLevel(bossFightLevel);
    return StartLevel(level);
}

// The level must not be null. It becomes the current level before its StartGame runs, so the
// previous one is replaced even when the start returns false. The view manager is told only about
// a level that did start.
bool KQGameRuntimeImpl::StartLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    QOR_REQUIRE(level != nullptr, "Start level must be with valid level!");
    m_pLevelRuntime = level;
    const bool started = m_pLevelRuntime->StartGame(m_pLevelArchiver.get());
    if (started && m_pViewManager) {
        m_pViewManager->StartLevel(m_pLevelRuntime);
    }
    return started;
}

// The restored level goes straight to the view manager without a StartGame call, since it resumes
// a game already begun. The returned pointer is not owned by the caller: m_pLevelRuntime keeps the
// level alive until another one takes its place.
KQLevelRuntime* KQGameRuntimeImpl::StartUnfinishedLevel() {
    if (!HasUnfinishedLevel()) {
        QorLog(2, "%s, Invalid level archiver or no unfinished level exist!",
               "StartUnfinishedLevel");
        return nullptr;
    }
    try {
        // If the restore throws, the assignment never happens and the previous level stays
        // current. If it returns null, the member is cleared, which the next check handles.
        m_pLevelRuntime = m_pLevelArchiver->RestoreLevelRuntime();
    } catch (const std::exception&) {
        QorLog(2, "%s, Exception occurred when restoring level runtime", "StartUnfinishedLevel");
        return nullptr;
    }
    if (!m_pLevelRuntime) {
        QorLog(2, "%s, Failed to restore level runtime from level archiver",
               "StartUnfinishedLevel");
        return nullptr;
    }
    if (m_pViewManager) {
        m_pViewManager->StartLevel(m_pLevelRuntime);
    }
    return m_pLevelRuntime.get();
}

// Needs a current level. A loss schedules the local notification and a win does not, while the
// play count grows in both cases.
void KQGameRuntimeImpl::EndCurrentLevel(bool recordResult) {
    QOR_REQUIRE(m_pLevelRuntime != nullptr, "Current level must be valid!");
    // Set ahead of EndGame, so the choice of whether to record the result is in force while the
    // game ends.
    m_pLevelRuntime->SetUpdateUserData(recordResult);
    const bool won = m_pLevelRuntime->EndGame(true);
    if (!won) {
        ScheduleLocalNotifaction();
    }
    m_pCrystalStoreLogic->AskHolidayEvent(won ? KQHOLIDAY_EVENT_TRIGGER_SUCCESS
                                              : KQHOLIDAY_EVENT_TRIGGER_FAIL);
    m_pDailyEventLogic->IncreasePlayCount();
}

// Returns false when there is no world map layer, or when the first level of a new user cannot
// start. A launch option level that fails to load is only logged, and the result is still true.
bool KQGameRuntimeImpl::StartGame() {
    if (qorsdk::QorIapHandlerV1* handler = QorSDKUtil::getInstance()->GetIAPHandlerV1()) {
        handler->RequestProducts(GetIAPProductIDs());
    }
    const GameOptions& options = *QorSDKUtil::getInstance()->GetGameOptions();
    // The state callback is installed before any level starts, so the first level's states reach
    // it too. Automatic mode plays moves from it; otherwise it drives the screen capture. There is
    // one or the other, not both.
    if (const std::shared_ptr<KQAnimation> animation = GetAnimation()) {
        if (options.IsAutoMode()) {
            const KQERASE_STRATEGY strategy = options.GetAIType() == 0
                                                  ? KQERASE_STRATEGY_INTELLIGENT
                                                  : KQERASE_STRATEGY_TARGET_FIRST;
            animation->SetStateCallback(
                [this, strategy](int32_t state) { PlayNextMove(state, strategy); });
        } else {
            animation->SetStateCallback(
                [this](int32_t state) { OnPresentationStateForCapture(state); });
        }
    }
    if (!m_pWorldMapLayer) {
        QorLog(2, "World map layer is not valid!");
        return false;
    }
    const std::string optionLevel = options.GetValue("level");
    // The order sets the priority: pending server data asks the user to choose an archive first,
    // then a level from the launch options, and only then the usual way in through the map.
    if (m_pServerUserData) {
        if (m_pViewManager) {
            m_pViewManager->ShowArchiveSelectLayer();
        }
    } else if (!optionLevel.empty()) {
        StartOptionLevel(optionLevel);
    } else {
        m_pWorldMapLayer->Hide();
        // The automatic play test leads the way from the hidden map itself.
        if (!options.IsAutoTestMode()) {
            // A user who has not seen the intro goes directly into level 1. This return also skips
            // the notification scheduling at the end.
            if (m_pUserData->GetIntroShownCount() == 0) {
                return StartLevelByID(1);
            }
            if (m_pViewManager) {
                m_pViewManager->EnterWorldMap(m_pUserData->GetCurrentLevel(), false, false);
            }
            // Comes after the map is entered, so the resumed level is started with the map already
            // set up behind it.
            if (HasUnfinishedLevel()) {
                StartUnfinishedLevel();
            }
        }
    }
    ScheduleLocalNotifaction();
    return true;
}

void KQGameRuntimeImpl::StartOptionLevel(const std::string& levelFile) {
    // Resetting the whole entry first keeps values from an earlier call out of this one. The
    // fields set below are then the only ones that differ from a default row.
    m_kOptionLevelEntry = LEVEL_WORLD_TABLE_ENTRY();
    m_kOptionLevelEntry.m_ID = 10;
    m_kOptionLevelEntry.m_iShowId = 10;
    m_kOptionLevelEntry.m_iCloudId = 1;
    m_kOptionLevelEntry.m_aLevelFiles[0] = levelFile;
    m_kOptionLevelEntry.m_aAvailableItems.fill(1);
    // A file the engine can find is read through the engine source, any other name through the
    // package source. The cast gives both branches one pointer type.
    m_kOptionLevelEntry.m_pFileSource = engine::FileUtils::shared().exists(levelFile)
                                            ? static_cast<QorIMemFileSource*>(&m_kEngineSource)
                                            : &m_kPackageSource;
    const std::shared_ptr<KQLevelRuntime> level = CreateLevel(&m_kOptionLevelEntry);
    if (!level) {
        QorLog(2, "StartGame, the level file %s of the launch options cannot be played",
               levelFile.c_str());
        return;
    }
    StartLevel(level);
}

// Runs on each state change and acts only while the level waits for a move, so one move is made
// per waiting state. No level, no animation or no possible move means nothing happens.
void KQGameRuntimeImpl::PlayNextMove(int32_t state, KQERASE_STRATEGY strategy) {
    const std::shared_ptr<KQAnimation> animation = GetAnimation();
    if (state != kPresentationStateWaitingForMove || !m_pLevelRuntime || !animation) {
        return;
    }
    const KQOBJECT_POSSIBLEMOVE move = m_pLevelRuntime->FindNextPossibleMove(strategy);
    const std::shared_ptr<KQCell> cell = move.m_pObject ? move.m_pObject->GetParentCell() : nullptr;
    if (!cell || move.m_kObjects.empty()) {
        return;
    }
    const KQCELLINDEX from = cell->GetIndex();
    const KQCELLINDEX& to = move.m_kDestIndex;
    // The animation takes flat cell numbers, with 8 cells to a row: x 3, y 2 becomes 3 + 8 * 2 =
    // 19, and its neighbour at x 4 becomes 20.
    animation->SwitchObject(from.x + 8 * from.y, to.x + 8 * to.y);
}

// The level screen state arms the capture and the capture state uses it up. The sequence 3, 1, 1
// therefore captures once, and a 1 without a 3 before it does nothing.
void KQGameRuntimeImpl::OnPresentationStateForCapture(int32_t state) {
    if (state == kPresentationStateLevelScreen) {
        m_bLevelScreenShown = true;
    } else if (state == kPresentationStateCapture && m_bLevelScreenShown) {
        m_bLevelScreenShown = false;
        if (m_pViewManager) {
            m_pViewManager->CaptureScreen();
        }
    }
}

bool KQGameRuntimeImpl::IsCurrentBalloonLevel() const {
    return m_pLevelRuntime && m_pLevelLogic->IsBalloonLevel(m_pLevelRuntime->GetLevelId());
}

bool KQGameRuntimeImpl::HasUnfinishedLevel() const {
    return m_pLevelArchiver && m_pLevelArchiver->HasUnfinishedLevel();
}

// Returns 0 for an id outside the world table, or when a row that needs its predecessor has none.
// Only one step back is taken: the previous row's number is used whatever type that row has.
int32_t KQGameRuntimeImpl::GetShowIdOfLevelWorld(int32_t levelId) const {
    const LEVEL_WORLD_TABLE_ENTRY* row = FindWorldRow(levelId);
    if (!row) {
        QorLog(2, "KQGameRuntime::GetShowIdOfLevelWorld: incorrect level id.");
        return 0;
    }
    if (!ShowsThePreviousLevel(row->m_iLevelType, true)) {
        return row->m_iShowId;
    }
    const LEVEL_WORLD_TABLE_ENTRY* previous = FindWorldRow(levelId - 1);
    if (!previous) {
        QorLog(2, "KQGameRuntime::GetShowIdOfLevelWorld: incorrect level id again.");
        return 0;
    }
    return previous->m_iShowId;
}

// Unlike GetShowIdOfLevelWorld, bonus rows keep their own name here. If obstacle 31 follows level
// 30, the name of 30 is returned. When there is no suitable previous row, or the id is unknown,
// the id itself is passed on for naming.
std::string KQGameRuntimeImpl::GetLevelShowNameByLevelId(int32_t levelId) const {
    int32_t named = levelId;
    if (const LEVEL_WORLD_TABLE_ENTRY* row = FindWorldRow(levelId)) {
        if (ShowsThePreviousLevel(row->m_iLevelType, false) && FindWorldRow(levelId - 1)) {
            named = levelId - 1;
        }
    } else if (const LEVEL_TABLE_ENTRY* entry = m_pLevelLogic->GetLevelEntry(levelId)) {
        const LEVEL_TABLE_ENTRY* previous = m_pLevelLogic->GetLevelEntry(levelId - 1);
        // Both rows must be event levels, so the first obstacle of an event does not borrow the
        // name of a neighbouring id that belongs elsewhere.
        if (m_pLevelLogic->IsEventLevel(entry) &&
            ShowsThePreviousLevel(entry->m_iLevelType, false) && previous &&
            m_pLevelLogic->IsEventLevel(previous)) {
            named = levelId - 1;
        }
    }
    return m_pLevelLogic->GetLevelShowIdDescription(named);
}

// Feeds the ranges that the scene queries below read, from start and end levels to neighbouring
// scenes, so their answers depend on the calls made here.
void KQGameRuntimeImpl::PopulateMapFromSceneIdToStartAndEndLevelId(int32_t sceneId,
                                                                   int32_t levelId) {
    m_kSceneLevelRanges.Populate(sceneId, levelId);
}

int32_t KQGameRuntimeImpl::GetStartLevel(int32_t sceneId) const {
    return m_kSceneLevelRanges.GetStartLevel(sceneId);
}

int32_t KQGameRuntimeImpl::GetEndLevel(int32_t sceneId) const {
    return m_kSceneLevelRanges.GetEndLevel(sceneId);
}

bool KQGameRuntimeImpl::GetNextSceneId(int32_t sceneId, int32_t& next) const {
    return m_kSceneLevelRanges.GetNextSceneId(sceneId, next);
}

bool KQGameRuntimeImpl::GetPreviousSceneId(int32_t sceneId, int32_t& previous) const {
    return m_kSceneLevelRanges.GetPreviousSceneId(sceneId, previous);
}

int32_t KQGameRuntimeImpl::GetNumberOfScenes() const {
    return m_kSceneLevelRanges.GetNumberOfScenes();
}

const std::set<int32_t>& KQGameRuntimeImpl::GetSceneIds() const {
    return m_kSceneLevelRanges.GetSceneIds();
}

std::string KQGameRuntimeImpl::GetWorldMapCcbFileName(int32_t sceneId) const {
    return m_pSceneIdToWorldMapTable->getWorldMapCcbFileName(sceneId);
}

std::string KQGameRuntimeImpl::GetWorldMapIconFileName(int32_t sceneId) const {
    return m_pSceneIdToWorldMapTable->getWorldMapIconFileName(sceneId);
}

const std::set<std::string>& KQGameRuntimeImpl::GetPictures(int32_t sceneId) const {
    return m_pSceneIdToPicturesTable->getPictures(sceneId);
}

// Only the user's current level is reported, so replaying an earlier one sends nothing. A group id
// of -1, meaning no group, is sent as 0.
void KQGameRuntimeImpl::RecordBeginLevel(int32_t levelId) {
    if (!m_pUserData->IsCurrentLevel(levelId) || !m_pABGroupKey->IsRecordLevelAccess()) {
        return;
    }
    const int32_t groupId = m_pABGroupKey->GetABTestLevelGroupId(levelId);
    // The answer is not needed, but a request without a completion is not sent.
    KQGameNetwork::RecordBeginLevel(levelId, groupId == -1 ? 0 : groupId,
                                    [](bool, const Json::Value&) {});
}

void KQGameRuntimeImpl::RecordEndLevel(int32_t levelId, bool won) {
    // After a win the current level has already moved on to the next one.
    const int32_t expectedCurrent = won ? levelId + 1 : levelId;
    // For a win on level 41 the record must already stand at 42, so this has to be called after
    // the record is updated. A lost level 41 must still be current. Replays fail both tests.
    if (!m_pUserData->IsCurrentLevel(expectedCurrent) || !m_pABGroupKey->IsRecordLevelAccess()) {
        return;
    }
    // The reply may arrive after the keys are gone. The weak pointer lets the callback notice that
    // without keeping them alive, and the callback does not touch this object.
    const std::weak_ptr<KQABGroupKey> keys = m_pABGroupKey;
    KQGameNetwork::RecordEndLevel(levelId, won, [keys, levelId](bool ok, const Json::Value& reply) {
        const std::shared_ptr<KQABGroupKey> groupKeys = keys.lock();
        // The object test comes first because looking up a name in a JSON value of another kind is
        // an error. A missing field reads as null, which fails isInt.
        if (!ok || !groupKeys || !reply.isObject() || !reply["abtest_level_id"].isInt() ||
            !reply["abtest_group_id"].isInt()) {
            return;
        }
        const int32_t testLevel = reply["abtest_level_id"].asInt();
        const int32_t group = reply["abtest_group_id"].asInt();
        // A group is stored only for the level right after the one just ended, and only if that
        // level has none yet, so a later reply cannot move the user to another group. After level
        // 41, only a reply for 42 counts.
        if (testLevel != -1 && group != -1 && testLevel == levelId + 1 &&
            groupKeys->GetABTestLevelGroupId(testLevel) == -1) {
            groupKeys->SetABTestLevelInfo(testLevel, group);
        }
    });
}
