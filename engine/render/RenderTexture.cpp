/*
 * Redirects drawing into a texture and saves the result as PNG. begin opens a renderer on the
 * director's backend and end closes both; an engaged m_renderer marks the span between them.
 */
#include "RenderTexture.h"

#include <fstream>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/app/Director.h"
#include "engine/render/RenderBackend.h"
#include "engine/textures/PngEncoder.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    // Checked before anything is allocated, so a refused size leaves nothing behind.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        log(kLogError, "RenderTexture: size " + std::to_string(width) + "x" +
                           std::to_string(height) + " outside 1.." + std::to_string(kMaxImageSide));
        return nullptr;
    }
    RenderTexture* node = initialised(new RenderTexture);
    if (node) {
        node->m_texture = makeRc<Texture>("", ImageSize{width, height});
        node->m_sprite = Sprite::createWithTexture(node->m_texture.get(),
                                                   {{0, 0}, node->m_texture->contentSize()});
        node->addChild(node->m_sprite);
    }
    return node;
}

Renderer& RenderTexture::begin(Color4B clearColour) {
    if (m_renderer) {
        fail("RenderTexture: begin while drawing into it");
    }
    m_clearColour = clearColour;
    // Kept until end, so that endTarget reaches the same backend that beginTarget was called on.
    m_backend = &Director::shared().backend();
    m_renderer.emplace(*m_backend);
    m_renderer->pushTarget(static_cast<int>(m_texture->name()));
    m_backend->beginTarget(m_texture->name(), pixels(), clearColour);
    // The renderer lives inside this node and is destroyed by end, so the reference must not be
    // used after that.
    return *m_renderer;
}

void RenderTexture::end() {
    if (!m_renderer) {
        fail("RenderTexture: end without begin");
    }
    m_renderer->popTarget();
    m_renderer.reset();
    m_backend->endTarget();
    m_backend = nullptr;
}

ImageSize RenderTexture::pixels() const {
    return {m_texture->pixelsWide(), m_texture->pixelsHigh()};
}

bool RenderTexture::saveToFile(const std::string& path) const {
    const std::optional<std::vector<std::uint8_t>> drawn =
        Director::shared().backend().readTarget(m_texture->name(), pixels());
    // Without a read-back, the image is filled with m_clearColour, which outlives end for this
    // purpose.
    const std::string png =
        drawn ? encodePng(pixels(), *drawn) : encodeSolidPng(pixels(), m_clearColour);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closed before the test because buffered bytes may only fail to write when flushed.
    file.close();
    if (!file) {
        log(kLogError, "RenderTexture: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
