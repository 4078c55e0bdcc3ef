#pragma once
// The action receiver of the erase-cell booster: the state change of the erased object
// places new objects off its square.

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Steps/KQBoosterActionReceiver.h"

class EraseCellActionReceiver : public KQBoosterActionReceiver {
public:
    EraseCellActionReceiver(const KQCellMapController& controller,
                            std::shared_ptr<KQObject> erased);

    std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const override;
    bool IsItemEraseCell() const override { return true; }
    bool IsItemEraseRow() const override { return false; }

private:
    std::shared_ptr<KQObject> m_pErased;
};
