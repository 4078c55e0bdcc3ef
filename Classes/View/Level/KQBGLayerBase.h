#pragma once
// How the in-level background draws itself: a strategy the background layer owns, which
// binds its own members of the layer's scene file, is told the level at each start and steps
// every frame. Render thread only.

#include <memory>
#include <string>

namespace engine {
class Node;
class Object;
}  // namespace engine

class KQBackgroundLayer;
class KQLevelRuntime;

class KQBGLayerBase {
public:
    explicit KQBGLayerBase(KQBackgroundLayer* owner) : m_pOwner(owner) {}
    virtual ~KQBGLayerBase() = default;
    KQBGLayerBase(const KQBGLayerBase&) = delete;
    KQBGLayerBase& operator=(const KQBGLayerBase&) = delete;

    // False when the level's background could not be shown (logged).
    virtual bool OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) = 0;
    // Whether the member was the strategy's; only members whose owner is the layer are.
    virtual bool onAssignCCBMemberVariable(engine::Object* owner, const std::string& name,
                                           engine::Node* node) = 0;
    virtual void update(float seconds) = 0;

protected:
    KQBackgroundLayer* m_pOwner;  // owns the strategy
};
