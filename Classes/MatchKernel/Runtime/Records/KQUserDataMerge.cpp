// Merging another copy of the same player into the world progress record: what was reached,
// won, owned or counted in either copy is kept.

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

// Merges one way: the other copy is only read. A null copy or one with a different social id is
// refused, since mixing two players' progress could not be undone.
void KQUserData::MergeWithUserData(const std::shared_ptr<KQUserData>& other) {
    if (!other || other->m_strSocialUserId != m_strSocialUserId) {
        QorLog(2, "%s:%d, %s", "MergeWithUserData", __LINE__, "Social user id must be the same!");
        return;
    }
    // Equal digests stand for equal content, so the guard and its update are skipped.
    if (other->getMD5Digest() == getMD5Digest()) {
        QorLog("New userdata and old userdata are exact the same, do not need to sync");
        return;
    }
    // One guard covers all the steps. The helpers below take none themselves and rely on being
    // called under it.
    ScopeGuard guard = GuardChange();
    MergeLevelAndObstacleData(*other);
    MergeUserScoreRecords(*other);
    MergeUserItems(*other);
    MergeAvatarFrames(*other);
    m_setIntroIsShowed.insert(other->m_setIntroIsShowed.begin(), other->m_setIntroIsShowed.end());
    MergeCounters(*other);
}

// The copy that got further decides the level, and its obstacle record comes along because that
// record describes the level stood at. With 12 here and 15 there, both are taken over; at equal
// levels the two obstacle records are merged; if the other is behind, nothing changes.
void KQUserData::MergeLevelAndObstacleData(const KQUserData& other) {
    if (other.m_iCurrentLevelId > m_iCurrentLevelId) {
        m_iCurrentLevelId = other.m_iCurrentLevelId;
        m_obstacleLevelData = other.m_obstacleLevelData;
    } else if (other.m_iCurrentLevelId == m_iCurrentLevelId) {
        m_obstacleLevelData.MergeWithObstacleData(other.m_obstacleLevelData);
    }
}

// Takes the best of each field on its own, so a result can combine both copies: 2 stars with 900
// points and 3 stars with 700 become 3 stars with 900.
void KQUserData::MergeUserScoreRecords(const KQUserData& other) {
    for (const auto& [levelId, theirs] : other.m_mapLevelRecords) {
        // Copies their record only if the level has none here; otherwise nothing is written and
        // found points to the existing record for the comparison below.
        const auto [found, copied] = m_mapLevelRecords.try_emplace(levelId, theirs);
        if (copied) {
            continue;
        }
        LEVEL_DATA& mine = found->second;
        mine.m_iStar = std::max(mine.m_iStar, theirs.m_iStar);
        mine.m_iHighScore = std::max(mine.m_iHighScore, theirs.m_iHighScore);
        mine.m_iFailedTimes = std::max(mine.m_iFailedTimes, theirs.m_iFailedTimes);
    }
}

// Kinds missing here are copied whole. Items and boosts held in both copies are combined by their
// own Merge, while balloon items are plain counts, so the larger one stays.
void KQUserData::MergeUserItems(const KQUserData& other) {
    for (const auto& [kind, theirs] : other.m_mapItems) {
        const auto [found, copied] = m_mapItems.try_emplace(kind, theirs);
        if (!copied) {
            found->second.Merge(theirs);
        }
    }
    for (const auto& [kind, theirs] : other.m_mapBoostItems) {
        const auto [found, copied] = m_mapBoostItems.try_emplace(kind, theirs);
        if (!copied) {
            found->second.Merge(theirs);
        }
    }
    for (const auto& [kind, count] : other.m_mapBalloonItems) {
        const auto [found, copied] = m_mapBalloonItems.try_emplace(kind, count);
        if (!copied) {
            found->second = std::max(found->second, count);
        }
    }
}

void KQUserData::MergeAvatarFrames(const KQUserData& other) {
    m_avatarFrames.Merge(other.m_avatarFrames);
    // The frame chosen later wins, and equal times keep this one. Frame 0 counts as no choice: it
    // never replaces a frame, and it gives way to one whatever the times are.
    if (other.m_iCurFrame != 0 && (m_iCurFrame == 0 || m_iCurFrameTime < other.m_iCurFrameTime)) {
        m_iCurFrame = other.m_iCurFrame;
        m_iCurFrameTime = other.m_iCurFrameTime;
    }
}

// Keeps the larger value instead of the sum, because both copies belong to one player and share a
// past that adding would count twice. Balances of 30 and 50 become 50, not 80, and merging the
// same copy again changes nothing here.
void KQUserData::MergeCounters(const KQUserData& other) {
    // Each pair holds the address of this record's field and a copy of the other's value, so
    // writing through mine reaches the record although the pairs are copies. A new counter of the
    // same type needs only another pair.
    for (auto [mine, theirs] : {
             std::pair{&m_iCrystalCount, other.m_iCrystalCount},
             std::pair{&m_iCrystalUsed, other.m_iCrystalUsed},
             std::pair{&m_iMoongrassCount, other.m_iMoongrassCount},
             std::pair{&m_iMoongrassUsed, other.m_iMoongrassUsed},
             std::pair{&m_iFruitCount, other.m_iFruitCount},
             std::pair{&m_iCurrentLife, other.m_iCurrentLife},
             std::pair{&m_iMaxLifeCount, other.m_iMaxLifeCount},
             std::pair{&m_iWeekEventLastScore, other.m_iWeekEventLastScore},
             std::pair{&m_iRewardCrystal, other.m_iRewardCrystal},
             std::pair{&m_iMailCrystal, other.m_iMailCrystal},
             std::pair{&m_iCurrentLevelHelpCount, other.m_iCurrentLevelHelpCount},
         }) {
        *mine = std::max(*mine, theirs);
    }
    for (size_t medal = 0; medal < m_aMedals.size(); ++medal) {
        m_aMedals[medal] = std::max(m_aMedals[medal], other.m_aMedals[medal]);
    }
    m_bIsPaid = m_bIsPaid || other.m_bIsPaid;
    // Must run before the flag is combined below, as it asks whether either copy had tried rating.
    // The later refusal time is taken only if neither had.
    if (!m_bTryRatedInAppStore && !other.m_bTryRatedInAppStore) {
        m_iLastDenyRateTime = std::max(m_iLastDenyRateTime, other.m_iLastDenyRateTime);
    }
    m_bTryRatedInAppStore = m_bTryRatedInAppStore || other.m_bTryRatedInAppStore;
}
