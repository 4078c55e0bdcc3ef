// The player data's timed features: the daily reset with the daily mission, the push login
// reward, daily events and the unlimited-lives period.

#include <algorithm>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQUserData::UpdateDailyReward() {
    // Checked before the runtime is fetched, so that a missing reward logic is reported only when
    // a reset is due. The date then stays unchanged, and the next call tries again.
    if (GenerateDateStrByTime(NowSeconds()) == m_strDailyRewardUpdateDate) {
        return;
    }
    const auto runtime = KQGameRuntime::GetInstance();
    const auto rewardLogic = runtime != nullptr ? runtime->GetRewardLogic() : nullptr;
    if (rewardLogic == nullptr) {
        QorLog(2, "UpdateDailyReward, no reward logic to tell the daily rewards");
        return;
    }
    UpdateDailyReward(*rewardLogic);
}

void KQUserData::UpdateDailyReward(const KQRewardLogic& rewardLogic) {
    const std::string today = GenerateDateStrByTime(NowSeconds());
    // Tested again because this overload can be called directly. Only equality counts, so any
    // other date, even an earlier one, starts a reset. Returning here also means that no change
    // guard is opened on a day already handled.
    if (today == m_strDailyRewardUpdateDate) {
        return;
    }
    ScopeGuard guard = GuardChange();
    for (auto& [rewardId, reward] : m_mapRewardItems) {
        if (rewardLogic.CheckIsDailyReward(rewardId)) {
            // Only the count goes back to 0; the entry itself stays in the map.
            reward.m_iCount = 0;
        }
    }
    m_strDailyRewardUpdateDate = today;
    // Runs last, when the record already carries today's date and the cleared counts.
    m_dailyMission.InitDaily(this);
}

int32_t KQUserData::GetDailyMissionLevelId() const {
    return m_dailyMission.m_iLevelId;
}

int32_t KQUserData::GetDailyMissionSecondToEnd() const {
    return m_dailyMission.GetLeftSeconds();
}

bool KQUserData::GetDailyMissionEnabled() const {
    return m_dailyMission.IsEnabled();
}

void KQUserData::UpdatePnLoginReward() {
    const int32_t week = GetWeekIdSinceUnixTimestamp(NowSeconds());
    if (week == m_iPnLoginRewardWeekId) {
        return;
    }
    ScopeGuard guard = GuardChange();
    // The week is stored only when Initialize succeeds, so a failed start is tried again at the
    // next call instead of being lost for the week.
    if (m_pnLoginReward.Initialize()) {
        m_iPnLoginRewardWeekId = week;
    }
}

int32_t KQUserData::GetPnLoginRewardLevelId() const {
    return m_pnLoginReward.m_iLevelId;
}

bool KQUserData::GetPnLoginRewardEnabled() const {
    return m_pnLoginReward.IsEnabled();
}

std::string KQUserData::GetPnLoginRewardSecondToEndDescription() const {
    // An ended reward shows 00:00:00 rather than negative parts.
    const int32_t left = std::max(m_pnLoginReward.GetLeftSeconds(), 0);
    // 3725 seconds give "01:02:05". Hours are not carried into days, so 90000 seconds give
    // "25:00:00".
    return FormatStr("%02d:%02d:%02d", left / 3600, left % 3600 / 60, left % 60);
}

void KQUserData::SetPnLoginRewardExecuted() {
    m_pnLoginReward.m_bExecuted = true;
}

int32_t KQUserData::IncreasePlayTime(int32_t eventId) {
    ScopeGuard guard = GuardChange();
    DAILY_EVENT_RECORD& record = m_dailyEvents.m_mapRecords[eventId];
    // For an event consumed today the play is not counted and 0 is returned; otherwise the result
    // is the new count. An unknown event id has just been given a record by the lookup above.
    if (GenerateDateStrByTime(record.m_iLastConsumedTime) == GenerateDateStrByTime(NowSeconds())) {
        return 0;
    }
    return ++record.m_iPlayTime;
}

void KQUserData::SetConsumedDailyEvent(int32_t eventId) {
    ScopeGuard guard = GuardChange();
    DAILY_EVENT_RECORD& record = m_dailyEvents.m_mapRecords[eventId];
    // The count starts over, and the time stamp keeps IncreasePlayTime from counting until the
    // date changes.
    record.m_iPlayTime = 0;
    record.m_iLastConsumedTime = NowSeconds();
}

bool KQUserData::IsDailyEventConsumed(int32_t eventId) const {
    // Uses find, so that asking about an unknown event adds no record. Dates are compared and not
    // elapsed hours: an event consumed just before the date changes is open again right after.
    const auto found = m_dailyEvents.m_mapRecords.find(eventId);
    return found != m_dailyEvents.m_mapRecords.end() &&
           GenerateDateStrByTime(found->second.m_iLastConsumedTime) ==
               GenerateDateStrByTime(NowSeconds());
}

void KQUserData::BeginNoHeartMode(int32_t seconds) {
    ScopeGuard guard = GuardChange();
    m_noHeartMode.BeginNoHeartMode(seconds);
}
