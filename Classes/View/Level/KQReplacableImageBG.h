#pragma once
// The per-level background: the sprite "m_pBackgroundImg" shows the level's own picture,
// loaded when a level with another picture starts; the previous picture leaves memory at once
// (fatal "Should only be referenced as 1 here" when something else still holds it, "Load bg
// texture failed!" when the new one cannot be read). Render thread only.

#include <string>

#include "Classes/View/Level/KQBGLayerBase.h"
#include "engine/Rc.h"
#include "engine/textures/Texture.h"

namespace engine {
class Sprite;
}

class KQReplacableImageBG : public KQBGLayerBase {
public:
    using KQBGLayerBase::KQBGLayerBase;

    // True when the picture shows (or the level names none); false, logged, without sprite.
    bool OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    bool onAssignCCBMemberVariable(engine::Object* owner, const std::string& name,
                                   engine::Node* node) override;
    void update(float) override {}

    engine::Sprite* GetBackgroundImage() const { return m_pBackgroundImg; }
    const std::string& GetImageName() const { return m_strImageName; }

private:
    engine::Sprite* m_pBackgroundImg = nullptr;
    engine::Rc<engine::Texture> m_pTexture;
    std::string m_strImageName;
};
