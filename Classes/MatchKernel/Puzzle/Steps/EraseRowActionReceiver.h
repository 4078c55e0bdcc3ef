#pragma once
// The action receiver of the erase-row booster: state changes of the row's objects place
// new objects outside the row and the rows above and below it.

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Steps/KQBoosterActionReceiver.h"

class EraseRowActionReceiver : public KQBoosterActionReceiver {
public:
    EraseRowActionReceiver(const KQCellMapController& controller, int32_t row);

    std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const override;
    bool IsItemEraseCell() const override { return false; }
    bool IsItemEraseRow() const override { return true; }

private:
    int32_t m_iRow;
};
