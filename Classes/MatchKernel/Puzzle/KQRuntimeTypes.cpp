/*
 * Fills the records that describe a puzzle step (changed, scored, erased, generated and moved
 * objects, impacts) and the level result. The largest part classifies an erased set:
 * KQOBJECT_ERASE_SHAPE::Init reads each object's square once and sorts by square number,
 * ClassifyByLines groups the squares by row and column to pick a pattern and a centre, and Init
 * then looks up which neighbours of the centre belong to the set. The level result and its targets
 * are written to JSON and read back under the same keys; a number or flag that is missing or of
 * another type keeps its former value.
 */
#include "KQRuntimeTypes.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A null object or one without a cell gives InvalidIndex, so the constructors and the comparison
// that call this need no check of their own.
KQCELLINDEX IndexOfObject(const std::shared_ptr<KQObject>& object) {
    const KQCell* cell = object ? object->GetParentCellPtr() : nullptr;
    return cell ? cell->GetIndex() : KQCELLINDEX::InvalidIndex;
}

// Row by row number on a board 8 squares wide: x 3, y 2 gives 3 + 2 * 8 = 19. It is unique only
// while x stays in 0..7, since x 8, y 0 would share 8 with x 0, y 1.
int SquareNumber(const KQCELLINDEX& index) {
    return index.x + index.y * 8;
}

// An object of a shape with its square, read once: finding the square takes a reference to
// the object's cell.
struct PlacedObject {
    // Points at the element inside the caller's object set, so the set must stay alive and
    // unchanged while the list is in use.
    const std::shared_ptr<KQObject>* object;
    KQCELLINDEX index;
};
// The objects of one row or one column, in square order.
struct ObjectGroup {
    // The row or the column number, depending on the function given to GroupBy.
    int key;
    std::span<const PlacedObject> objects;
};
// A shape holds a handful of objects in at most eight rows and columns: its working lists
// stay off the heap up to these sizes (an erased set is classified in every cascade).
constexpr size_t kShapeObjects = 16;
// Both sizes are inline capacities, not limits: a longer list moves to the heap and works the
// same.
constexpr size_t kShapeLines = 8;
using PlacedObjects = boost::container::small_vector<PlacedObject, kShapeObjects>;
// In ascending key order.
using ObjectGroups = boost::container::small_vector<ObjectGroup, kShapeLines>;

int RowOf(const PlacedObject& placed) {
    return placed.index.y;
}

int ColumnOf(const PlacedObject& placed) {
    return placed.index.x;
}

// Groups the objects by key; `sorted` holds what the groups show and must outlive them.
// Within a row or a column no two squares share a number, so ordering by key and then
// square gives each group in square order.
ObjectGroups GroupBy(const PlacedObjects& objects, int (*keyOf)(const PlacedObject&),
                     PlacedObjects& sorted) {
    // Works on a copy because the same square-ordered input is grouped twice, once by row and once
    // by column.
    sorted = objects;
    std::sort(sorted.begin(), sorted.end(), [keyOf](const PlacedObject& a, const PlacedObject& b) {
        // Grouped by column, the squares (2,0), (1,1), (2,1) have the keys 2, 1, 2 and the numbers
        // 2, 9, 10, so they end up as (1,1), (2,0), (2,1).
        return std::pair(keyOf(a), SquareNumber(a.index)) <
               std::pair(keyOf(b), SquareNumber(b.index));
    });
    ObjectGroups groups;
    groups.reserve(sorted.size());
    // After sorting, equal keys are adjacent, so each run of them is one group: keys 1, 2, 2 give
    // the ranges 0..1 and 1..3, ends excluded.
    for (size_t first = 0; first < sorted.size();) {
        size_t last = first + 1;
        while (last < sorted.size() && keyOf(sorted[last]) == keyOf(sorted[first])) {
            ++last;
        }
        groups.push_back(
            {keyOf(sorted[first]), std::span<const PlacedObject>(sorted.data(), sorted.size())
                                       .subspan(first, last - first)});
        first = last;
    }
    return groups;
}

