#pragma once
// The analytics events of one level: "endLevel" when the level ends and "after5move" when the
// player decided on the offer of five extra moves. The level runtime fills them field by field,
// sends them through KQGameNetwork::LogBIEvent and drops them.
//
//   KQEndLevelEvent event;
//   event.m_strLevelName = "57";
//   event.m_strResult = "win";
//   KQGameNetwork::LogBIEvent(event);  // {"type": "endLevel", "lv": "57", ...}

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>

#include "libQorSDK/core/internal/QorAppEvent.h"

// How the player used boosters in the level: the five in-level item uses in item order and
// four pre-level flags.
struct KQLevelItemUseInfo {
    int32_t m_iClampUsedNum = 0;
    int32_t m_iLineUsedNum = 0;
    int32_t m_iTypeUsedNum = 0;
    int32_t m_iPlusUsedNum = 0;
    int32_t m_iCleanUsedNum = 0;
    bool m_bIs5MovesPreUsed = false;
    bool m_bIsClampPreUsed = false;
    bool m_bIsBoomPreUsed = false;
    bool m_bIsFruitPreUsed = false;

    // Writes the nine members ("clamp_used_num" ... "is_fruit_pre_used") into the object.
    void appendToJSON(Json::Value& value) const;
};

// Remaining target amounts by element name ("element_sum", "element_normal", "ice" ...).
struct KQMapElementInfo {
    std::map<std::string, int32_t> m_mapElementCount;

    // A new name starts at n; a known one grows by n.
    void increaseElementCount(const std::string& name, int32_t n);
    // Counts what is left of one collect target: r = total − current, not below 0, goes to
    // "element_sum" and to the target's element name (climbers "gingerman", else by object
    // type; types without a name count only in the sum).
    void increaseTargetRemaining(int32_t objectType, bool climber, int32_t current, int32_t total);
    // Writes each name as a member with its count.
    void appendToJSON(Json::Value& value) const;
};

// "endLevel": the base members, the item use, then "lv", "moves_ini", "moves_used",
// "5_moves_showtimes", "revive_showtimes", "result", "is_paid_player", "5_moves_purchased_sum".
class KQEndLevelEvent : public QorAppEvent {
public:
    KQEndLevelEvent() : QorAppEvent("endLevel") {}
    Json::Value toJSON() const override;

    std::string m_strLevelName;
    int32_t m_iMovesInitial = 0;
    int32_t m_iMovesUsed = 0;
    int32_t m_i5MovesShowTimes = 0;
    int32_t m_iReviveShowTimes = 0;
    // "win", "out_of_move", "boom" or "quit".
    std::string m_strResult;
    bool m_bIsPaidPlayer = false;
    int32_t m_i5MovesPurchasedSum = 0;
    KQLevelItemUseInfo m_kItemUseInfo;
};

// "after5move": the base members, the element counts, the item use, then "lv",
// "gems_amount", "is_paid_player", "is_5_moves_purchased", "5_moves_price",
// "5_moves_purchased_sum".
class KQAfter5MoveEvent : public QorAppEvent {
public:
    KQAfter5MoveEvent() : QorAppEvent("after5move") {}
    Json::Value toJSON() const override;

    std::string m_strLevelName;
    int32_t m_iGemsAmount = 0;
    bool m_bIsPaidPlayer = false;
    bool m_bIs5MovesPurchased = false;
    int32_t m_i5MovesPrice = 0;
    int32_t m_i5MovesPurchasedSum = 0;
    KQMapElementInfo m_kElementInfo;
    KQLevelItemUseInfo m_kItemUseInfo;
};
