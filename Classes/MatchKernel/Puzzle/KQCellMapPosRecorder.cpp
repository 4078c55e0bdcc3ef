/*
 * Keeps a flat snapshot of object ids, one per scan entry, and later reports the objects that
 * stand where the snapshot held a different id. UpdateByCellmap takes the snapshot that
 * GetCellMapDiffObjs compares against.
 */
#include "KQCellMapPosRecorder.h"

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQObjectSetNodes.h"

void KQCellMapPosRecorder::UpdateByCellmap(const KQCellMap& cellMap) {
    m_iMapSize = cellMap.GetMapSize();
    // Same board, same size: the storage is reused.
    const std::vector<KQCellScanEntry>& squares = cellMap.GetScanEntries();
    m_aObjectIds.resize(squares.size());
    for (size_t i = 0; i < squares.size(); ++i) {
        m_aObjectIds[i] = squares[i].objectId;
    }
}

KQObjectSet KQCellMapPosRecorder::GetCellMapDiffObjs(const KQCellMap& cellMap) const {
    KQObjectSet moved;
    const int32_t size = cellMap.GetMapSize();
    const std::vector<KQCellScanEntry>& squares = cellMap.GetScanEntries();
    // If this is false the indexes no longer match and m_aObjectIds[i] could be out of range, so
    // every object on the board counts as moved.
    const bool sameBoard = size == m_iMapSize && squares.size() == m_aObjectIds.size();
    for (size_t i = 0; i < squares.size(); ++i) {
        const int32_t id = squares[i].objectId;
        // Squares that have become empty are skipped: there is no object to report.
        if (id != KQCellScanEntry::kNoObjectId && (!sameBoard || m_aObjectIds[i] != id)) {
            // The flat index is row by row: with size 9, entry 21 is GetCell(3, 2).
            KQObjectSetNodes::Insert(
                moved,
                cellMap.GetCell(static_cast<int32_t>(i) % size, static_cast<int32_t>(i) / size)
                    ->GetCellObject());
        }
    }
    return moved;
}
