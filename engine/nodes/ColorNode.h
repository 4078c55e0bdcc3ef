#pragma once
// A plain node drawn as a rectangle of its content size in its colour.

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"

namespace engine {

class ColorNode : public Node, public Colored {
public:
    static ColorNode* create(Color3B color, std::uint8_t opacity, float width, float height);

    std::string className() const override { return "ColorNode"; }
    void draw(Renderer& renderer) override;

protected:
    ColorNode() = default;
};

}  // namespace engine
