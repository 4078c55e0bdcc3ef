/*
 * Checks single values taken from a level file and hands each back unchanged, or throws
 * KQLevelFileRefusal with the offending value in its message. The checks share no state and can
 * run in any order.
 */
#include "KQLevelRecordRules.h"

#include <string>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

int32_t KQLevelRecordRules::BoardSide(int64_t records, const char* what) {
    // Compares squares in whole numbers: 49 records give side 7, while 50, 81 or a negative count
    // match no side and are refused.
    for (int32_t side = 0; side <= kMaxBoardSide; ++side) {
        if (static_cast<int64_t>(side) * side == records) {
            return side;
        }
    }
    throw KQLevelFileRefusal(std::to_string(records) + " " + what +
                             " records do not make a square board of side 0 to " +
                             std::to_string(kMaxBoardSide));
}

KQOBJECT_TYPE KQLevelRecordRules::Creatable(KQOBJECT_TYPE type, const char* what) {
    if (!KQObject::IsCreatableType(type)) {
        throw KQLevelFileRefusal(std::string(what) + " holds unknown object type " +
                                 std::to_string(type));
    }
    return type;
}

KQOBJECT_TYPE KQLevelRecordRules::ObjectClass(KQOBJECT_TYPE type, const char* what) {
    if (!KQObject::HasObjectClass(type)) {
        throw KQLevelFileRefusal(std::string(what) + " names object type " + std::to_string(type) +
                                 ", which has no object");
    }
    return type;
}

KQStepRange KQLevelRecordRules::StepRange(int16_t begin, int16_t end) {
    // Equal ends are refused too, because the end is exclusive: 5 to 5 would leave no step to
    // draw.
    if (begin >= end) {
        throw KQLevelFileRefusal("step range " + std::to_string(begin) + " to " +
                                 std::to_string(end) + " does not end after it begins");
    }
    return {begin, end};
}
