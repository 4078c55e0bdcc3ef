// Set-up of a level and the start of a game.

#include "KQLevelRuntime.h"

#include <climits>
#include <stdexcept>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQFatalError.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/ISyncUserDataLayer.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kPreLevelBooms = 3;
// A random initial object is picked again while it would complete a line; with weights
// that offer only the neighbours' type this never ends, so the picks are bounded.
constexpr int32_t kMaxInitialPicks = 64;

// Guns are the one kind of object PlaceInitialObjects puts on a cell of type NONE. The test relies
// on the gun types being consecutive in the enum.
bool IsSquirtGunType(KQOBJECT_TYPE type) {
    return type >= KQOBJECT_TYPE_GUN_RIGHT && type <= KQOBJECT_TYPE_GUN_ALL_WAYS;
}

}  // namespace

std::shared_ptr<KQLevelRuntime> KQLevelRuntime::Create() {
    return std::make_shared<KQLevelRuntime>();
}

// The selectors are only allocated here. Filling them needs SharedThis, which works only once a
// shared_ptr owns the runtime, so that is left to Initialize.
KQLevelRuntime::KQLevelRuntime()
    : JsonStreaming(this),
      m_rangeSelector(std::make_shared<RangeSelector>()),
      m_probSelector(std::make_shared<ProbSelector>()) {}

KQLevelRuntime::~KQLevelRuntime() = default;

// Needs a shared_ptr that already owns the object, as Create provides; calling it from the
// constructor would throw.
std::shared_ptr<KQLevelRuntime> KQLevelRuntime::SharedThis() {
    return std::static_pointer_cast<KQLevelRuntime>(shared_from_this());
}

int32_t KQLevelRuntime::GetObstacleLevelIndex() const {
    return 0;
}

bool KQLevelRuntime::IsObstacleLevel() const {
    return false;
}

bool KQLevelRuntime::IsBalloonEventLevel() const {
    return false;
}

bool KQLevelRuntime::IsWeekEventLevel() const {
    return false;
}

int32_t KQLevelRuntime::GetLevelId() const {
    return m_pLevelEntry ? m_pLevelEntry->m_ID : 0;
}

bool KQLevelRuntime::Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic,
                                const KQLevelData& levelData,
                                const std::shared_ptr<KQUserDataBase>& userData,
                                const LEVEL_TABLE_ENTRY* levelEntry) {
    // Level data reaches here from files, archives and tools: what the set-up below and the
    // start rely on is checked before anything changes.
    if (const std::string problem = KQLevelCheck::FindProblem(levelData); !problem.empty()) {
        QorLog(2, "KQLevelRuntime::Initialize, level %d cannot be played: %s",
               levelEntry ? levelEntry->m_ID : 0, problem.c_str());
        return false;
    }
    // A missing level logic is allowed. Later steps test for it: the difficulty is that of a first
    // play, a boss fight is not asked for, and no boosts are used.
    if (!levelLogic) {
        QorLog("level logic is null, so level runtime works in simulation mode now...");
    }
    m_pLevelLogic = levelLogic;
    m_kLevelData = levelData;
    m_pUserData = userData;
    m_iInitMoveCount = m_kLevelData.GetInitMoveCount();
    m_aProb = m_kLevelData.m_ObjGenProb;

    QOR_REQUIRE(levelEntry != nullptr, "LevelRuntime rely on Level Config");
    // Only the pointer is kept, so the table row must outlive the runtime.
    m_pLevelEntry = levelEntry;
    // A null player record passes here, but CreateItems below stops on it.
    m_bIsCurrentLevel = m_pUserData && m_pUserData->IsCurrentLevel(levelEntry->m_ID);

    m_iDifficulty = CalcLevelDifficulty();
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQABGroupKey> groupKey = runtime ? runtime->GetABGroupKey() : nullptr;
    // Without a game runtime or a group key the difficulty counts as enabled.
    m_bEnableDifficulty = !groupKey || groupKey->IsEnableDifficulty(levelEntry->m_ID);

    // The order matters. Placing the initial objects in CreateCellMap draws random types from
    // m_probSelector, so both selectors are filled before it. SharedThis passes a runtime that is
    // still being set up, so what these steps create can rely only on what was set before.
    CreateOffboardManager();
    CreateTargets();
    m_rangeSelector->InitWithGenRangeStepMap(m_kLevelData.m_ObjGenProb.m_mapRangeSteps);
    m_rangeSelector->InitWithClimberGenRangeStep(m_kLevelData.m_ClimberData.m_aClimberSteps);
    m_probSelector->Init(SharedThis());
    m_probSelector->Reset();
    CreateCellMap();
    CreateItems();
    CreateInitGenObjects();
    return true;
}

