/*
 * Answers questions about levels by joining three row tables (world, week event, balloon event)
 * with the player's two progress records. An id is first matched to its table by range, and the
 * row found then decides type, price and show id. Init has to run first, as it stores the records
 * and the world table and reads the star thresholds; the event tables arrive later through signal
 * connections and may be null at any time. Lookups return pointers into the bound tables, while
 * the Required lookups abort when the row is missing.
 */
#include "KQLevelLogic.h"

#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Binds the logic's current table now and again whenever the logic becomes ready.
template <typename Logic, typename Bind>
boost::signals2::connection FollowEventTable(const std::shared_ptr<Logic>& logic, Bind bind) {
    // Binds at once, since a logic that is already ready may send no further signal. A null table
    // is passed on too and leaves the event unbound.
    bind(logic->GetLevelTable());
    // The logic owns the signal, so the slot holds it weakly.
    std::weak_ptr<Logic> weakLogic = logic;
    // The connection is handed back so that the caller can end it; the slot keeps its own copy of
    // bind.
    return logic->GetStateChangedSignal().connect([weakLogic, bind](int32_t state) {
        std::shared_ptr<Logic> current = weakLogic.lock();
        if (current && state == Logic::kStateReady) {
            bind(current->GetLevelTable());
        }
    });
}

}  // namespace

