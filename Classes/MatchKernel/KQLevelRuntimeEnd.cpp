// The end of a game, its result, the purchases that continue a lost level and the archive.

#include "KQLevelRuntime.h"

#include "Classes/MatchKernel/KQLevelTableEntry.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

// The plain decimal level id; with no row bound this is "0", not an empty string.
std::string KQLevelRuntime::GetBILevelName() const {
    return std::to_string(GetLevelId());
}

int32_t KQLevelRuntime::GetOutOfMovePrice() {
    return 0;
}

int32_t KQLevelRuntime::GetClimberOutPrice() {
    return 0;
}

// Marks the level as one with a purchase, whatever the item type; repeated calls leave the flag
// set.
void KQLevelRuntime::OnPurchaseItem(KQITEM_TYPES /*type*/) {
    m_bIsPurchaseInThisLevel = true;
}

int32_t KQLevelRuntime::GetLeftPlayOnTimes() const {
    return 100;
}

Json::Value KQLevelRuntime::toJSON() const {
    return Json::Value(Json::objectValue);
}

void KQLevelRuntime::Parse(const Json::Value& /*value*/) {}

void KQLevelRuntime::StoreLevel() {}

bool KQLevelRuntime::UpdateResultToUserData(bool /*success*/) {
    return false;
}

bool KQLevelRuntime::SyncUserDataToServer() {
    return true;
}

bool KQLevelRuntime::AdvanceCurrentLevel() {
    return false;
}

// The same id as GetBILevelName behind a fixed prefix: id 12 gives "level_result_12", and no bound
// row gives "level_result_0".
std::string KQLevelRuntime::GetCurrentFlurryLevelID() const {
    return "level_result_" + std::to_string(GetLevelId());
}

// Game mode 1 runs on the clock and ignores moves; every other mode asks IsOutOfMove. The time
// test is <= 0 because a float countdown can step past zero without hitting it exactly.
bool KQLevelRuntime::IsMoveOrTimeUsedUp() const {
    if (GetGameMode() == 1) {
        return m_fTimeLeft <= 0;
    }
    return IsOutOfMove();
}

// A failed shuffle ends any game at once. After that the level type decides: a boss level also
// ends as soon as its target is finished, while other types play on until moves or time run out or
// a climber is lost.
bool KQLevelRuntime::IsGameEnded() {
    if (m_bShuffleFailed) {
        return true;
    }
    if (GetGameType() == KQLEVEL_TYPE_BOSS) {
        return IsTargetFinished() || IsMoveOrTimeUsedUp();
    }
    return IsMoveOrTimeUsedUp() || m_bClimberFailed;
}

// A finished target excuses running out of moves, but not a lost climber or a failed shuffle:
// either of those flags alone makes the level failed.
bool KQLevelRuntime::IsFailed() const {
    return (!IsTargetFinished() && IsOutOfMove()) || m_bClimberFailed || m_bShuffleFailed;
}

std::string KQLevelRuntime::GetFailedReason() const {
    return "";
}

bool KQLevelRuntime::CanAskForHelp() const {
    return false;
}

bool KQLevelRuntime::EndGame(bool /*update*/) {
    m_bInGame = false;
    return false;
}

KQLEVEL_RESULT KQLevelRuntime::CreateLevelResult() {
    return KQLEVEL_RESULT();
}

std::vector<COLLECT_TARGET_INFO> KQLevelRuntime::GetCollectTargets() const {
    return {};
}

bool KQLevelRuntime::PurchaseExtraMove() {
    return false;
}

bool KQLevelRuntime::PurchaseSaveClimber() {
    return false;
}

int32_t KQLevelRuntime::GetAdjustedPlus5MovesPrice(int32_t basePrice) {
    return basePrice;
}

// Counts one continuation in the total and in exactly one of the two per-kind counters. From zero,
// two climber rescues and one move purchase give a total of 3, split 2 and 1.
void KQLevelRuntime::AddPlayOnTimes(bool climber) {
    ++m_nPlayOnTimes;
    // The conditional yields the chosen member itself, not a copy, so the increment lands in that
    // field; this needs both counters to have the same type.
    ++(climber ? m_nSaveClimberTimes : m_nBuyFiveMoveTimes);
}

void KQLevelRuntime::EraseClimbersInDanger() {}

bool KQLevelRuntime::RestoreGame(KQLevelArchiver* /*archiver*/) {
    return false;
}

void KQLevelRuntime::LogEventAfter5Move(bool /*bought*/, int32_t /*price*/) {}
