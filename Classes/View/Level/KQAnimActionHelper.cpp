/*
 * Collects engine actions for one effect and plays them on a node. Each script is built while the
 * helper's frame lies on top of the runtime's stack, so GetData must be filled before AddAction.
 * The actions are held here until GetCombinedAction or Apply joins them.
 */
#include "KQAnimActionHelper.h"

#include "KQAnimAction.h"
#include "KQAnimActionData.h"
#include "KQAnimActionRuntime.h"
#include "KQCustomActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Node.h"

KQAnimActionHelper::KQAnimActionHelper() : m_pData(std::make_shared<KQAnimActionData>()) {}

engine::Action* KQAnimActionHelper::AddAction(const std::string& name) {
    KQAnimActionRuntime& runtime = KQAnimActionRuntime::GetInstance();
    std::shared_ptr<KQAnimAction> script = runtime.LoadAction(name);
    // The frame is needed just while CreateAction evaluates the parameters. It is reused by the
    // next AddAction, so a script's "var" values remain visible to later scripts of this helper.
    runtime.PushDataFrame(m_pData);
    engine::Action* action = script->CreateAction();
    runtime.PopDataFrame();
    AddEngineAction(action);
    return action;
}

void KQAnimActionHelper::AddEngineAction(engine::Action* action) {
    m_vecActions.emplace_back(action);
}

// With two or more actions, every call creates a new sequence over the same held actions.
engine::Action* KQAnimActionHelper::GetCombinedAction() const {
    if (m_vecActions.empty()) {
        return nullptr;
    }
    if (m_vecActions.size() == 1) {
        return m_vecActions.front().get();
    }
    std::vector<engine::Action*> actions;
    for (const auto& action : m_vecActions) {
        actions.push_back(action.get());
    }
    return engine::Sequence::create(actions);
}

void KQAnimActionHelper::Apply(engine::Node* node) const {
    engine::Action* action = GetCombinedAction();
    if (!node || !action) {
        return;
    }
    action->setTag(kEffectActionTag);
    // Must come before runAction: the new action bears the same tag and would be stopped too.
    node->stopActionsByTag(kEffectActionTag);
    // An effect stopped midway can leave the node turned or skewed, and the next one would start
    // from there.
    node->setRotation(0);
    node->setSkew(0, 0);
    node->runAction(action);
}

// A plain sum, because the actions run one after another: 0.2 and 0.3 give 0.5.
float KQAnimActionHelper::GetDuration() const {
    float total = 0;
    for (const auto& action : m_vecActions) {
        total += action->duration();
    }
    return total;
}
