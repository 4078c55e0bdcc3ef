#pragma once
// What the booster erasures' action receivers share: the controller they act for, and the
// objects that state changes create or move, placed on the board after each change
// (ApplyNewAndMoveToCellMap). A receiver lives for one booster operation.

#include <map>
#include <memory>
#include <set>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/IActionReceiver.h"

class KQCellMap;
class KQCellMapController;

class KQBoosterActionReceiver : public IActionReceiver {
public:
    // The controller must outlive the receiver.
    explicit KQBoosterActionReceiver(const KQCellMapController& controller);

    // Adds nothing.
    void GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const override;
    // The controller's level runtime.
    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const override;
    // True.
    bool CanMoveObject(const std::shared_ptr<KQObject>& object) const override;
    void AddNewGenObject(const std::shared_ptr<KQObject>& object,
                         const KQCELLINDEX& index) override;
    void AddMovedObject(const std::shared_ptr<KQObject>& object, const KQCELLINDEX& index) override;

    // Places every new object, then every moved object, in identity order, on its square.
    void ApplyNewAndMoveToCellMap(const KQCellMap& cellMap) const;

protected:
    using ObjectPositions = std::map<std::shared_ptr<KQObject>, KQCELLINDEX, KQObjectIdLess>;

    const KQCellMapController& m_kController;
    ObjectPositions m_kNewObjects;
    ObjectPositions m_kMovedObjects;
};
