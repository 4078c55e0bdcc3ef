#pragma once
// The scene files' vertical list: a scroll view that moves up and down only and shows the top
// of its content the first time it is drawn.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "engine/scenes/NodeKindLoader.h"

class KQScrollVNode : public KQScrollView {
public:
    static KQScrollVNode* create();
    std::string className() const override { return "KQScrollVNode"; }

    bool init() override;
    void visit(engine::Renderer& renderer) override;
    bool HasScrolledToTop() const { return m_bScrolledToTop; }

protected:
    KQScrollVNode() = default;

private:
    bool m_bScrolledToTop = false;
};

KQ_DECLARE_NODE_LOADER(KQScrollVNode, engine::NodeKindLoader)
