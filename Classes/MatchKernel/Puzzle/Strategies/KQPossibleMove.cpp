/*
 * Rates a candidate swap by what it would do to the board, and merges swaps that make the same
 * step. The measures start from m_kObjects and the squares those objects stand on at the time of
 * the call, so they see the board before the swap; m_kDestIndex adds the result of the swap to the
 * five-line test and the collectible distance. Plain neighbour counts go through CountAround,
 * while GetChangeStateObjects and GetElectrodeChangeNum collect the neighbours themselves because
 * they need more than a number. The measures dereference the entries of m_kObjects unchecked, so
 * the list must not hold null.
 */
#include "KQPossibleMove.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int32_t kFiveLine = 5;
// Starting value of the search for the best gain, and therefore the lowest result it can give once
// there is a collectible to measure.
constexpr int32_t kWorstDistanceImprove = -100;

// Returns a reference into the caller's shared pointer, so the result is good only while that
// pointer keeps the map alive.
const KQCellMap& RequireCellMap(const std::shared_ptr<KQCellMap>& cellMap) {
    QOR_REQUIRE(cellMap, "invalid pCellMap!");
    return *cellMap;
}

// Serves as the filter for FindAllObjects; the null test comes first because the other two
// conditions dereference the object.
bool IsChargedElectrode(const std::shared_ptr<KQObject>& object) {
    return object && object->IsElectrodeObject() &&
           (object->GetState() == 1 || object->GetState() == 2);
}

// The squares erased in one column, from top to bottom row.
struct ErasedSegment {
    int32_t column;
    int32_t top;
    int32_t bottom;
};

// A collectible object going from one square to another.
struct CollectibleMove {
    KQCELLINDEX from;
    KQCELLINDEX to;
};

}  // namespace

KQOBJECT_POSSIBLEMOVE::KQOBJECT_POSSIBLEMOVE(std::vector<std::shared_ptr<KQObject>> objects,
                                             const KQCELLINDEX& destIndex,
                                             std::shared_ptr<KQObject> object)
    : m_pObject(std::move(object)), m_kDestIndex(destIndex), m_kObjects(std::move(objects)) {}

bool KQOBJECT_POSSIBLEMOVE::operator<(const KQOBJECT_POSSIBLEMOVE& other) const {
    // Two moves of equal size are equivalent here even when their objects differ, so an ordered
    // set or map keyed on moves would keep just one of them.
    return m_kObjects.size() < other.m_kObjects.size();
}

int32_t KQOBJECT_POSSIBLEMOVE::GetHash() const {
    int32_t hash = 0;
    for (const auto& object : m_kObjects) {
        // Exclusive-or makes the result independent of the order of the objects, and an empty move
        // gives 0. Different moves can share a hash, so equal hashes do not prove equal moves.
        hash ^= object->GetRuntimeID();
    }
    return hash;
}

int32_t KQOBJECT_POSSIBLEMOVE::CountObjectType(KQOBJECT_TYPE type, bool calmOnly) const {
    return static_cast<int32_t>(
        std::count_if(m_kObjects.begin(), m_kObjects.end(), [&](const auto& object) {
            return object->GetType() == type && !(calmOnly && object->IsAngry());
        }));
}

std::shared_ptr<KQObject> KQOBJECT_POSSIBLEMOVE::FindObjectType(KQOBJECT_TYPE type,
                                                                bool calmOnly) const {
    // "First" means first in m_kObjects, an order that MergeWith can change when it rebuilds the
    // list.
    auto found = std::find_if(m_kObjects.begin(), m_kObjects.end(), [&](const auto& object) {
        return object->GetType() == type && !(calmOnly && object->IsAngry());
    });
    return found == m_kObjects.end() ? nullptr : *found;
}

bool KQOBJECT_POSSIBLEMOVE::IsMerge() const {
    return std::any_of(m_kObjects.begin(), m_kObjects.end(), [](const auto& object) {
        return KQObject::GetMergeType(object->GetType()).first;
    });
}