// A key without a group counts as 0 objects.
size_t SizeOfGroup(const ObjectGroups& groups, int key) {
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [key](const ObjectGroup& group) { return group.key == key; });
    return found == groups.end() ? 0 : found->objects.size();
}

// The largest group, the first in ascending key order among equals.
std::span<const PlacedObject> LargestGroup(const ObjectGroups& groups) {
    // The list must not be empty, because the result is read through this iterator.
    // ClassifyByLines is reached only with three or more objects, so there is at least one group.
    auto largest = groups.begin();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        // A strict comparison keeps the earlier group on a tie.
        if (it->objects.size() > largest->objects.size()) {
            largest = it;
        }
    }
    return largest->objects;
}

const PlacedObject& MiddleOf(std::span<const PlacedObject> group) {
    // An even size gives the later of the two middle objects: size 3 picks index 1, size 4 picks
    // index 2.
    return group[group.size() / 2];
}

// All in one row or all in one column.
bool IsOneLine(const PlacedObjects& objects) {
    // Only the shared row or column is compared, not whether the squares adjoin.
    const auto sameRow = [&objects](const PlacedObject& placed) {
        return placed.index.y == objects.front().index.y;
    };
    const auto sameColumn = [&objects](const PlacedObject& placed) {
        return placed.index.x == objects.front().index.x;
    };
    return std::all_of(objects.begin(), objects.end(), sameRow) ||
           std::all_of(objects.begin(), objects.end(), sameColumn);
}

// Where the largest row group of more than two objects meets the largest column group of
// more than two objects among its objects' columns.
KQCELLINDEX FindCrossing(const ObjectGroups& rows, const ObjectGroups& columns) {
    // Stays null until a row of at least three turns up; among equally long rows the one with the
    // lowest y is kept.
    const ObjectGroup* row = nullptr;
    for (const ObjectGroup& group : rows) {
        if (group.objects.size() > 2 &&
            (row == nullptr || group.objects.size() > row->objects.size())) {
            row = &group;
        }
    }
    if (row == nullptr) {
        return KQCELLINDEX::InvalidIndex;
    }
    // Starting at 2 with a strict comparison demands a column of at least three and keeps the
    // leftmost on a tie, as the row's objects run in ascending x. For a row at y 0 with x 1, 2, 3
    // and a column at x 2 with y 0, 1, 2, the column sizes are 1, 3, 1 and the crossing is (2,0).
    size_t bestColumnSize = 2;
    KQCELLINDEX crossing = KQCELLINDEX::InvalidIndex;
    for (const PlacedObject& placed : row->objects) {
        const size_t columnSize = SizeOfGroup(columns, placed.index.x);
        if (columnSize > bestColumnSize) {
            bestColumnSize = columnSize;
            crossing = placed.index;
        }
    }
    return crossing;
}

// A missing key reads as null, which is no int, so the field keeps the value it had; so does a
// number outside the int range. The value must be an object, which both Parse methods check first.
void ReadInt(const Json::Value& value, const char* key, int32_t& field) {
    if (value[key].isInt()) {
        field = value[key].asInt();
    }
}

// Only a real JSON boolean is taken; a 0 or 1 leaves the field as it was.
void ReadBool(const Json::Value& value, const char* key, bool& field) {
    if (value[key].isBool()) {
        field = value[key].asBool();
    }
}

Json::Value IntArray(const int32_t* values, size_t count) {
    // Created as an array so that a count of 0 writes [] and not null, which KQLEVEL_RESULT::Parse
    // would not accept.
    Json::Value array(Json::arrayValue);
    for (size_t i = 0; i < count; ++i) {
        array.append(values[i]);
    }
    return array;
}

