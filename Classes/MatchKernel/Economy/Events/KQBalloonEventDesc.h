#pragma once
// The balloon event's description as the event service sends it ("balloon/desc"): its phases
// (preparation, active, showing the rank), its prices and rewards and its archive. The reply
// is outside input: members of another kind read as their defaults; lists are read only from
// arrays, integer elements in order (others as 0), at most kMaxListSize of them.

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

struct BALLOON_EVENT_DESC {
    static constexpr std::size_t kMaxListSize = 1000;

    // False, changing nothing, when the value is not an object.
    bool Parse(const Json::Value& value);

    int32_t m_iId = 0;
    int32_t m_iStartTime = 0;
    int32_t m_iEndTime = 0;
    int32_t m_iNextStartTime = 0;
    int32_t m_iPreparationDuration = 0;
    int32_t m_iActiveDuration = 0;
    int32_t m_iShowRankDuration = 0;
    float m_fSaveBalloonPrice = 0;
    float m_fSaveBalloonPower = 0;
    float m_fItemPower = 0;
    std::vector<int32_t> m_aItemPrices;
    std::vector<int32_t> m_aBuyTimePrices;
    std::vector<int32_t> m_aRewardIds;
    std::vector<int32_t> m_aRewardCount;
    std::vector<int32_t> m_aRewardScores;
    std::vector<int32_t> m_aRankRewardCrystal;
    std::string m_strDataUrl;
    int32_t m_iEventVersion = 3;
    // 0 before any description; 3 for a description without the key.
    int32_t m_iMinVersion = 0;
};