std::set<KQOBJECT_TYPE> KQOBJECT_POSSIBLEMOVE::GetMergeDest() const {
    std::set<KQOBJECT_TYPE> dest;
    for (const auto& object : m_kObjects) {
        // Follows the merge chain from the object's own type: if type A merges into B and B into
        // C, the result gets B and C but not A. The walk ends when a type does not merge or its
        // next type is 0, so the merge types must not form a cycle.
        for (auto [merges, next] = KQObject::GetMergeType(object->GetType()); merges && next != 0;
             std::tie(merges, next) = KQObject::GetMergeType(next)) {
            dest.insert(next);
        }
    }
    return dest;
}

bool KQOBJECT_POSSIBLEMOVE::MergeWith(const KQOBJECT_POSSIBLEMOVE& other) {
    // Both the moving object and the square must match, since the united objects are only erased
    // together if one and the same swap lines them up.
    if (m_pObject != other.m_pObject || !(m_kDestIndex == other.m_kDestIndex)) {
        return false;
    }
    // The set drops objects that both moves share: {A, B, C} merged with {C, D, E} leaves five
    // objects, not six.
    KQObjectSet merged(m_kObjects.begin(), m_kObjects.end());
    merged.insert(other.m_kObjects.begin(), other.m_kObjects.end());
    m_kObjects.assign(merged.begin(), merged.end());
    return true;
}

bool KQOBJECT_POSSIBLEMOVE::HasFrozenInComb() const {
    return std::any_of(m_kObjects.begin(), m_kObjects.end(), [](const auto& object) {
        // An object without a cell counts as not frozen.
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        return cell && cell->IsFrozen();
    });
}

// The moves stored in a possible-move list were tried and put back, so the moving object
// still stands on its own square; a line of five is only ever made by a swap across the line,
// which is why it is counted where it would stand.
bool KQOBJECT_POSSIBLEMOVE::IsFiveLineErase(const std::shared_ptr<KQCellMap>& /*cellMap*/) const {
    std::map<int32_t, int32_t> perRow;
    std::map<int32_t, int32_t> perColumn;
    for (const auto& object : m_kObjects) {
        std::optional<KQCELLINDEX> at;
        // The moving object is taken at its destination even if it has no cell. For a swap from
        // row 4 into row 3 beside four objects of row 3, this gives 5 in row 3; counted on its own
        // square it would give 4 and 1.
        if (object == m_pObject) {
            at = m_kDestIndex;
        } else if (std::shared_ptr<KQCell> cell = object->GetParentCell()) {
            at = cell->GetIndex();
        }
        // An object other than the moving one that stands on no square has no row or column to
        // count in.
        if (!at) {
            continue;
        }
        // The object is added to both maps before the test, and the search stops as soon as one
        // line reaches five.
        const int32_t inRow = ++perRow[at->y];
        const int32_t inColumn = ++perColumn[at->x];
        if (inRow >= kFiveLine || inColumn >= kFiveLine) {
            return true;
        }
    }
    return false;
}

int32_t KQOBJECT_POSSIBLEMOVE::GetCountOfObjectAround(const std::shared_ptr<KQCellMap>& cellMap,
                                                      KQOBJECT_TYPE type) const {
    return CountAround(RequireCellMap(cellMap),
                       [type](const KQObject& object) { return object.GetType() == type; });
}

int32_t KQOBJECT_POSSIBLEMOVE::GetAffectedPolarBearNum(
    const std::shared_ptr<KQCellMap>& cellMap) const {
    return GetChangeStateObjectNum(cellMap, KQOBJECT_TYPE_POLAR_BEAR);
}

KQObjectSet KQOBJECT_POSSIBLEMOVE::GetChangeStateObjects(const std::shared_ptr<KQCellMap>& cellMap,
                                                         KQOBJECT_TYPE type) const {
    KQObjectSet changing = ObjectsAround(RequireCellMap(cellMap));
    // Works on the set that ObjectsAround returned by value, so erasing from it leaves the move
    // and the board as they are.
    std::erase_if(changing, [type](const auto& object) {
        return object->GetType() != type || !object->HasNextState();
    });
    return changing;
}

int32_t KQOBJECT_POSSIBLEMOVE::GetChangeStateObjectNum(const std::shared_ptr<KQCellMap>& cellMap,
                                                       KQOBJECT_TYPE type) const {
    return CountAround(RequireCellMap(cellMap), [type](const KQObject& object) {
        return object.GetType() == type && object.HasNextState();
    });
}

