// The daily-event plays and the avatar frames bought of the world progress record.

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The local day number of the Unix time.
int64_t LocalDay(int64_t seconds) {
    // Adding the offset before dividing moves the day change to local midnight: with an offset of
    // 3600, second 82800 gives 86400 / 86400 = day 1, while the UTC day is still 0.
    return (seconds + KQClock::Get().LocalOffsetSeconds()) / kSecondsPerDay;
}

}  // namespace

bool KQUserData::IsDailyEventConsumed(int32_t eventId) const {
    const auto found = m_dailyEvents.m_mapRecords.find(eventId);
    // A last-consumed time of 0 means never consumed.
    return found != m_dailyEvents.m_mapRecords.end() && found->second.m_iLastConsumedTime > 0 &&
           LocalDay(found->second.m_iLastConsumedTime) == LocalDay(NowSeconds());
}

int32_t KQUserData::IncreasePlayTime(int32_t eventId) {
    // A consumed event returns 0 before the guard is made, so the record is neither changed nor
    // stored.
    if (IsDailyEventConsumed(eventId)) {
        return 0;
    }
    ScopeGuard guard = GuardChange();
    return ++m_dailyEvents.m_mapRecords[eventId].m_iPlayTime;
}

void KQUserData::SetConsumedDailyEvent(int32_t eventId) {
    // Both fields change under one guard, so they are stored together when it leaves scope.
    ScopeGuard guard = GuardChange();
    DAILY_EVENT_RECORD& record = m_dailyEvents.m_mapRecords[eventId];
    record.m_iLastConsumedTime = NowSeconds();
    record.m_iPlayTime = 0;
}

void KQUserData::BoughtFrames(int32_t frameId) {
    ScopeGuard guard = GuardChange();
    m_avatarFrames.m_mapFrames[frameId] = true;
}

bool KQUserData::IsFrameBought(int32_t frameId) const {
    // Looks up with find, so asking about an unknown frame adds no entry.
    const auto found = m_avatarFrames.m_mapFrames.find(frameId);
    return found != m_avatarFrames.m_mapFrames.end() && found->second;
}
