// The owner's social id and the counters of the world progress record: introductions shown,
// medals, the last weekend-event score, how often each reward was granted, the
// unlimited-lives period and the login reward's run.

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/Network/KQNetworkHelpers.h"

namespace {

// The bound matches the three medal kinds; both medal operations test it before indexing
// m_aMedals, since a std::array subscript is not range checked.
bool IsMedalIndex(int32_t index) {
    return index >= 0 && index < 3;
}

}  // namespace

std::string KQUserData::GetSocialUserId() const {
    return m_strSocialUserId;
}

bool KQUserData::HasSocialUserId() const {
    return !m_strSocialUserId.empty();
}

// MergeWithUserData compares this id, so changing it changes which copies of the player can be
// merged into this record.
void KQUserData::SetSocialUserId(const std::string& socialUserId) {
    ScopeGuard guard = GuardChange();
    m_strSocialUserId = socialUserId;
}

// The ids form a set, so marking an introduction again adds nothing and GetIntroShownCount counts
// distinct introductions, not showings.
void KQUserData::SetIntroTriggered(int32_t introId) {
    ScopeGuard guard = GuardChange();
    m_setIntroIsShowed.insert(introId);
}

void KQUserData::SetIntroTriggered(const std::vector<int32_t>& introIds) {
    ScopeGuard guard = GuardChange();
    m_setIntroIsShowed.insert(introIds.begin(), introIds.end());
}

bool KQUserData::GetIntroTriggered(int32_t introId) const {
    return m_setIntroIsShowed.contains(introId);
}

int32_t KQUserData::GetIntroShownCount() const {
    return static_cast<int32_t>(m_setIntroIsShowed.size());
}

int32_t KQUserData::GetMedalNum(int32_t index) const {
    return IsMedalIndex(index) ? m_aMedals[index] : 0;
}

// An index outside 0 to 2 leaves the medals as they are, though the guard's digest check and
// update still run.
void KQUserData::IncreaseMedalNum(int32_t index) {
    ScopeGuard guard = GuardChange();
    if (IsMedalIndex(index)) {
        ++m_aMedals[index];
    }
}

int32_t KQUserData::GetWeekEventLastScore() const {
    return m_iWeekEventLastScore;
}

void KQUserData::SetWeekEventLastScore(int32_t score) {
    ScopeGuard guard = GuardChange();
    m_iWeekEventLastScore = score;
}

int32_t KQUserData::GetRewardCount(int32_t rewardId) const {
    // Looked up with find because operator[] would add an entry for a reward that was only asked
    // about, and cannot be used in a const method.
    const auto reward = m_mapRewardItems.find(rewardId);
    return reward != m_mapRewardItems.end() ? reward->second.m_iCount : 0;
}

void KQUserData::AddRewardCount(int32_t rewardId) {
    ScopeGuard guard = GuardChange();
    // The first grant of a reward creates its entry here; later grants raise the same one.
    ++m_mapRewardItems[rewardId].m_iCount;
}

int32_t KQUserData::GetCampaignRewardCount(int32_t rewardId, int32_t campaignId) const {
    // The key is the pair of reward and campaign, so one reward granted in two campaigns has two
    // separate counts, and neither shows up in GetRewardCount.
    const auto reward = m_mapCampaignRewardItems.find({rewardId, campaignId});
    return reward != m_mapCampaignRewardItems.end() ? reward->second.m_iCount : 0;
}

void KQUserData::AddCampaignRewardCount(int32_t rewardId, int32_t campaignId) {
    ScopeGuard guard = GuardChange();
    ++m_mapCampaignRewardItems[{rewardId, campaignId}].m_iCount;
}

// Both times are written under one guard, so the update at its end sees the new pair and not one
// new time beside an old one.
void KQUserData::SetLoginRewardTimes(int32_t startTime, int32_t lastTime) {
    ScopeGuard guard = GuardChange();
    m_iLoginRewardStartTime = startTime;
    m_iLoginRewardLastTime = lastTime;
}
