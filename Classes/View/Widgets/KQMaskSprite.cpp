/*
 * Draws a sprite through an alpha mask that is rendered afresh from a sibling node on each draw.
 * onEnterFinished chooses the sibling and creates a texture of its size; draw then renders the
 * mask, recomputes the four mask coordinates and runs the base draw. onBeforeDraw passes the
 * coordinates and the mask texture to the program. Everything after entering depends on the source
 * and texture being set together.
 */
#include "KQMaskSprite.h"

#include <vector>

#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Widgets/KQMaskProgram.h"
#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kErrorLevel = 0;
constexpr int kMaskTextureUnit = 1;

}  // namespace

KQMaskSprite* KQMaskSprite::create() {
    return initialised(new KQMaskSprite());
}

bool KQMaskSprite::init() {
    if (!Sprite::init()) {
        QorLog(kErrorLevel, "%s, Failed to init Node", "init");
        return false;
    }
    m_pProgram = KQCustomShaderManager::GetInstance()->GetProgramByType<KQMaskProgram>();
    if (!m_pProgram->isLinked()) {
        QorLog(kErrorLevel, "%s, Failed to create GL Porgram", "init");
        return false;
    }
    setProgram(m_pProgram);
    return true;
}

void KQMaskSprite::onEnterFinished() {
    Sprite::onEnterFinished();
    setProgram(m_pProgram);
    // Dropped before the search, so entering again without a usable sibling leaves no stale mask
    // and draw does nothing.
    m_pMaskSource = nullptr;
    m_pRenderTexture = nullptr;
    if (!parent()) {
        return;
    }
    for (engine::Node* sibling : parent()->children()) {
        const engine::Size size = sibling->contentSize();
        if (sibling == this || size.width <= 0 || size.height <= 0) {
            continue;
        }
        // When no texture can be created the loop goes on to the next sibling. Fractions are cut
        // off: a width of 100.7 gives 100.
        engine::RenderTexture* texture = engine::RenderTexture::create(
            static_cast<int>(size.width), static_cast<int>(size.height));
        if (texture) {
            m_pMaskSource = engine::Rc<engine::Node>(sibling);
            m_pRenderTexture = engine::Rc<engine::RenderTexture>(texture);
            return;
        }
    }
}

void KQMaskSprite::draw(engine::Renderer& renderer) {
    if (!m_pMaskSource || !m_pRenderTexture || !m_pRenderTexture->texture()) {
        return;
    }
    // The mask must be complete before the base draw samples it. RenderMask also has to put the
    // source's position back first, since UpdateMaskCoords reads the source's real transform.
    RenderMask();
    UpdateMaskCoords();
    Sprite::draw(renderer);
}

void KQMaskSprite::RenderMask() {
    engine::Node* source = m_pMaskSource.get();
    const engine::Point position = source->position();
    const bool visible = source->isVisible();
    const engine::Point origin = engine::Director::shared().visibleOrigin();
    const engine::Point anchor = source->anchorInPoints();
    // Puts the lower left corner of an unscaled, unrotated source on the visible origin: with
    // origin (0, 20) and anchor (50, 30) the position becomes (50, 50).
    source->setPosition({origin.x + anchor.x, origin.y + anchor.y});
    source->setVisible(true);
    // Cleared to alpha 0, so whatever the source leaves uncovered hides the sprite there.
    engine::Renderer& target = m_pRenderTexture->begin({0, 0, 0, 0});
    source->visit(target);
    m_pRenderTexture->end();
    source->setPosition(position);
    source->setVisible(visible);
}

void KQMaskSprite::UpdateMaskCoords() {
    const engine::Size size = contentSize();
    // The order must match the quad's vertices, because each result is sent as a per-vertex
    // attribute.
    const engine::Point corners[] = {
        {0, size.height}, {0, 0}, {size.width, size.height}, {size.width, 0}};
    const engine::Mat4 toParent = transformToParent();
    const engine::Mat4 intoSource = m_pMaskSource->transformFromParent();
    const engine::Size sourceSize = m_pMaskSource->contentSize();
    for (std::size_t i = 0; i < m_aMaskCoords.size(); ++i) {
        // Goes from the sprite through the shared parent into the source. Over an unrotated 200 x
        // 80 source whose lower left corner is at (100, 20), the parent point (150, 40) becomes
        // (50, 20) and then (0.25, 0.25).
        const engine::Point onSource =
            intoSource.transformPoint(toParent.transformPoint(corners[i]));
        m_aMaskCoords[i] = {onSource.x / sourceSize.width, onSource.y / sourceSize.height};
    }
}

void KQMaskSprite::onBeforeDraw() {
    std::vector<float> coords;
    for (const engine::Point coord : m_aMaskCoords) {
        coords.insert(coords.end(), {coord.x, coord.y});
    }
    engine::gl::vertexAttribPointer(KQMaskProgram::kAttribTexCoordTarget, 2, coords);
    engine::gl::bindTexture(kMaskTextureUnit, m_pRenderTexture->texture()->name());
    // A sampler uniform takes the number of the texture unit, not the name of the texture.
    m_pProgram->setUniform(m_pProgram->uniformLocation("u_texture"), kMaskTextureUnit);
    m_pProgram->setUniform(m_pProgram->uniformLocation("u_textureBase"), 0);
}
