/*
 * Queries and changes scene nodes in place, and turns item, booster and reward types into
 * textures. The timeline functions reach a node's user object through GetTimelineManager and
 * differ in how they treat a missing one: a negative answer, a log entry or a fatal error. Item
 * pictures go from the runtime to one of its tables, then to the row's image name, and are loaded
 * through the shared TextureCache; AddRewardIcon builds on those lookups. Nothing is remembered
 * here between calls, since the node tree, the runtime and the caches hold the state.
 */
#include "KQViewHelpers.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <vector>

#include "Classes/Base/KQCopyFile.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "engine/FileUtils.h"
#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 2;
// Item and booster types run from 0 to this.
constexpr int32_t kLastItemType = 4;
// How far above the visible area a node still counts as visible.
constexpr float kVisibleMarginTop = 150;

// Shared by the ordinary and the balloon item lookups; `who` only names the caller in the log. The
// type is checked before the table, so an out-of-range type gives null silently even when the
// table is missing too.
engine::Texture* itemImageFrom(const std::shared_ptr<KQItemTable>& table, int32_t type,
                               const char* who) {
    if (type < 0 || type > kLastItemType) {
        return nullptr;
    }
    if (!table) {
        QorLog(kErrorLevel, "%s: no item table for item %d", who, type);
        return nullptr;
    }
    return GetItemImageByType(*table, type);
}

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes of a path.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The same path with the other picture extension; only the file name's own "." counts.
std::string otherPicturePath(const std::string& path) {
    // The dot must lie at or after the start of the file name. In "ui/v1.2/icon" the last dot is
    // at 5 and the name starts at 8, so there is no extension and the result is
    // "ui/v1.2/icon.png". "ui/Pic.PNG" becomes "ui/Pic.jpg": the case is folded only for the
    // comparison, not in the base name.
    const size_t nameStart =
        path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? lowerCase(path.substr(dot)) : "";
    return base + (extension == ".png" ? ".jpg" : ".png");
}

}  // namespace

engine::TimelineManager* GetTimelineManager(engine::Node* node) {
    // The cast also gives null when the user object is of some other type, so a node may carry
    // other data without being taken for a scene file's root.
    return node ? dynamic_cast<engine::TimelineManager*>(node->userObject()) : nullptr;
}

bool IsCCBNode(engine::Node* node) {
    return GetTimelineManager(node) != nullptr;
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
    // The name is not checked here; a caller unsure whether the timeline exists can ask
    // HasCCBAnimation first.
    timelines->run(name, tween);
}

const char* GetRunningCCBAnimation(engine::Node* node) {
    engine::TimelineManager* timelines = GetTimelineManager(node);
    return timelines && !timelines->runningName().empty() ? timelines->runningName().c_str()
                                                          : nullptr;
}

float GetCCBAnimationLength(engine::Node* node, const std::string& name) {
    engine::TimelineManager* timelines = GetTimelineManager(node);
    // Unlike the functions above, this one has no fallback value, so callers must know that the
    // node came from a scene file; IsCCBNode tells.
    QOR_REQUIRE(timelines != nullptr, "Not ccb node!");
    return timelines->duration(name);
}

// Walks the whole subtree, including the children of buttons, menus and lists, but leaves the
// given node itself alone. Earlier states are not recorded: enabling switches on a button below
// the node even if it was disabled for another reason before. The node must not be null.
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
        // The label's present text is the lookup key, so a tree should be localized once; a second
        // pass would look up the translated text. The local copy stays valid whatever the button
        // does to its label below.
        const std::string text = STR(label->string().c_str());
        label->setString(text);
        if (auto* button = dynamic_cast<engine::Button*>(node->parent())) {
            for (int state : {engine::Button::kNormal, engine::Button::kHighlighted,
                              engine::Button::kDisabled, engine::Button::kSelected}) {
                button->setTitleForState(text, state);
            }
        }
        if (fit) {
            // Called after the new text is set, so `fit` measures the translation and not the key.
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

engine::Point GetDestPos(engine::Node* node, engine::Point p, engine::Point offset) {
    const engine::Point destination = node->toWorld({0, 0}) + offset - node->toWorld(p);
    return node->parent() ? node->parent()->toLocal(destination) : destination;
}

bool IsNodeVisible(engine::Node* node) {
    engine::Node* parent = node ? node->parent() : nullptr;
    if (!parent) {
        return false;
    }
    // The box is in the parent's space, hence the conversion through the parent. All four corners
    // are converted because a rotated ancestor can make any of them the outermost on screen.
    const engine::Rect box = node->boundingBox();
    const engine::Point corners[] = {
        parent->toWorld(box.origin),
        parent->toWorld({box.maxX(), box.minY()}),
        parent->toWorld({box.minX(), box.maxY()}),
        parent->toWorld({box.maxX(), box.maxY()}),
    };
    // Starts as an empty rectangle on the first corner and grows to take in each corner. Starting
    // from a rectangle at {0, 0} would wrongly pull the screen origin into the result.
    engine::Rect world{corners[0], {0, 0}};
    for (const engine::Point corner : corners) {
        world = KQUnionRect(world, {corner, {0, 0}});
    }
    const engine::Director& director = engine::Director::shared();
    const engine::Size visible = director.visibleSize();
    const engine::Rect area{director.visibleOrigin(),
                            {visible.width, visible.height + kVisibleMarginTop}};
    const engine::Rect overlap = world.intersection(area);
    // Both sides must be positive, so a box that only touches the edge does not count. With a
    // visible height of 480 from origin 0 the area ends at 630: a box starting at y 600 counts,
    // one starting at 630 does not. Only geometry is tested, not whether the node is hidden.
    return overlap.size.width > 0 && overlap.size.height > 0;
}

// An empty rectangle is not ignored but counts as a point to be included, which IsNodeVisible
// relies on. For {0, 0} sized 10 x 10 and {20, 5} sized 10 x 10 the result is {0, 0} sized 30 x
// 15.
engine::Rect KQUnionRect(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.minX(), b.minX());
    const float bottom = std::min(a.minY(), b.minY());
    return {{left, bottom},
            {std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom}};
}

