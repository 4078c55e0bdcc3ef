/*
 * Turns the player's current counts into a text map for an analytics event; the values are a
 * snapshot, so calling before or after a charge changes what is reported.
 */
#include "KQPurchaseAnalytics.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

std::map<std::string, std::string> KQPurchaseAnalytics::Parameters(const KQUserData& userData,
                                                                   const char* currencyName,
                                                                   int32_t currencyCount,
                                                                   int32_t playingLevelId) {
    return {
        {"crystal", std::to_string(userData.GetCrystalCount())},
        {currencyName, std::to_string(currencyCount)},
        {"max_life", std::to_string(userData.GetMaxLifeCount())},
        {"life", std::to_string(userData.GetCurrentLifeCount())},
        {"user_level", std::to_string(userData.GetCurrentLevel())},
        {"play_level", std::to_string(playingLevelId)},
    };
}
