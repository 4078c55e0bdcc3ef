#pragma once
// The object of every square of the board at the last recording, so that the controller
// can tell which objects were swapped or fell since (they place merged objects).

#include <cstdint>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQCellMap;

class KQCellMapPosRecorder {
public:
    // Forgets everything and records each square's object (none for an empty square).
    void UpdateByCellmap(const KQCellMap& cellMap);
    // The objects now standing on a square whose recorded object was another one or none.
    KQObjectSet GetCellMapDiffObjs(const KQCellMap& cellMap) const;

private:
    // The runtime id of every square's recorded object (KQCellScanEntry::kNoObjectId for
    // none), at x + y * m_iMapSize: ids are never reused, so they tell objects apart as well
    // as the objects themselves.
    int32_t m_iMapSize = 0;
    std::vector<int32_t> m_aObjectIds;
};
