#pragma once
// The water surface of the level's background: a node with a colour and an opacity, which
// its scene-file entry sets (the entry's blend function is not used), drawn with the "Water"
// program over the whole visible area (80 beyond each side, 150 above) with a moving normal
// map, so that its ripples stay fixed in the world while the view scrolls.

#include <array>
#include <string>

#include "Classes/View/Level/KQCustomProgram.h"
#include "engine/Rc.h"
#include "engine/textures/Texture.h"

#include "engine/nodes/ColorNode.h"
#include "engine/scenes/NodeKindLoader.h"

class KQWaterNode : public engine::ColorNode {
public:
    static KQWaterNode* create();
    std::string className() const override { return "KQWaterNode"; }

    bool init() override;
    void update(float dt) override;
    void setContentSize(engine::Size size) override;
    void draw(engine::Renderer& renderer) override;
    const std::array<engine::Point, 4>& GetQuad() const { return m_akQuad; }

protected:
    KQWaterNode() = default;

private:
    KQCustomProgram* m_pProgram = nullptr;
    engine::Rc<engine::Texture> m_pNormalMap;
    std::array<engine::Point, 4> m_akQuad{};
    std::array<float, 4> m_afOffsets{};
};

class KQWaterNodeLoader : public engine::NodeKindLoader {
public:
    static KQWaterNodeLoader* loader();

    engine::Node* createNode() override;
    // "color" and "opacity" go to the node itself; "blend" is skipped.
    bool applyProperty(engine::Node* node, const std::string& name,
                       const engine::PropertyValue& value) override;
};
