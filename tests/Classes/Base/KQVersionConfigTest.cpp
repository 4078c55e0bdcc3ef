/*
 * Pins the default switches and numbers of the game's configuration, the choice of the video
 * provider by store, and the rule that turns push notifications off. Config() returns one shared
 * object that can be changed, so a value written by a test stays until Initialize or ResetForTests
 * sets it again. For push, the order is to load the deploy settings, initialize, and then adjust.
 */
#include "Classes/Base/KQVersionConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

TEST(KQVersionConfigTest, TheBuildsValues) {
    const KQVersionConfig& config = KQVersionConfig::Config();
    // Both calls have to give the same address: code that holds the reference sees later changes.
    EXPECT_EQ(&config, &KQVersionConfig::Config());
    EXPECT_EQ(config.m_iPathOffsetY, 10);
    EXPECT_FLOAT_EQ(config.m_fProjectionFactor, 0.2f);
    EXPECT_FLOAT_EQ(config.m_fMapOverscroll, 70.0f);
    EXPECT_TRUE(config.m_bBoardProjection);
    EXPECT_FALSE(config.m_bFixedMapPosition);
    EXPECT_FLOAT_EQ(config.m_fMapPositionY, 0.0f);
    // Switches expected to be on are joined with &&, so one wrong switch fails the whole group
    // without naming it. A new switch belongs in the group that matches its default.
    EXPECT_TRUE(config.m_bCustomInviteDialog && config.m_bNewInviteFriendDialog &&
                config.m_bPopUpInviteFriend);
    // Joined with || because these are expected to be off; a single one that is on makes the group
    // true and fails the check.
    EXPECT_FALSE(config.m_bPerLevelBackground || config.m_bNoMapScaling ||
                 config.m_bOutOfMoveRadialProgress || config.m_bRotatedBackTiles ||
                 config.m_bRankListFriendStatus);
    EXPECT_FLOAT_EQ(config.m_fDropSquash, 0.3f);
    EXPECT_EQ(config.m_iObjectAnimStyle, 1);
    EXPECT_FLOAT_EQ(config.m_fMergeDelay, 0.35f);
    EXPECT_FLOAT_EQ(config.m_fAppearDelay, 0.7f);
    EXPECT_EQ(config.m_strScoreCountFormat, "*%d");
    EXPECT_TRUE(config.m_bShowTargetLeftCount && config.m_bOutOfMoveSingleTargetNum &&
                config.m_bEventOutOfMoveSingleTargetNum && config.m_bLevelFailSingleTargetNum &&
                config.m_bEventLevelFailSingleTargetNum);
    EXPECT_FLOAT_EQ(config.m_fBossPositionX, 0.62f);
    EXPECT_FLOAT_EQ(config.m_fCountBumpScale, 1.4f);
    EXPECT_FLOAT_EQ(config.m_fEraseStep, 0.07f);
    EXPECT_FLOAT_EQ(config.m_fRowDelayFactor, 1.0f);
    EXPECT_FLOAT_EQ(config.m_fBossMapOffsetY, -22.0f);
    EXPECT_FLOAT_EQ(config.m_fBossOutroMinimum, 0.0f);
    EXPECT_TRUE(config.m_bBossFightStages && config.m_bClimberAndBalloonEnabled &&
                config.m_bInviteFriendRewardEnabled && config.m_bAvatarStoreEnabled &&
                config.m_bPopUpSendHearts && config.m_bEventClearShareEnabled &&
                config.m_bLikeUsPromptEnabled && config.m_bPopUpRewardLayer &&
                config.m_bSpecialOfferEnabled && config.m_bDeepLinkEnabled &&
                config.m_bAskForHelpEnabled && config.m_bPushNotificationEnabled &&
                config.m_bRewardedVideoEnabled && config.m_bRankRewardShareEnabled);
    EXPECT_EQ(config.m_strRewardedVideoProvider, "supersonic");
    EXPECT_EQ(config.m_iNormalTargetGroupType, 0);
    EXPECT_EQ(config.m_iBossTargetGroupType, 2);
    EXPECT_EQ(config.m_iProgressGroupType, 0);
    EXPECT_EQ(config.m_iBossProgressGroupType, 2);
}

// The comparison is exact and case-sensitive: "amazon" in lower case gets the same provider as
// other stores.
TEST(KQVersionConfigTest, TheAmazonStoreTakesItsVideosFromAnotherProvider) {
    EXPECT_EQ(KQVersionConfig::RewardedVideoProviderFor("Amazon"), "applovin");
    EXPECT_EQ(KQVersionConfig::RewardedVideoProviderFor("android"), "supersonic");
    EXPECT_EQ(KQVersionConfig::RewardedVideoProviderFor("amazon"), "supersonic");
}

TEST(KQVersionConfigTest, PushStaysOnOnlyWithBothBackendSettings) {
    // Long runs of one letter will not turn up by chance in an ordinary message, so finding one in
    // the log means that the setting itself was written there.
    const std::string appId(40, 'a');
    const std::string clientKey(40, 'k');
    struct Case {
        Json::Value settings;
        bool enabled;
    };
    // Only the first case has both settings. The second has an empty client key, the third lacks
    // the app id and the last has neither; an empty value thus counts the same as a missing one.
    std::vector<Case> cases(4);
    cases[0].settings[KQVersionConfig::PUSH_APP_ID] = appId;
    cases[0].settings[KQVersionConfig::PUSH_CLIENT_KEY] = clientKey;
    cases[0].enabled = true;
    cases[1].settings[KQVersionConfig::PUSH_APP_ID] = appId;
    cases[1].settings[KQVersionConfig::PUSH_CLIENT_KEY] = "";
    cases[1].enabled = false;
    cases[2].settings[KQVersionConfig::PUSH_CLIENT_KEY] = clientKey;
    cases[2].enabled = false;
    // An explicit empty object, because a default Json::Value is null and would be a different
    // input.
    cases[3].settings = Json::Value(Json::objectValue);
    cases[3].enabled = false;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        KQDeployConfig::GetInstance().LoadJson(cases[index].settings);
        KQVersionConfig& config = KQVersionConfig::Config();
        // Runs in each round before the adjustment, so that the switch is not judged from what the
        // previous round left.
        config.Initialize();
        // Starts after loading and initializing, so only lines from the adjustment are searched.
        LogCapture capture;
        config.AdjustConfigsAfterInitialization();
        EXPECT_EQ(config.m_bPushNotificationEnabled, cases[index].enabled) << index;
        // Neither value may reach the log, whether push ends up on or off.
        EXPECT_FALSE(capture.contains(appId)) << index;
        EXPECT_FALSE(capture.contains(clientKey)) << index;
    }
}

TEST(KQVersionConfigTest, ResetForTestsPutsEverySwitchBack) {
    KQVersionConfig& config = KQVersionConfig::Config();
    // Each new value differs from its default, so a reset that skipped a field would be noticed.
    config.m_bPushNotificationEnabled = false;
    config.m_iPathOffsetY = 3;
    config.m_strRewardedVideoProvider = "fyber";
    KQVersionConfig::ResetForTests();
    // Read through the reference taken before the reset: the shared object is restored in place,
    // not replaced.
    EXPECT_TRUE(config.m_bPushNotificationEnabled);
    EXPECT_EQ(config.m_iPathOffsetY, 10);
    EXPECT_EQ(config.m_strRewardedVideoProvider, "supersonic");
}

}  // namespace
