#pragma once
// The kinds of thing a used-up item or booster can be bought as, with the merchandise row that
// sells each and how the purchase dialog shows it, and the conversions from item and booster
// types.
//
//   KQPurchaseType type = FromItemTypeToPurchaseType(KQITEM_ERASE_ROW);  // line_eliminate
//   const KQPurchaseEntryUIConfig* ui = GetPurchaseEntryUIConfig(type);

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"

enum KQPurchaseType : int32_t {
    KQPURCHASE_LIFE = 0,
    KQPURCHASE_FIVE_MOVES_PREPARING = 1,
    KQPURCHASE_15S_PREPARING = 2,
    KQPURCHASE_BOMB_PREPARING = 3,
    KQPURCHASE_ONE_ELIMINATE_PREPARING = 4,
    KQPURCHASE_TWO_MOVES_PREPARING = 5,
    KQPURCHASE_ONE_ELIMINATE = 6,
    KQPURCHASE_LINE_ELIMINATE = 7,
    KQPURCHASE_TYPE_ELIMINATE = 8,
    KQPURCHASE_ALL_ADD_ONE = 9,
    KQPURCHASE_HERBAL_MEDICINE = 10,
    KQPURCHASE_ONE_ELIMINATE_IN_BALLOON = 11,
    KQPURCHASE_LINE_ELIMINATE_IN_BALLOON = 12,
    KQPURCHASE_TYPE_ELIMINATE_IN_BALLOON = 13,
    KQPURCHASE_ALL_ADD_ONE_IN_BALLOON = 14,
    KQPURCHASE_TYPE_COUNT = 15,
};

// The merchandise name of a kind, its picture, and whether the purchase dialog shows its middle
// picture, left picture, right part and timer.
struct KQPurchaseEntryUIConfig {
    const char* merchandiseName;
    const char* picture;
    bool middle;
    bool left;
    bool right;
    bool timer;
};

// The settings of the kind; null for a value that is no kind.
const KQPurchaseEntryUIConfig* GetPurchaseEntryUIConfig(KQPurchaseType type);
// The merchandise name of the kind; empty for a value that is no kind.
std::string GetPurchaseMerchandiseName(KQPurchaseType type);

// In-level items: erase row, erase type, plus object and make happy by their kind, anything
// else as one-eliminate.
KQPurchaseType FromItemTypeToPurchaseType(KQITEM_TYPES type);
// Items of the balloon level: erase cell, erase row, erase type and plus object by their
// balloon kind, anything else as one-eliminate.
KQPurchaseType FromItemTypeToPurchaseTypeInBalloon(KQITEM_TYPES type);
// Pre-level boosters; five moves and anything unknown as five moves.
KQPurchaseType FromBoostItemTypeToPurchaseType(KQBOOST_ITEM_TYPES type);
