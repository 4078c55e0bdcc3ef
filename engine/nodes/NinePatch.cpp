#include "NinePatch.h"

#include <algorithm>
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

Rect wholeTexture(const Texture& texture) {
    return {{0, 0},
            {static_cast<float>(texture.pixelsWide()), static_cast<float>(texture.pixelsHigh())}};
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
    return texture ? createOver(texture, texture->contentSize(), wholeTexture(*texture)) : nullptr;
}

NinePatch* NinePatch::createWithFrame(const std::string& frameName) {
    SpriteFrame* frame = FrameCache::shared().frame(frameName);
    return frame ? createOver(frame->texture(), frame->originalSize(), frame->rect()) : nullptr;
}

NinePatch* NinePatch::createOver(Texture* texture, Size originalSize, Rect region) {
    NinePatch* patch = create();
    if (patch) {
        patch->setPicture(texture, originalSize, region);
    }
    return patch;
}

bool NinePatch::showPicture(const std::string& frameOrImage) {
    if (SpriteFrame* frame = FrameCache::shared().frame(frameOrImage)) {
        setPicture(frame->texture(), frame->originalSize(), frame->rect());
        return true;
    }
    Texture* texture = TextureCache::shared().load(frameOrImage);
    if (!texture) {
        return false;
    }
    setPicture(texture, texture->contentSize(), wholeTexture(*texture));
    return true;
}

void NinePatch::showTexture(Texture* texture) {
    setPicture(texture, wholeTexture(*texture).size, wholeTexture(*texture));
}

void NinePatch::setPicture(Texture* texture, Size originalSize, Rect region) {
    m_texture = Rc<Texture>(texture);
    m_originalSize = originalSize;
    m_region = region;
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
    const std::array<float, 3> sourceColumns =
        spans(m_originalSize.width, m_insets.left, m_insets.right);
    const std::array<float, 3> sourceRows =
        spans(m_originalSize.height, m_insets.bottom, m_insets.top);
    float y = 0;
    float sourceY = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const float high = rows[row];
        float x = 0;
        float sourceX = 0;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const float wide = columns[column];
            if (wide > 0 && high > 0) {
                DrawRecord record = renderer.quadRecord(*this, "ninePatch", {{x, y}, {wide, high}});
                record.texCoords =
                    pieceTexCoords({{sourceX, sourceY}, {sourceColumns[column], sourceRows[row]}});
                record.texture = m_texture->name();
                record.program = ProgramCache::kSprite;
                record.color = displayedColor4();
                renderer.draw(std::move(record));
            }
            x += wide;
            sourceX += sourceColumns[column];
        }
        y += high;
        sourceY += sourceRows[row];
    }
}

std::vector<Point> NinePatch::pieceTexCoords(const Rect& source) const {
    const float wide = static_cast<float>(std::max(m_texture->pixelsWide(), 1));
    const float high = static_cast<float>(std::max(m_texture->pixelsHigh(), 1));
    const float toRegionX =
        m_originalSize.width > 0 ? m_region.size.width / m_originalSize.width : 0;
    const float toRegionY =
        m_originalSize.height > 0 ? m_region.size.height / m_originalSize.height : 0;
    // The source rises from the bottom; the texture's rows run from the top.
    const float left = (m_region.minX() + source.minX() * toRegionX) / wide;
    const float right = (m_region.minX() + source.maxX() * toRegionX) / wide;
    const float top = (m_region.maxY() - source.maxY() * toRegionY) / high;
    const float bottom = (m_region.maxY() - source.minY() * toRegionY) / high;
    return {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
}

}  // namespace engine
