#pragma once
// The rule that performs an object's state change (the stabilizer pass, the booster
// erasures). State changes ask it where new objects may go and hand it the objects they
// create or move; it places them on the board after its own pass.

#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"

class KQLevelRuntimeBase;
class KQObject;

class IActionReceiver {
public:
    virtual ~IActionReceiver() = default;

    // Adds the squares that the current pass changes anyway.
    virtual void GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const = 0;
    // The objects on which new objects may be generated; movable: whether the new object
    // can move.
    virtual std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const = 0;
    virtual std::shared_ptr<KQLevelRuntimeBase> GetLevel() const = 0;
    // Whether a state change may move the object.
    virtual bool CanMoveObject(const std::shared_ptr<KQObject>& object) const = 0;
    // The receiver places the new object on the square, or moves the object there, after
    // its pass.
    virtual void AddNewGenObject(const std::shared_ptr<KQObject>& object,
                                 const KQCELLINDEX& index) = 0;
    virtual void AddMovedObject(const std::shared_ptr<KQObject>& object,
                                const KQCELLINDEX& index) = 0;
    // The receiver is the erase-cell booster / the erase-row booster.
    virtual bool IsItemEraseCell() const = 0;
    virtual bool IsItemEraseRow() const = 0;
};
