/*
 * Keeps new objects out of a band of three rows around the erased one by excluding those squares
 * from the controller's search.
 */
#include "EraseRowActionReceiver.h"

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

EraseRowActionReceiver::EraseRowActionReceiver(const KQCellMapController& controller, int32_t row)
    : KQBoosterActionReceiver(controller), m_iRow(row) {}

std::vector<std::shared_ptr<KQObject>> EraseRowActionReceiver::FindReplacableObjects(
    bool movable) const {
    std::set<KQCELLINDEX> squares;
    const int32_t size = m_kController.GetCellMap()->GetMapSize();
    // Row 0 gives y = -1, 0 and 1; squares beyond the edge match no object, so no clamping is
    // needed.
    for (int32_t y = m_iRow - 1; y <= m_iRow + 1; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            squares.insert(KQCELLINDEX(x, y));
        }
    }
    return m_kController.FindReplacableObjects(squares, movable);
}
