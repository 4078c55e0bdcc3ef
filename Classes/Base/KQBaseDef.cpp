/*
 * Converts board positions between linear numbers, direction flags, JSON objects and column and
 * row pairs, and turns, inverts and lists directions. The JSON constructor leaves the reading to
 * Parse, which accepts partial input. An unexpected direction gets a fallback value, except in
 * IsInDirection, which aborts.
 */
#include "KQBaseDef.h"

#include <map>

#include "KQTypes.h"
#include "libQorSDK/core/internal/QorAssert.h"

const KQCELLINDEX KQCELLINDEX::InvalidIndex(-100, -100);

// Cell 19 becomes (3, 2); -1 becomes (-1, 0), not a cell of the row above.
KQCELLINDEX::KQCELLINDEX(int cellNumber) : x(cellNumber % 8), y(cellNumber / 8) {}

KQCELLINDEX::KQCELLINDEX(KQDIRECTION dir) : x(0), y(0) {
    switch (dir) {
        case KQDIRECTION_UP:
            y = -1;
            break;
        case KQDIRECTION_RIGHT:
            x = 1;
            break;
        case KQDIRECTION_DOWN:
            y = 1;
            break;
        case KQDIRECTION_LEFT:
            x = -1;
            break;
        default:
            break;
    }
}

// Starts from (0, 0) instead of the default -100, so a missing key reads as 0: {"x": 3} gives (3,
// 0).
KQCELLINDEX::KQCELLINDEX(const Json::Value& value) : x(0), y(0) {
    Parse(value);
}

Json::Value KQCELLINDEX::toJSON() const {
    Json::Value value(Json::objectValue);
    value["x"] = x;
    value["y"] = y;
    return value;
}

// A coordinate that is missing or not an integer keeps its present value, so {"x": 3} parsed into
// a default index gives (3, -100).
void KQCELLINDEX::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["x"].isInt()) {
        x = value["x"].asInt();
    }
    if (value["y"].isInt()) {
        y = value["y"].asInt();
    }
}

// The comparisons are strict, so the offset (0, 0) lies in no direction. (0, -3) is up; (1, -1) is
// neither up nor right.
bool KQCELLINDEX::IsInDirection(KQDIRECTION dir) const {
    switch (dir) {
        case KQDIRECTION_UP:
            return x == 0 && y < 0;
        case KQDIRECTION_RIGHT:
            return x > 0 && y == 0;
        case KQDIRECTION_DOWN:
            return x == 0 && y > 0;
        case KQDIRECTION_LEFT:
            return x < 0 && y == 0;
        default:
            QOR_CONTEXT().print_current_val(static_cast<int>(dir), "dir");
            AbortWithError("Invalid direction");
    }
}

KQDIRECTION GetClockwiseDir(KQDIRECTION dir) {
    switch (dir) {
        case KQDIRECTION_UP:
            return KQDIRECTION_RIGHT;
        case KQDIRECTION_RIGHT:
            return KQDIRECTION_DOWN;
        case KQDIRECTION_DOWN:
            return KQDIRECTION_LEFT;
        // Covers left, whose clockwise neighbour is up, together with the diagonals and
        // KQDIRECTION_NONE.
        default:
            return KQDIRECTION_UP;
    }
}

KQDIRECTION GetAnticlockwiseDir(KQDIRECTION dir) {
    switch (dir) {
        case KQDIRECTION_UP:
            return KQDIRECTION_LEFT;
        case KQDIRECTION_RIGHT:
            return KQDIRECTION_UP;
        case KQDIRECTION_DOWN:
            return KQDIRECTION_RIGHT;
        // Left needs its own case here, since its answer differs from the default.
        case KQDIRECTION_LEFT:
            return KQDIRECTION_DOWN;
        default:
            return KQDIRECTION_UP;
    }
}

// A diagonal has both its flags turned round: up-right (3) gives down-left (12), right-down (6)
// gives left-up (9).
KQDIRECTION GetInverseDir(KQDIRECTION dir) {
    static const std::map<KQDIRECTION, KQDIRECTION> inverse = {
        {KQDIRECTION_UP, KQDIRECTION_DOWN},
        {KQDIRECTION_DOWN, KQDIRECTION_UP},
        {KQDIRECTION_RIGHT, KQDIRECTION_LEFT},
        {KQDIRECTION_LEFT, KQDIRECTION_RIGHT},
        {KQDIRECTION_UP_RIGHT, KQDIRECTION_DOWN_LEFT},
        {KQDIRECTION_DOWN_LEFT, KQDIRECTION_UP_RIGHT},
        {KQDIRECTION_RIGHT_DOWN, KQDIRECTION_LEFT_UP},
        {KQDIRECTION_LEFT_UP, KQDIRECTION_RIGHT_DOWN},
    };
    auto found = inverse.find(dir);
    return found == inverse.end() ? KQDIRECTION_NONE : found->second;
}

const std::vector<KQDIRECTION>& Get4Directions() {
    static const std::vector<KQDIRECTION> directions = {KQDIRECTION_UP, KQDIRECTION_RIGHT,
                                                        KQDIRECTION_DOWN, KQDIRECTION_LEFT};
    return directions;
}

// Single directions and diagonals alternate, so the opposite of an entry stands four places
// further on, wrapping round after the eighth.
const std::vector<KQDIRECTION>& Get8Directions() {
    static const std::vector<KQDIRECTION> directions = {
        KQDIRECTION_UP,   KQDIRECTION_UP_RIGHT,  KQDIRECTION_RIGHT, KQDIRECTION_RIGHT_DOWN,
        KQDIRECTION_DOWN, KQDIRECTION_DOWN_LEFT, KQDIRECTION_LEFT,  KQDIRECTION_LEFT_UP,
    };
    return directions;
}

bool IsClimberTarget(KQOBJECT_TYPE targetType, KQOBJECT_TYPE type) {
    // The range test relies on the normal types being numbered without gaps from sun to carrot.
    return targetType == KQOBJECT_TYPE_ANY_NORMAL && type >= KQOBJECT_TYPE_SUN &&
           type <= KQOBJECT_TYPE_CARROT;
}
