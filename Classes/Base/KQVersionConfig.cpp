/*
 * Holds a build's switches and tuning numbers in one object, made on the first Config() call.
 * Construction has two steps: Initialize writes the preset values and picks the video provider by
 * store platform, then AdjustConfigsAfterInitialization switches push notifications off when a
 * deploy setting they need is empty. Callers get a mutable reference, so a changed switch holds
 * for the whole process.
 */
#include "KQVersionConfig.h"

#include "KQDeployConfig.h"

KQVersionConfig& KQVersionConfig::Config() {
    // The constructor runs inside the first call and reads KQDeployConfig, so the push settings
    // must be available by then; later changes to them are not picked up.
    static KQVersionConfig config;
    return config;
}

void KQVersionConfig::ResetForTests() {
    // Runs Initialize alone, without the adjustment step, so m_bPushNotificationEnabled is on
    // afterwards whatever the deploy settings hold.
    Config().Initialize();
}

std::string KQVersionConfig::RewardedVideoProviderFor(const std::string& storePlatform) {
    // The match is exact and case-sensitive: "amazon" gives "supersonic".
    return storePlatform == "Amazon" ? "applovin" : "supersonic";
}

KQVersionConfig::KQVersionConfig() {
    Initialize();
    // Must come second, since Initialize sets the push switch to true and would undo the
    // adjustment.
    AdjustConfigsAfterInitialization();
}

void KQVersionConfig::Initialize() {
    m_iPathOffsetY = 10;
    m_fProjectionFactor = 0.2f;
    m_fMapOverscroll = 70.0f;
    m_bBoardProjection = true;
    m_bFixedMapPosition = false;
    m_fMapPositionY = 0.0f;
    m_bCustomInviteDialog = true;
    m_bNewInviteFriendDialog = true;
    m_bPopUpInviteFriend = true;
    m_bPerLevelBackground = false;
    m_bNoMapScaling = false;
    m_bOutOfMoveRadialProgress = false;
    m_fDropSquash = 0.3f;
    m_iObjectAnimStyle = 1;
    m_fMergeDelay = 0.35f;
    m_fAppearDelay = 0.7f;
    m_strScoreCountFormat = "*%d";
    m_bRotatedBackTiles = false;
    m_bRankListFriendStatus = false;
    m_bShowTargetLeftCount = true;
    m_bOutOfMoveSingleTargetNum = true;
    m_bEventOutOfMoveSingleTargetNum = true;
    m_bLevelFailSingleTargetNum = true;
    m_bEventLevelFailSingleTargetNum = true;
    m_fBossPositionX = 0.62f;
    m_fCountBumpScale = 1.4f;
    m_fEraseStep = 0.07f;
    m_fRowDelayFactor = 1.0f;
    m_fBossMapOffsetY = -22.0f;
    m_bBossFightStages = true;
    m_fBossOutroMinimum = 0.0f;
    m_bClimberAndBalloonEnabled = true;
    m_bInviteFriendRewardEnabled = true;
    m_bAvatarStoreEnabled = true;
    m_bPopUpSendHearts = true;
    m_bEventClearShareEnabled = true;
    m_bLikeUsPromptEnabled = true;
    m_bPopUpRewardLayer = true;
    m_bSpecialOfferEnabled = true;
    m_bDeepLinkEnabled = true;
    m_bAskForHelpEnabled = true;
    m_bPushNotificationEnabled = true;
    m_bRewardedVideoEnabled = true;
    m_strRewardedVideoProvider = RewardedVideoProviderFor(STORE_PLATFORM);
    m_iNormalTargetGroupType = 0;
    m_iBossTargetGroupType = 2;
    m_iProgressGroupType = 0;
    m_iBossProgressGroupType = 2;
    m_bRankRewardShareEnabled = true;
}

void KQVersionConfig::AdjustConfigsAfterInitialization() {
    KQDeployConfig& settings = KQDeployConfig::GetInstance();
    if (settings.GetString(PUSH_APP_ID).empty() || settings.GetString(PUSH_CLIENT_KEY).empty()) {
        m_bPushNotificationEnabled = false;
    }
}