void SetSpriteTexture(engine::Sprite* sprite, engine::Texture* texture) {
    if (!sprite || !texture) {
        QorLog(kErrorLevel, "%s:%d, %s", "SetSpriteTexture", __LINE__,
               "SetSpriteTexture with invalid sprite or texture");
        return;
    }
    // Read before the texture changes, because this is the displayed size to be kept.
    const engine::Size box = sprite->contentSize();
    sprite->setTexture(texture);
    sprite->setRegion({{0, 0}, box}, false, box);
    // The region above has the size of the box, not of the picture. This sets the sampled part to
    // the entire texture; for a 50 x 50 sprite and a 100 x 80 texture, only a 50 x 50 part would
    // otherwise be shown.
    sprite->setRegionCoords({{0, 0}, texture->contentSize()});
}

void SetScale9SpriteTexture(engine::NinePatch* patch, engine::Texture* texture) {
    if (patch && texture) {
        patch->showTexture(texture);
    }
}

engine::Texture* TryLoadPngOrJpg(const std::string& path) {
    engine::TextureCache& textures = engine::TextureCache::shared();
    if (engine::Texture* texture = textures.load(path)) {
        return texture;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.exists(path)) {
        return nullptr;
    }
    // A copy goes beside the file, wherever the name was found.
    const std::string source = files.fullPathFor(path);
    const std::string renamed = otherPicturePath(source);
    // A file already there is never overwritten. The copy keeps the same bytes under another name,
    // and its result is not examined: if it fails, the load below is what yields null.
    if (!files.exists(renamed)) {
        KQCopyFile(source.c_str(), renamed.c_str());
    }
    QorLog("Try new name: %s", renamed.c_str());
    return textures.load(renamed);
}

engine::Texture* GetItemImageByType(const KQItemTable& table, int32_t type) {
    const std::shared_ptr<const KQITEM_ENTRY> entry = table.GetEntryByID(type);
    return entry ? engine::TextureCache::shared().load(entry->m_strImage) : nullptr;
}

engine::Texture* GetItemImage(int32_t type) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // A missing runtime is passed on as a missing table, so both cases end in the same log entry.
    return itemImageFrom(runtime ? runtime->GetItemTable() : nullptr, type, "GetItemImage");
}

engine::Texture* GetBalloonItemImage(int32_t type) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return itemImageFrom(runtime ? runtime->GetBalloonItemTable() : nullptr, type,
                         "GetBalloonItemImage");
}

engine::Texture* GetObjectTargetTexture(int32_t type) {
    // Before the view definitions are initialized, the path comes from the default configuration.
    // The type is not range-checked here.
    return engine::TextureCache::shared().load(kq_GetViewConfig().GetObjectTargetTexture(type));
}

engine::Texture* GetBoostItemImage(int32_t type) {
    // The bound follows the array, so a picture added to BOOST_ITEM_IMAGES widens the accepted
    // range by itself; kLastItemType plays no part here.
    if (type < 0 || type >= static_cast<int32_t>(std::size(BOOST_ITEM_IMAGES))) {
        return nullptr;
    }
    return engine::TextureCache::shared().load(BOOST_ITEM_IMAGES[type]);
}

engine::Node* AddRewardIcon(const REWARD_TABLE_ENTRY& entry, engine::Node* holder) {
    // Done before the kind is known, so the holder ends up empty when no icon can be made. The
    // holder must not be null.
    holder->removeAllChildren();
    const std::string& kind = entry.m_strTarget;
    engine::Node* icon = nullptr;
    if (kind == "user_crystal") {
        icon = KQCCBAnimNode::CreateWithCache("gfx/crystal.ccbi", false);
    } else if (kind == "user_fruit") {
        icon = KQCCBAnimNode::CreateWithCache("gfx/fruit.ccbi", false);
    } else if (kind == "user_item" || kind == "user_balloon_item") {
        // The target chooses the kind of reward, while the target name chooses which item. A name
        // that maps to a type outside the item range gives no picture, and so no icon.
        const int32_t type = REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(entry.m_strTargetName);
        engine::Texture* picture =
            kind == "user_item" ? GetItemImage(type) : GetBalloonItemImage(type);
        if (picture) {
            icon = engine::Sprite::createWithTexture(picture, {{0, 0}, picture->contentSize()});
        }
    } else if (kind == "user_moongrass") {
        icon = engine::Sprite::create("ui/Weekend/moongrass.png");
    }
    if (icon) {
        holder->addChild(icon);
    }
    return icon;
}