// The pattern type and centre of a set of three or more by its rows and columns (type 0:
// no shape); the objects are in square order.
std::pair<int32_t, KQCELLINDEX> ClassifyByLines(const PlacedObjects& placedObjects) {
    // Results: 1 and 2 for a line of three and of four, 4 for a line of five, 3 for five objects
    // whose row and column of three cross, 6 for six or more with five in one row or column, 5 for
    // six or more with only shorter crossing lines.
    const size_t count = placedObjects.size();
    // Index 1 is the middle only because the objects come in square order: (2,4), (3,4), (4,4)
    // have the numbers 34, 35, 36.
    if (count == 3 && IsOneLine(placedObjects)) {
        // A line of three, the usual set, needs no grouping.
        return {1, placedObjects[1].index};
    }
    int32_t pattern = 0;
    KQCELLINDEX centre;
    PlacedObjects byRow;
    PlacedObjects byColumn;
    const ObjectGroups rows = GroupBy(placedObjects, RowOf, byRow);
    const ObjectGroups columns = GroupBy(placedObjects, ColumnOf, byColumn);

    const size_t rowCount = rows.size();
    const size_t columnCount = columns.size();
    const std::span<const PlacedObject> largestRow = LargestGroup(rows);
    const std::span<const PlacedObject> largestColumn = LargestGroup(columns);
    // Has a meaning only when isLine is true; for other sets it is merely the first column.
    const std::span<const PlacedObject> singleLine =
        rowCount == 1 ? rows.front().objects : columns.front().objects;
    // On one line either the row count or the column count is 1, so their product is the number of
    // distinct squares: four objects side by side give 1 * 4. Comparing it with count catches two
    // objects on one square.
    const bool isLine = rowCount == 1 || columnCount == 1;
    if (isLine && rowCount * columnCount == 3) {
        QOR_REQUIRE(count == 3, "Invalid input!");
        pattern = 1;
        centre = MiddleOf(singleLine).index;
    } else if (isLine && rowCount * columnCount == 4) {
        QOR_REQUIRE(count == 4, "Invalid input!");
        pattern = 2;
        // For x 2 to 5 in one row this is index 2, the object at x 4.
        centre = MiddleOf(singleLine).index;
    } else if (count == 5) {
        if (isLine) {
            pattern = 4;
            centre = MiddleOf(singleLine).index;
        } else if (largestRow.size() >= 3 && largestColumn.size() >= 3) {
            // Five objects on different squares cannot hold a row of three and a column of three
            // without sharing one, as 3 + 3 - 5 = 1, so the crossing exists.
            pattern = 3;
            centre = FindCrossing(rows, columns);
        }
    } else if (count >= 6) {
        // Tested before the crossing, because a set with five in a row may also have a column of
        // three and would otherwise become pattern 5.
        if (largestRow.size() >= 5 || largestColumn.size() >= 5) {
            pattern = 6;
            centre = MiddleOf(largestRow).index;
        } else if (largestRow.size() >= 3 && largestColumn.size() >= 3) {
            pattern = 5;
            centre = FindCrossing(rows, columns);
        }
    }
    // Sets that fit no branch keep pattern 0, for example a 2 x 2 block: its product is 4, but it
    // is not on one line.
    return {pattern, centre};
}

}  // namespace

KQOBJECT_WITH_POS::KQOBJECT_WITH_POS(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos)
    : m_pObject(std::move(object)), m_kPos(pos) {}

// The square is read from m_pObject because the parameter has already been moved from; this relies
// on m_pObject being declared before m_kPos.
KQOBJECT_WITH_POS::KQOBJECT_WITH_POS(std::shared_ptr<KQObject> object)
    : m_pObject(std::move(object)), m_kPos(IndexOfObject(m_pObject)) {}

KQOBJECT_MODIFIED_BASE::KQOBJECT_MODIFIED_BASE(const KQOBJECT_WITH_POS& changed,
                                               const KQOBJECT_WITH_POS& cause)
    : m_kChanged(changed), m_kCause(cause) {}

