/*
 * Holds one fixed row of shop and dialog settings per purchase kind and maps item and booster
 * types to those kinds. A caller first converts its type with one of the three From functions,
 * then uses the result to look up the row or its merchandise name. The kind's number is the row's
 * index, so the enum and the table have to change together.
 */
#include "KQPurchaseType.h"

#include <iterator>

namespace {

// Each row shows either the middle picture alone or the left picture with the right part, and the
// timer is on for kinds 6 to 14 only. The assertion below checks the number of rows, not their
// order: swapping two rows would still build but sell the wrong merchandise.
// KQPURCHASE_LINE_ELIMINATE is 7, so it must stay the eighth row.
constexpr KQPurchaseEntryUIConfig kConfigs[] = {
    {"life", "ui/hearts.png", true, false, false, false},
    {"five_moves_preparing", "ui/boost_item_5move.png", true, false, false, false},
    {"15s_preparing", "ui/boost_item_15s.png", true, false, false, false},
    {"bomb_preparing", "ui/boost_item_boom.png", false, true, true, false},
    {"one_eliminate_preparing", "ui/item1.png", false, true, true, false},
    {"two_moves_preparing", "ui/boost_item_2move.png", true, false, false, false},
    {"one_eliminate", "ui/item1.png", false, true, true, true},
    {"line_eliminate", "ui/item2.png", false, true, true, true},
    {"type_eliminate", "ui/item4.png", false, true, true, true},
    {"all_add_one", "ui/item3.png", false, true, true, true},
    {"herbal_medicine", "ui/item5.png", false, true, true, true},
    {"one_eliminate_in_balloon", "ui/balloon_item1.png", false, true, true, true},
    {"line_eliminate_in_balloon", "ui/balloon_item2.png", false, true, true, true},
    {"type_eliminate_in_balloon", "ui/balloon_item4.png", false, true, true, true},
    {"all_add_one_in_balloon", "ui/balloon_item3.png", false, true, true, true},
};

// One row per kind, in the order of the values.
static_assert(std::size(kConfigs) == KQPURCHASE_TYPE_COUNT,
              "purchase type count does not match purchase type to merchandise type map");

}  // namespace

const KQPurchaseEntryUIConfig* GetPurchaseEntryUIConfig(KQPurchaseType type) {
    // The enum has a fixed integer type, so a cast number can lie outside the table;
    // KQPURCHASE_TYPE_COUNT itself is refused too.
    if (type < 0 || type >= KQPURCHASE_TYPE_COUNT) {
        return nullptr;
    }
    return &kConfigs[type];
}

std::string GetPurchaseMerchandiseName(KQPurchaseType type) {
    const KQPurchaseEntryUIConfig* config = GetPurchaseEntryUIConfig(type);
    return config ? config->merchandiseName : "";
}

// KQITEM_ERASE_CELL has no case of its own and gets its kind from the default.
KQPurchaseType FromItemTypeToPurchaseType(KQITEM_TYPES type) {
    switch (type) {
        case KQITEM_ERASE_ROW:
            return KQPURCHASE_LINE_ELIMINATE;
        case KQITEM_ERASE_TYPE:
            return KQPURCHASE_TYPE_ELIMINATE;
        case KQITEM_PLUS_OBJECT:
            return KQPURCHASE_ALL_ADD_ONE;
        case KQITEM_MAKE_HAPPY:
            return KQPURCHASE_HERBAL_MEDICINE;
        default:
            return KQPURCHASE_ONE_ELIMINATE;
    }
}

KQPurchaseType FromItemTypeToPurchaseTypeInBalloon(KQITEM_TYPES type) {
    switch (type) {
        case KQITEM_ERASE_CELL:
            return KQPURCHASE_ONE_ELIMINATE_IN_BALLOON;
        case KQITEM_ERASE_ROW:
            return KQPURCHASE_LINE_ELIMINATE_IN_BALLOON;
        case KQITEM_ERASE_TYPE:
            return KQPURCHASE_TYPE_ELIMINATE_IN_BALLOON;
        case KQITEM_PLUS_OBJECT:
            return KQPURCHASE_ALL_ADD_ONE_IN_BALLOON;
        // KQITEM_MAKE_HAPPY has no balloon kind and ends here, at the kind sold outside the
        // balloon level.
        default:
            return KQPURCHASE_ONE_ELIMINATE;
    }
}

KQPurchaseType FromBoostItemTypeToPurchaseType(KQBOOST_ITEM_TYPES type) {
    switch (type) {
        case KQBOOST_ITEM_ERASE_CELL:
            return KQPURCHASE_ONE_ELIMINATE_PREPARING;
        case KQBOOST_ITEM_BOOMS:
            return KQPURCHASE_BOMB_PREPARING;
        case KQBOOST_ITEM_PLUS15_SECONDS:
            return KQPURCHASE_15S_PREPARING;
        case KQBOOST_ITEM_PLUS2_MOVES:
            return KQPURCHASE_TWO_MOVES_PREPARING;
        default:
            return KQPURCHASE_FIVE_MOVES_PREPARING;
    }
}
