/*
 * Finds the daily event whose local time window is open, counts finished plays towards it and has
 * the server confirm it before a reward is granted. IncreasePlayCount drives the flow: it picks
 * the current event, raises its count in the player data and, at the threshold, sends the query
 * whose answer ends in OnConfirmAnswer. The consumed mark in the player data stops further
 * counting and asking, while the in-flight flag keeps queries from overlapping. Init has to supply
 * the player data first; without it plays are ignored.
 */
#include "KQDailyEventLogicImpl.h"

#include <utility>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;

// The local second of the day now.
int64_t LocalSecondOfDay() {
    const KQClock& clock = KQClock::Get();
    const int64_t second = (clock.WallSeconds() + clock.LocalOffsetSeconds()) % kSecondsPerDay;
    // The remainder is negative when the shifted time lies before the epoch: 3600 with an offset
    // of -18000 gives -14400, which becomes 72000, or 20:00.
    return second < 0 ? second + kSecondsPerDay : second;
}

// The start is in hours and the duration in seconds, with the end excluded: hour 20 and 7200 hold
// from 72000 to 79199. A window starting at 23 stops at midnight, where the second of the day
// falls back to 0. A negative start hour never holds.
bool WindowHolds(const DAILY_EVENT& event, int64_t secondOfDay) {
    const int64_t start = int64_t{event.m_iInDayStartTime} * kSecondsPerHour;
    return event.m_iInDayStartTime >= 0 && secondOfDay >= start &&
           secondOfDay - start < event.m_iInDayDuration;
}

}  // namespace

KQDailyEventLogicImpl::KQDailyEventLogicImpl(ExecuteAndShowReward executeAndShowReward)
    : m_kExecuteAndShowReward(std::move(executeAndShowReward)) {}

bool KQDailyEventLogicImpl::Init(std::shared_ptr<KQUserData> userData,
                                 std::shared_ptr<KQLoginLogic> loginLogic) {
    if (!userData) {
        QorLog(2, "Init daily event logic should have valid parameters!");
        return false;
    }
    m_pUserData = std::move(userData);
    m_pLoginLogic = std::move(loginLogic);
    return true;
}

std::vector<DAILY_EVENT> KQDailyEventLogicImpl::GetDailyEvents() const {
    return m_pLoginLogic ? m_pLoginLogic->GetAvailableDailyEvents() : std::vector<DAILY_EVENT>();
}

std::optional<DAILY_EVENT> KQDailyEventLogicImpl::GetCurrentDailyEvent() const {
    const int64_t secondOfDay = LocalSecondOfDay();
    for (const DAILY_EVENT& event : GetDailyEvents()) {
        if (WindowHolds(event, secondOfDay)) {
            // Returned as a copy, because the list being walked is a temporary.
            return event;
        }
    }
    return std::nullopt;
}

bool KQDailyEventLogicImpl::IsInDailyEvent() const {
    return GetCurrentDailyEvent().has_value();
}

void KQDailyEventLogicImpl::IncreasePlayCount() {
    const std::optional<DAILY_EVENT> event = GetCurrentDailyEvent();
    if (!event || !m_pUserData || m_pUserData->IsDailyEventConsumed(event->m_iId)) {
        return;
    }
    // At or above the threshold, not just equal to it: if the query of the fifth play fails, the
    // sixth asks again.
    if (m_pUserData->IncreasePlayTime(event->m_iId) >= kPlaysToConfirm) {
        MakeCurrentDailyEventConfirmRequest(*event);
    }
}

void KQDailyEventLogicImpl::MakeCurrentDailyEventConfirmRequest(const DAILY_EVENT& event) {
    if (!m_pUserData || m_pUserData->IsDailyEventConsumed(event.m_iId) || m_bRequestInFlight) {
        return;
    }
    m_bRequestInFlight = true;
    Json::Value payload(Json::objectValue);
    payload["id"] = event.m_iId;
    // The query does not keep this object alive; an answer that comes after its destruction is
    // dropped. The event is captured by value because its window may have closed by then.
    std::weak_ptr<KQDailyEventLogicImpl> weak = weak_from_this();
    KQGameNetwork::QueryCurrentDailyEventConfirm(
        payload, [weak, event](bool ok, const Json::Value& reply) {
            if (const std::shared_ptr<KQDailyEventLogicImpl> self = weak.lock()) {
                self->OnConfirmAnswer(event, ok, reply);
            }
        });
}

void KQDailyEventLogicImpl::OnDailyEventConfirmSucceed(const DAILY_EVENT& event) {
    if (m_kExecuteAndShowReward) {
        m_kExecuteAndShowReward(event.m_iReward);
    } else {
        QorLog(2, "KQDailyEventLogic, nothing to grant reward %d of daily event %d",
               event.m_iReward, event.m_iId);
    }
}

void KQDailyEventLogicImpl::OnConfirmAnswer(const DAILY_EVENT& event, bool ok,
                                            const Json::Value& reply) {
    // Cleared before the outcome is examined, so a failed query does not block the next one.
    m_bRequestInFlight = false;
    if (!ok) {
        QorLog(2, "Server failure on QueryCurrentDailyEventConfirm");
        return;
    }
    const Json::Value& info = reply.isObject() ? reply["eventInfo"] : Json::Value::nullSingleton();
    if (info.isObject() && info["id"].isInt() && info["id"].asInt() == event.m_iId) {
        OnDailyEventConfirmSucceed(event);
    }
    // A failed query has returned above and leaves the event unconsumed. An answer naming another
    // id grants nothing but still consumes this event.
    m_pUserData->SetConsumedDailyEvent(event.m_iId);
}