// Without a separate cause, the changed object is recorded as its own cause.
KQOBJECT_MODIFIED_BASE::KQOBJECT_MODIFIED_BASE(const KQOBJECT_WITH_POS& changed)
    : m_kChanged(changed), m_kCause(changed) {}

// The link must hold both ways: the object names a cell, and that cell still holds this very
// object. A null object, or one whose cell has since received another, is not valid.
bool KQOBJECT_MODIFIED_BASE::IsObjectValidOnCellMap() const {
    const std::shared_ptr<KQObject>& object = m_kChanged.m_pObject;
    const KQCell* cell = object ? object->GetParentCellPtr() : nullptr;
    return cell && cell->GetCellObject() == object;
}

KQOBJECT_MODIFIED::KQOBJECT_MODIFIED(const KQOBJECT_WITH_POS& changed, int32_t changeType)
    : KQOBJECT_MODIFIED_BASE(changed), m_iChangeType(changeType) {}

KQOBJECT_MODIFIED::KQOBJECT_MODIFIED(const KQOBJECT_WITH_POS& changed,
                                     const KQOBJECT_WITH_POS& cause, int32_t changeType)
    : KQOBJECT_MODIFIED_BASE(changed, cause), m_iChangeType(changeType) {}

// Delegates with the changed object as its own cause, so the check and the count below apply here
// too.
KQOBJECT_SCORE_MODIFIED::KQOBJECT_SCORE_MODIFIED(const KQOBJECT_WITH_POS& changed,
                                                 KQOBJECT_SCORE_MODIFY_TYPE modifyType)
    : KQOBJECT_SCORE_MODIFIED(changed, changed, modifyType) {}

KQOBJECT_SCORE_MODIFIED::KQOBJECT_SCORE_MODIFIED(const KQOBJECT_WITH_POS& changed,
                                                 const KQOBJECT_WITH_POS& cause,
                                                 KQOBJECT_SCORE_MODIFY_TYPE modifyType)
    : KQOBJECT_MODIFIED_BASE(changed, cause), m_iCountOnTarget(0), m_iModifyType(modifyType) {
    // The count is read in the body and not in the initialiser list, so that the check comes
    // before the object is used.
    QOR_REQUIRE(changed.m_pObject, "Object score changed must be valid!");
    m_iCountOnTarget = changed.m_pObject->GetCountOnTarget();
}

// The count is kept only for an object that was fed to a target and is 0 otherwise. It is read
// from the base's m_pObject, since the parameter is empty after the move.
KQOBJECT_ERASED::KQOBJECT_ERASED(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos,
                                 bool isTarget, bool isFed, bool isDirect, int32_t eraseCause)
    : KQOBJECT_WITH_POS(std::move(object), pos),
      m_bIsTarget(isTarget),
      m_iCountOnTarget(isFed && m_pObject ? m_pObject->GetCountOnTarget() : 0),
      m_bIsDirect(isDirect),
      m_iEraseCause(eraseCause) {}

// Compares pointers, so two different objects of the same type are separate entries.
bool KQOBJECT_ERASED_ARRAY::is_exist(const std::shared_ptr<KQObject>& object) const {
    return std::any_of(begin(), end(),
                       [&](const KQOBJECT_ERASED& entry) { return entry.m_pObject == object; });
}

void KQOBJECT_ERASED_ARRAY::add_erase(const KQOBJECT_WITH_POS& object,
                                      const std::shared_ptr<KQLevelRuntimeBase>& level) {
    // An object already listed keeps its first entry and is not fed to the target a second time.
    if (is_exist(object.m_pObject)) {
        return;
    }
    // A missing level is only logged: the object is still added, marked as no target and not fed.
    if (!level) {
        QorLog(2, "%s:%d, %s", "add_erase", __LINE__, "Level must be valid!");
    }
    const bool isTarget = level && level->IsObjectTarget(object.m_pObject);
    const bool isFed = level && level->FeedObjectToTarget(object.m_pObject);
    emplace_back(object.m_pObject, object.m_kPos, isTarget, isFed);
}

