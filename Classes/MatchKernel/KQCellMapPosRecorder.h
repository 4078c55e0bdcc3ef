#pragma once
// The object of every square of the board at the last recording, so that the controller
// can tell which objects were swapped or fell since (they place merged objects).

#include <memory>
#include <vector>

#include "Classes/MatchKernel/KQBaseDef.h"
#include "Classes/MatchKernel/KQObject.h"

class KQCellMap;

class KQCellMapPosRecorder {
public:
    // Forgets everything and records each square's object (none for an empty square).
    void UpdateByCellmap(const KQCellMap& cellMap);
    // The objects now standing on a square whose recorded object was another one or none.
    KQObjectSet GetCellMapDiffObjs(const KQCellMap& cellMap) const;

private:
    inline static const std::shared_ptr<KQObject> kNone;

    // The recorded object of every square, at x + y * m_iMapSize.
    int32_t m_iMapSize = 0;
    std::vector<std::shared_ptr<KQObject>> m_aObjects;
};
