#pragma once
// One swap that would line objects up: the object to move, the square it moves to and the
// objects the move would erase (the moving object included when it takes part). A move
// without a moving object is the empty move. Moves order by their number of objects only.

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/KQBaseDef.h"

class KQObject;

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

    std::shared_ptr<KQObject> m_pObject;
    KQCELLINDEX m_kDestIndex;
    std::vector<std::shared_ptr<KQObject>> m_kObjects;
};

using KQPossibleMoveList = std::vector<KQOBJECT_POSSIBLEMOVE>;
