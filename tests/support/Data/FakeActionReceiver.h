#pragma once
// A configurable action receiver for state-change tests: answers from its fields and keeps
// what the records hand it.
//
//   FakeActionReceiver receiver(board.level);
//   receiver.replaceable = {board.object(0, 0), board.object(1, 0)};
//   change->PerformAction(&receiver, modified, stateModified, newObjects, erased, moved);
//   EXPECT_EQ(receiver.newObjects.size(), 2u);

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/Steps/IActionReceiver.h"

namespace testing_support {

class FakeActionReceiver : public IActionReceiver {
public:
    using Placement = std::pair<std::shared_ptr<KQObject>, KQCELLINDEX>;

    explicit FakeActionReceiver(std::shared_ptr<KQLevelRuntimeBase> level = nullptr);

    // Answers.
    std::shared_ptr<KQLevelRuntimeBase> level;
    std::vector<std::shared_ptr<KQObject>> replaceable;
    std::set<KQCELLINDEX> changingCells;
    bool canMove = true;
    bool isItemEraseCell = false;
    bool isItemEraseRow = false;

    // What it was asked and handed, in call order.
    mutable std::vector<bool> replaceableAsked;  // the movable flags of FindReplacableObjects
    std::vector<Placement> newObjects;
    std::vector<Placement> movedObjects;

    void GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const override;
    std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const override;
    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const override { return level; }
    bool CanMoveObject(const std::shared_ptr<KQObject>&) const override { return canMove; }
    void AddNewGenObject(const std::shared_ptr<KQObject>& object,
                         const KQCELLINDEX& index) override;
    void AddMovedObject(const std::shared_ptr<KQObject>& object, const KQCELLINDEX& index) override;
    bool IsItemEraseCell() const override { return isItemEraseCell; }
    bool IsItemEraseRow() const override { return isItemEraseRow; }
};

}  // namespace testing_support
