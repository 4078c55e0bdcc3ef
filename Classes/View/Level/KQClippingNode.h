#pragma once
// The scene files' stencil and clipping nodes. A KQStencilNode is a sprite whose alpha
// threshold (1 until the float custom property "m_fAlphaThreshold" sets it) is what the
// clipping node clips at; a KQClippingNode takes a KQStencilNode added to it as its stencil,
// with the stencil's threshold, and adds any other child as usual.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/nodes/ClipNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/CustomPropertyReceiver.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"

class KQStencilNode : public engine::Sprite, public engine::CustomPropertyReceiver {
public:
    static KQStencilNode* create();
    std::string className() const override { return "KQStencilNode"; }

    float GetAlphaThreshold() const { return m_fAlphaThreshold; }
    bool setCustomProperty(const std::string& name, const engine::Value& value) override;

protected:
    KQStencilNode() = default;

private:
    float m_fAlphaThreshold = 1.0f;
};

class KQClippingNode : public engine::ClipNode {
public:
    static KQClippingNode* create();
    std::string className() const override { return "KQClippingNode"; }

    void addChild(engine::Node* child, int z = 0, int tag = kNoTag) override;

protected:
    KQClippingNode() = default;
};

KQ_DECLARE_NODE_LOADER(KQStencilNode, engine::SpriteKindLoader)

KQ_DECLARE_NODE_LOADER(KQClippingNode, engine::NodeKindLoader)
