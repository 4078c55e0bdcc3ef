#pragma once
// One effect's scripted actions: the caller fills the helper's own data frame, adds scripts by
// name (each created with that frame on top of the runtime's stack) or engine actions, and
// runs them in sequence on a node under tag 111. Render thread only.
//
//   KQAnimActionHelper helper;
//   helper.GetData()->SetVarPoint("to", target);
//   helper.AddAction("object_jump");
//   helper.Apply(objectNode);

#include <memory>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/actions/Action.h"

namespace engine {
class Node;
}

class KQAnimActionData;

class KQAnimActionHelper {
public:
    KQAnimActionHelper();

    std::shared_ptr<KQAnimActionData> GetData() const { return m_pData; }
    engine::Action* AddAction(const std::string& name);
    void AddEngineAction(engine::Action* action);
    // Null when empty, the only action, else a sequence of all in order.
    engine::Action* GetCombinedAction() const;
    // Replaces the node's tag-111 action with the combined one and resets its rotation and
    // skew; nothing without a node or an action.
    void Apply(engine::Node* node) const;
    float GetDuration() const;

private:
    std::shared_ptr<KQAnimActionData> m_pData;
    std::vector<engine::Rc<engine::Action>> m_vecActions;
};
