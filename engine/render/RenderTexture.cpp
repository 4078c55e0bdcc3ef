#include "RenderTexture.h"

#include <fstream>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/app/Director.h"
#include "engine/textures/PngEncoder.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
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
    m_renderer.emplace(Director::shared().backend());
    m_renderer->pushTarget(static_cast<int>(m_texture->name()));
    return *m_renderer;
}

void RenderTexture::end() {
    if (!m_renderer) {
        fail("RenderTexture: end without begin");
    }
    m_renderer->popTarget();
    m_renderer.reset();
}

bool RenderTexture::saveToFile(const std::string& path) const {
    const std::string png =
        encodeSolidPng({m_texture->pixelsWide(), m_texture->pixelsHigh()}, m_clearColour);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    file.close();
    if (!file) {
        log(kLogError, "RenderTexture: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