// The flag is asked once, at creation, and stored; a null object gives false.
KQOBJECT_GENERATED::KQOBJECT_GENERATED(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos)
    : m_pObject(std::move(object)),
      m_kPos(pos),
      m_bEraseImmediately(m_pObject && m_pObject->IsEraseImmediately()) {}

// The result of Init is dropped here; a set of three or more without a shape shows by its pattern
// type 0.
KQOBJECT_ERASE_SHAPE::KQOBJECT_ERASE_SHAPE(const KQObjectSet& objects) {
    Init(objects);
}

// Replaces whatever the record held before. Sets of one or two objects are not classified: they
// become the single-object pattern around the set's first element, and an empty set returns false.
// From three objects on, the result tells whether a pattern was found.
bool KQOBJECT_ERASE_SHAPE::Init(const KQObjectSet& objects) {
    if (objects.size() <= 2) {
        return Init(objects.empty() ? nullptr : *objects.begin());
    }
    *this = KQOBJECT_ERASE_SHAPE();
    PlacedObjects placedObjects;
    placedObjects.reserve(objects.size());
    for (const std::shared_ptr<KQObject>& pObject : objects) {
        const std::shared_ptr<KQCell> cell = pObject->GetParentCell();
        // The shape is worked out from squares alone, so an object that is on no cell cannot be
        // placed and ends the run.
        if (!cell) {
            QOR_CONTEXT().print_current_val(pObject, "pObject");
            AbortWithError("Object shape only work for cellmap objects...");
        }
        placedObjects.push_back({&pObject, cell->GetIndex()});
    }
    // In square order, so that every row and column group is in square order too.
    std::sort(placedObjects.begin(), placedObjects.end(),
              [](const PlacedObject& a, const PlacedObject& b) {
                  return SquareNumber(a.index) < SquareNumber(b.index);
              });
    std::tie(m_iPatternType, m_kCenter) = ClassifyByLines(placedObjects);
    // The centre object and the arms stay as the reset left them when there is no pattern.
    if (m_iPatternType == 0) {
        return false;
    }
    const auto centre = std::find_if(
        placedObjects.begin(), placedObjects.end(), [this](const PlacedObject& placed) {
            return SquareNumber(placed.index) == SquareNumber(m_kCenter);
        });
    // The centre has to be the square of one of the set's objects, because that object becomes
    // m_pCenterObj.
    if (centre == placedObjects.end()) {
        QOR_CONTEXT().print_current_val(m_kCenter.x, "x").print_current_val(m_kCenter.y, "y");
        AbortWithError("Invalid status!!!");
    }
    // Copies the shared pointer, so the shape keeps its centre object alive after the working list
    // and the set are gone.
    m_pCenterObj = *centre->object;
    KQStepRecordStorage::Take(m_aArms);
    // The centre's neighbours by reference through its board: GetNeighbourObject would copy
    // the board, the cell and the object of each.
    const std::shared_ptr<KQCell> centreCell = m_pCenterObj->GetParentCell();
    const std::shared_ptr<KQCellMap> map = centreCell ? centreCell->GetCellMap() : nullptr;
    // Pattern and centre are already known, so the shape counts as found even without a board; it
    // just gets no arms.
    if (!map) {
        return true;
    }
    for (KQDIRECTION dir : Get4Directions()) {
        const std::shared_ptr<KQCell>& cell = map->GetCell(centreCell->GetNeighbourIndex(dir));
        // An arm means that the adjacent square holds an object of the set; it tells nothing about
        // its length. With the centre (2,0) and the set (1,0), (2,0), (3,0), (2,1), (2,2), the
        // arms point to (1,0), (3,0) and (2,1).
        if (cell && cell->GetCellObject() && objects.count(cell->GetCellObject()) != 0) {
            m_aArms.push_back(dir);
        }
    }
    return true;
}

