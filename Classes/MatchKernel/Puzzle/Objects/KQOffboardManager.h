#pragma once
// The objects of a level that live beside the board (the wolf): they wait off the board
// for moves, come onto it and leave again. The level registers every such object it
// creates, tells the manager of each counted move, and asks it for the after-end step
// (kind 4) that follows a settled move.
//
// JSON: an array of the objects that are off the board, in registration order (those on
// the board are saved with it).

#include <memory>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class IOffboardObject;
class KQCellMap;
class KQCellMapStablizeStep;
class KQLevelRuntimeBase;

class KQOffboardManager : public IJsonSerializable {
public:
    KQOffboardManager();
    ~KQOffboardManager() override;

    // Keeps the level weakly; true.
    bool Initialize(const std::shared_ptr<KQLevelRuntimeBase>& level);
    void RegisterObject(const std::shared_ptr<IOffboardObject>& object);
    void Clear();
    // One counted move, to every object in registration order.
    void OnNewMove(const std::shared_ptr<KQCellMap>& cellMap);

    Json::Value toJSON() const override;
    // TryParse, its answer dropped.
    void Parse(const Json::Value& value) override;
    // The level restores an object from each element (KQLevelRuntimeBase::RestoreObject), which
    // registers it. Null changes nothing and answers true; another non-array, or a level that
    // is gone, is logged at error level, changes nothing and answers false; an element the
    // level cannot restore answers false (logged where it was refused), with the elements
    // before it registered.
    bool TryParse(const Json::Value& value);

    // Each object in turn may come onto the board, move, be collected and leave it; when
    // anything came, moved or went, the board is refilled and the records go into an
    // after-end step on the level's controller, with isMove as its move flag. Empty when
    // nothing happened or the level is gone. A step that refuses the records throws
    // std::runtime_error ("Failed to initialize new step!").
    std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool isMove);

    const std::vector<std::shared_ptr<IOffboardObject>>& GetObjects() const { return m_aObjects; }

private:
    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
    std::vector<std::shared_ptr<IOffboardObject>> m_aObjects;
};
