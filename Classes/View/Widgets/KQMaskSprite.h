#pragma once
// A sprite cut out by the shape of a sibling: once its scene has entered, the first sibling
// with a size becomes the mask source, and every frame the sprite renders that sibling as it
// looks into an off-screen texture and draws its own picture only where the rendering is
// opaque (KQMaskProgram). Moving either node moves the cut-out. Without a source nothing is
// drawn. Render thread only.

#include <array>
#include <string>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTexture.h"

class KQCustomProgram;

class KQMaskSprite : public engine::Sprite {
public:
    static KQMaskSprite* create();
    std::string className() const override { return "KQMaskSprite"; }

    // The sprite, then the "MaskSprite" program; false (logged) without it.
    bool init() override;
    // Takes the first sibling of a positive size as the mask source, with a render texture
    // of its size.
    void onEnterFinished() override;
    void draw(engine::Renderer& renderer) override;

    engine::Node* GetMaskSource() const { return m_pMaskSource.get(); }
    engine::RenderTexture* GetRenderTexture() const { return m_pRenderTexture.get(); }
    // Where the quad's corners (0, h), (0, 0), (w, h), (w, 0) fall on the source, in 0..1 of
    // its size; as of the last draw.
    const std::array<engine::Point, 4>& GetMaskCoords() const { return m_aMaskCoords; }

protected:
    KQMaskSprite() = default;

    void onBeforeDraw() override;

private:
    // Draws the source, as it is, into the render texture with its content at the origin of
    // the visible area.
    void RenderMask();
    void UpdateMaskCoords();

    KQCustomProgram* m_pProgram = nullptr;  // held by the shader manager
    engine::Rc<engine::Node> m_pMaskSource;
    engine::Rc<engine::RenderTexture> m_pRenderTexture;
    std::array<engine::Point, 4> m_aMaskCoords{};
};
