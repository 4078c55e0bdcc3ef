/*
 * Swaps the texture of a bound sprite when a level names another picture, holding one counted
 * reference to the current texture beside its name. The sprite must be bound before a level with a
 * picture starts. An empty or repeated name leaves everything as it is.
 */
#include "KQReplacableImageBG.h"

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Level/KQBackgroundLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQReplacableImageBG::OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    const std::string image = level ? level->GetLevelBgImage() : std::string();
    if (image.empty()) {
        QorLog(1, "%s, No bg image setup, so do not change background image", "OnStartLevel");
        return true;
    }
    if (!m_pBackgroundImg) {
        QorLog(2, "%s, Invalid state, no background image sprite exist!", "OnStartLevel");
        return false;
    }
    if (image == m_strImageName) {
        return true;
    }
    engine::Texture* texture = engine::TextureCache::shared().load(image);
    QOR_REQUIRE(texture != nullptr, "Load bg texture failed!");
    // Moving the old reference into a local keeps that texture alive until the sprite has switched
    // and the cache has been told to drop it.
    engine::Rc<engine::Texture> old = std::move(m_pTexture);
    m_pTexture = engine::Rc<engine::Texture>(texture);
    m_strImageName = image;
    m_pBackgroundImg->setTexture(texture);
    QorLog(1, "on clean old texture");
    if (old) {
        QorLog(1, "on clean old texture do clean work");
        // The sprite already shows the new texture, so once the cache lets go the local is the one
        // expected holder; leaving the scope then frees the texture.
        engine::TextureCache::shared().remove(old.get());
        QOR_REQUIRE(old->retainCount() == 1, "Should only be referenced as 1 here");
    }
    return true;
}

bool KQReplacableImageBG::onAssignCCBMemberVariable(engine::Object* owner, const std::string& name,
                                                    engine::Node* node) {
    if (owner != m_pOwner || name != "m_pBackgroundImg") {
        return false;
    }
    m_pBackgroundImg = dynamic_cast<engine::Sprite*>(node);
    QOR_REQUIRE(m_pBackgroundImg != nullptr, "m_pBackgroundImg must be a sprite");
    return true;
}
