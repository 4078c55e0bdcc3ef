// The event record's operations that act on the world record: lives, items, boosts,
// currencies, the obstacle level, introductions and medals.

#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"

// The world record is bound by Init and may be null, hence the check here and in the methods
// below. An empty id therefore also stands for an event record with no world record.
std::string KQEventUserData::GetSocialUserId() const {
    return m_pUserData != nullptr ? m_pUserData->GetSocialUserId() : std::string();
}

bool KQEventUserData::HasSocialUserId() const {
    return m_pUserData != nullptr ? m_pUserData->HasSocialUserId() : false;
}

// No GuardChange here or in the other forwards: no field of the event record changes, so there is
// nothing of its own to check or store.
void KQEventUserData::SetSocialUserId(const std::string& socialUserId) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetSocialUserId(socialUserId);
    }
}

void KQEventUserData::AddItemCount(KQITEM_TYPES kind, int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->AddItemCount(kind, count);
    }
}

void KQEventUserData::SetItemCount(KQITEM_TYPES kind, int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetItemCount(kind, count);
    }
}

// False also covers the unbound case, so a caller cannot tell from it alone why the item was not
// used.
bool KQEventUserData::UseItem(KQITEM_TYPES kind) {
    return m_pUserData != nullptr ? m_pUserData->UseItem(kind) : false;
}

int32_t KQEventUserData::GetAvaiableItemCount(KQITEM_TYPES kind) {
    return m_pUserData != nullptr ? m_pUserData->GetAvaiableItemCount(kind) : 0;
}

int32_t KQEventUserData::GetLastUseTime(KQITEM_TYPES kind) {
    return m_pUserData != nullptr ? m_pUserData->GetLastUseTime(kind) : 0;
}

void KQEventUserData::AddBoostItem(KQBOOST_ITEM_TYPES kind) {
    if (m_pUserData != nullptr) {
        m_pUserData->AddBoostItem(kind);
    }
}

bool KQEventUserData::UseBoostItem(KQBOOST_ITEM_TYPES kind) {
    return m_pUserData != nullptr ? m_pUserData->UseBoostItem(kind) : false;
}

int32_t KQEventUserData::GetBoostItemCount(KQBOOST_ITEM_TYPES kind) {
    return m_pUserData != nullptr ? m_pUserData->GetBoostItemCount(kind) : 0;
}

// Slot and time mode go on unchanged; which boost they select is decided by the world record
// alone.
int32_t KQEventUserData::GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) {
    return m_pUserData != nullptr ? m_pUserData->GetBoostItemCountByLevelBoostItem(slot, timeMode)
                                  : 0;
}

// Event and world levels draw on one count of lives, so a life taken through either record is
// missing in both.
int32_t KQEventUserData::GetCurrentLifeCount() const {
    return m_pUserData != nullptr ? m_pUserData->GetCurrentLifeCount() : 0;
}

// Without a world record this is 0 while the life count is 0 too, so 0 seconds alone does not
// prove that lives are available.
int32_t KQEventUserData::GetSecondsToNextLife() const {
    return m_pUserData != nullptr ? m_pUserData->GetSecondsToNextLife() : 0;
}

int32_t KQEventUserData::GetSecondsToFullLife() const {
    return m_pUserData != nullptr ? m_pUserData->GetSecondsToFullLife() : 0;
}

int32_t KQEventUserData::GetMaxLifeCount() const {
    return m_pUserData != nullptr ? m_pUserData->GetMaxLifeCount() : 0;
}

int32_t KQEventUserData::GetCrystalCount() const {
    return m_pUserData != nullptr ? m_pUserData->GetCrystalCount() : 0;
}

// Replaces the whole count and is silently dropped when no world record is bound, whereas
// DecreaseCrystal and the Increase...Crystal methods below are fatal then.
void KQEventUserData::SetCrystalCount(int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetCrystalCount(count);
    }
}

int32_t KQEventUserData::GetFruitCount() const {
    return m_pUserData != nullptr ? m_pUserData->GetFruitCount() : 0;
}

// Takes the new total, not an amount to add. UpdateLevelData pays its reward the same way,
// directly on the world record: with 40 fruit and a reward of 5 it sets 45.
void KQEventUserData::SetFruitCount(int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetFruitCount(count);
    }
}

// A false result must not be taken as a life spent; it is also what an unbound record answers.
bool KQEventUserData::DecreaseLife() {
    return m_pUserData != nullptr ? m_pUserData->DecreaseLife() : false;
}

void KQEventUserData::IncreaseLife(int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->IncreaseLife(count);
    }
}

void KQEventUserData::RestoreLifeToMax() {
    if (m_pUserData != nullptr) {
        m_pUserData->RestoreLifeToMax();
    }
}

void KQEventUserData::IncreaseMaxLife(int32_t count) {
    if (m_pUserData != nullptr) {
        m_pUserData->IncreaseMaxLife(count);
    }
}

// The empty braces value-initialise the array, so an unbound record reports all three entries as
// false.
std::array<bool, 3> KQEventUserData::GetObstacleLevelClearState() const {
    return m_pUserData != nullptr ? m_pUserData->GetObstacleLevelClearState()
                                  : std::array<bool, 3>{};
}

