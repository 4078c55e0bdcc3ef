/*
 * Checks the members of a JSON level by composing small rules that return silently on a good value
 * and throw KQLevelFileRefusal on the first bad one. The public rules take a value and its path,
 * then walk down through Elements for arrays and IfMember for optional members, which extend the
 * path at each level, so the message can point at the exact spot. Every check ends in Refuse when
 * it fails. Nothing is stored or changed, and the order of the checks decides only which defect is
 * named first.
 */
#include "KQLevelJsonCheck.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelFileInput.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelRecordRules.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// The wrong value is shown as far as a log line can carry it.
constexpr size_t kShownValueLength = 60;

// Does not return, so code after a failed check can rely on the value having the right type. A
// long value is cut to 60 characters plus "..." to keep the message short.
[[noreturn]] void Refuse(const std::string& path, const std::string& rule,
                         const Json::Value& value) {
    std::string shown = CompactJsonText(value);
    if (shown.size() > kShownValueLength) {
        shown = shown.substr(0, kShownValueLength) + "...";
    }
    throw KQLevelFileRefusal(path + " must be " + rule + ", not " + shown);
}

std::string Indexed(const std::string& path, Json::ArrayIndex index) {
    return path + "[" + std::to_string(index) + "]";
}

// An empty path stands for the form itself, so its member is "initMoveCount" and not
// ".initMoveCount".
std::string Member(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
}

// Words the range for the message and leaves out the 32-bit limits: a range from 0 reads "a whole
// number from 0", while 1 to 8 names both ends.
std::string RangeText(int64_t low, int64_t high) {
    if (low == kIntMin && high == kIntMax) {
        return "a whole number";
    }
    if (high == kIntMax) {
        return "a whole number from " + std::to_string(low);
    }
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

void WholeNumber(const Json::Value& value, const std::string& path, int64_t low = kIntMin,
                 int64_t high = kIntMax) {
    // isInt has to come first, because asInt throws on a value it cannot convert. It also fails
    // for numbers beyond 32 bits such as 3000000000, so they are refused here and not wrapped.
    if (!value.isInt() || value.asInt() < low || value.asInt() > high) {
        Refuse(path, RangeText(low, high), value);
    }
}

// The rule text is written by the caller and is not derived from the set, so a value added to one
// must be added to the other.
void OneOf(const Json::Value& value, const std::string& path, const std::set<int32_t>& allowed,
           const char* rule) {
    if (!value.isInt() || !allowed.contains(value.asInt())) {
        Refuse(path, rule, value);
    }
}

void Object(const Json::Value& value, const std::string& path) {
    if (!value.isObject()) {
        Refuse(path, "an object", value);
    }
}

void Array(const Json::Value& value, const std::string& path) {
    if (!value.isArray()) {
        Refuse(path, "an array", value);
    }
}

// The members of the object that are there, each checked by its rule; a member that is there
// with null is wrong too.
template <typename Rule>
void IfMember(const Json::Value& object, const std::string& path, const char* key, Rule rule) {
    // object[key] gives null both for a missing member and for one set to null, so isMember is
    // what tells them apart. It needs an object, which is why callers run Object before this.
    if (object.isMember(key)) {
        rule(object[key], Member(path, key));
    }
}

// Only real JSON booleans pass; 0 and 1 are refused.
void Flags(const Json::Value& object, const std::string& path,
           std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        IfMember(object, path, key, [](const Json::Value& value, const std::string& at) {
            if (!value.isBool()) {
                Refuse(at, "true or false", value);
            }
        });
    }
}

// The array check comes before the loop because indexing by number needs an array. An empty array
// passes, and the third element of "probs.normalObjProbs" is reported as
// "probs.normalObjProbs[2]".
template <typename Rule>
void Elements(const Json::Value& array, const std::string& path, Rule rule) {
    Array(array, path);
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        rule(array[i], Indexed(path, i));
    }
}

// Every member is optional, so an empty object passes as a cell.
void Cell(const Json::Value& cell, const std::string& path) {
    Object(cell, path);
    // The level check refuses a cell type play does not know, in both forms.
    for (const char* key : {"type", "conveyorDir"}) {
        IfMember(cell, path, key,
                 [](const Json::Value& value, const std::string& at) { WholeNumber(value, at); });
    }
    Flags(cell, path, {"frozen", "collectible", "genCell", "genClimber"});
}

void ObjectRecord(const Json::Value& object, const std::string& path) {
    Object(object, path);
    IfMember(object, path, "type",
             [](const Json::Value& value, const std::string& at) { WholeNumber(value, at); });
    Flags(object, path, {"angry", "bIsClimber"});
}

// A weight of 0 is allowed and a negative one is refused with its index.
void Weights(const Json::Value& weights, const std::string& path) {
    Elements(weights, path,
             [](const Json::Value& weight, const std::string& at) { WholeNumber(weight, at, 0); });
}

// Steps are held to 16 bits, so 40000 is refused although it is a valid 32-bit number. Whether the
// steps come in pairs is not checked here.
void CertainStep(const Json::Value& entry, const std::string& path) {
    Object(entry, path);
    IfMember(entry, path, "obj",
             [](const Json::Value& value, const std::string& at) { WholeNumber(value, at); });
    IfMember(entry, path, "step", [](const Json::Value& steps, const std::string& at) {
        Elements(steps, at, [](const Json::Value& step, const std::string& stepAt) {
            WholeNumber(step, stepAt, std::numeric_limits<int16_t>::min(),
                        std::numeric_limits<int16_t>::max());
        });
    });
}

