#include "KQCellMapPosRecorder.h"

#include "Classes/MatchKernel/KQCellMap.h"

void KQCellMapPosRecorder::UpdateByCellmap(const KQCellMap& cellMap) {
    m_kObjects.clear();
    const int32_t size = cellMap.GetMapSize();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            m_kObjects[KQCELLINDEX(x, y)] = cellMap.GetObjectPtr(x, y);
        }
    }
}

KQObjectSet KQCellMapPosRecorder::GetCellMapDiffObjs(const KQCellMap& cellMap) const {
    KQObjectSet moved;
    const int32_t size = cellMap.GetMapSize();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            std::shared_ptr<KQObject> object = cellMap.GetObjectPtr(x, y);
            if (!object) {
                continue;
            }
            auto recorded = m_kObjects.find(KQCELLINDEX(x, y));
            if (recorded == m_kObjects.end() || recorded->second != object) {
                moved.insert(object);
            }
        }
    }
    return moved;
}
