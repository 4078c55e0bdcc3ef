/*
 * Runs a level of the weekly event on top of the base level runtime, with the event row deciding
 * extra prices, continues and rewards. Initialize must succeed first, since it sets the row that
 * later methods read without a check. StartGame then sets up the level, settles its waiting time
 * and reports the start. At the end UpdateResultToUserData marks the level as dirty in the event
 * user data, and SyncUserDataToServer hands that same data to the week event logic for upload.
 */
#include "KQEventLevelRuntime.h"

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemWeekEvent.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The operation only names the caller in the log. Null means that the runtime or its week logic is
// missing, and each caller decides what that costs: StartGame refuses to start, while the upload
// is skipped.
std::shared_ptr<KQWeekEventLogic> WeekEventLogic(const char* operation) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    std::shared_ptr<KQWeekEventLogic> logic = runtime ? runtime->GetWeekEventLogic() : nullptr;
    if (!logic) {
        QorLog(2, "KQEventLevelRuntime::%s, no week event logic", operation);
    }
    return logic;
}

}  // namespace

// Only constructs the object; the event row stays null until Initialize succeeds.
std::shared_ptr<KQEventLevelRuntime> KQEventLevelRuntime::Create() {
    return std::make_shared<KQEventLevelRuntime>();
}

bool KQEventLevelRuntime::Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic,
                                     const KQLevelData& levelData,
                                     const std::shared_ptr<KQUserDataBase>& userData,
                                     const LEVEL_TABLE_ENTRY* levelEntry) {
    // GetEventUserData later uses an unchecked static cast, which is valid only because this check
    // has established the type.
    QOR_REQUIRE(std::dynamic_pointer_cast<KQEventUserData>(userData) != nullptr,
                "Event levels keep their records in the event user data");
    QOR_REQUIRE(levelEntry != nullptr, "LevelRuntime rely on Level Config");
    // The items read the event row while the base set-up creates them.
    if (!levelLogic) {
        QorLog(2, "Hey! level logic is necessary for event levels");
        return false;
    }
    // The row is borrowed, not copied, so the level logic's table has to outlive this runtime.
    const LEVEL_EVENT_TABLE_ENTRY* eventEntry = levelLogic->GetLevelEventEntry(levelEntry->m_ID);
    if (!eventEntry) {
        QorLog(2, "KQEventLevelRuntime::Initialize, level %d has no event row", levelEntry->m_ID);
        return false;
    }
    // Kept so that a failed base set-up puts back the row of the last successful one, or null on
    // first use.
    const LEVEL_EVENT_TABLE_ENTRY* previous = m_pEventEntry;
    m_pEventEntry = eventEntry;
    if (!KQLevelRuntime::Initialize(levelLogic, levelData, userData, levelEntry)) {
        m_pEventEntry = previous;
        return false;
    }
    return true;
}

// The order matters: a failed set-up returns before anything is paid, and the server hears of the
// start only after the payment and DoWhenGameStart have gone through.
bool KQEventLevelRuntime::StartGame(KQLevelArchiver* archiver) {
    if (!SetupNewGame()) {
        QorLog(2, "KQEventLevelRuntime::StartGame, failed to setup a new game!");
        return false;
    }
    const std::shared_ptr<KQWeekEventLogic> week = WeekEventLogic("StartGame");
    if (!week) {
        return false;
    }
    if (!week->BuyLevelTime(GetLevelId())) {
        QorLog(2, "KQEventLevelRuntime::StartGame, the wait of level %d is not paid", GetLevelId());
        return false;
    }
    DoWhenGameStart(archiver);
    week->NotifyLevelStartToSever(GetLevelId());
    return true;
}

int32_t KQEventLevelRuntime::GetOutOfMovePrice() {
    // A merchandise price of 70 with 20 extra crystals in the row gives 90.
    return GetMerchandisePrice(OutOfMoveMerchandiseName()) + GetLevelEntry()->m_iExtra5MovesCrystal;
}

