// Lives of the world progress record: recovery over time, spending and refills, and the
// moment lives ran out.

#include <algorithm>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

// Reports full lives while the unlimited period runs; the stored m_iCurrentLife is not changed, so
// the real count shows again afterwards.
int32_t KQUserData::GetCurrentLifeCount() const {
    return m_noHeartMode.IsInNoHeartMode() ? m_iMaxLifeCount : m_iCurrentLife;
}

int32_t KQUserData::GetMaxLifeCount() const {
    return m_iMaxLifeCount;
}

int32_t KQUserData::GetSecondsToNextLife() const {
    if (m_iCurrentLife >= m_iMaxLifeCount) {
        return 0;
    }
    const int32_t period = GetLifeRecoverSeconds();
    // The remainder drops whole periods that Update has not credited yet. With a period of 600 and
    // 650 seconds elapsed, 50 belong to the running period and 550 remain. The period must not be
    // 0.
    return period - (NowSeconds() - m_iLastLifeModifiedTime) % period;
}

int32_t KQUserData::GetSecondsToFullLife() const {
    if (m_iCurrentLife >= m_iMaxLifeCount) {
        return 0;
    }
    const int32_t missing = m_iMaxLifeCount - m_iCurrentLife;
    // With a period of 600, three lives missing and 650 seconds elapsed, 1800 - 650 = 1150 remain.
    // The clamp covers the time when all are due but not yet credited.
    return std::max(0,
                    GetLifeRecoverSeconds() * missing - (NowSeconds() - m_iLastLifeModifiedTime));
}

int32_t KQUserData::GetSecondsToOneLife() const {
    return m_iCurrentLife > 0 ? 0 : GetSecondsToNextLife();
}

// Returns true only if a life was taken. False means either that the unlimited period is running
// or that none was left.
bool KQUserData::DecreaseLife() {
    if (m_noHeartMode.IsInNoHeartMode()) {
        return false;
    }
    ScopeGuard guard = GuardChange();
    if (GetCurrentLifeCount() <= 0) {
        return false;
    }
    // Recovery runs only below the maximum, so the first life lost from full starts it.
    if (m_iCurrentLife >= m_iMaxLifeCount) {
        m_iLastLifeModifiedTime = NowSeconds();
    }
    --m_iCurrentLife;
    return true;
}

// Lives beyond the maximum are lost. The recovery start time is left alone, so time already waited
// still counts toward the next life.
void KQUserData::IncreaseLife(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iCurrentLife = std::min(m_iCurrentLife + count, m_iMaxLifeCount);
}

void KQUserData::RestoreLifeToMax() {
    ScopeGuard guard = GuardChange();
    m_iCurrentLife = m_iMaxLifeCount;
}

void KQUserData::IncreaseMaxLife(int32_t count) {
    ScopeGuard guard = GuardChange();
    // The maximum stops at kMaxLifeLimit, but the refill on the next line happens even when the
    // limit leaves no room to grow.
    m_iMaxLifeCount = std::min(m_iMaxLifeCount + count, kMaxLifeLimit);
    m_iCurrentLife = m_iMaxLifeCount;
}

void KQUserData::Update(float /*seconds*/) {
    const int32_t now = NowSeconds();
    // Recovery works in whole seconds, so further calls within the same second skip the guard and
    // its digest check.
    if (now == m_iLastUpdateSecond) {
        return;
    }
    ScopeGuard guard = GuardChange();
    UpdateLifeCount(now);
    m_iLastUpdateSecond = now;
}

// Credits the lives recovered up to now. It takes no guard of its own, so the caller must hold
// one, as Update does.
void KQUserData::UpdateLifeCount(int32_t now) {
    // More lives than room is a damaged record; bring it back into range instead of stopping
    // the game at every second's update.
    if (m_iCurrentLife > m_iMaxLifeCount) {
        QorLog(2,
               "Current life count can not be greater than max life count! m_iCurrentLife:%d "
               "m_iMaxLifeCount:%d",
               m_iCurrentLife, m_iMaxLifeCount);
        m_iCurrentLife = m_iMaxLifeCount;
    }
    if (m_iCurrentLife >= m_iMaxLifeCount) {
        return;
    }
    const int32_t period = GetLifeRecoverSeconds();
    const int32_t elapsed = now - m_iLastLifeModifiedTime;
    // Also catches a clock set back before the last change: the elapsed time is then negative and
    // nothing is credited.
    if (elapsed < period) {
        return;
    }
    // The period advances by whole lives only, so the part already elapsed counts toward the
    // next one.
    const int32_t recovered = elapsed / period;
    // With a period of 600 and 1500 seconds elapsed, two lives are added and the start moves on by
    // 1200, leaving 300 seconds toward the third.
    m_iCurrentLife = std::min(m_iCurrentLife + recovered, m_iMaxLifeCount);
    m_iLastLifeModifiedTime += recovered * period;
}

// Counts a lost level as a life spent, then fills info only if no lives are left. On false, info
// is untouched; the cost may have been counted all the same.
bool KQUserData::RecordLifeExhaustedInfo(int32_t levelId, bool levelWon,
                                         std::map<std::string, std::string>& info) {
    ScopeGuard guard = GuardChange();
    if (!levelWon) {
        ++m_lifeExhaustEvent.m_iLifeCostsCount;
    }
    if (GetCurrentLifeCount() != 0) {
        return false;
    }
    // Both values are taken before RecordLifeExhausted stores the new moment, because the
    // differences below measure from the previous one.
    const int32_t previousLevel = m_lifeExhaustEvent.m_iHappenLevel;
    const int32_t previousTime = m_lifeExhaustEvent.m_iHappenTime;
    m_lifeExhaustEvent.RecordLifeExhausted(m_iCurrentLevelId);

    info["crystal"] = std::to_string(m_iCrystalCount);
    info["fruit"] = std::to_string(m_iFruitCount);
    info["max_life"] = std::to_string(m_iMaxLifeCount);
    info["life"] = std::to_string(GetCurrentLifeCount());
    info["user_level"] = std::to_string(m_iCurrentLevelId);
    info["play_level"] = std::to_string(levelId);
    // A stored 0 means no earlier moment, reported as -1. If lives last ran out at level 12 and
    // the player is now at 15, this gives 3.
    info["levels_since_last_exhausted"] =
        std::to_string(previousLevel != 0 ? m_iCurrentLevelId - previousLevel : -1);
    info["seconds_since_last_exhausted"] =
        std::to_string(previousTime != 0 ? m_lifeExhaustEvent.m_iHappenTime - previousTime : -1);
    info["exhausted_count"] = std::to_string(m_lifeExhaustEvent.m_iLifeExhaustedCount);
    return true;
}
