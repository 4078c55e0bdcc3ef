#pragma once
// The view of one object on the board: a colour node the board moves (its colour tints
// every picture inside, (127, 127, 127) draws them unchanged), a 128 x 128 holder that
// scales about a point near its bottom, the object's scene file that plays its timelines,
// and a hidden bonus label. Timelines are named by animation type and object state:
// "idle0", "climber_enter1", "angry_disappear2". Render thread only.
//
//   auto view = KQObjectView::Create();
//   view->Initialize(mapLayer, object);
//   float end = view->PlayAnimation(KQANIM_TYPE_DISAPPEAR, 0.2f);   // seconds from now

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Base/KQBaseDef.h"

namespace engine {
class BitmapFontLabel;
class ColorNode;
class Node;
}  // namespace engine

class KQMapLayer;
class KQObject;

enum KQAnimType : int32_t {
    KQANIM_TYPE_ENTER = 0,
    KQANIM_TYPE_IDLE = 1,
    KQANIM_TYPE_DISAPPEAR = 2,
    KQANIM_TYPE_DISAPPEAR_LEFT = 3,
    KQANIM_TYPE_ZHAYAN = 4,
    KQANIM_TYPE_TURN = 5,
    KQANIM_TYPE_BEICHI = 6,
};

// The timeline name stem of each animation type.
extern const std::array<const char*, 7> KQANIM_TYPE_NAME;

class KQObjectView : public std::enable_shared_from_this<KQObjectView> {
public:
    static std::shared_ptr<KQObjectView> Create();
    KQObjectView(const KQObjectView&) = delete;
    KQObjectView& operator=(const KQObjectView&) = delete;
    // Releases the root.
    ~KQObjectView();

    // Keeps the board view and the object, builds the node tree and plays "enter" at once.
    // A type outside the element table is fatal. Always true.
    bool Initialize(KQMapLayer* mapLayer, std::shared_ptr<KQObject> object);
    // The scene file the view configuration names for the type, read as a scene node.
    engine::Node* CreateCCB(KQOBJECT_TYPE type);
    // "angry_" (angry) or "climber_" (climber) + the type's name + the object's state.
    std::string GetAnimationName(KQAnimType type) const;
    // Starts the timeline after the delay (at once below 0.001 s; else any pending timeline
    // of the node is cancelled); the seconds from now at which it ends.
    float PlayAnimation(KQAnimType type, float delay);
    // Shows the object's current state: "enter" after the delay.
    float UpdateObjectState(float delay) { return PlayAnimation(KQANIM_TYPE_ENTER, delay); }
    // Whether the scene file has the timeline; a node without timelines is fatal.
    bool hasCCBAnimation(const std::string& name) const;
    void SetBonusNodeVisible(bool visible);

    const std::shared_ptr<KQObject>& GetObject() const { return m_pObject; }
    engine::ColorNode* GetRoot() const { return m_pRoot; }
    engine::Node* GetAnimNode() const { return m_pAnimNode; }
    engine::Node* GetHolder() const { return m_pHolder; }
    engine::Node* GetBonusNode() const { return m_pBonusNode; }
    engine::BitmapFontLabel* GetBonusLabel() const { return m_pBonusLabel; }

private:
    KQObjectView() = default;

    KQMapLayer* m_pMapLayer = nullptr;  // not owned
    std::shared_ptr<KQObject> m_pObject;
    engine::Node* m_pBonusNode = nullptr;              // held by the inner node
    engine::BitmapFontLabel* m_pBonusLabel = nullptr;  // held by the bonus node
    engine::ColorNode* m_pRoot = nullptr;              // retained
    engine::Node* m_pAnimNode = nullptr;               // held by the inner node
    engine::Node* m_pHolder = nullptr;                 // held by the root
};