bool KQLevelRuntime::CreateOffboardManager() {
    // On a repeated set-up the existing manager is kept as it is and not initialised again.
    if (m_pOffboardManager) {
        return true;
    }
    m_pOffboardManager = std::make_unique<KQOffboardManager>();
    return m_pOffboardManager->Initialize(SharedThis());
}

bool KQLevelRuntime::CreateTargets() {
    m_aCollectTargets.clear();
    // The default branch adds to this count, so it has to start from 0 at each set-up.
    m_i1StarCollectTargetCount = 0;
    // The runtime owns its targets; a weak pointer back to it avoids a cycle that would keep both
    // alive.
    const std::weak_ptr<KQLevelRuntimeBase> self = SharedThis();
    switch (m_kLevelData.GetLevelType()) {
        case KQLEVEL_TYPE_BOSS: {
            // The kill-boss target reads its hit points back from the unit target value.
            m_i1StarCollectTargetCount = m_kLevelData.m_iBossHP;
            const std::shared_ptr<KQBossTargetData> bossData =
                m_kLevelData.m_LevelTargets.m_pBossTarget
                    ? m_kLevelData.m_LevelTargets.m_pBossTarget->GetAsBossTarget()
                    : nullptr;
            QOR_REQUIRE(bossData != nullptr, "Target must be boss target");
            const std::shared_ptr<KQTarget> target = KQTarget::Create(KQTARGET_TYPE_BOSS, self);
            QOR_REQUIRE(target != nullptr, "Failed to create boss target!");
            if (!target->Init(bossData)) {
                throw std::runtime_error("Failed to initialize boss target!");
            }
            m_aCollectTargets.push_back(target);
            break;
        }
        case KQLEVEL_TYPE_CLIMBER: {
            const std::shared_ptr<KQTarget> target = KQTarget::Create(KQTARGET_TYPE_COLLECT, self);
            target->GetAsCollectTarget()->InitData(KQOBJECT_TYPE_ANY_NORMAL, INT32_MAX, true);
            m_aCollectTargets.push_back(target);
            // The target's own count is INT32_MAX, which gives no usable star count, so 1 is set
            // by hand; it also passes the check at the end.
            m_i1StarCollectTargetCount = 1;
            break;
        }
        default:
            for (const std::shared_ptr<KQTargetData>& targetData :
                 m_kLevelData.m_LevelTargets.m_aTargets) {
                const std::shared_ptr<KQTarget> target =
                    KQTarget::Create(targetData->m_iTargetType, self);
                if (!target) {
                    QOR_CONTEXT().print_current_val(targetData->m_iTargetType,
                                                    "targetData->m_iTargetType");
                    AbortWithError("Unsupported target type!");
                }
                if (!target->Init(targetData)) {
                    throw std::runtime_error("Failed to initialize level target!");
                }
                m_aCollectTargets.push_back(target);
                // Only collect targets add to the count: targets of 20 and 15 pieces give 35. A
                // level listing nothing but other kinds would stay at 0 and stop at the check
                // below.
                if (const std::shared_ptr<KQCollectTargetData> collect =
                        targetData->GetAsCollectTarget()) {
                    m_i1StarCollectTargetCount += collect->m_iCount;
                }
            }
            break;
    }
    QOR_REQUIRE(m_i1StarCollectTargetCount > 0, "Target Collect Count must be over 0!");
    return true;
}

