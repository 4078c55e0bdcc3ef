#include "KQCellMapPosRecorder.h"

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"

void KQCellMapPosRecorder::UpdateByCellmap(const KQCellMap& cellMap) {
    m_iMapSize = cellMap.GetMapSize();
    // Same board, same size: the storage is reused, and the entries are copied as one block.
    m_aRecorded = cellMap.GetScanEntries();
}

KQObjectSet KQCellMapPosRecorder::GetCellMapDiffObjs(const KQCellMap& cellMap) const {
    std::vector<std::shared_ptr<KQObject>> moved;
    CollectDiffObjs(cellMap, moved);
    KQObjectSet diff;
    for (const std::shared_ptr<KQObject>& object : moved) {
        KQObjectSetNodes::Insert(diff, object);
    }
    return diff;
}

void KQCellMapPosRecorder::CollectDiffObjs(const KQCellMap& cellMap,
                                           std::vector<std::shared_ptr<KQObject>>& moved) const {
    moved.clear();
    const int32_t size = cellMap.GetMapSize();
    const std::vector<KQCellScanEntry>& squares = cellMap.GetScanEntries();
    const bool sameBoard = size == m_iMapSize && squares.size() == m_aRecorded.size();
    // Read through local pointers: a push could change what the members point at as far as
    // the compiler knows, so it would read them again for every square.
    const KQCellScanEntry* entries = squares.data();
    const size_t count = squares.size();
    const auto pushObjectAt = [&cellMap, &moved, size](size_t i) {
        moved.push_back(
            cellMap.GetCell(static_cast<int32_t>(i) % size, static_cast<int32_t>(i) / size)
                ->GetCellObject());
    };
    if (!sameBoard) {
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].objectId != KQCellScanEntry::kNoObjectId) {
                pushObjectAt(i);
            }
        }
        return;
    }
    // Nearly every square holds what it held: that test first, alone in the loop.
    const KQCellScanEntry* recorded = m_aRecorded.data();
    for (size_t i = 0; i < count; ++i) {
        const int32_t id = entries[i].objectId;
        if (id != recorded[i].objectId && id != KQCellScanEntry::kNoObjectId) {
            pushObjectAt(i);
        }
    }
}
