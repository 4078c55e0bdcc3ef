#pragma once
// A node drawn twice, stacked vertically and shifted by whole multiples of its height, so
// that it tiles endlessly as it scrolls up or down: the lower edge of the upper copy always
// lies within one height above the world origin. A node of no height draws nothing. Render
// thread only.

#include <string>

#include "engine/nodes/Node.h"

class KQRepeatLoopNode : public engine::Node {
public:
    static KQRepeatLoopNode* create();
    std::string className() const override { return "KQRepeatLoopNode"; }

    // Nothing when invisible or without a parent; else both copies, the position kept.
    void visit(engine::Renderer& renderer) override;

protected:
    KQRepeatLoopNode() = default;
};