// The target's kind may be left out, but if it is given it must agree with the list the target
// stands in. BossTarget does the same for its own kind.
void CollectTarget(const Json::Value& target, const std::string& path) {
    Object(target, path);
    IfMember(target, path, "targetType", [](const Json::Value& value, const std::string& at) {
        OneOf(value, at, {KQTARGET_TYPE_COLLECT}, "0 (a collect target)");
    });
    IfMember(target, path, "type",
             [](const Json::Value& value, const std::string& at) { WholeNumber(value, at); });
    IfMember(target, path, "count",
             [](const Json::Value& value, const std::string& at) { WholeNumber(value, at, 0); });
}

void BossTarget(const Json::Value& target, const std::string& path) {
    Object(target, path);
    IfMember(target, path, "targetType", [](const Json::Value& value, const std::string& at) {
        OneOf(value, at, {KQTARGET_TYPE_BOSS}, "1 (the boss target)");
    });
    IfMember(target, path, "weapons", [](const Json::Value& weapons, const std::string& at) {
        Elements(weapons, at, [](const Json::Value& weapon, const std::string& weaponAt) {
            WholeNumber(weapon, weaponAt);
        });
    });
}

}  // namespace

// The two weight lists and the forced steps are independent of each other, and each may be
// missing.
void KQLevelJsonCheck::Probs(const Json::Value& probs, const std::string& path) {
    Object(probs, path);
    IfMember(probs, path, "normalObjProbs", Weights);
    IfMember(probs, path, "angryObjProbs", Weights);
    IfMember(probs, path, "objectCertainGenStep",
             [](const Json::Value& entries, const std::string& at) {
                 Elements(entries, at, CertainStep);
             });
}

void KQLevelJsonCheck::Targets(const Json::Value& targets, const std::string& path) {
    Object(targets, path);
    IfMember(targets, path, "collectTargets", [](const Json::Value& list, const std::string& at) {
        Elements(list, at, CollectTarget);
    });
    IfMember(targets, path, "bossTarget", BossTarget);
}

// Columns that are no array and records that are no object are skipped by the reader.
void KQLevelJsonCheck::DropColumns(const Json::Value& columns, const std::string& path) {
    Array(columns, path);
    for (Json::ArrayIndex x = 0; x < columns.size(); ++x) {
        const Json::Value& column = columns[x];
        // The isArray test sits in the loop condition so that a column of another kind gives no
        // rounds. An object has a size too, and indexing it by number would fail.
        for (Json::ArrayIndex y = 0; column.isArray() && y < column.size(); ++y) {
            if (column[y].isObject()) {
                ObjectRecord(column[y], Indexed(Indexed(path, x), y));
            }
        }
    }
}

// One or two thresholds, or none, pass; a fourth refuses the whole list before its elements are
// looked at.
void KQLevelJsonCheck::Stars(const Json::Value& stars, const std::string& path) {
    Array(stars, path);
    if (stars.size() > 3) {
        Refuse(path, "three thresholds", stars);
    }
    for (Json::ArrayIndex i = 0; i < stars.size(); ++i) {
        WholeNumber(stars[i], Indexed(path, i));
    }
}

// The message repeats the constants as numbers, so a new game type needs an entry in the set and
// in the text.
void KQLevelJsonCheck::GameType(const Json::Value& member, const std::string& path) {
    OneOf(member, path,
          {KQLEVEL_TYPE_NORMAL, KQLEVEL_TYPE_BOSS, KQLEVEL_TYPE_OBSTACLE, KQLEVEL_TYPE_CLIMBER,
           KQLEVEL_TYPE_BONUS},
          "a game type: 0 normal, 2 boss, 3 obstacle, 5 climber or 6 bonus");
}

void KQLevelJsonCheck::Mode(const Json::Value& member, const std::string& path) {
    OneOf(member, path, {KQLEVEL_MODE_MOVES, KQLEVEL_MODE_TIME}, "0 (moves) or 1 (seconds)");
}

// The leading :: reaches the file's own range check. Without it the name would resolve to the
// class member WholeNumber, which takes no limits.
void KQLevelJsonCheck::Count(const Json::Value& member, const std::string& path) {
    ::WholeNumber(member, path, 0);
}

void KQLevelJsonCheck::BoardSide(const Json::Value& member, const std::string& path) {
    ::WholeNumber(member, path, 1, KQLevelRecordRules::kMaxBoardSide);
}

// Here the :: also prevents the method from calling itself without end.
void KQLevelJsonCheck::WholeNumber(const Json::Value& member, const std::string& path) {
    ::WholeNumber(member, path);
}

// Fractions pass as well, unlike in the whole number rules.
void KQLevelJsonCheck::Number(const Json::Value& member, const std::string& path) {
    if (!member.isNumeric()) {
        Refuse(path, "a number", member);
    }
}

void KQLevelJsonCheck::Cells(const Json::Value& member, const std::string& path) {
    Elements(member, path, Cell);
}

void KQLevelJsonCheck::Objects(const Json::Value& member, const std::string& path) {
    Elements(member, path, ObjectRecord);
}
