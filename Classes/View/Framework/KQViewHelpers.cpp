#include "KQViewHelpers.h"

#include <iterator>
#include <memory>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "engine/Rc.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 2;
// Item and booster types run from 0 to this.
constexpr int32_t kLastItemType = 4;

}  // namespace

engine::TimelineManager* GetTimelineManager(engine::Node* node) {
    return node ? dynamic_cast<engine::TimelineManager*>(node->userObject()) : nullptr;
}

bool HasCCBAnimation(engine::Node* node, const std::string& name) {
    engine::TimelineManager* timelines = GetTimelineManager(node);
    return timelines && timelines->has(name);
}

void PlayCCBAnimation(engine::Node* node, const std::string& name, float tween) {
    if (!node) {
        QorLog(kErrorLevel, "%s:%d, %s", "PlayCCBAnimation", __LINE__, "The node is null!");
        return;
    }
    engine::TimelineManager* timelines = GetTimelineManager(node);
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

void SetSpriteTexture(engine::Sprite* sprite, engine::Texture* texture) {
    if (!sprite || !texture) {
        QorLog(kErrorLevel, "%s:%d, %s", "SetSpriteTexture", __LINE__,
               "SetSpriteTexture with invalid sprite or texture");
        return;
    }
    const engine::Size box = sprite->contentSize();
    sprite->setTexture(texture);
    sprite->setRegion({{0, 0}, box}, false, box);
    sprite->setRegionCoords({{0, 0}, texture->contentSize()});
}

engine::Texture* GetItemImageByType(const KQItemTable& table, int32_t type) {
    const std::shared_ptr<const KQITEM_ENTRY> entry = table.GetEntryByID(type);
    return entry ? engine::TextureCache::shared().load(entry->m_strImage) : nullptr;
}

engine::Texture* GetItemImage(int32_t type) {
    if (type < 0 || type > kLastItemType) {
        return nullptr;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQItemTable> table = runtime ? runtime->GetItemTable() : nullptr;
    if (!table) {
        QorLog(kErrorLevel, "GetItemImage: no item table for item %d", type);
        return nullptr;
    }
    return GetItemImageByType(*table, type);
}

engine::Texture* GetBoostItemImage(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(std::size(BOOST_ITEM_IMAGES))) {
        return nullptr;
    }
    return engine::TextureCache::shared().load(BOOST_ITEM_IMAGES[type]);
}
