#include "KQViewHelpers.h"

#include <vector>

#include "Classes/Base/QorLocalization.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "engine/Rc.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 2;

engine::TimelineManager* timelinesOf(engine::Node* node) {
    return node ? dynamic_cast<engine::TimelineManager*>(node->userObject()) : nullptr;
}

}  // namespace

bool HasCCBAnimation(engine::Node* node, const std::string& name) {
    engine::TimelineManager* timelines = timelinesOf(node);
    return timelines && timelines->has(name);
}

void PlayCCBAnimation(engine::Node* node, const std::string& name, float tween) {
    if (!node) {
        QorLog(kErrorLevel, "%s:%d, %s", "PlayCCBAnimation", __LINE__, "The node is null!");
        return;
    }
    engine::TimelineManager* timelines = timelinesOf(node);
    if (!timelines) {
        QorLog(kErrorLevel, "%s:%d, %s", "PlayCCBAnimation", __LINE__, "Not ccb node!");
        return;
    }
    timelines->run(name, tween);
}

void EnableInput(engine::Node* node, bool enable) {
    for (engine::Node* child : node->children()) {
        if (auto* button = dynamic_cast<engine::Button*>(child)) {
            button->setEnabled(enable);
        } else if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            menu->setEnabled(enable);
        } else if (auto* list = dynamic_cast<KQScrollView*>(child)) {
            list->setTouchEnabled(enable);
        }
        EnableInput(child, enable);
    }
}

void LocalizeNode(engine::Node* node, void (*fit)(engine::Node* labelNode)) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        const std::string text = STR(label->string().c_str());
        label->setString(text);
        if (auto* button = dynamic_cast<engine::Button*>(node->parent())) {
            for (int state : {engine::Button::kNormal, engine::Button::kHighlighted,
                              engine::Button::kDisabled, engine::Button::kSelected}) {
                button->setTitleForState(text, state);
            }
        }
        if (fit) {
            fit(node);
        }
    }
    // A button may swap its title label while its titles change: walk a kept copy.
    const std::vector<engine::Rc<engine::Node>> children(node->children().begin(),
                                                         node->children().end());
    for (const engine::Rc<engine::Node>& child : children) {
        LocalizeNode(child.get(), fit);
    }
}
