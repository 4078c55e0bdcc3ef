/*
 * Builds a sprite around a cached texture, gives it a program from the shader manager, and sets
 * that program's colour before each draw. The colour is looked up among the ancestors at draw
 * time, so recolouring a parent needs no call on the sprite.
 */
#include "KQObjectSprite.h"

#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "engine/nodes/Colored.h"
#include "engine/textures/TextureCache.h"

namespace {

// The colour byte that draws a picture unchanged.
constexpr float kPlain = 127;

}  // namespace

KQObjectSprite* KQObjectSprite::create(const std::string& imageFile) {
    auto* sprite = new KQObjectSprite();
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    // A texture that does not load still leaves a usable, pictureless sprite, so null means only
    // that init failed.
    if (engine::Texture* texture = engine::TextureCache::shared().load(imageFile)) {
        sprite->setTexture(texture);
        sprite->setRegion({{0, 0}, texture->contentSize()}, false, texture->contentSize());
    }
    sprite->setProgram(KQCustomShaderManager::GetInstance()->GetProgramByType<KQCustomProgramX2>());
    return sprite;
}

void KQObjectSprite::onBeforeDraw() {
    const engine::Colored* tint = nullptr;
    // The nearest coloured ancestor wins and nested tints do not multiply. Colour (127, 127, 127)
    // with opacity 255 gives (1, 1, 1, about 2.01).
    for (engine::Node* node = parent(); node && !tint; node = node->parent()) {
        tint = dynamic_cast<const engine::Colored*>(node);
    }
    const int location = program()->uniformLocation("uColor");
    if (tint) {
        program()->setUniform(location, {tint->color().r / kPlain, tint->color().g / kPlain,
                                         tint->color().b / kPlain, tint->opacity() / kPlain});
    } else {
        program()->setUniform(location, {0.5f, 0.5f, 0.5f, 1});
    }
}
