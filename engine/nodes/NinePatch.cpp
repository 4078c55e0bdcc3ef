#include "NinePatch.h"

#include <array>

#include "engine/EngineLog.h"
#include "engine/gl/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The three spans of a side: the two insets, shrunk alike when they do not fit, and the rest.
std::array<float, 3> spans(float length, float first, float last) {
    const float insets = first + last;
    if (insets > length) {
        const float shrink = insets > 0 ? length / insets : 0;
        return {first * shrink, 0, last * shrink};
    }
    return {first, length - insets, last};
}

std::string text(Insets insets) {
    return std::to_string(insets.left) + ", " + std::to_string(insets.top) + ", " +
           std::to_string(insets.right) + ", " + std::to_string(insets.bottom);
}

}  // namespace

NinePatch* NinePatch::create() {
    NinePatch* patch = initialised(new NinePatch);
    if (patch) {
        patch->setAnchor({0.5f, 0.5f});
    }
    return patch;
}

NinePatch* NinePatch::create(const std::string& file) {
    Texture* texture = TextureCache::shared().load(file);
    return texture ? createOver(texture, texture->contentSize()) : nullptr;
}

NinePatch* NinePatch::createWithFrame(const std::string& frameName) {
    SpriteFrame* frame = FrameCache::shared().frame(frameName);
    return frame ? createOver(frame->texture(), frame->originalSize()) : nullptr;
}

NinePatch* NinePatch::createOver(Texture* texture, Size originalSize) {
    NinePatch* patch = create();
    if (patch) {
        patch->setPicture(texture, originalSize);
    }
    return patch;
}

bool NinePatch::showPicture(const std::string& frameOrImage) {
    if (SpriteFrame* frame = FrameCache::shared().frame(frameOrImage)) {
        setPicture(frame->texture(), frame->originalSize());
        return true;
    }
    Texture* texture = TextureCache::shared().load(frameOrImage);
    if (!texture) {
        return false;
    }
    setPicture(texture, texture->contentSize());
    return true;
}

void NinePatch::showTexture(Texture* texture) {
    setPicture(texture, {static_cast<float>(texture->pixelsWide()),
                         static_cast<float>(texture->pixelsHigh())});
}

void NinePatch::setPicture(Texture* texture, Size originalSize) {
    m_texture = Rc<Texture>(texture);
    m_originalSize = originalSize;
    m_insets = {};
    setContentSize(originalSize);
}

bool NinePatch::setInsets(Insets insets) {
    const bool negative =
        insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0;
    if (negative || insets.left + insets.right > m_originalSize.width ||
        insets.top + insets.bottom > m_originalSize.height) {
        log(kLogError, "NinePatch " + (m_texture ? m_texture->key() : "without a picture") +
                           ": insets " + text(insets) + " do not fit its size");
        return false;
    }
    m_insets = insets;
    return true;
}

void NinePatch::draw(Renderer& renderer) {
    if (!m_texture) {
        return;
    }
    const Size size = contentSize();
    const std::array<float, 3> columns = spans(size.width, m_insets.left, m_insets.right);
    const std::array<float, 3> rows = spans(size.height, m_insets.bottom, m_insets.top);
    float y = 0;
    for (float high : rows) {
        float x = 0;
        for (float wide : columns) {
            if (wide > 0 && high > 0) {
                DrawRecord record = renderer.quadRecord(*this, "ninePatch", {{x, y}, {wide, high}});
                record.texture = m_texture->name();
                record.program = ProgramCache::kSprite;
                record.color = displayedColor4();
                renderer.draw(std::move(record));
            }
            x += wide;
        }
        y += high;
    }
}

}  // namespace engine
