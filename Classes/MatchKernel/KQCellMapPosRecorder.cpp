#include "KQCellMapPosRecorder.h"

#include "Classes/MatchKernel/KQCellMap.h"

void KQCellMapPosRecorder::UpdateByCellmap(const KQCellMap& cellMap) {
    m_iMapSize = cellMap.GetMapSize();
    // Same board, same size: the storage is reused.
    m_aObjects.resize(static_cast<size_t>(m_iMapSize) * static_cast<size_t>(m_iMapSize));
    for (int32_t y = 0; y < m_iMapSize; ++y) {
        for (int32_t x = 0; x < m_iMapSize; ++x) {
            const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
            m_aObjects[x + y * m_iMapSize] = cell ? cell->GetCellObject() : nullptr;
        }
    }
}

KQObjectSet KQCellMapPosRecorder::GetCellMapDiffObjs(const KQCellMap& cellMap) const {
    KQObjectSet moved;
    const int32_t size = cellMap.GetMapSize();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
            const std::shared_ptr<KQObject>& object = cell ? cell->GetCellObject() : kNone;
            if (object && (size != m_iMapSize || m_aObjects[x + y * size] != object)) {
                moved.insert(object);
            }
        }
    }
    return moved;
}
