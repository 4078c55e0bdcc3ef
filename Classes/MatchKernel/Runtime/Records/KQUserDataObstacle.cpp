// The obstacle level (roadblock) the player stands at: three parts played one at a time with
// a wait between them, or passed at once with three friends' help or with crystals.

#include <algorithm>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// Seconds between two cleared parts.
constexpr int32_t kObstacleWaitSeconds = 7200;

bool IsObstaclePart(int32_t index) {
    if (index >= 0 && index < 3) {
        return true;
    }
    QorLog(2, "No such obstacle level part: %d", index);
    return false;
}

}  // namespace

std::array<bool, 3> KQUserData::GetObstacleLevelClearState() const {
    return m_obstacleLevelData.m_aMissionCleared;
}

bool KQUserData::IsObstacleLevelClearedByCompletingQuest() const {
    return m_obstacleLevelData.IsClearedForQuest();
}

bool KQUserData::IsObstacleLevelClearedByAskingHelper() const {
    return m_obstacleLevelData.IsClearedForHelpUsers();
}

int32_t KQUserData::GetNextPlayObstacleIndex() const {
    const auto& cleared = m_obstacleLevelData.m_aMissionCleared;
    if (!cleared[0]) {
        return 0;
    }
    if (!cleared[1]) {
        return 1;
    }
    return cleared[2] ? -1 : 2;
}

int32_t KQUserData::GetSecondsToNextPlayObstacleTime() const {
    const int32_t elapsed = NowSeconds() - m_obstacleLevelData.m_iLastPlayedTime;
    return kObstacleWaitSeconds - std::clamp(elapsed, 0, kObstacleWaitSeconds);
}

bool KQUserData::GetCanPlayObstacleLevel(int32_t /*index*/) const {
    return GetSecondsToNextPlayObstacleTime() == 0;
}

int32_t KQUserData::GetObstacleLevelStar(int32_t index) const {
    return IsObstaclePart(index) ? m_obstacleLevelData.m_aLevelStars[index] : 0;
}

void KQUserData::SetObstacleLevelClearState(int32_t index, bool cleared, int32_t star) {
    if (!IsObstaclePart(index)) {
        return;
    }
    ScopeGuard guard = GuardChange();
    const bool wasCleared = m_obstacleLevelData.IsClearedForQuest();
    if (cleared) {
        m_obstacleLevelData.m_aMissionCleared[index] = true;
        m_obstacleLevelData.m_aLevelStars[index] =
            std::max(m_obstacleLevelData.m_aLevelStars[index], star);
        m_obstacleLevelData.m_iLastPlayedTime = NowSeconds();
    }
    // Only the part that completes the level passes it; the record itself stays until the
    // level is set or passed again.
    if (!wasCleared && m_obstacleLevelData.IsClearedForQuest()) {
        ++m_iCurrentLevelId;
        QorEventManager::GetInstance()->DispatchEvent(
            KQObstacleLevelClearedEvent(shared_from_this()));
    }
}

void KQUserData::ClearNextPlayObstacleTime() {
    ScopeGuard guard = GuardChange();
    m_obstacleLevelData.m_iLastPlayedTime = NowSeconds() - kObstacleWaitSeconds;
}

bool KQUserData::ClearCurrentObstacleLevel() {
    ScopeGuard guard = GuardChange();
    AdvanceFromObstacleLevel();
    QorEventManager::GetInstance()->DispatchEvent(KQObstacleLevelClearedEvent(shared_from_this()));
    return true;
}

void KQUserData::AdvanceFromObstacleLevel() {
    m_obstacleLevelData.DeactiveObstacleLevel();
    ++m_iCurrentLevelId;
}

bool KQUserData::AddObstacleLevelHelpUser(const std::string& socialUserId) {
    ScopeGuard guard = GuardChange();
    if (!m_obstacleLevelData.AddHelpedUser(socialUserId)) {
        return false;
    }
    if (m_obstacleLevelData.IsClearedForHelpUsers()) {
        // The map may be gone by the time the call runs; ask for it then.
        QorSDKUtil::getInstance()->SafeAsyncCall([] {
            if (const auto runtime = KQGameRuntime::GetInstance()) {
                runtime->ShowObstacleLevelReady();
            }
        });
    }
    return true;
}

const std::vector<std::string>& KQUserData::GetObstacleLevelHelpUser() const {
    return m_obstacleLevelData.m_aHelpedUsers;
}
