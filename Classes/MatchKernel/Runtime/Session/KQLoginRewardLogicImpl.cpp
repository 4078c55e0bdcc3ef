/*
 * Works out which login reward is due from two times in the progress record, the start of the
 * streak and the last reward, compared as whole days with the server time. Init and
 * InitWhenUserLogin must both have run before ExecuteTodayReward, which writes those times and
 * hands the reward id to the reward logic.
 */
#include "KQLoginRewardLogicImpl.h"

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Whole UTC days; floor division, so that times before 1970 still count back.
int64_t ToDays(int64_t seconds) {
    // Division truncates toward zero: second -1 gives 0 with remainder -1 and is corrected to day
    // -1, while -86400 divides evenly and stays -1.
    const int64_t days = seconds / KQLoginRewardLogic::kSecondsPerDay;
    return seconds % KQLoginRewardLogic::kSecondsPerDay < 0 ? days - 1 : days;
}

}  // namespace

KQLoginRewardLogicImpl::KQLoginRewardLogicImpl(Peers peers) : m_kPeers(std::move(peers)) {
    QOR_REQUIRE(m_kPeers.rewardLogic && m_kPeers.serverTime && m_kPeers.isServerTimeReady,
                "KQLoginRewardLogicImpl needs the reward logic and the server time");
}

bool KQLoginRewardLogicImpl::Init(std::shared_ptr<KQUserData> userData) {
    m_pUserData = std::move(userData);
    return true;
}

void KQLoginRewardLogicImpl::InitWhenUserLogin() {
    // A table that failed to load is kept too, so later logins do not read the file again.
    if (m_pTable == nullptr) {
        m_pTable = std::make_shared<KQLoginRewardTable>();
        m_pTable->Load(kTablePath);
    }
}

bool KQLoginRewardLogicImpl::IsVisible() const {
    return m_pUserData && m_pTable && m_pTable->IsLoaded() && m_kPeers.isServerTimeReady() &&
           m_pUserData->GetCurrentLevel() > kMinLevel;
}

int32_t KQLoginRewardLogicImpl::GetRewardDay() const {
    if (m_pUserData == nullptr) {
        QOR_FATAL("KQLoginRewardLogic::GetRewardDay, User data is null");
    }
    const int64_t today = Today();
    const int64_t last = ToDays(m_pUserData->GetLoginRewardLastTime());
    const int64_t start = ToDays(m_pUserData->GetLoginRewardStartTime());
    // A streak started on day 100 with its last reward on 102 gives 3 on day 103, but 0 on day
    // 104. The second test also keeps the index from going negative when the start lies ahead of
    // today.
    if (today - last > 1 || start >= today) {
        return 0;
    }
    return static_cast<int32_t>(std::min<int64_t>(today - start, KQLoginRewardTable::kDays - 1));
}

bool KQLoginRewardLogicImpl::IsTodayRewardUsed() const {
    if (m_pUserData == nullptr) {
        QOR_FATAL("KQLoginRewardLogic::IsTodayRewardUsed, User data is null");
    }
    return Today() == ToDays(m_pUserData->GetLoginRewardLastTime());
}

bool KQLoginRewardLogicImpl::ExecuteTodayReward() {
    if (m_pUserData == nullptr) {
        QOR_FATAL("KQLoginRewardLogic::GetRewardDay, User data is null");
    }
    if (m_pTable == nullptr) {
        QOR_FATAL("KQLoginRewardLogic::GetRewardDay, reward login table is null");
    }
    if (IsTodayRewardUsed()) {
        return false;
    }
    if (!m_pTable->IsLoaded()) {
        QorLog(2,
               "KQLoginRewardLogic::ExecuteTodayReward, the reward table did not load; no "
               "reward");
        return false;
    }
    // Read the day before the times are written, since it is derived from them. Day 0 starts a new
    // streak at now; other days keep the old start.
    const int32_t day = GetRewardDay();
    const auto now = static_cast<int32_t>(m_kPeers.serverTime());
    m_pUserData->SetLoginRewardTimes(day == 0 ? now : m_pUserData->GetLoginRewardStartTime(), now);
    return m_kPeers.rewardLogic->ExecuteRewardAndPopUp(m_pTable->GetEntry(day)->m_iReward);
}

int64_t KQLoginRewardLogicImpl::Today() const {
    return ToDays(m_kPeers.serverTime());
}