// Pattern 7 stands for a single object. Unlike the set version, it accepts an object on no cell,
// whose centre is then InvalidIndex; only null returns false.
bool KQOBJECT_ERASE_SHAPE::Init(const std::shared_ptr<KQObject>& object) {
    *this = KQOBJECT_ERASE_SHAPE();
    if (!object) {
        return false;
    }
    m_iPatternType = 7;
    m_pCenterObj = object;
    m_kCenter = IndexOfObject(object);
    return true;
}

// The variants for types 2, 5 and 6 fill the record through this method and then replace the type,
// so they must set theirs after the call.
void KQOBJECT_IMPACT::InitAsByLine(const KQCELLINDEX& center,
                                   const std::vector<KQCELLINDEX>& points) {
    m_iImpactType = 1;
    m_kCenter = center;
    m_aPoints = points;
}

void KQOBJECT_IMPACT::InitAsByPoint(const KQCELLINDEX& center,
                                    const std::vector<KQCELLINDEX>& points) {
    InitAsByLine(center, points);
    m_iImpactType = 2;
}

void KQOBJECT_IMPACT::InitAsEraseByLine(const KQCELLINDEX& center,
                                        const std::vector<KQOBJECT_WITH_POS>& objects) {
    m_iImpactType = 3;
    m_kCenter = center;
    m_aObjects = objects;
    m_aPoints.clear();
    // Points are rebuilt in step with the objects, so the point at each position is the square
    // recorded for the object at the same position, not where that object stands now.
    for (const KQOBJECT_WITH_POS& object : objects) {
        m_aPoints.push_back(object.m_kPos);
    }
}

void KQOBJECT_IMPACT::InitAsEraseByType(const KQCELLINDEX& center,
                                        const std::vector<KQOBJECT_WITH_POS>& objects) {
    InitAsEraseByLine(center, objects);
    // Replaces the 3 that InitAsEraseByLine has just written.
    m_iImpactType = 4;
}

void KQOBJECT_IMPACT::InitAsByRow(const KQCELLINDEX& center,
                                  const std::vector<KQCELLINDEX>& points) {
    InitAsByLine(center, points);
    m_iImpactType = 5;
}

void KQOBJECT_IMPACT::InitAsByCol(const KQCELLINDEX& center,
                                  const std::vector<KQCELLINDEX>& points) {
    InitAsByLine(center, points);
    m_iImpactType = 6;
}

// Carries a centre only, so both lists are emptied in case the record was used before.
void KQOBJECT_IMPACT::InitAsSuperPointByRow(const KQCELLINDEX& center) {
    m_iImpactType = 7;
    m_kCenter = center;
    m_aPoints.clear();
    m_aObjects.clear();
}

void KQOBJECT_IMPACT::InitAsSuperPointByCol(const KQCELLINDEX& center) {
    InitAsSuperPointByRow(center);
    m_iImpactType = 8;
}

std::vector<KQCELLINDEX> KQOBJECT_IMPACT::GetPointsByDir(KQDIRECTION dir) const {
    std::vector<KQCELLINDEX> points;
    for (const KQCELLINDEX& point : m_aPoints) {
        // The test is made on the offset from the centre: with the centre (3,2), the point (5,2)
        // is judged as (2,0).
        if (KQCELLINDEX(point.x - m_kCenter.x, point.y - m_kCenter.y).IsInDirection(dir)) {
            points.push_back(point);
        }
    }
    // Sorted by the index's own order, so the result does not depend on the order in which the
    // points were stored.
    std::sort(points.begin(), points.end());
    return points;
}

KQOBJECT_CYCLE_MOVE::KQOBJECT_CYCLE_MOVE(std::shared_ptr<KQObject> object, const KQCELLINDEX& from,
                                         const KQCELLINDEX& to, bool danger)
    : m_pObject(std::move(object)), m_kFrom(from), m_kTo(to), m_bDanger(danger) {}

