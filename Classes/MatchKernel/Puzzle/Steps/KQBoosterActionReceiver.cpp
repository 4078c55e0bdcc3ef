/*
 * Records where state changes want objects to go and puts them on the board only when
 * ApplyNewAndMoveToCellMap is called. Both maps are keyed by object, so an object recorded twice
 * in one map keeps only its last square.
 */
#include "KQBoosterActionReceiver.h"

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

KQBoosterActionReceiver::KQBoosterActionReceiver(const KQCellMapController& controller)
    : m_kController(controller) {}

void KQBoosterActionReceiver::GetAllToChangeCellsInStablizing(
    std::set<KQCELLINDEX>& /*cells*/) const {}

std::shared_ptr<KQLevelRuntimeBase> KQBoosterActionReceiver::GetLevel() const {
    return m_kController.GetLevel();
}

bool KQBoosterActionReceiver::CanMoveObject(const std::shared_ptr<KQObject>& /*object*/) const {
    return true;
}

void KQBoosterActionReceiver::AddNewGenObject(const std::shared_ptr<KQObject>& object,
                                              const KQCELLINDEX& index) {
    m_kNewObjects.insert_or_assign(object, index);
}

void KQBoosterActionReceiver::AddMovedObject(const std::shared_ptr<KQObject>& object,
                                             const KQCELLINDEX& index) {
    m_kMovedObjects.insert_or_assign(object, index);
}

void KQBoosterActionReceiver::ApplyNewAndMoveToCellMap(const KQCellMap& cellMap) const {
    // Moved objects come second, so one wins over a new object recorded for the same square. The
    // maps keep their entries, which lets later queries of a derived receiver still see the
    // squares taken.
    for (const ObjectPositions* placed : {&m_kNewObjects, &m_kMovedObjects}) {
        for (const auto& [object, index] : *placed) {
            cellMap.GetCell(index)->SetCellObject(object);
        }
    }
}
