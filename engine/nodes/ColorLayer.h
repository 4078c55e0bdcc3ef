#pragma once
// A layer filled with a colour: a rectangle of its content size.

#include "engine/nodes/Colored.h"
#include "engine/nodes/Layer.h"

namespace engine {

class ColorLayer : public Layer, public Colored {
public:
    static ColorLayer* create(Color3B color, std::uint8_t opacity, float width, float height);

    std::string className() const override { return "ColorLayer"; }
    void changeSize(float width, float height) { setContentSize({width, height}); }
    void draw(Renderer& renderer) override;

protected:
    ColorLayer() = default;
};

}  // namespace engine
