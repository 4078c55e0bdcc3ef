// The balloon event's per-player state in the world progress record. The event logic reads it
// back through guarded getters, so that a change made without a guard (the score or the plays
// set directly) reaches storage with the next read.

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

// The value is copied out before the guard is destroyed, so the storing step at the end of the
// scope cannot alter what is returned. That step may write the record, which is why this getter
// and the four after it are not const.
int32_t KQUserData::GetBalloonWeekId() {
    ScopeGuard guard = GuardChange();
    return m_balloonEvent.m_iWeekId;
}

int32_t KQUserData::GetBalloonLastPlayTime() {
    ScopeGuard guard = GuardChange();
    return m_balloonEvent.m_iLastPlayedTime;
}

int32_t KQUserData::GetBalloonTodayPlayTime() {
    ScopeGuard guard = GuardChange();
    return m_balloonEvent.m_iPlayTimes;
}

int32_t KQUserData::GetBalloonEventScore() {
    ScopeGuard guard = GuardChange();
    return m_balloonEvent.m_iBalloonEventScore;
}

int32_t KQUserData::GetBalloonEventRewarded() {
    ScopeGuard guard = GuardChange();
    return m_balloonEvent.m_iRewarded;
}

// Only the count moves here. The time of the last play is set separately by
// SetBalloonLastPlayTime, and each call runs its own storing step.
void KQUserData::IncreaseBalloonPlayTime() {
    ScopeGuard guard = GuardChange();
    ++m_balloonEvent.m_iPlayTimes;
}

void KQUserData::SetBalloonLastPlayTime(int32_t time) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iLastPlayedTime = time;
}

// Adds to the running total, so 120 with a score of 30 becomes 150; SetBalloonEventScore replaces
// the total instead.
void KQUserData::AddBalloonEventScore(int32_t score) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iBalloonEventScore += score;
}

void KQUserData::SetBalloonEventRewarded(int32_t rewarded) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iRewarded = rewarded;
}

void KQUserData::AddPlus5CrystalCost(int32_t crystals) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iPlus5CrystalCost += crystals;
}

void KQUserData::AddItemCrystalCost(int32_t crystals) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iItemCrystalCost += crystals;
}

void KQUserData::AddPlayCrystalCost(int32_t crystals) {
    ScopeGuard guard = GuardChange();
    m_balloonEvent.m_iBuyPlayTimeCrystalCost += crystals;
}

// Without a guard the new score stays in memory until some later guarded call on this record, such
// as GetBalloonEventScore, finds the digest changed.
void KQUserData::SetBalloonEventScore(int32_t score) {
    m_balloonEvent.m_iBalloonEventScore = score;
}

void KQUserData::ClearBalloonPlayedTimes() {
    m_balloonEvent.m_iPlayTimes = 0;
}

// The kind is checked before the guard is made, so a rejected reply runs no storing step either.
void KQUserData::SetBalloonEventData(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2,
               "SetBalloonEventData, the event server's balloon data is not an object (JSON "
               "type %d); the balloon record is unchanged",
               static_cast<int>(value.type()));
        return;
    }
    ScopeGuard guard = GuardChange();
    m_balloonEvent.Parse(value);
}

// Assigning a new record resets plays, score, rewarded state and crystal costs together. The
// balloon items are kept in a map of their own and stay.
void KQUserData::ClearBalloonEventData() {
    ScopeGuard guard = GuardChange();
    m_balloonEvent = BALLOON_EVENT_RECORD();
}

// The flag is not part of the stored text, so changing it alone causes no write.
void KQUserData::SetBuyTime(bool buyTime) {
    SetGuarded(m_bBuyTime, buyTime);
}
