// The social side of the world progress record: the social network's prompts (publishing,
// liking, rating), the social logins and rewarded videos counted per day, the login reward's
// times and the friends' help on the current level.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"

namespace {

constexpr int32_t kSecondsPerDay = 86400;
// Held in 64 bits so it can be compared with the uncapped publish time before that is narrowed.
constexpr int64_t kLatestTime = std::numeric_limits<int32_t>::max();
// Asking to publish stops after more than this many refusals.
constexpr int32_t kMaxPublishRefusals = 2;
// Three days, counted from the last refusal to rate.
constexpr int32_t kRateBackOffSeconds = 259200;
// Inclusive, so level 20 already qualifies; the rating limit below is exclusive and first lets
// level 10 through.
constexpr int32_t kLikePromptFromLevel = 20;
constexpr int32_t kRatePromptAboveLevel = 9;
// Friends may help at every fifth failure of a level.
constexpr int32_t kFailuresPerHelp = 5;

}  // namespace

void KQUserData::SetBlockSocialMessage(bool block) {
    SetGuarded(m_bBlockMessage, block);
}

void KQUserData::SetLoginSocialNetworkDate(const std::string& date) {
    SetGuarded(m_strLoginSocialNetworkDate, date);
}

int32_t KQUserData::GetLoginSocialNetworkTimesAtCurrentDate() const {
    // Returned as stored, without a look at the login date, so a caller starting a new date has to
    // set the count as well.
    return m_iLoginSocialNetworkTimesInOneDay;
}

void KQUserData::SetLoginSocialNetworkTimesAtCurrentDate(int32_t times) {
    SetGuarded(m_iLoginSocialNetworkTimesInOneDay, times);
}

// Each refusal lengthens the pause by a day: the first blocks publishing for 86400 seconds, the
// second for 172800. A grant clears both the count and the pause.
void KQUserData::FacebookPublishPermission(bool granted) {
    ScopeGuard guard = GuardChange();
    if (granted) {
        m_iRefusePublishCount = 0;
        m_iNextPublishTime = 0;
        return;
    }
    // In 64 bits and capped: the stored count may be anything.
    m_iRefusePublishCount =
        std::clamp<int32_t>(m_iRefusePublishCount, 0, std::numeric_limits<int32_t>::max() - 1) + 1;
    const int64_t next =
        static_cast<int64_t>(ServerSeconds()) + int64_t{m_iRefusePublishCount} * kSecondsPerDay;
    m_iNextPublishTime = static_cast<int32_t>(std::min<int64_t>(next, kLatestTime));
}

bool KQUserData::CanAutoPostToFacebook() const {
    // Counts 0 to 2 pass; a third refusal stops the posts whatever the time, until a grant sets
    // the count back to 0.
    return m_iRefusePublishCount <= kMaxPublishRefusals && ServerSeconds() >= m_iNextPublishTime;
}

void KQUserData::SetLikeUsOnFacebookDone() {
    SetGuarded(m_bFacebookLiked, true);
}

void KQUserData::SetLikeUsOnFacebookDialogPopUpDate(const std::string& date) {
    SetGuarded(m_strFacebookLikeDialogPopUpDate, date);
}

bool KQUserData::WillLikeUsOnFacebookDialogBePoppedUp() const {
    // The prompt shows at most once a day only if the stored date was made in the same format as
    // GenerateDateStrByTime.
    return m_iCurrentLevelId >= kLikePromptFromLevel && !m_bFacebookLiked &&
           GenerateDateStrByTime(NowSeconds()) != m_strFacebookLikeDialogPopUpDate;
}

bool KQUserData::CanRateInAppStore() const {
    // Widened before adding, since a late stored time would overflow 32 bits. The comparison is
    // strict: denied at 1000, the prompt may return from 260201. A time of 0, never denied, passes
    // at once.
    return !m_bTryRatedInAppStore &&
           static_cast<int64_t>(m_iLastDenyRateTime) + kRateBackOffSeconds < ServerSeconds() &&
           m_iCurrentLevelId > kRatePromptAboveLevel;
}

void KQUserData::SetRatedInAppStore() {
    SetGuarded(m_bTryRatedInAppStore, true);
}

void KQUserData::SetDenyRateTime() {
    SetGuarded(m_iLastDenyRateTime, ServerSeconds());
}

void KQUserData::SetLoginRewardStartTime(int32_t time) {
    SetGuarded(m_iLoginRewardStartTime, time);
}

void KQUserData::SetLoginRewardLastTime(int32_t time) {
    SetGuarded(m_iLoginRewardLastTime, time);
}

void KQUserData::SetShowRewardedVideoDate(const std::string& date) {
    SetGuarded(m_strShowRewardedVideoDate, date);
}

void KQUserData::IncreaseShowRewardedVideoTimes() {
    ScopeGuard guard = GuardChange();
    ++m_iShowRewardedVideoTimes;
}

void KQUserData::ResetShowRewardedVideoTimes() {
    SetGuarded(m_iShowRewardedVideoTimes, 0);
}

bool KQUserData::TryAskForHelpOnCurrentLevel() {
    ScopeGuard guard = GuardChange();
    const LEVEL_DATA* level = GetLevelData(m_iCurrentLevelId);
    // Zero failures need their own test because 0 % 5 is 0 too; help is open at 5, 10, 15 and so
    // on. A level without a record counts as not failed.
    if (level == nullptr || level->m_iFailedTimes <= 0 ||
        level->m_iFailedTimes % kFailuresPerHelp != 0) {
        return false;
    }
    // Adds one expected help, which ReceiveHelp takes off again.
    ++m_iCurrentLevelHelpCount;
    return true;
}

void KQUserData::ReceiveHelp() {
    // Help arriving when none is counted leaves 0 instead of going negative.
    SetGuarded(m_iCurrentLevelHelpCount, std::max(m_iCurrentLevelHelpCount - 1, 0));
}
