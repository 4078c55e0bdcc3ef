#pragma once
// The build configuration: switches fixed per build, created on first use. Tests change a
// switch through Config(); ResetForTests puts every switch back.

#include <string>

class KQVersionConfig {
public:
    static KQVersionConfig& Config();
    // The switches as the build sets them (tests).
    static void ResetForTests();

    // On: a chosen boss fight level damages the boss once before the game starts and each
    // erased set of a boss level feeds a plus of 0. Off: each erased set feeds the fight
    // level to the boss target instead.
    bool m_bBossFightEnabled = true;
    // On: the push-notification values are recorded (the player's current level when it
    // advances, among others).
    bool m_bPushValuesEnabled = true;
    // On: the special-offer machine starts afresh after a progress record was chosen.
    bool m_bSpecialOfferEnabled = true;
    // On: rewarded videos come from the named provider ("supersonic", "fyber"; "applovin"
    // lets the server's dynamic configuration choose).
    bool m_bRewardedVideoEnabled = true;
    std::string m_strRewardedVideoProvider = "supersonic";
    // On: consuming a rank-reward mail offers to share it.
    bool m_bRankRewardShareEnabled = true;
    // On: friends can be invited to the game.
    bool m_bInviteFriendEnabled = true;
    // On: the balloon event is followed; off, it is never asked for, open or shown.
    bool m_bBalloonEventEnabled = true;

private:
    KQVersionConfig() = default;
};
