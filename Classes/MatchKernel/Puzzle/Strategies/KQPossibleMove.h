#pragma once
// One swap that would line objects up: the object to move, the square it moves to and the
// objects the move would erase (the moving object included when it takes part). A move
// without a moving object is the empty move. Moves order by their number of objects only.
//
// The measures read the board and change nothing; only MergeWith changes the move. "Around
// the move" means the objects next to one of the move's objects (up, right, down, left) that
// are not themselves among them. A missing cell map is fatal ("invalid pCellMap!").

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQCellMap;

struct KQOBJECT_POSSIBLEMOVE {
    KQOBJECT_POSSIBLEMOVE() = default;
    KQOBJECT_POSSIBLEMOVE(std::vector<std::shared_ptr<KQObject>> objects,
                          const KQCELLINDEX& destIndex, std::shared_ptr<KQObject> object);
    KQOBJECT_POSSIBLEMOVE(const KQOBJECT_POSSIBLEMOVE& other) = default;
    KQOBJECT_POSSIBLEMOVE(KQOBJECT_POSSIBLEMOVE&& other) noexcept = default;
    KQOBJECT_POSSIBLEMOVE& operator=(const KQOBJECT_POSSIBLEMOVE& other) = default;
    KQOBJECT_POSSIBLEMOVE& operator=(KQOBJECT_POSSIBLEMOVE&& other) noexcept = default;

    // Fewer objects is smaller.
    bool operator<(const KQOBJECT_POSSIBLEMOVE& other) const;

    // The exclusive-or of the runtime ids of the move's objects.
    int32_t GetHash() const;

    // The move's objects of the type (with calmOnly, only those not angry): how many, and
    // the first of them (empty when none).
    int32_t CountObjectType(KQOBJECT_TYPE type, bool calmOnly) const;
    std::shared_ptr<KQObject> FindObjectType(KQOBJECT_TYPE type, bool calmOnly) const;
    // Some object of the move merges, so the move makes a special object.
    bool IsMerge() const;
    // Every type the objects' merge chains reach (the merge type, its merge type, ...).
    std::set<KQOBJECT_TYPE> GetMergeDest() const;
    // A move of the same moving object to the same square takes the other's objects in
    // (each object once, ordered by runtime id): true. Otherwise false and no change.
    bool MergeWith(const KQOBJECT_POSSIBLEMOVE& other);
    // Some object of the move stands on a frozen square.
    bool HasFrozenInComb() const;
    // Five of the objects share a row or a column once the move is made: the moving object
    // is counted at its destination, the others on their squares.
    bool IsFiveLineErase(const std::shared_ptr<KQCellMap>& cellMap) const;

    // Objects of the type around the move.
    int32_t GetCountOfObjectAround(const std::shared_ptr<KQCellMap>& cellMap,
                                   KQOBJECT_TYPE type) const;
    // Polar Bears (28) around the move that have a next state.
    int32_t GetAffectedPolarBearNum(const std::shared_ptr<KQCellMap>& cellMap) const;
    // Objects of the type around the move that have a next state, and their number.
    KQObjectSet GetChangeStateObjects(const std::shared_ptr<KQCellMap>& cellMap,
                                      KQOBJECT_TYPE type) const;
    int32_t GetChangeStateObjectNum(const std::shared_ptr<KQCellMap>& cellMap,
                                    KQOBJECT_TYPE type) const;
    // Wrappers (44) around the move whose wrapped object has one of the types.
    int32_t GetWrapperChangeNum(const std::shared_ptr<KQCellMap>& cellMap,
                                const std::set<KQOBJECT_TYPE>& types) const;
    // Per object on a square: a climber adds (m_iMapSize - its row) * 2; any other object 1
    // per climber above it in its column (up to m_iStartRow) that is not in the move.
    int32_t GetClimberChangeNum(const std::shared_ptr<KQCellMap>& cellMap) const;
    // The board's charged electrodes (state 1 or 2) and those around the move in state 0 or
    // 4 (2 each, they would be charged), paired in runtime-id order per row and per column:
    // each pair adds the squares between its two electrodes.
    int32_t GetElectrodeChangeNum(const std::shared_ptr<KQCellMap>& cellMap) const;
    // How much closer to the nearest collectible cell a collectible object comes: the
    // collectible swapped by the move (when its column has no erased object) and those that
    // fall onto the erased squares; the best distance gain, at least -100, 0 without any.
    // An object of the move without a square is fatal ("wrong erase objs!").
    int32_t GetCollectibleObjsDistanceImprove(const std::shared_ptr<KQCellMap>& cellMap) const;

    std::shared_ptr<KQObject> m_pObject;
    KQCELLINDEX m_kDestIndex;
    std::vector<std::shared_ptr<KQObject>> m_kObjects;

private:
    KQObjectSet ObjectsAround(const KQCellMap& cellMap) const;
    // The objects around the move that the predicate (on the object) accepts, counted
    // without making a set of them.
    template <typename Predicate>
    int32_t CountAround(const KQCellMap& cellMap, Predicate predicate) const;
    bool Contains(const std::shared_ptr<KQObject>& object) const;
};

using KQPossibleMoveList = std::vector<KQOBJECT_POSSIBLEMOVE>;
