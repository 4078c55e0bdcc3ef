/*
 * Builds the list of squares that are closed to new objects from the erased set and the placements
 * recorded so far. It is built afresh on each query, so every AddNewGenObject or AddMovedObject
 * narrows the next search.
 */
#include "EraseCellsActionReceiver.h"

#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

EraseCellsActionReceiver::EraseCellsActionReceiver(const KQCellMapController& controller,
                                                   const std::set<KQCELLINDEX>& cells)
    : KQBoosterActionReceiver(controller), m_kCells(cells) {}

void EraseCellsActionReceiver::GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const {
    for (const ObjectPositions* placed : {&m_kNewObjects, &m_kMovedObjects}) {
        for (const auto& entry : *placed) {
            cells.insert(entry.second);
        }
    }
    cells.insert(m_kCells.begin(), m_kCells.end());
}

std::vector<std::shared_ptr<KQObject>> EraseCellsActionReceiver::FindReplacableObjects(
    bool movable) const {
    // With (2, 3) erased and a new object recorded for (5, 1), both squares are left out.
    std::set<KQCELLINDEX> cells;
    GetAllToChangeCellsInStablizing(cells);
    return m_kController.FindReplacableObjects(cells, movable);
}

bool EraseCellsActionReceiver::CanMoveObject(const std::shared_ptr<KQObject>& object) const {
    return m_kMovedObjects.count(object) == 0;
}
