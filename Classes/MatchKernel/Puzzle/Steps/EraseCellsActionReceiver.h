#pragma once
// The action receiver of a set of squares erased at once (the stash's struck squares):
// state changes neither place objects on the set nor on squares an earlier change of the
// set took, and move an object at most once.

#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Steps/KQBoosterActionReceiver.h"

class EraseCellsActionReceiver : public KQBoosterActionReceiver {
public:
    // The set must outlive the receiver.
    EraseCellsActionReceiver(const KQCellMapController& controller,
                             const std::set<KQCELLINDEX>& cells);

    // The squares of the new and the moved objects, and the set.
    void GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const override;
    std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const override;
    // True unless the object already moved.
    bool CanMoveObject(const std::shared_ptr<KQObject>& object) const override;
    bool IsItemEraseCell() const override { return true; }
    bool IsItemEraseRow() const override { return false; }

private:
    const std::set<KQCELLINDEX>& m_kCells;
};
