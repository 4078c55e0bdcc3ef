// The player data's timed features: the push login reward.

#include "Classes/MatchKernel/Runtime/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQUserData::UpdatePnLoginReward() {
    const int32_t now = NowSeconds();
    const int32_t week = GetWeekIdSinceUnixTimestamp(now);
    // Tests for a different week, not a later one, so a clock set back into an earlier week
    // restarts the reward too.
    if (week == m_iPnLoginRewardWeekId) {
        return;
    }
    const auto runtime = KQGameRuntime::GetInstance();
    const auto levelLogic = runtime != nullptr ? runtime->GetLevelLogic() : nullptr;
    if (levelLogic == nullptr) {
        QorLog(2, "UpdatePnLoginReward, no level logic to take the reward's level from");
        return;
    }
    // Taken only after the early returns. Without level logic the week id stays old, so the next
    // call tries again; once it is set, further calls that week change nothing.
    ScopeGuard guard = GuardChange();
    m_iPnLoginRewardWeekId = week;
    m_pnLoginReward.m_iBeginTime = now;
    m_pnLoginReward.m_iLevelId = levelLogic->GetPnLoginRewardLevelId();
    m_pnLoginReward.m_bExecuted = false;
}