int32_t KQEventLevelRuntime::GetAdjustedSaveClimberPrice(int32_t price) {
    const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance();
    // The script is asked about the continue being offered, not those already used: with none used
    // so far it receives 1. Without the helper the price passes through unchanged.
    const int32_t adjusted =
        pricing ? pricing->GetSaveClimberPrice(price, GetPlayOnTimes() + 1) : price;
    QorLog("price adapter change price from %d to %d (+5 moves)", price, adjusted);
    return adjusted;
}

int32_t KQEventLevelRuntime::GetLeftPlayOnTimes() const {
    // A row that allows 3 continues leaves 2 after one play-on.
    return m_pEventEntry->m_iAvailable5Moves - GetPlayOnTimes();
}

bool KQEventLevelRuntime::AdvanceCurrentLevel() {
    if (!GetLevelLogic()) {
        QorLog(2, "advance current level must have valid level logic");
        return false;
    }
    KQUserDataBase& userData = *GetUserData();
    const int32_t next = userData.GetCurrentLevel() + 1;
    userData.SetCurrentLevel(next, false);
    // The level is read back because the setter may not have taken the value. With current level
    // 10003, anything but 10004 here is fatal.
    QOR_REQUIRE(userData.GetCurrentLevel() == next, "Next level id should be valid");
    return true;
}

bool KQEventLevelRuntime::UpdateResultToUserData(bool success) {
    KQLevelRuntime::UpdateResultToUserData(success);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const int64_t now = runtime ? runtime->GetServerTime() : KQClock::Get().WallSeconds();
    // Marked before the early returns below, so a lost level is uploaded as well as a won one. The
    // time is the server's, or the device clock's when there is no runtime.
    GetEventUserData()->SetDirtyLevel(GetLevelId(), static_cast<int32_t>(now));
    // Either value above 0 is enough to go on: a row with extra reward 0 and extra score 50 still
    // reaches ExecuteReward and the event below.
    if (!success || !IsCurrentLevel() ||
        (m_pEventEntry->m_iExtraReward <= 0 && m_pEventEntry->m_iExtraScore <= 0)) {
        return true;
    }
    const std::shared_ptr<KQRewardLogic> rewards = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!rewards) {
        QorLog(2, "KQEventLevelRuntime::UpdateResultToUserData, no reward logic for reward %d",
               m_pEventEntry->m_iExtraReward);
        return true;
    }
    rewards->ExecuteReward(m_pEventEntry->m_iExtraReward, nullptr);
    // Dispatched after the reward has run, so listeners can count on ExecuteReward having been
    // called.
    QorEventManager::GetInstance()->DispatchEvent(KQEventLevelRewardExecutedEvent(
        std::static_pointer_cast<KQEventLevelRuntime>(SharedThis()), m_pEventEntry));
    return true;
}

// Returns true even without week logic; the missing logic shows only in the log.
bool KQEventLevelRuntime::SyncUserDataToServer() {
    if (const std::shared_ptr<KQWeekEventLogic> week = WeekEventLogic("SyncUserDataToServer")) {
        week->UploadLevel(GetEventUserData());
    }
    return true;
}

// With grants of 3, 0 and 1, indexes 0 and 2 are offered, while 1 and anything past the end are
// not.
bool KQEventLevelRuntime::IsItemAvailable(size_t index) const {
    const LEVEL_TABLE_ENTRY* row = GetLevelEntry();
    if (!row || row->m_ID == 0 || row->m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
        return true;
    }
    return index < row->m_aAvailableItems.size() && row->m_aAvailableItems[index] > 0;
}

std::shared_ptr<KQItem> KQEventLevelRuntime::WrapItem(std::shared_ptr<KQItem> item,
                                                      size_t index) const {
    const LEVEL_TABLE_ENTRY* row = GetLevelEntry();
    // Items offered without a row, or beyond its grants, are wrapped with a count of 0.
    const int32_t count =
        row && index < row->m_aAvailableItems.size() ? row->m_aAvailableItems[index] : 0;
    return std::make_shared<KQItemWeekEvent>(std::move(item), count);
}

std::shared_ptr<KQEventUserData> KQEventLevelRuntime::GetEventUserData() const {
    return std::static_pointer_cast<KQEventUserData>(GetUserData());
}
