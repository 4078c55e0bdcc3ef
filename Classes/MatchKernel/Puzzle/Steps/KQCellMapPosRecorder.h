#pragma once
// The object of every square of the board at the last recording, so that the controller
// can tell which objects were swapped or fell since (they place merged objects).

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQCellMap;

class KQCellMapPosRecorder {
public:
    // Forgets everything and records each square's object (none for an empty square).
    void UpdateByCellmap(const KQCellMap& cellMap);
    // The objects now standing on a square whose recorded object was another one or none.
    KQObjectSet GetCellMapDiffObjs(const KQCellMap& cellMap) const;
    // The same objects in board order, in place of the list's entries (its storage kept):
    // every cascade asks, and a set would cost a node per object.
    void CollectDiffObjs(const KQCellMap& cellMap,
                         std::vector<std::shared_ptr<KQObject>>& moved) const;

private:
    // The board's scan entries at the recording, at x + y * m_iMapSize: of them the runtime
    // id of every square's object (KQCellScanEntry::kNoObjectId for none) is read; ids are
    // never reused, so they tell objects apart as well as the objects themselves. The whole
    // entries are kept because they are copied as one block.
    int32_t m_iMapSize = 0;
    std::vector<KQCellScanEntry> m_aRecorded;
};
