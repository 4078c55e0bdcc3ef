/*
 * Runs one balloon level from set-up to upload, leaving prices, payment and the server messages to
 * the balloon event logic, which is looked up from the game runtime at each use. Initialize has to
 * succeed before StartGame, which sets the level up, pays for the play and then announces it. At
 * the end UpdateResultToUserData writes the score and the play into the player record, and
 * SyncUserDataToServer hands that same record to the event logic for upload.
 */
#include "KQBalloonLevelRuntime.h"

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemBalloonEvent.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Ids above this are balloon rows; the rows' item counts apply only to them.
constexpr int32_t kLastNonBalloonLevelId = 20000;

// Null when the runtime or its balloon logic is absent; the log line names the calling operation,
// and each caller picks its own fallback.
std::shared_ptr<KQBalloonEventLogic> BalloonEventLogic(const char* operation) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    std::shared_ptr<KQBalloonEventLogic> logic =
        runtime ? runtime->GetBalloonEventLogic() : nullptr;
    if (!logic) {
        QorLog(2, "KQBalloonLevelRuntime::%s, no balloon event logic", operation);
    }
    return logic;
}

}  // namespace

std::shared_ptr<KQBalloonLevelRuntime> KQBalloonLevelRuntime::Create() {
    return std::make_shared<KQBalloonLevelRuntime>();
}

bool KQBalloonLevelRuntime::Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic,
                                       const KQLevelData& levelData,
                                       const std::shared_ptr<KQUserDataBase>& userData,
                                       const LEVEL_TABLE_ENTRY* levelEntry) {
    const int32_t levelId = levelEntry ? levelEntry->m_ID : 0;
    // The row is looked up before the base set-up, so a level without one is refused while the
    // base is still untouched. A null entry is looked up as id 0.
    const LEVEL_BALLOON_TABLE_ENTRY* balloonEntry =
        levelLogic ? levelLogic->GetLevelBalloonEntry(levelId) : nullptr;
    if (!balloonEntry) {
        QorLog(2, "KQBalloonLevelRuntime::Initialize, level %d has no balloon row", levelId);
        return false;
    }
    if (!KQLevelRuntime::Initialize(levelLogic, levelData, userData, levelEntry)) {
        return false;
    }
    // Kept only once the base has accepted the level, so a failed Initialize does not change what
    // GetBalloonEntry returns.
    m_pBalloonEntry = balloonEntry;
    return true;
}

bool KQBalloonLevelRuntime::StartGame(KQLevelArchiver* archiver) {
    // Only a boss row pays at the set-up; a downloaded table may still name one.
    if (!SetupNewGame()) {
        QorLog(2, "KQBalloonLevelRuntime::StartGame, failed to setup a new game!");
        return false;
    }
    const std::shared_ptr<KQBalloonEventLogic> balloon = BalloonEventLogic("StartGame");
    if (!balloon) {
        return false;
    }
    // Payment follows the set-up, so a level that cannot be set up costs nothing, and precedes the
    // start steps, so an unpaid play is neither started nor reported to the server.
    if (!balloon->BuyLevelTime()) {
        QorLog(2, "KQBalloonLevelRuntime::StartGame, today's play of level %d is not paid",
               GetLevelId());
        return false;
    }
    DoWhenGameStart(archiver);
    balloon->NotifyLevelStartToSever();
    balloon->InitBuyItemRecord();
    return true;
}

int32_t KQBalloonLevelRuntime::GetClimberOutPrice() {
    const std::shared_ptr<KQBalloonEventLogic> balloon = BalloonEventLogic("GetClimberOutPrice");
    // The play-on count serves as the number of saves already bought. With a base of 10 and a
    // power of 2, two earlier saves make the next one cost 10 × 2^2 = 40.
    return balloon ? balloon->GetSaveBalloonPrice(GetPlayOnTimes()) : 0;
}

int32_t KQBalloonLevelRuntime::GetAdjustedSaveClimberPrice(int32_t /*price*/) {
    return GetClimberOutPrice();
}

void KQBalloonLevelRuntime::OnPurchaseItem(KQITEM_TYPES type) {
    KQLevelRuntime::OnPurchaseItem(type);
    if (const std::shared_ptr<KQBalloonEventLogic> balloon = BalloonEventLogic("OnPurchaseItem")) {
        balloon->BuyItem(type);
    }
}

bool KQBalloonLevelRuntime::UpdateResultToUserData(bool /*success*/) {
    const KQLEVEL_RESULT result = GetLevelResult();
    // Only the first target is examined: unless it is a climber target, neither score, play time
    // nor play count changes, and the caller still gets true.
    if (result.aTargetsInfo.empty() || !result.aTargetsInfo.front().bIsClimber) {
        return true;
    }
    const std::shared_ptr<KQUserData> record = GetUserData()->GetAsUserData();
    if (!record) {
        QorLog(2, "KQBalloonLevelRuntime::UpdateResultToUserData, level %d has no player record",
               GetLevelId());
        return true;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // The event's daily slots run on server time, so the play is stamped with it; the device clock
    // serves only when there is no runtime.
    const int64_t now = runtime ? runtime->GetServerTime() : KQClock::Get().WallSeconds();
    record->AddBalloonEventScore(result.aTargetsInfo.front().iCurCount);
    record->SetBalloonLastPlayTime(static_cast<int32_t>(now));
    record->IncreaseBalloonPlayTime();
    return true;
}

bool KQBalloonLevelRuntime::SyncUserDataToServer() {
    // The base result is dropped, so the balloon score is uploaded whatever the base sync reports.
    KQLevelRuntime::SyncUserDataToServer();
    const std::shared_ptr<KQUserData> record = GetUserData()->GetAsUserData();
    const std::shared_ptr<KQBalloonEventLogic> balloon =
        record ? BalloonEventLogic("SyncUserDataToServer") : nullptr;
    if (balloon) {
        balloon->UploadLevel(record);
    }
    return true;
}

bool KQBalloonLevelRuntime::IsItemAvailable(size_t index) const {
    const LEVEL_TABLE_ENTRY* row = GetLevelEntry();
    if (!row || row->m_ID <= kLastNonBalloonLevelId) {
        return true;
    }
    // An index past the end of the row's list counts as not offered. With counts {3, 0}, item 0 is
    // available while items 1 and 2 are not.
    return index < row->m_aAvailableItems.size() && row->m_aAvailableItems[index] > 0;
}

std::shared_ptr<KQItem> KQBalloonLevelRuntime::WrapItem(std::shared_ptr<KQItem> item,
                                                        size_t /*index*/) const {
    return std::make_shared<KQItemBalloonEvent>(std::move(item));
}
