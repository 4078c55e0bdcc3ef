#pragma once
// Kinds that the progress records count: in-level items, pre-level boosts, the level's boost
// slots and star results.

#include <cstdint>

// In-level items; KQITEM_NONE stands for no item in a failed use.
enum KQITEM_TYPES : int32_t {
    KQITEM_ERASE_CELL = 0,
    KQITEM_ERASE_ROW = 1,
    KQITEM_ERASE_TYPE = 2,
    KQITEM_PLUS_OBJECT = 3,
    KQITEM_MAKE_HAPPY = 4,
    KQITEM_NONE = 5,
};

// Pre-level boosts. Kind 1 is kept as the erase-cell item, not in the boost map.
enum KQBOOST_ITEM_TYPES : int32_t {
    KQBOOST_ITEM_PLUS5_MOVES = 0,
    KQBOOST_ITEM_ERASE_CELL = 1,
    KQBOOST_ITEM_BOOMS = 2,
    KQBOOST_ITEM_PLUS15_SECONDS = 3,
    KQBOOST_ITEM_PLUS2_MOVES = 4,
};

// The four boost slots of a world level row.
enum KQLEVEL_BOOSTITEMS : int32_t {
    KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME = 0,
    KQLEVEL_BOOSTITEM_ERASE_CELL = 1,
    KQLEVEL_BOOSTITEM_BOOMS = 2,
    KQLEVEL_BOOSTITEM_PLUS2_MOVES = 3,
};

enum KQLEVEL_STAR_LEVEL : int32_t {
    KQLEVEL_STAR_NONE = 0,
    KQLEVEL_STAR_ONE = 1,
    KQLEVEL_STAR_TWO = 2,
    KQLEVEL_STAR_THREE = 3,
};