bool KQEventUserData::IsObstacleLevelClearedByAskingHelper() const {
    return m_pUserData != nullptr ? m_pUserData->IsObstacleLevelClearedByAskingHelper() : false;
}

bool KQEventUserData::IsObstacleLevelClearedByCompletingQuest() const {
    return m_pUserData != nullptr ? m_pUserData->IsObstacleLevelClearedByCompletingQuest() : false;
}

void KQEventUserData::SetObstacleLevelClearState(int32_t index, bool cleared, int32_t star) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetObstacleLevelClearState(index, cleared, star);
    }
}

// An unbound record allows no obstacle level, whatever the index.
bool KQEventUserData::GetCanPlayObstacleLevel(int32_t index) const {
    return m_pUserData != nullptr ? m_pUserData->GetCanPlayObstacleLevel(index) : false;
}

int32_t KQEventUserData::GetSecondsToNextPlayObstacleTime() const {
    return m_pUserData != nullptr ? m_pUserData->GetSecondsToNextPlayObstacleTime() : 0;
}

// The 0 of an unbound record looks like any other index, so check GetCanPlayObstacleLevel before
// relying on it.
int32_t KQEventUserData::GetNextPlayObstacleIndex() const {
    return m_pUserData != nullptr ? m_pUserData->GetNextPlayObstacleIndex() : 0;
}

bool KQEventUserData::ClearCurrentObstacleLevel() {
    return m_pUserData != nullptr ? m_pUserData->ClearCurrentObstacleLevel() : false;
}

void KQEventUserData::ClearNextPlayObstacleTime() {
    if (m_pUserData != nullptr) {
        m_pUserData->ClearNextPlayObstacleTime();
    }
}

int32_t KQEventUserData::GetObstacleLevelStar(int32_t index) const {
    return m_pUserData != nullptr ? m_pUserData->GetObstacleLevelStar(index) : 0;
}

void KQEventUserData::SetIntroTriggered(int32_t introId) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetIntroTriggered(introId);
    }
}

// The whole list is handed over in one call instead of being looped through the single-id
// overload.
void KQEventUserData::SetIntroTriggered(const std::vector<int32_t>& introIds) {
    if (m_pUserData != nullptr) {
        m_pUserData->SetIntroTriggered(introIds);
    }
}

// Without a world record every introduction reads as not triggered, and SetIntroTriggered does not
// change that.
bool KQEventUserData::GetIntroTriggered(int32_t introId) const {
    return m_pUserData != nullptr ? m_pUserData->GetIntroTriggered(introId) : false;
}

int32_t KQEventUserData::GetIntroShownCount() const {
    return m_pUserData != nullptr ? m_pUserData->GetIntroShownCount() : 0;
}

// The map is the caller's and is passed on by reference; without a world record it keeps its
// contents and the answer is false.
bool KQEventUserData::RecordLifeExhaustedInfo(int32_t levelId, bool levelWon,
                                              std::map<std::string, std::string>& info) {
    return m_pUserData != nullptr ? m_pUserData->RecordLifeExhaustedInfo(levelId, levelWon, info)
                                  : false;
}

// Gate for the methods below, which have no fallback answer. It can return a mutable reference
// from a const method because constness of a shared_ptr does not extend to its object. The
// reference is meant for immediate use: another Init may replace the world record.
KQUserData& KQEventUserData::RequiredUserData() const {
    QOR_REQUIRE(m_pUserData != nullptr, "KQEventUserData, no user data bound");
    return *m_pUserData;
}

int32_t KQEventUserData::GetMedalNum(int32_t index) const {
    return RequiredUserData().GetMedalNum(index);
}

void KQEventUserData::IncreaseMedalNum(int32_t index) {
    RequiredUserData().IncreaseMedalNum(index);
}

// Goes through the world record's own operation instead of reading the count and setting a lower
// one, so any rule on spending stays in one place.
void KQEventUserData::DecreaseCrystal(int32_t count) {
    RequiredUserData().DecreaseCrystal(count);
}

// The score lives in the world record, so neither ClearEventData nor new records from the server
// touch it.
int32_t KQEventUserData::GetWeekEventLastScore() const {
    return RequiredUserData().GetWeekEventLastScore();
}

void KQEventUserData::SetWeekEventLastScore(int32_t score) {
    RequiredUserData().SetWeekEventLastScore(score);
}

// Reward, mail and purchase crystals each keep their own call into the world record. Do not fold
// them into SetCrystalCount, which would lose the source and ignore a missing world record.
void KQEventUserData::IncreaseRewardCrystal(int32_t count) {
    RequiredUserData().IncreaseRewardCrystal(count);
}

void KQEventUserData::IncreaseMailCrystal(int32_t count) {
    RequiredUserData().IncreaseMailCrystal(count);
}

void KQEventUserData::IncreaseIAPCrystal(int32_t count) {
    RequiredUserData().IncreaseIAPCrystal(count);
}
