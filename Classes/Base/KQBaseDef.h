#pragma once
// Base definitions of the board model: cell indexes, direction flags and the free functions
// that turn, invert and list directions. Rows grow downward: row 0 is the top row, column 0
// the left column. Linear cell numbers and the index order use the fixed width 8 whatever
// the board's size (boards are at most 8 by 8).

#include <cstdint>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"

// Object type numbers: 0 random piece, -1 empty, 1 to 6 the normal pieces, 7 to 36 and 44
// the special objects, 37 any normal piece (climber targets only).
using KQOBJECT_TYPE = int32_t;

// Direction bit flags; a diagonal is the sum of its two flags.
enum KQDIRECTION : int32_t {
    KQDIRECTION_NONE = 0,
    KQDIRECTION_UP = 1,
    KQDIRECTION_RIGHT = 2,
    KQDIRECTION_UP_RIGHT = 3,
    KQDIRECTION_DOWN = 4,
    KQDIRECTION_RIGHT_DOWN = 6,
    KQDIRECTION_LEFT = 8,
    KQDIRECTION_LEFT_UP = 9,
    KQDIRECTION_DOWN_LEFT = 12,
};

// A board position {x column, y row}, or a position offset. The default is the invalid
// index (-100, -100), which stands for no position. Ordered row by row: x + 8y.
struct KQCELLINDEX : public IJsonSerializable {
    KQCELLINDEX() = default;
    KQCELLINDEX(int column, int row) : x(column), y(row) {}
    // Linear cell number n: (n mod 8, n / 8), truncating toward zero.
    explicit KQCELLINDEX(int cellNumber);
    // The offset of a single direction flag; any other value, diagonals included, is (0, 0).
    explicit KQCELLINDEX(KQDIRECTION dir);
    // Reads the integer keys "x" and "y".
    explicit KQCELLINDEX(const Json::Value& value);
    KQCELLINDEX(const KQCELLINDEX& other) = default;
    KQCELLINDEX& operator=(const KQCELLINDEX& other) = default;

    bool operator==(const KQCELLINDEX& other) const { return x == other.x && y == other.y; }
    bool operator<(const KQCELLINDEX& other) const { return x + y * 8 < other.x + other.y * 8; }

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // The index as an offset points purely in the single direction dir (1, 2, 4 or 8);
    // any other dir is fatal ("Invalid direction").
    bool IsInDirection(KQDIRECTION dir) const;

    static const KQCELLINDEX InvalidIndex;

    int32_t x = -100;
    int32_t y = -100;
};

// Turning: 1 -> 2 -> 4 -> 8 -> 1 clockwise; other values give 1.
KQDIRECTION GetClockwiseDir(KQDIRECTION dir);
KQDIRECTION GetAnticlockwiseDir(KQDIRECTION dir);
// The opposite of any of the eight directions; other values give 0.
KQDIRECTION GetInverseDir(KQDIRECTION dir);
// Up, right, down, left.
const std::vector<KQDIRECTION>& Get4Directions();
// Clockwise from up: 1, 3, 2, 6, 4, 12, 8, 9.
const std::vector<KQDIRECTION>& Get8Directions();

// True only for target type 37 (any normal piece) and a type 1 to 6.
bool IsClimberTarget(KQOBJECT_TYPE targetType, KQOBJECT_TYPE type);
