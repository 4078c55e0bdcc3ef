#pragma once
// A node that draws itself and all its children through its own perspective projector; the
// board view and the world map turn its angle.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Widgets/KQProjectorComp.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/NodeKindLoader.h"

class KQProjectNode : public engine::Node {
public:
    static KQProjectNode* create();
    std::string className() const override { return "KQProjectNode"; }

    KQProjectorComp& GetProjector() { return m_kProjector; }
    engine::Mat4 transformToParent() const override;

protected:
    KQProjectNode() : m_kProjector(this) {}

private:
    // Rebuilt lazily while drawing, which reads the transform.
    mutable KQProjectorComp m_kProjector;
};

KQ_DECLARE_NODE_LOADER(KQProjectNode, engine::NodeKindLoader)
