#pragma once
// Booster item types: 0 erase cell, 1 erase row, 2 erase type, 3 plus object, 4 make happy;
// 5 stands for no item in a failed use.

#include <cstdint>

using KQITEM_TYPES = int32_t;

constexpr KQITEM_TYPES KQITEM_ERASE_CELL = 0;
constexpr KQITEM_TYPES KQITEM_ERASE_ROW = 1;
constexpr KQITEM_TYPES KQITEM_ERASE_TYPE = 2;
constexpr KQITEM_TYPES KQITEM_PLUS_OBJECT = 3;
constexpr KQITEM_TYPES KQITEM_MAKE_HAPPY = 4;
constexpr KQITEM_TYPES KQITEM_NONE = 5;
