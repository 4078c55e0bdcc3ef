#include "EraseCellActionReceiver.h"

#include <utility>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

EraseCellActionReceiver::EraseCellActionReceiver(const KQCellMapController& controller,
                                                 std::shared_ptr<KQObject> erased)
    : KQBoosterActionReceiver(controller), m_pErased(std::move(erased)) {}

std::vector<std::shared_ptr<KQObject>> EraseCellActionReceiver::FindReplacableObjects(
    bool movable) const {
    // A finished object keeps its own square after the square lets it go.
    return m_kController.FindReplacableObjects({KQOBJECT_WITH_POS(m_pErased).m_kPos}, movable);
}