// Starts from the object's present square, with the destination still open as InvalidIndex.
KQOBJECT_CYCLE_MOVE::KQOBJECT_CYCLE_MOVE(std::shared_ptr<KQObject> object, bool danger)
    : m_pObject(std::move(object)),
      m_kFrom(IndexOfObject(m_pObject)),
      m_kTo(KQCELLINDEX::InvalidIndex),
      m_bDanger(danger) {}

KQOBJECT_FROM_TO::KQOBJECT_FROM_TO(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                   int32_t angle, int32_t gunIndex)
    : m_kFrom(fromX, fromY), m_kTo(toX, toY), m_iAngle(angle), m_iGunIndex(gunIndex) {}

// The square is taken from the stored cell, as the parameter has been moved from; a null cell
// gives InvalidIndex.
KQCELL_MODIFIED::KQCELL_MODIFIED(std::shared_ptr<KQCell> cell, KQCELLMODIFY_TYPE modifyType,
                                 bool hasSoil)
    : m_pCell(std::move(cell)),
      m_kPos(m_pCell ? m_pCell->GetIndex() : KQCELLINDEX::InvalidIndex),
      m_iModifyType(modifyType),
      m_bHasSoil(hasSoil) {}

// The order follows the squares the objects stand on at the moment of the call, so a container
// sorted with it loses its order when they move. Objects without a cell all compare as equal.
bool CompareForObjectOnCellMap(const std::shared_ptr<KQObject>& a,
                               const std::shared_ptr<KQObject>& b) {
    return SquareNumber(IndexOfObject(a)) < SquareNumber(IndexOfObject(b));
}

Json::Value COLLECT_TARGET_INFO::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iCollectType"] = iCollectType;
    value["iCurCount"] = iCurCount;
    value["iTotalCount"] = iTotalCount;
    value["bIsClimber"] = bIsClimber;
    return value;
}

// Null is accepted silently and another non-object is logged; both leave the fields untouched.
void COLLECT_TARGET_INFO::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "invalid target info");
        return;
    }
    ReadInt(value, "iCollectType", iCollectType);
    ReadInt(value, "iCurCount", iCurCount);
    ReadInt(value, "iTotalCount", iTotalCount);
    ReadBool(value, "bIsClimber", bIsClimber);
}

Json::Value KQLEVEL_RESULT::toJSON() const {
    Json::Value value(Json::objectValue);
    value["bIsSucceed"] = bIsSucceed;
    // An array from the start, so a result without targets writes [] and passes the check in
    // Parse.
    Json::Value targets(Json::arrayValue);
    for (const COLLECT_TARGET_INFO& target : aTargetsInfo) {
        targets.append(target.toJSON());
    }
    value["aTargetsInfo"] = targets;
    value["iTotalTargetValue"] = iTotalTargetValue;
    value["iStar"] = iStar;
    value["iScore"] = iScore;
    value["iFruit"] = iFruit;
    value["iLevelMode"] = iLevelMode;
    value["iLevelType"] = iLevelType;
    value["iLeftMoves"] = iLeftMoves;
    value["iLeftSeconds"] = iLeftSeconds;
    value["aScoreValue"] = IntArray(aScoreValue.data(), aScoreValue.size());
    value["aFruitGotByStar"] = IntArray(aFruitGotByStar.data(), aFruitGotByStar.size());
    return value;
}

