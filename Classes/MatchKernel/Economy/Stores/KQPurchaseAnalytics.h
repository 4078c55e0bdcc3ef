#pragma once
// The analytics parameters of a purchase in crystals, fruit or moongrass: the player's
// crystals, the second currency named, max lives, lives and level reached, and the level
// being played ("-1" outside one), as decimal texts.
//
//   KQPlatformUtil::FlurryLogEvent("buy_life",
//       KQPurchaseAnalytics::Parameters(*userData, "fruit", userData->GetFruitCount(), -1));

#include <cstdint>
#include <map>
#include <string>

class KQUserData;

class KQPurchaseAnalytics {
public:
    static std::map<std::string, std::string> Parameters(const KQUserData& userData,
                                                         const char* currencyName,
                                                         int32_t currencyCount,
                                                         int32_t playingLevelId);
};
