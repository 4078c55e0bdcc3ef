#pragma once
// Sprites drawn with a moving pattern texture on unit 1 over their own on unit 0: the
// caustic sprite (water light over a picture) and the energy sprite (a bar that fills with a
// flowing glow). Four pattern offsets advance by their speeds every frame; each draw sets
// "u_texture" = 1, "u_textureBase" = 0, "u_texOffset" (the offsets over their periods,
// fractional part) and the class's scale and own uniform.
//
//   KQEnergySprite* bar = KQEnergySprite::create();
//   bar->m_fTargetLevel = 0;   // empties at m_fLevelSpeed a second
//   bar->m_fLevelSpeed = 1;

#include <array>
#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Level/KQCustomProgram.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SpriteKindLoader.h"
#include "engine/textures/Texture.h"

class KQFlowSprite : public engine::Sprite {
public:
    using Four = std::array<float, 4>;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    const Four& GetOffsets() const { return m_afOffsets; }

protected:
    KQFlowSprite(std::string textureFile, Four periods, Four speeds);

    // The program of the class, from the custom shader manager.
    virtual KQCustomProgram* FetchProgram() = 0;
    // "u_texScale" and the class's own uniform.
    virtual void SetOwnUniforms() = 0;
    void onBeforeDraw() override;
    const Four m_afPeriods;

private:
    void setupTexParams();

    const std::string m_strTextureFile;
    const Four m_afSpeeds;
    Four m_afOffsets{};
    KQCustomProgram* m_pProgram = nullptr;
    engine::Rc<engine::Texture> m_pPattern;
};

class KQCausticSprite : public KQFlowSprite {
public:
    static KQCausticSprite* create();
    std::string className() const override { return "KQCausticSprite"; }

protected:
    KQCausticSprite();
    KQCustomProgram* FetchProgram() override;
    void SetOwnUniforms() override;
};

class KQEnergySprite : public KQFlowSprite {
public:
    static KQEnergySprite* create();
    std::string className() const override { return "KQEnergySprite"; }
    void update(float dt) override;

    // The filled fraction shown, moved toward the target by at most speed per second.
    float m_fLevel = 1.0f;
    float m_fTargetLevel = 1.0f;
    float m_fLevelSpeed = 0.0f;

protected:
    KQEnergySprite();
    KQCustomProgram* FetchProgram() override;
    void SetOwnUniforms() override;
};

KQ_DECLARE_NODE_LOADER(KQCausticSprite, engine::SpriteKindLoader)

KQ_DECLARE_NODE_LOADER(KQEnergySprite, engine::SpriteKindLoader)