// Plain fields are optional, but the three lists must be present as arrays, even if empty.
void KQLEVEL_RESULT::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "invalid level result");
        return;
    }
    ReadBool(value, "bIsSucceed", bIsSucceed);
    const Json::Value& targets = value["aTargetsInfo"];
    QOR_REQUIRE(targets.isArray(), "invalid aTargetsInfo");
    aTargetsInfo.clear();
    for (const Json::Value& entry : targets) {
        COLLECT_TARGET_INFO target;
        // An entry that cannot be parsed still adds a target with its initial values, so the
        // number of targets matches the JSON.
        target.Parse(entry);
        aTargetsInfo.push_back(target);
    }
    ReadInt(value, "iTotalTargetValue", iTotalTargetValue);
    ReadInt(value, "iStar", iStar);
    ReadInt(value, "iScore", iScore);
    ReadInt(value, "iFruit", iFruit);
    ReadInt(value, "iLevelMode", iLevelMode);
    ReadInt(value, "iLevelType", iLevelType);
    ReadInt(value, "iLeftMoves", iLeftMoves);
    ReadInt(value, "iLeftSeconds", iLeftSeconds);
    const Json::Value& scoreValues = value["aScoreValue"];
    QOR_REQUIRE(scoreValues.isArray(), "invalid aScoreValue");
    aScoreValue.clear();
    for (const Json::Value& entry : scoreValues) {
        // Entries that are not ints are skipped and later ones move up: 100, "x", 300 becomes 100,
        // 300.
        if (entry.isInt()) {
            aScoreValue.push_back(entry.asInt());
        }
    }
    const Json::Value& fruit = value["aFruitGotByStar"];
    QOR_REQUIRE(fruit.isArray(), "invalid aFruitGotByStar");
    // Counts only accepted ints. Entries beyond the array's size are ignored, and places that get
    // no entry keep their former value.
    size_t filled = 0;
    for (const Json::Value& entry : fruit) {
        if (filled < aFruitGotByStar.size() && entry.isInt()) {
            aFruitGotByStar[filled++] = entry.asInt();
        }
    }
}

bool KQLEVEL_RESULT::CheckTargetFinished() const {
    // With no targets this is true, so the star alone decides.
    const bool allCollected = std::all_of(
        aTargetsInfo.begin(), aTargetsInfo.end(),
        [](const COLLECT_TARGET_INFO& target) { return target.iCurCount >= target.iTotalCount; });
    return allCollected && iStar > 0;
}

// Interpolates between five points: 0 at value 0, the three percents at the first three score
// values, and last at the fourth. With percents 0.3, 0.6, 0.9, last 1 and score values 100, 200,
// 400, 800, a total of 300 lies between 200 and 400 and gives 0.6 + 0.3 * 100 / 200 = 0.75.
float KQLEVEL_RESULT::GetPercent(const std::array<float, 3>& percents, float last) const {
    const float percentPoints[5] = {0.0f, percents[0], percents[1], percents[2], last};
    for (size_t i = 0; i < 4; ++i) {
        // Because the points start at 0, the first percent must be above 0. Points after the
        // segment that holds the total are not checked, as the method returns before reaching
        // them.
        if (percentPoints[i + 1] <= percentPoints[i]) {
            QOR_CONTEXT().print_current_val(i, "i");
            AbortWithError("Percent array must be increased");
        }
        // A missing value point cannot rise either.
        const int32_t low = i == 0 ? 0 : aScoreValue[i - 1];
        // The size is tested before the element is read; the lower value is known to exist because
        // the previous round passed this test. The strict rise also keeps high - low from being 0
        // in the division.
        if (i >= aScoreValue.size() || aScoreValue[i] <= low) {
            QOR_CONTEXT().print_current_val(i, "i").print_current_val(aScoreValue.size(),
                                                                      "aScoreValue.size()");
            AbortWithError("Value points array must be increased");
        }
        const int32_t high = aScoreValue[i];
        // A total equal to a point belongs to the next segment and gives exactly that point's
        // percent: 200 in the example yields 0.6.
        if (iTotalTargetValue < high) {
            return percentPoints[i] + (percentPoints[i + 1] - percentPoints[i]) *
                                          static_cast<float>(iTotalTargetValue - low) /
                                          static_cast<float>(high - low);
        }
    }
    // From the fourth score value on, the result stays at last and does not grow further.
    return last;
}