int32_t KQOBJECT_POSSIBLEMOVE::GetWrapperChangeNum(const std::shared_ptr<KQCellMap>& cellMap,
                                                   const std::set<KQOBJECT_TYPE>& types) const {
    // The lambda takes a non-const object, unlike the other predicates, because it calls
    // GetAsWrapperObject on it. A wrapper without an origin object is not counted.
    return CountAround(RequireCellMap(cellMap), [&types](KQObject& object) {
        std::shared_ptr<KQObjectWrapper> wrapper = object.GetAsWrapperObject();
        return wrapper && wrapper->GetOriginObj() &&
               types.count(wrapper->GetOriginObj()->GetType()) > 0;
    });
}

int32_t KQOBJECT_POSSIBLEMOVE::GetClimberChangeNum(
    const std::shared_ptr<KQCellMap>& cellMap) const {
    const KQCellMap& map = RequireCellMap(cellMap);
    int32_t change = 0;
    for (const auto& object : m_kObjects) {
        const KQCell* cell = object->GetParentCellPtr();
        if (!cell) {
            continue;
        }
        if (object->IsClimber()) {
            // The lower the row number, the more a climber adds: with a map size of 9, a climber
            // in row 6 adds (9 - 6) * 2 = 6 and one in row 2 adds 14.
            change += (map.GetMapSize() - cell->GetY()) * 2;
            continue;
        }
        // Climbers above an erased object come down a square. Read by reference: GetObjectPtr
        // would copy every object of the column.
        for (int32_t y = cell->GetY(); y >= map.GetStartRow(); --y) {
            const std::shared_ptr<KQCell>& aboveCell = map.GetCell(cell->GetX(), y);
            // A gap in the column is stepped over and does not end the search for climbers further
            // up.
            if (!aboveCell) {
                continue;
            }
            const std::shared_ptr<KQObject>& above = aboveCell->GetCellObject();
            // The loop starts on the erased object's own square, so Contains also keeps the move's
            // own climbers out of this count. A climber above two erased objects of its column is
            // counted once for each of them.
            if (above && above->IsClimber() && !Contains(above)) {
                ++change;
            }
        }
    }
    return change;
}

int32_t KQOBJECT_POSSIBLEMOVE::GetElectrodeChangeNum(
    const std::shared_ptr<KQCellMap>& cellMap) const {
    const KQCellMap& map = RequireCellMap(cellMap);
    int32_t change = 0;
    // This has to be a set: its order decides which electrodes are paired below.
    KQObjectSet charged = map.FindAllObjects(IsChargedElectrode);
    // The objects around as ObjectsAround finds them, without the two sets it makes.
    KQCellMap::ObjectRefs around;
    map.CollectObjectsAroundIn4Dir(m_kObjects, around);
    for (const std::shared_ptr<KQObject>* object : around) {
        if ((*object)->IsElectrodeObject() &&
            ((*object)->GetState() == 0 || (*object)->GetState() == 4)) {
            change += 2;
            // Joining the charged ones lets this electrode take part in the pairing. It was not in
            // the set before, because states 0 and 4 are not among the charged states.
            charged.insert(*object);
        }
    }
    // Per row the first electrode waits for the next, which closes the pair; columns alike.
    std::map<int32_t, int32_t> waitingInRow;
    std::map<int32_t, int32_t> waitingInColumn;
    auto pair = [&change](std::map<int32_t, int32_t>& waiting, int32_t line, int32_t at) {
        auto first = waiting.find(line);
        if (first == waiting.end()) {
            waiting.emplace(line, at);
            return;
        }
        // Electrodes in columns 1 and 4 of a row add |4 - 1| - 1 = 2, the squares between them;
        // direct neighbours add 0.
        change += std::abs(at - first->second) - 1;
        // Clearing the entry makes a third electrode of the line wait for a fourth instead of
        // pairing with one already used.
        waiting.erase(first);
    };
    for (const auto& electrode : charged) {
        if (const KQCell* cell = electrode->GetParentCellPtr()) {
            pair(waitingInRow, cell->GetY(), cell->GetX());
            pair(waitingInColumn, cell->GetX(), cell->GetY());
        }
    }
    return change;
}

