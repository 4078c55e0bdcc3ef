/*
 * Collects the figures of one level and turns them into the JSON of its two analytics events. Each
 * event starts from the JSON of its base class, lets the shared helper structs write into that
 * same flat object, and sets its own fields last. A name used twice would therefore keep the later
 * value. The element counts have to be gathered with increaseTargetRemaining before the event is
 * turned into JSON.
 */
#include "KQLevelAnalyticsEvents.h"

#include <algorithm>

#include "Classes/Base/KQTypes.h"

namespace {

// The element name of a collect target's object type; empty for types without one.
const char* ElementNameOfType(int32_t objectType) {
    // A range check, both ends included: a type numbered between these two would also be reported
    // as a normal element.
    if (objectType >= KQOBJECT_TYPE_SUN && objectType <= KQOBJECT_TYPE_CARROT) {
        return "element_normal";
    }
    switch (objectType) {
        case KQOBJECT_TYPE_FLOWER:
            return "starfish";
        case KQOBJECT_TYPE_EGG_FINAL:
            return "cloud";
        case KQOBJECT_TYPE_BIRD_EGG_FINAL:
            return "ostrich_egg";
        case KQOBJECT_TYPE_SOIL_TARGET:
            return "soil";
        // Both ice types share one name, so targets of 4 and 3 left add up to "ice" 7.
        case KQOBJECT_TYPE_ICE:
        case KQOBJECT_TYPE_DEEP_ICE:
            return "ice";
        case KQOBJECT_TYPE_DIAMOND_TARGET:
            return "diamond";
        case KQOBJECT_TYPE_NUT:
            return "pinecone";
        case KQOBJECT_TYPE_BANANA:
            return "banana";
        case KQOBJECT_TYPE_POLAR_BEAR:
            return "ice_bear";
        default:
            return "";
    }
}

}  // namespace

void KQLevelItemUseInfo::appendToJSON(Json::Value& value) const {
    value["clamp_used_num"] = m_iClampUsedNum;
    value["line_used_num"] = m_iLineUsedNum;
    value["type_used_num"] = m_iTypeUsedNum;
    value["plus_used_num"] = m_iPlusUsedNum;
    value["clean_used_num"] = m_iCleanUsedNum;
    value["is_5_moves_pre_used"] = m_bIs5MovesPreUsed;
    value["is_clamp_pre_used"] = m_bIsClampPreUsed;
    value["is_boom_pre_uesd"] = m_bIsBoomPreUsed;
    value["is_fruit_pre_used"] = m_bIsFruitPreUsed;
}

void KQMapElementInfo::increaseElementCount(const std::string& name, int32_t n) {
    m_mapElementCount[name] += n;
}

void KQMapElementInfo::increaseTargetRemaining(int32_t objectType, bool climber, int32_t current,
                                               int32_t total) {
    // With total 20 and current 14, 6 is added to the sum and to the element's name. An overfilled
    // target, 22 of 20, counts as 0 and so cannot lower the sum of the others.
    const int32_t remaining = std::max(total - current, 0);
    increaseElementCount("element_sum", remaining);
    // The climber flag wins over the object type, which is then not looked at.
    const std::string name = climber ? "gingerman" : ElementNameOfType(objectType);
    if (!name.empty()) {
        increaseElementCount(name, remaining);
    }
}

void KQMapElementInfo::appendToJSON(Json::Value& value) const {
    for (const auto& [name, count] : m_mapElementCount) {
        value[name] = count;
    }
}

Json::Value KQEndLevelEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    m_kItemUseInfo.appendToJSON(json);
    json["lv"] = m_strLevelName;
    json["moves_ini"] = m_iMovesInitial;
    json["moves_used"] = m_iMovesUsed;
    json["5_moves_showtimes"] = m_i5MovesShowTimes;
    json["revive_showtimes"] = m_iReviveShowTimes;
    json["result"] = m_strResult;
    json["is_paid_player"] = m_bIsPaidPlayer;
    json["5_moves_purchased_sum"] = m_i5MovesPurchasedSum;
    return json;
}

Json::Value KQAfter5MoveEvent::toJSON() const {
    Json::Value json = QorAppEvent::toJSON();
    m_kElementInfo.appendToJSON(json);
    m_kItemUseInfo.appendToJSON(json);
    json["lv"] = m_strLevelName;
    json["gems_amount"] = m_iGemsAmount;
    json["is_paid_player"] = m_bIsPaidPlayer;
    json["is_5_moves_purchased"] = m_bIs5MovesPurchased;
    json["5_moves_price"] = m_i5MovesPrice;
    json["5_moves_purchased_sum"] = m_i5MovesPurchasedSum;
    return json;
}
