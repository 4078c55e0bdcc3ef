#pragma once
// A row of the reward table ("tables/reward.json"): one grant (a target kind, what is granted
// and how many) or a combination of other rows, "combine_and" (all of them) or "combine_or"
// (one drawn by weight), whose target_name lists the members as "id[:weight],..." (weight 1
// when left out). A row may be limited in grants, per day ("refresh_type" "day") and per
// campaign ("extra_limit" "campaign,<n>").
//
//   REWARD_TABLE_ENTRY row;
//   row.Parse(json);
//   if (row.m_strTarget == "user_item") userData->AddItemCount(row.GetAsItemType(), count);

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct REWARD_TABLE_ENTRY : public IJsonSerializable {
    int32_t m_iRewardId = 0;
    std::string m_strTarget;
    std::string m_strTargetName;
    std::string m_strRefreshType;
    // 1 for the refresh type "day", else 0.
    int32_t m_iRefreshKind = 0;
    std::string m_strReason;
    int32_t m_iTargetCount = 0;
    // Grants allowed; 0 is unlimited.
    int32_t m_iCountLimit = 0;
    std::string m_strExtraLimit;
    // 1 when the extra limit is "campaign,<n>"; the limit is then n grants per campaign.
    int32_t m_iCampaignFlag = 0;
    int32_t m_iCampaignLimit = 0;

    // Rows are read-only: throws std::runtime_error.
    Json::Value toJSON() const override;
    // Missing members read as 0 or empty.
    void Parse(const Json::Value& value) override;

    // The item or booster type a target name stands for; 0 for a name outside the lists.
    static int32_t GetTargetTypeByTargetName(const std::string& targetName);
    KQITEM_TYPES GetAsItemType() const;
    KQBOOST_ITEM_TYPES GetAsBoostItemType() const;
};
