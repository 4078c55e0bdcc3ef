/*
 * Turns one JSON row into a reward entry and translates its target name into an item or booster
 * type. Parsing also derives the refresh kind and the campaign limit from their text fields, so
 * later code can compare integers. The type is not stored: the two getters look it up from the
 * target name at each call.
 */
#include "KQRewardTableEntry.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "Classes/Base/KQTableRow.h"
namespace {

const char kCampaignPrefix[] = "campaign,";

}  // namespace

Json::Value REWARD_TABLE_ENTRY::toJSON() const {
    throw std::runtime_error("Unimplemented method!");
}

void REWARD_TABLE_ENTRY::Parse(const Json::Value& value) {
    m_iRewardId = KQRowInt(value, "reward_id");
    m_strTarget = KQRowString(value, "target");
    m_strTargetName = KQRowString(value, "target_name");
    m_strRefreshType = KQRowString(value, "refresh_type");
    // Only the exact text "day" gives 1; any other or missing text gives 0.
    m_iRefreshKind = m_strRefreshType == "day" ? 1 : 0;
    m_strReason = KQRowString(value, "reason");
    m_iTargetCount = KQRowInt(value, "target_count");
    m_iCountLimit = KQRowInt(value, "count_limit");
    m_strExtraLimit = KQRowString(value, "extra_limit");
    m_iCampaignFlag = m_strExtraLimit.find(kCampaignPrefix) != std::string::npos ? 1 : 0;
    // The sizeof counts the terminating zero, hence the minus 1: the prefix is 9 characters long.
    // "campaign,3" has 10, so atoi starts at the "3" and gives 3; "campaign," alone has nothing
    // after the prefix and gives 0.
    m_iCampaignLimit = m_iCampaignFlag && m_strExtraLimit.size() > sizeof(kCampaignPrefix) - 1
                           ? std::atoi(m_strExtraLimit.c_str() + sizeof(kCampaignPrefix) - 1)
                           : 0;
}

int32_t REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(const std::string& targetName) {
    // Built once, on the first call. The names ending in "_in_balloon" give the same types as
    // their plain forms, so the type alone does not tell the two apart.
    static const std::map<std::string, int32_t> kTypes = {
        {"one_eliminate", KQITEM_ERASE_CELL},
        {"line_eliminate", KQITEM_ERASE_ROW},
        {"type_eliminate", KQITEM_ERASE_TYPE},
        {"all_add_one", KQITEM_PLUS_OBJECT},
        {"herbal_medicine", KQITEM_MAKE_HAPPY},
        {"one_eliminate_in_balloon", KQITEM_ERASE_CELL},
        {"line_eliminate_in_balloon", KQITEM_ERASE_ROW},
        {"type_eliminate_in_balloon", KQITEM_ERASE_TYPE},
        {"all_add_one_in_balloon", KQITEM_PLUS_OBJECT},
        {"five_moves_preparing", KQBOOST_ITEM_PLUS5_MOVES},
        {"bomb_preparing", KQBOOST_ITEM_BOOMS},
        {"15s_preparing", KQBOOST_ITEM_PLUS15_SECONDS},
        {"two_moves_preparing", KQBOOST_ITEM_PLUS2_MOVES},
    };
    const auto found = kTypes.find(targetName);
    return found != kTypes.end() ? found->second : 0;
}

// The cast does not check that the name belongs to an item rather than a booster, so the caller
// picks this getter or the booster one by the row's target kind.
KQITEM_TYPES REWARD_TABLE_ENTRY::GetAsItemType() const {
    return static_cast<KQITEM_TYPES>(GetTargetTypeByTargetName(m_strTargetName));
}

KQBOOST_ITEM_TYPES REWARD_TABLE_ENTRY::GetAsBoostItemType() const {
    return static_cast<KQBOOST_ITEM_TYPES>(GetTargetTypeByTargetName(m_strTargetName));
}