bool KQLevelRuntime::CreateCellMap() {
    m_pCellMap = KQCellMap::Create();
    if (!m_pCellMap->Initialize(m_kLevelData.m_CellMapData, SharedThis())) {
        QorLog(2, "Failed to initialize cell map from cellmap data");
        return false;
    }
    // The objects go in before the controller is created, so its Init receives a map that is
    // already filled.
    PlaceInitialObjects();
    return CreateCellMapCtrl();
}

bool KQLevelRuntime::CreateCellMapCtrl() {
    m_pCellMapController = KQCellMapController::Create();
    if (!m_pCellMapController->Init(SharedThis(), m_pCellMap)) {
        QorLog(2, "Failed to initialize cellmap controller");
        return false;
    }
    return true;
}

void KQLevelRuntime::PlaceInitialObjects() {
    const int32_t size = m_kLevelData.m_CellMapData.GetCellMapSize();
    const std::vector<KQObjectData2>& records = m_kLevelData.m_ObjectMapData.GetObjectData();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Records lie row by row, so the list must hold size × size of them. On a board of
            // size 9 the cell (3, 2) reads record 3 + 2 × 9 = 21.
            const KQObjectData2& record = records[static_cast<size_t>(x + y * size)];
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            if (!cell ||
                (cell->GetCellType() == KQCELL_TYPE_NONE && !IsSquirtGunType(record.m_iType))) {
                continue;
            }
            std::shared_ptr<KQObject> object = CreateObject(record.m_iType);
            // A type other than EMPTY for which CreateObject answers null gets a random piece. For
            // EMPTY the cell takes whatever CreateObject returned, and null is accepted.
            if (record.m_iType != KQOBJECT_TYPE_EMPTY) {
                if (object) {
                    object->Initialize(record);
                } else {
                    object = CreateRandomInitialObject(x, y);
                }
                QOR_REQUIRE(object != nullptr, "object is empty!");
            }
            cell->SetCellObject(object);
        }
    }
    // Unlike the board objects above, the wolf is given no cell here and the returned pointer is
    // not kept.
    if (m_kLevelData.m_iGenWolf != 0) {
        CreateObject(KQOBJECT_TYPE_WOLF);
    }
}

// Picks a piece that does not finish a line of three with the pieces to its left or above. Those
// two directions are enough against what is already placed, because PlaceInitialObjects fills the
// rows from the top and each row from the left. The caller must therefore set each object on its
// cell before asking for the next one.
std::shared_ptr<KQObject> KQLevelRuntime::CreateRandomInitialObject(int32_t x, int32_t y) {
    const auto sameType = [this](int32_t cx, int32_t cy, KQOBJECT_TYPE type) {
        const std::shared_ptr<KQObject> object = m_pCellMap->GetObjectPtr(cx, cy);
        return object && object->GetType() == type;
    };
    const auto completesLine = [&](KQOBJECT_TYPE type) {
        // With type 3 at both (x - 1, y) and (x - 2, y), a pick of type 3 is refused; one such
        // neighbour alone does not matter. In the first two columns and rows these coordinates are
        // negative.
        return (sameType(x - 1, y, type) && sameType(x - 2, y, type)) ||
               (sameType(x, y - 1, type) && sameType(x, y - 2, type));
    };
    PROB_ENTRY3 pick = m_probSelector->RandSelectType();
    // The draw above counts as the first, so at most 63 more follow.
    for (int32_t picks = 1; completesLine(pick.iType) && picks < kMaxInitialPicks; ++picks) {
        pick = m_probSelector->RandSelectType();
    }
    // After 64 failed draws the first entry that has a positive weight and completes no line is
    // taken, in list order and not by weight. If there is none, the last pick stays and the board
    // starts with a line.
    if (completesLine(pick.iType)) {
        const std::vector<ADJUSTED_PROB>& entries = m_probSelector->GetEntries();
        const auto other = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry.iAdjustProb > 0 && !completesLine(entry.iType);
        });
        if (other != entries.end()) {
            pick.iType = other->iType;
            pick.bIsAngry = other->bIsAngry;
        }
        QorLog(1, "%s:%d, initial object at (%d, %d) kept type %d after %d picks", __func__,
               __LINE__, x, y, pick.iType, kMaxInitialPicks);
    }
    if (pick.iType == KQOBJECT_TYPE_RANDOM) {
        KQ_THROW_FATAL("Type must be valid here");
    }
    std::shared_ptr<KQObject> object = CreateObject(pick.iType);
    if (object) {
        object->SetIsAngry(pick.bIsAngry);
    }
    return object;
}

