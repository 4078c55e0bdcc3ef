#pragma once
// One thing a friend or the game server sent the player: a heart, an unlock key, help, a
// request for those, a beat notice, or a gift or reward of the server.

#include <json/value.h>

#include <cstdint>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQSocialRequest : public IJsonSerializable {
public:
    enum Type : int32_t {
        kAskHeart = 0,
        kGiveHeart = 1,
        kBeat = 2,
        kGiveUnlock = 3,
        kAskUnlock = 4,
        kGiveCrystal = 5,
        kGiveFruit = 6,
        kGiveItem = 7,
        kGiveBoost = 8,
        kGiveMedal = 9,
        kGiveMoongrass = 10,
        kAskHelp = 11,
        kGiveHelp = 12,
        kRewardHeart = 13,
        kRewardCrystal = 14,
        kRewardFruit = 15,
        kRewardItem = 16,
        kRewardMoongrass = 17,
    };
    enum Source : int32_t {
        kSourceServer = 0,
        kSourceFacebook = 1,
    };

    // The type of a "type" text ("ask heart", ...); false for a text outside the table.
    static bool TypeOfText(const std::string& text, int32_t& type);

    Json::Value toJSON() const override;
    // Missing or mistyped members read as 0 or empty.
    void Parse(const Json::Value& value) override;

    int32_t m_iType = kAskHeart;
    std::string m_strFriendId;
    std::string m_strRequestId;
    std::string m_strMessage;
    std::string m_strParam1;
    std::string m_strParam2;
    std::string m_strParam3;
    int32_t m_iSource = kSourceServer;
};
