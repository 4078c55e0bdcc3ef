#pragma once
// A container whose bounding box covers its children, and which skips drawing (itself and
// all its children) while that box is off the screen. The culling switch is class-wide, on at
// start. Render thread only.

#include <string>

#include "Classes/View/Widgets/KQAutoBatchComp.h"
#include "engine/nodes/Node.h"

class KQNodeWithBoundBox : public engine::Node {
public:
    static KQNodeWithBoundBox* create();
    std::string className() const override { return "KQNodeWithBoundBox"; }

    // The union of (0, 0, w, h) and the children's boxes, through the transform to the parent.
    engine::Rect boundingBox() const override;
    void addChild(engine::Node* child, int z = 0, int tag = kNoTag) override;
    // Nothing when invisible, or when culling is on and the box is off the screen.
    void visit(engine::Renderer& renderer) override;

    static void EnableClipping(bool enable) { s_bClipping = enable; }
    static bool IsClippingEnabled() { return s_bClipping; }

protected:
    KQNodeWithBoundBox() : m_kAutoBatch(this) {}

private:
    static inline bool s_bClipping = true;

    KQAutoBatchComp m_kAutoBatch;
};