bool KQLevelRuntime::CreateItems() {
    QOR_REQUIRE(m_pUserData != nullptr, "Userdata must be valid!");
    m_mapItems.clear();
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQItemTable> itemTable = runtime ? runtime->GetItemTable() : nullptr;
    // Not an error: a level can run without a game runtime, as in a headless play, and then simply
    // has no items.
    if (!itemTable) {
        QorLog("No item table, so the level has no booster items");
        return true;
    }
    for (int i = 0; i < itemTable->GetSize(); ++i) {
        const std::shared_ptr<const KQITEM_ENTRY> entry = itemTable->GetEntryByIndex(i);
        if (!entry) {
            continue;
        }
        const std::shared_ptr<KQItem> item = KQItem::Create(entry->GetType());
        if (!item) {
            // A type without an implementation is skipped with a warning, while an item that
            // exists but fails its Init below ends the set-up with an exception.
            WarnWithMessage("Item not implemented successfully!");
            continue;
        }
        const auto index = static_cast<size_t>(i);
        // The result of WrapItem, not the item passed in, is initialised and stored, so a wrapper
        // may stand in for the item.
        const std::shared_ptr<KQItem> levelItem = WrapItem(item, index);
        if (!levelItem->Init(SharedThis(), m_pUserData, IsItemAvailable(index), entry)) {
            throw std::runtime_error("Failed to initialize item!");
        }
        // Keyed by type: if two table rows yield the same type, the later row replaces the earlier
        // one.
        m_mapItems[levelItem->GetType()] = levelItem;
    }
    return true;
}

bool KQLevelRuntime::IsItemAvailable(size_t index) const {
    // A missing row, id 0 and the end-of-map type allow every item. Otherwise the item's position
    // in the item table selects the flag, so both must keep the same order; a position past the
    // end of the flags means unavailable.
    return !m_pLevelEntry || m_pLevelEntry->m_ID == 0 ||
           m_pLevelEntry->m_iLevelType == KQLEVEL_TYPE_END_OF_MAP ||
           (index < m_pLevelEntry->m_aAvailableItems.size() &&
            m_pLevelEntry->m_aAvailableItems[index] != 0);
}

std::shared_ptr<KQItem> KQLevelRuntime::WrapItem(std::shared_ptr<KQItem> item,
                                                 size_t /*index*/) const {
    return item;
}

bool KQLevelRuntime::CreateInitGenObjects() {
    m_aInitialGenObjs.clear();
    const std::vector<KQGenDropObjects::Column>& columns =
        m_kLevelData.m_GenDropObjects.GetColumns();
    // No columns is a valid level without prescribed pieces, and m_aInitialGenObjs then stays
    // empty.
    if (columns.empty()) {
        return true;
    }
    QOR_REQUIRE(static_cast<int32_t>(columns.size()) == m_kLevelData.m_CellMapData.GetCellMapSize(),
                "gen drop object column num must be equal to map size");
    for (const KQGenDropObjects::Column& column : columns) {
        // Every column gets a queue, even one without records, so that the index in
        // m_aInitialGenObjs remains the board column.
        std::deque<KQINITIAL_GEN_OBJECT>& queue = m_aInitialGenObjs.emplace_back();
        for (const KQObjectData2& record : column) {
            queue.push_back({record.m_iType, record.m_bIsAngry});
        }
    }
    return true;
}

