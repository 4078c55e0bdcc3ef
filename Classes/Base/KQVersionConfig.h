#pragma once
// The build configuration: feature switches and tuning values that differ between builds,
// filled in code on first use (Initialize, then AdjustConfigsAfterInitialization). Tests
// change a switch through Config(); ResetForTests puts every switch back.

#include <string>

class KQVersionConfig {
public:
    // The store this build sells through.
    static constexpr const char* STORE_PLATFORM = "android";
    // Deployment settings of the push backend; an empty one switches push notifications off.
    static constexpr const char* PUSH_APP_ID = "push_app_id";
    static constexpr const char* PUSH_CLIENT_KEY = "push_client_key";

    static KQVersionConfig& Config();
    // Every field back to its default (tests); the deployment settings are not read.
    static void ResetForTests();
    // "applovin" for the "Amazon" store, else "supersonic".
    static std::string RewardedVideoProviderFor(const std::string& storePlatform);

    // Every field to its default.
    void Initialize();
    // Push notifications stay on only with both push backend settings non-empty.
    void AdjustConfigsAfterInitialization();

    // Vertical offset subtracted from a level node's y for its path point.
    int m_iPathOffsetY;
    // Projection factor of the world map's projection node.
    float m_fProjectionFactor;
    // World map overscroll distance before scaling.
    float m_fMapOverscroll;
    // The board enters and leaves with the projection animation.
    bool m_bBoardProjection;
    // The board stands at the fixed height m_fMapPositionY instead of being centred; the
    // centred board of a non-boss level is raised by it.
    bool m_bFixedMapPosition;
    float m_fMapPositionY;
    // Friends are invited through the game's own dialog, "NewInviteFriend.ccbi" rather than
    // "InviteFriend.ccbi", popped up at the first social login of a day.
    bool m_bCustomInviteDialog;
    bool m_bNewInviteFriendDialog;
    bool m_bPopUpInviteFriend;
    // The in-level background uses the per-level image instead of the sky and tree.
    bool m_bPerLevelBackground;
    // The world map is not scaled to the screen width.
    bool m_bNoMapScaling;
    // The out-of-moves progress is a radial timer.
    bool m_bOutOfMoveRadialProgress;
    // Shape of the objects' drop-down action.
    float m_fDropSquash;
    // Object animation style: one of four timing sets, also the goal-preview style.
    int m_iObjectAnimStyle;
    // Seconds of the merge disappearance and before a new object is shown.
    float m_fMergeDelay;
    float m_fAppearDelay;
    // Format of an object's bonus count label.
    std::string m_strScoreCountFormat;
    // Back tiles use the four rotated frames instead of the pre-rotated set.
    bool m_bRotatedBackTiles;
    // The rank list shows the friends' status variant.
    bool m_bRankListFriendStatus;
    // Goal labels show the count still needed instead of collected and needed.
    bool m_bShowTargetLeftCount;
    // The out-of-moves and level-failed dialogs, normal and week-event, show one target
    // number.
    bool m_bOutOfMoveSingleTargetNum;
    bool m_bEventOutOfMoveSingleTargetNum;
    bool m_bLevelFailSingleTargetNum;
    bool m_bEventLevelFailSingleTargetNum;
    // The boss's place over the board as a fraction of its width; negative: no entrance move.
    float m_fBossPositionX;
    // Scale of the bump of a changing counter label.
    float m_fCountBumpScale;
    // Erase step in seconds, and the row-delay factor of erasures (0: no per-column delay).
    float m_fEraseStep;
    float m_fRowDelayFactor;
    // Extra y of the centred board on boss levels.
    float m_fBossMapOffsetY;
    // On: a chosen boss fight level damages the boss once before the game starts and each
    // erased set of a boss level feeds a plus of 0. Off: each erased set feeds the fight
    // level to the boss target instead.
    bool m_bBossFightStages;
    // Minimum outro time of boss levels, seconds.
    float m_fBossOutroMinimum;
    // The goal display's climber groups and the balloon event.
    bool m_bClimberAndBalloonEnabled;
    // Friends can be invited to the game.
    bool m_bInviteFriendRewardEnabled;
    bool m_bAvatarStoreEnabled;
    // The send-hearts dialog pops up at the second social login of a day.
    bool m_bPopUpSendHearts;
    // The level-complete dialog offers the all-weekly-levels-cleared share.
    bool m_bEventClearShareEnabled;
    bool m_bLikeUsPromptEnabled;
    bool m_bPopUpRewardLayer;
    // On: the special-offer machine runs and starts afresh after a progress record was chosen.
    bool m_bSpecialOfferEnabled;
    bool m_bDeepLinkEnabled;
    bool m_bAskForHelpEnabled;
    // Push notifications and their segmentation values (the player's current level when it
    // advances, among others).
    bool m_bPushNotificationEnabled;
    // Rewarded videos come from the named provider ("supersonic", "fyber"; "applovin" lets
    // the server's dynamic configuration choose).
    bool m_bRewardedVideoEnabled;
    std::string m_strRewardedVideoProvider;
    // Goal and progress group variants of normal and boss levels.
    int m_iNormalTargetGroupType;
    int m_iBossTargetGroupType;
    int m_iProgressGroupType;
    int m_iBossProgressGroupType;
    // Consuming a rank-reward mail offers to share it.
    bool m_bRankRewardShareEnabled;

private:
    KQVersionConfig();
};