bool KQLevelLogic::Init(std::shared_ptr<KQUserDataBase> userData,
                        std::shared_ptr<KQUserDataBase> weekUserData,
                        std::shared_ptr<const WorldTable> worldTable) {
    m_pUserData = std::move(userData);
    m_pWeekUserData = std::move(weekUserData);
    m_pWorldTable = std::move(worldTable);
    if (m_pWorldTable == nullptr) {
        QorLog(2, "KQLevelLogic::Init, no world level table");
        return false;
    }
    // Starts from nothing, so that a second Init does not count the same stars twice.
    m_mapStars.clear();
    m_iTotalStarCount = 0;
    for (const LEVEL_WORLD_TABLE_ENTRY& entry : m_pWorldTable->GetEntries()) {
        // These rows are places on the map without stars to earn, so they get no thresholds and
        // add nothing to the total.
        if (entry.m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            entry.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        const std::shared_ptr<KQLevelData> data = entry.LoadLevelData();
        if (data == nullptr) {
            continue;
        }
        // The leading 0 shifts the thresholds by one, so that the star count itself is the index:
        // element 2 holds the score for two stars.
        m_mapStars[entry.m_ID] = {0, data->m_aStars[0], data->m_aStars[1], data->m_aStars[2]};
        m_iTotalStarCount += 3;
    }
    return true;
}

void KQLevelLogic::InitWhenUserLogin() {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (runtime == nullptr) {
        QorLog(2,
               "KQLevelLogic::InitWhenUserLogin, no game runtime: the event tables stay unbound");
        return;
    }
    if (std::shared_ptr<KQWeekEventLogic> week = runtime->GetWeekEventLogic()) {
        // Assigning to the scoped connection cuts the earlier one. The member also cuts it when
        // this object is destroyed, which is why the slot may capture a plain this.
        m_kWeekEventConnection = FollowEventTable(
            week,
            [this](std::shared_ptr<const WeekTable> table) { BindWeekTable(std::move(table)); });
    }
    if (std::shared_ptr<KQBalloonEventLogic> balloon = runtime->GetBalloonEventLogic()) {
        m_kBalloonEventConnection =
            FollowEventTable(balloon, [this](std::shared_ptr<const BalloonTable> table) {
                BindBalloonTable(std::move(table));
            });
    }
}

// Drops this object's share of the old table. Row pointers taken from that table may dangle
// afterwards, so callers should look rows up again instead of keeping them.
void KQLevelLogic::BindWeekTable(std::shared_ptr<const WeekTable> weekTable) {
    m_pWeekTable = std::move(weekTable);
}

void KQLevelLogic::BindBalloonTable(std::shared_ptr<const BalloonTable> balloonTable) {
    m_pBalloonTable = std::move(balloonTable);
}

const LEVEL_TABLE_ENTRY* KQLevelLogic::GetLevelEntry(int32_t levelId) const {
    // The range checks are false without a bound table, so they also guard the dereference below
    // them. An event id whose table is not bound falls through to the world lookup.
    if (IsBalloonLevel(levelId)) {
        return m_pBalloonTable->GetLevelByID(levelId);
    }
    if (IsEventLevel(levelId)) {
        return m_pWeekTable->GetLevelByID(levelId);
    }
    return GetLevelWorldEntry(levelId);
}

const LEVEL_WORLD_TABLE_ENTRY* KQLevelLogic::GetLevelWorldEntry(int32_t levelId) const {
    if (m_pWorldTable == nullptr) {
        QorLog(2, "No such Level Exist %d!", levelId);
        return nullptr;
    }
    return m_pWorldTable->GetLevelByID(levelId);
}

const LEVEL_EVENT_TABLE_ENTRY* KQLevelLogic::GetLevelEventEntry(int32_t levelId) const {
    return IsEventLevel(levelId) ? m_pWeekTable->GetLevelByID(levelId) : nullptr;
}

const LEVEL_BALLOON_TABLE_ENTRY* KQLevelLogic::GetLevelBalloonEntry(int32_t levelId) const {
    return IsBalloonLevel(levelId) ? m_pBalloonTable->GetLevelByID(levelId) : nullptr;
}

int32_t KQLevelLogic::GetLevelWorldEntryCount() const {
    return m_pWorldTable != nullptr ? static_cast<int32_t>(m_pWorldTable->GetEntries().size()) : 0;
}

int32_t KQLevelLogic::GetLevelEventEntryCount() const {
    return m_pWeekTable != nullptr ? static_cast<int32_t>(m_pWeekTable->GetEntries().size()) : 0;
}

const LEVEL_WORLD_TABLE_ENTRY* KQLevelLogic::GetLevelWorldEntryByIndex(int32_t index) const {
    // A missing table counts 0 rows, so this check rejects every index before the table is
    // touched.
    if (index < 0 || index >= GetLevelWorldEntryCount()) {
        QorLog(2, "GetLevelWorldEntryByIndex, index out of range: %d", index);
        return nullptr;
    }
    return &m_pWorldTable->GetEntries()[static_cast<std::size_t>(index)];
}

const LEVEL_EVENT_TABLE_ENTRY* KQLevelLogic::GetLevelEventEntryByIndex(int32_t index) const {
    if (index < 0 || index >= GetLevelEventEntryCount()) {
        QorLog(2, "GetLevelEventEntryByIndex, index out of range: %d", index);
        return nullptr;
    }
    return &m_pWeekTable->GetEntries()[static_cast<std::size_t>(index)];
}

bool KQLevelLogic::LevelWorldExists(int32_t levelId) const {
    return m_pWorldTable != nullptr && m_pWorldTable->HasLevel(levelId);
}

bool KQLevelLogic::LevelEventExists(int32_t levelId) const {
    return m_pWeekTable != nullptr && m_pWeekTable->HasLevel(levelId);
}

bool KQLevelLogic::IsEventLevel(int32_t levelId) const {
    return m_pWeekTable != nullptr && m_pWeekTable->IsAvailableLevelId(levelId);
}

bool KQLevelLogic::IsEventLevel(const LEVEL_TABLE_ENTRY* entry) const {
    return entry != nullptr && entry->m_bIsWeekEvent;
}

bool KQLevelLogic::IsBalloonLevel(int32_t levelId) const {
    return m_pBalloonTable != nullptr && m_pBalloonTable->IsAvailableLevelId(levelId);
}

int32_t KQLevelLogic::GetMaxLevelWorldID() const {
    return m_pWorldTable != nullptr ? m_pWorldTable->GetMaxAvailableLevelId() : 0;
}

int32_t KQLevelLogic::GetMaxLevelEventID() const {
    return m_pWeekTable != nullptr ? m_pWeekTable->GetMaxAvailableLevelId() : 0;
}

// Takes the last row by position, whereas GetMaxLevelWorldID asks the table for its largest
// available id.
int32_t KQLevelLogic::GetMaxPlayableLevelID() const {
    const int32_t count = GetLevelWorldEntryCount();
    return count > 0 ? GetLevelWorldEntryByIndex(count - 1)->m_ID : 0;
}

std::shared_ptr<KQUserDataBase> KQLevelLogic::GetUserDataByLevelType(bool isWeekEvent) const {
    return isWeekEvent ? m_pWeekUserData : m_pUserData;
}

KQUserDataBase::LEVEL_DATA* KQLevelLogic::GetUserLevelDataById(int32_t levelId) const {
    // Ids outside the week range, balloon ids among them, are looked up in the main record.
    const std::shared_ptr<KQUserDataBase> userData = GetUserDataByLevelType(IsEventLevel(levelId));
    return userData != nullptr ? userData->GetLevelData(levelId) : nullptr;
}

std::shared_ptr<KQLevelData> KQLevelLogic::LoadLevelDataByID(int32_t levelId) const {
    const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(levelId);
    return entry != nullptr ? entry->LoadLevelData() : nullptr;
}

int32_t KQLevelLogic::GetStarByScore(int32_t levelId, int32_t score) const {
    if (!LevelWorldExists(levelId) ||
        m_pWorldTable->GetLevelByID(levelId)->m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
        return 0;
    }
    const auto stars = m_mapStars.find(levelId);
    if (stars == m_mapStars.end()) {
        return 0;
    }
    // Goes from the highest threshold down, so the first one reached is the best rating. With
    // thresholds 1000, 2000 and 3000, a score of 2500 fails at 3, passes at 2 and gives 2 stars;
    // 999 passes none and gives 0.
    for (int32_t star = 3; star > 0; --star) {
        if (score >= stars->second[static_cast<std::size_t>(star)]) {
            return star;
        }
    }
    return 0;
}

bool KQLevelLogic::IsLevelVisible(const LEVEL_TABLE_ENTRY* /*entry*/) const {
    return true;
}

// The row's week flag picks the record, so week levels are judged by the week progress. An
// obstacle row counts as open until the player's current level has moved past it.
bool KQLevelLogic::IsLevelOpen(const LEVEL_TABLE_ENTRY* entry) const {
    QOR_REQUIRE(entry != nullptr, "IsLevelOpen needs a level row");
    const std::shared_ptr<KQUserDataBase> userData = GetUserDataByLevelType(entry->m_bIsWeekEvent);
    switch (entry->m_iLevelType) {
        case KQLEVEL_TYPE_OBSTACLE:
            return userData->GetCurrentLevel() <= entry->m_ID;
        case KQLEVEL_TYPE_END_OF_MAP:
        case KQLEVEL_TYPE_BONUS:
            return true;
        default: {
            // Without a record of its own, a level is open just when it is the player's current
            // one.
            const KQUserDataBase::LEVEL_DATA* record = userData->GetLevelData(entry->m_ID);
            return record != nullptr ? record->m_bIsOpened
                                     : userData->GetCurrentLevel() == entry->m_ID;
        }
    }
}

int32_t KQLevelLogic::GetLevelStar(const LEVEL_TABLE_ENTRY* entry) const {
    if (entry == nullptr) {
        return 0;
    }
    const std::shared_ptr<KQUserDataBase> userData = GetUserDataByLevelType(entry->m_bIsWeekEvent);
    const KQUserDataBase::LEVEL_DATA* record =
        userData != nullptr ? userData->GetLevelData(entry->m_ID) : nullptr;
    return record != nullptr ? record->m_iStar : 0;
}

// When the current level has no world row, for instance past the end of the table, the last row
// stands in for it.
int32_t KQLevelLogic::GetCurrentMaxCloudID() const {
    const int32_t currentLevel = m_pUserData->GetCurrentLevel();
    if (LevelWorldExists(currentLevel)) {
        return m_pWorldTable->GetLevelByID(currentLevel)->m_iCloudId;
    }
    const int32_t count = GetLevelWorldEntryCount();
    return count > 0 ? GetLevelWorldEntryByIndex(count - 1)->m_iCloudId : 0;
}

int32_t KQLevelLogic::GetMaxVisibleLevelID() const {
    const int32_t maxCloudId = GetCurrentMaxCloudID();
    int32_t lastPassed = 1;
    if (m_pWorldTable == nullptr) {
        return lastPassed;
    }
    for (const LEVEL_WORLD_TABLE_ENTRY& entry : m_pWorldTable->GetEntries()) {
        // Stopping here relies on rows sorted by cloud id. With cloud ids 1, 1, 2, 3 on levels 1
        // to 4 and a maximum of 2, the loop stops at level 4 and returns 3.
        if (entry.m_iCloudId > maxCloudId) {
            break;
        }
        lastPassed = entry.m_ID;
    }
    return lastPassed;
}

bool KQLevelLogic::CanGenerateDailyMissionOnLevel(int32_t levelId) const {
    return LevelWorldExists(levelId) &&
           m_pWorldTable->GetLevelByID(levelId)->m_iLevelType != KQLEVEL_TYPE_END_OF_MAP;
}

int32_t KQLevelLogic::GetPnLoginRewardLevelId() const {
    const int32_t currentLevel = m_pUserData->GetCurrentLevel();
    // Aborts when the current level has no world row. The neighbour's own type is not checked: on
    // an obstacle at 40 the result is 41, whatever kind of row 41 is.
    switch (RequiredWorldEntry(currentLevel).m_iLevelType) {
        case KQLEVEL_TYPE_OBSTACLE:
        case KQLEVEL_TYPE_BONUS:
            return currentLevel + 1;
        case KQLEVEL_TYPE_END_OF_MAP:
            return currentLevel - 1;
        default:
            return currentLevel;
    }
}

std::string KQLevelLogic::GetLevelShowIdDescription(int32_t levelId) const {
    const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(levelId);
    if (entry == nullptr) {
        return STR("Max");
    }
    // The bonus type is tested first, so a bonus row of the week event reads "Bonus" and not
    // "Garden".
    const char* format = entry->m_iLevelType == KQLEVEL_TYPE_BONUS ? "Bonus %d"
                         : IsEventLevel(levelId)                   ? "Garden %d"
                                                                   : "Level %d";
    // The localized format holds one "%d"; filled by hand, as the format is not a literal.
    std::string text = STR(format);
    // Swaps the two characters of the placeholder for the number; a translation without a
    // placeholder is returned as it is.
    const std::size_t number = text.find("%d");
    if (number != std::string::npos) {
        text.replace(number, 2, std::to_string(entry->m_iShowId));
    }
    return text;
}

int32_t KQLevelLogic::GetMaxShowId(int32_t levelId) const {
    const LEVEL_TABLE_ENTRY* entry = GetLevelEntry(levelId);
    if (entry == nullptr || entry->m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
        return -1;
    }
    if (entry->m_iLevelType == KQLEVEL_TYPE_OBSTACLE || entry->m_iLevelType == KQLEVEL_TYPE_BONUS) {
        // Looks back a single id. An obstacle right after a level with show id 15 gives 15; if the
        // row before is itself an obstacle or bonus row, that row's own show id is used.
        const LEVEL_TABLE_ENTRY* previous = GetLevelEntry(levelId - 1);
        return previous != nullptr ? previous->m_iShowId : -1;
    }
    return entry->m_iShowId;
}

int32_t KQLevelLogic::GetUnlockPrice(int32_t levelId) const {
    return RequiredWorldEntry(levelId).m_iUnlockPrice;
}

int32_t KQLevelLogic::GetFightBossCost(int32_t levelId) const {
    return RequiredWorldEntry(levelId).m_iFruitCost;
}

bool KQLevelLogic::CanUseBossFightLevel(int32_t levelId, int32_t fightLevel) const {
    // A fruit cost of 5 at fight level 3 needs 15 fruit: 15 is enough, 14 is not. An id without a
    // world row aborts in the cost lookup.
    return m_pUserData->GetFruitCount() >= fightLevel * GetFightBossCost(levelId);
}

bool KQLevelLogic::UseBossFightLevel(int32_t levelId, int32_t fightLevel) {
    // The same check guards the payment, so the fruit count cannot drop below zero for a positive
    // cost.
    if (!CanUseBossFightLevel(levelId, fightLevel)) {
        return false;
    }
    m_pUserData->SetFruitCount(m_pUserData->GetFruitCount() -
                               fightLevel * GetFightBossCost(levelId));
    return true;
}

const LEVEL_WORLD_TABLE_ENTRY& KQLevelLogic::RequiredWorldEntry(int32_t levelId) const {
    const LEVEL_WORLD_TABLE_ENTRY* entry = GetLevelWorldEntry(levelId);
    if (entry == nullptr) {
        // Prints the id before aborting, so that the failure report shows which level was asked
        // for.
        QOR_CONTEXT().print_current_val(levelId, "levelId");
        AbortWithError("KQLevelLogic needs a world row of the level");
    }
    return *entry;
}