int32_t KQLevelRuntime::CalcLevelDifficulty() {
    // The progress record knows only the levels of the level logic's tables: in simulation
    // mode every play is a first one.
    const KQUserDataBase::LEVEL_DATA* record = m_pLevelLogic && m_pUserData && m_pLevelEntry
                                                   ? m_pUserData->GetLevelData(m_pLevelEntry->m_ID)
                                                   : nullptr;
    const int32_t firstTime = m_pLevelEntry ? m_pLevelEntry->m_iDiffFirstTimePlay : 0;
    // Failures 0 and 1 use the first-play value, 2 to 5 give 0, 6 to 9 the six-times value, and 10
    // or more the ten-times value. From the second failure on, a paid main record gets 0 instead:
    // 7 failures give m_iDiffFailSixTimes, or 0 for a payer.
    if (!record || record->m_iFailedTimes <= 1) {
        return firstTime;
    }
    const std::shared_ptr<KQUserData> mainRecord = m_pUserData->GetAsUserData();
    if (mainRecord && mainRecord->isPaid()) {
        return 0;
    }
    // The higher bound is tested first; the other way round, 12 failures would already match the
    // test for more than 5.
    if (record->m_iFailedTimes > 9) {
        // No null check is needed: a record is looked up only when m_pLevelEntry is set.
        return m_pLevelEntry->m_iDiffFailTenTimes;
    }
    if (record->m_iFailedTimes > 5) {
        return m_pLevelEntry->m_iDiffFailSixTimes;
    }
    return 0;
}

void KQLevelRuntime::DoWhenGameStart(KQLevelArchiver* archiver) {
    m_bInGame = true;
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        const std::shared_ptr<KQAnimation> animation = runtime->GetAnimation();
        if (ISyncUserDataLayer* layer = animation ? animation->GetSyncUserDataLayer() : nullptr) {
            layer->setVisible(false);
        }
        runtime->RecordBeginLevel(GetLevelId());
    }
    // Kept as a plain pointer and not owned. Null is allowed, as in a headless play.
    m_pLevelArchiver = archiver;
}

bool KQLevelRuntime::StartGame(KQLevelArchiver* archiver) {
    DoWhenGameStart(archiver);
    QOR_REQUIRE(m_pUserData != nullptr, "Userdata must be valid!");
    // Tested before the set-up, so a player without a life does not use up a boss fight.
    if (m_pUserData->GetCurrentLifeCount() == 0) {
        QorLog("No more lives!\n");
        return false;
    }
    // The set-up may fail (an unaffordable boss fight): the life is taken only after it.
    if (!SetupNewGame()) {
        QorLog(2, "KQLevelRuntime::StartGame, failed to setup a new game!");
        return false;
    }
    m_pUserData->DecreaseLife();
    // Has to follow SetupNewGame, which resets the moves and the time and would overwrite what the
    // boosts add.
    ApplyPreLevelBoosts();
    if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
        pricing->LogGameStart();
    }
    return true;
}

bool KQLevelRuntime::SetupNewGame() {
    // Asked before the counters change, so a refused boss fight leaves them as they were.
    if (m_pLevelEntry->m_iLevelType == KQLEVEL_TYPE_BOSS && m_pLevelLogic &&
        !m_pLevelLogic->UseBossFightLevel(GetLevelId(), m_iBossFightLv)) {
        return false;
    }
    m_iCurMoveLeft = m_iInitMoveCount;
    m_fTimeLeft = static_cast<float>(m_kLevelData.m_iSeconds);
    SetCurStep(0);
    m_iCurMoveUsed = 0;
    return true;
}