int32_t KQOBJECT_POSSIBLEMOVE::GetCollectibleObjsDistanceImprove(
    const std::shared_ptr<KQCellMap>& cellMap) const {
    const KQCellMap& map = RequireCellMap(cellMap);

    // Every segment of a column grows over each later erased object of that column, and each
    // object starts a segment of its own.
    std::vector<ErasedSegment> segments;
    for (const auto& object : m_kObjects) {
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        QOR_REQUIRE(cell, "wrong erase objs!");
        // Erased rows 3, 4 and 5 of a column, met in that order, give the segments 3-5, 4-5 and
        // 5-5. The segment of the column's first object thus ends up spanning all of its erased
        // rows.
        for (ErasedSegment& segment : segments) {
            if (segment.column == cell->GetX()) {
                segment.top = std::min(segment.top, cell->GetY());
                segment.bottom = std::max(segment.bottom, cell->GetY());
            }
        }
        segments.push_back({cell->GetX(), cell->GetY(), cell->GetY()});
    }
    auto hasSegmentIn = [&segments](int32_t column) {
        return std::any_of(segments.begin(), segments.end(),
                           [column](const ErasedSegment& s) { return s.column == column; });
    };

    std::vector<CollectibleMove> moves;
    std::shared_ptr<KQCell> movingCell = m_pObject ? m_pObject->GetParentCell() : nullptr;
    std::shared_ptr<KQObject> atDest = map.GetObjectPtr(m_kDestIndex);
    if (movingCell && m_pObject->IsCollectibleObject()) {
        // With an erased object in the column, the collectible is left to the falling step below.
        if (!hasSegmentIn(movingCell->GetX())) {
            moves.push_back({movingCell->GetIndex(), m_kDestIndex});
        }
    } else if (movingCell && atDest && atDest->IsCollectibleObject()) {
        // The swap sends the collectible at the destination back to the moving object's square, so
        // from and to are reversed here.
        if (!hasSegmentIn(m_kDestIndex.x)) {
            moves.push_back({m_kDestIndex, movingCell->GetIndex()});
        }
    }
    // The collectibles above a segment fall onto it, the lowest onto its bottom square.
    for (const ErasedSegment& segment : segments) {
        // For a segment of rows 4 to 6 with collectibles in rows 3 and 2, the first lands on row 6
        // and the second on row 5.
        int32_t landing = segment.bottom;
        for (int32_t y = segment.top - 1; y >= 0; --y) {
            std::shared_ptr<KQCell> cell = map.GetCell(segment.column, y);
            // Nothing is taken to fall past a missing or blocked cell, so the collectibles above
            // it stay out.
            if (!cell || cell->IsBlockedCell()) {
                break;
            }
            if (cell->GetCellObject() && cell->GetCellObject()->IsCollectibleObject()) {
                moves.push_back({cell->GetIndex(), KQCELLINDEX(segment.column, landing--)});
            }
        }
    }

    // Without this, a move that touches no collectible would score -100 rather than neutral.
    if (moves.empty()) {
        return 0;
    }
    int32_t best = kWorstDistanceImprove;
    for (const CollectibleMove& move : moves) {
        // Going from distance 5 to distance 3 gives 2, and moving away gives a negative number.
        // The maximum is kept, so one collectible coming closer outweighs another that loses
        // ground.
        best = std::max(best, map.GetMinDistanceToCollectibleCells(move.from) -
                                  map.GetMinDistanceToCollectibleCells(move.to));
    }
    return best;
}

KQObjectSet KQOBJECT_POSSIBLEMOVE::ObjectsAround(const KQCellMap& cellMap) const {
    return cellMap.FindObjectsAoundObjectsIn4Dir(KQObjectSet(m_kObjects.begin(), m_kObjects.end()));
}

template <typename Predicate>
int32_t KQOBJECT_POSSIBLEMOVE::CountAround(const KQCellMap& cellMap, Predicate predicate) const {
    // The entries are pointers to shared pointers, hence the double dereference below; they are
    // used at once and not kept.
    KQCellMap::ObjectRefs around;
    cellMap.CollectObjectsAroundIn4Dir(m_kObjects, around);
    return static_cast<int32_t>(
        std::count_if(around.begin(), around.end(),
                      [&predicate](const auto* object) { return predicate(**object); }));
}

bool KQOBJECT_POSSIBLEMOVE::Contains(const std::shared_ptr<KQObject>& object) const {
    return std::find(m_kObjects.begin(), m_kObjects.end(), object) != m_kObjects.end();
}
