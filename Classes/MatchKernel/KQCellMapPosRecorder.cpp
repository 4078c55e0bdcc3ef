/*
 * Snapshots which object id stands on each square and later compares the board with that snapshot,
 * so UpdateByCellmap has to run before a difference means anything.
 */
#include "KQCellMapPosRecorder.h"

#include "Classes/MatchKernel/KQCellMap.h"

namespace {

// Runtime ids start at 1, so 0 stands for an empty square.
constexpr int32_t kNoObject = 0;

}  // namespace

void KQCellMapPosRecorder::UpdateByCellmap(const KQCellMap& cellMap) {
    m_iMapSize = cellMap.GetMapSize();
    // Same board, same size: the storage is reused.
    m_aObjectIds.resize(static_cast<size_t>(m_iMapSize) * static_cast<size_t>(m_iMapSize));
    for (int32_t y = 0; y < m_iMapSize; ++y) {
        for (int32_t x = 0; x < m_iMapSize; ++x) {
            const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
            const KQObject* object = cell ? cell->GetCellObject().get() : nullptr;
            // Row by row: on a board of size 9, square (2, 3) is entry 2 + 3 * 9 = 29.
            m_aObjectIds[x + y * m_iMapSize] = object ? object->GetRuntimeID() : kNoObject;
        }
    }
}

KQObjectSet KQCellMapPosRecorder::GetCellMapDiffObjs(const KQCellMap& cellMap) const {
    KQObjectSet moved;
    const int32_t size = cellMap.GetMapSize();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
            if (!cell || !cell->GetCellObject()) {
                continue;
            }
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            // The size test comes first so that a board of another size never indexes the recorded
            // ids; all its objects then count as moved, as they do before the first recording.
            if (size != m_iMapSize || m_aObjectIds[x + y * size] != object->GetRuntimeID()) {
                moved.insert(object);
            }
        }
    }
    return moved;
}