void KQLevelRuntime::ApplyPreLevelBoosts() {
    if (!m_pLevelLogic) {
        QorLog("No level logic, so do not use boost items");
        return;
    }
    // The boost flags exist only in world table rows; a level from any other table starts without
    // boosts.
    const auto* worldEntry = dynamic_cast<const LEVEL_WORLD_TABLE_ENTRY*>(m_pLevelEntry);
    if (!worldEntry) {
        return;
    }
    KQUserDataBase& userData = *m_pUserData;
    // Takes one item from the player and marks its type as used in this game. It does not look at
    // the stock itself, so callers test the count first.
    const auto useBoost = [&](KQBOOST_ITEM_TYPES type) {
        userData.UseBoostItem(type);
        m_aBoosterUsed[static_cast<size_t>(type)] = true;
    };
    if (worldEntry->m_aBoostItems[KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME]) {
        if (GetGameMode() == 1) {
            if (userData.GetBoostItemCount(KQBOOST_ITEM_PLUS15_SECONDS) > 0) {
                // The sum is cut to whole seconds; the time set just before is whole already, so
                // 60 becomes 75.
                m_fTimeLeft = static_cast<float>(static_cast<int32_t>(m_fTimeLeft + 15));
                useBoost(KQBOOST_ITEM_PLUS15_SECONDS);
            }
        } else {
            // The two move boosts are independent and add up: with one of each in stock, 20 moves
            // become 25 and then 27.
            if (userData.GetBoostItemCount(KQBOOST_ITEM_PLUS5_MOVES) > 0) {
                SetLeftMoves(m_iCurMoveLeft + 5);
                useBoost(KQBOOST_ITEM_PLUS5_MOVES);
            }
            if (userData.GetBoostItemCount(KQBOOST_ITEM_PLUS2_MOVES) > 0) {
                SetLeftMoves(m_iCurMoveLeft + 2);
                useBoost(KQBOOST_ITEM_PLUS2_MOVES);
            }
        }
    }
    if (worldEntry->m_aBoostItems[KQLEVEL_BOOSTITEM_ERASE_CELL]) {
        if (const std::shared_ptr<KQUserData> mainRecord = userData.GetAsUserData()) {
            // The purchase holds for one level: the flag moves from the player record into this
            // runtime and is cleared there, or the next level would receive it as well.
            m_bBuyPreClamp = mainRecord->GetBuyClampBeforeLevel();
            if (m_bBuyPreClamp) {
                mainRecord->SetBuyClampBeforeLevel(false);
            }
        }
    }
    if (worldEntry->m_aBoostItems[KQLEVEL_BOOSTITEM_BOOMS] &&
        userData.GetBoostItemCount(KQBOOST_ITEM_BOOMS) > 0) {
        InsertBooms(kPreLevelBooms);
        useBoost(KQBOOST_ITEM_BOOMS);
    }
}

void KQLevelRuntime::InsertBooms(int32_t n) {
    const KQObjectSet movable = m_pCellMap->FindAllMovableObjects();
    std::vector<std::shared_ptr<KQObject>> objects(movable.begin(), movable.end());
    // Shuffles the candidates by swapping each position with a random one from 0 to i, so the
    // first entries are a random choice without repeats. The cast to an unsigned type before the
    // remainder keeps the index within that range.
    for (size_t i = 1; i < objects.size(); ++i) {
        std::swap(objects[i], objects[static_cast<size_t>(KQRandomNext()) % (i + 1)]);
    }
    // A negative n counts as 0, and a board with fewer movable objects than n has all of them
    // chosen: n = 3 with 2 objects gives 2.
    const size_t count = std::min(objects.size(), static_cast<size_t>(std::max(n, 0)));
    for (size_t i = 0; i < count; ++i) {
        if (const std::shared_ptr<KQCell> cell = objects[i]->GetParentCell()) {
            // The boom takes the place of the chosen object in its cell; an object without a
            // parent cell is passed over and no other is chosen for it.
            cell->SetCellObject(CreateObject(KQOBJECT_TYPE_BOOM));
        }
    }
}
