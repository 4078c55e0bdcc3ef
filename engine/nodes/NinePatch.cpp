/*
 * Draws a picture as a grid of three columns by three rows, cut twice with the same insets: once
 * over the content size, for where pieces go, and once over the original size, for what they show.
 * The show methods all end in setPicture, which replaces the picture's state as a whole. draw then
 * walks both grids together, cuts pieces to the untrimmed part with cutToPicture, and lets
 * pieceTexCoords turn the remaining source area into texture coordinates. Three units are in play:
 * the node's, the original size's and the texture's pixels.
 */
#include "NinePatch.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/EngineLog.h"
#include "engine/gl/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The three spans of a side: the two insets, shrunk alike when they do not fit, and the rest.
std::array<float, 3> spans(float length, float first, float last) {
    // A length of 200 with insets 10 and 10 gives 10, 180, 10. A length of 15 with insets 10 and
    // 20 is too short for their 30, so both are halved and the middle vanishes: 5, 0, 10.
    const float insets = first + last;
    if (insets > length) {
        // Insets of 0 get here when the length is negative; the test avoids dividing by zero.
        const float shrink = insets > 0 ? length / insets : 0;
        return {first * shrink, 0, last * shrink};
    }
    return {first, length - insets, last};
}

// A piece's extent along one side: where it is drawn, in the node's units, and the part of
// the original size it shows.
struct PieceSpan {
    float drawnFrom;
    float drawnLength;
    float sourceFrom;
    float sourceLength;
};

// A piece drawn over `drawn` units from `drawnFrom`, showing `length` units of the original
// size from `from`, cut to where the picture lies on that side (pictureFrom to pictureTo of
// the side's `whole` length); nothing where the picture has nothing. A picture covering the
// whole side cuts nothing.
std::optional<PieceSpan> cutToPicture(float drawnFrom, float drawn, float from, float length,
                                      float pictureFrom, float pictureTo, float whole) {
    if (pictureFrom <= 0 && pictureTo >= whole) {
        return PieceSpan{drawnFrom, drawn, from, length};
    }
    // The original has no length here when the insets meet, say 50 and 50 of 100, though the
    // middle may still be drawn wide. This case must come before the division by length below.
    if (length <= 0) {
        // A line of the picture stretched, where the picture has it.
        if (from < pictureFrom || from > pictureTo) {
            return std::nullopt;
        }
        return PieceSpan{drawnFrom, drawn, from, length};
    }
    // Both ends are cut in original units, then scaled to drawn ones. A piece showing 10 to 90
    // over 180 units from 10, with the picture lying from 20 to 100, shows 20 to 90. At a scale of
    // 2.25 it is drawn from 32.5, 157.5 long.
    const float shownFrom = std::max(from, pictureFrom);
    const float shownTo = std::min(from + length, pictureTo);
    if (shownTo <= shownFrom) {
        return std::nullopt;
    }
    const float scale = drawn / length;
    return PieceSpan{drawnFrom + (shownFrom - from) * scale, (shownTo - shownFrom) * scale,
                     shownFrom, shownTo - shownFrom};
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
    // The patch is made only once the texture is there, so a failed load leaves nothing to
    // release.
    NinePatch* patch = texture ? create() : nullptr;
    if (patch) {
        patch->showWhole(texture, texture->contentSize());
    }
    return patch;
}

NinePatch* NinePatch::createWithFrame(const std::string& frameName) {
    SpriteFrame* frame = FrameCache::shared().frame(frameName);
    NinePatch* patch = frame ? create() : nullptr;
    if (patch) {
        patch->showFrame(*frame);
    }
    return patch;
}

bool NinePatch::showPicture(const std::string& frameOrImage) {
    // Frames win over files of the same name. Nothing of the patch changes until one of the two
    // lookups succeeds.
    if (SpriteFrame* frame = FrameCache::shared().frame(frameOrImage)) {
        showFrame(*frame);
        return true;
    }
    Texture* texture = TextureCache::shared().load(frameOrImage);
    if (!texture) {
        return false;
    }
    showWhole(texture, texture->contentSize());
    return true;
}

void NinePatch::showTexture(Texture* texture) {
    showWhole(texture, wholeTexture(*texture).size);
}

void NinePatch::showWhole(Texture* texture, Size originalSize) {
    // The region is in pixels and the original size in the caller's units. The two may differ, and
    // pieceTexCoords scales between them.
    setPicture(texture, originalSize, wholeTexture(*texture), false, {{0, 0}, originalSize});
}

void NinePatch::showFrame(const SpriteFrame& frame) {
    setPicture(frame.texture(), frame.originalSize(), frame.rect(), frame.rotated(),
               frame.pictureRect());
}

void NinePatch::setPicture(Texture* texture, Size originalSize, Rect region, bool rotated,
                           Rect placed) {
    m_texture = Rc<Texture>(texture);
    m_originalSize = originalSize;
    m_region = region;
    m_rotated = rotated;
    m_placed = placed;
    // Insets were checked against the former original size and might not fit the new one, so they
    // go back to zero and setInsets must be called again after a change of picture.
    m_insets = {};
    setContentSize(originalSize);
}

bool NinePatch::setInsets(Insets insets) {
    const bool negative =
        insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0;
    // The limit is the original size, not the content size, so the source spans in draw never need
    // shrinking. Insets that exactly fill a side are accepted and leave a middle of no length.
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
    // Rows are counted upwards from y = 0, so the bottom inset comes first.
    const std::array<float, 3> rows = spans(size.height, m_insets.bottom, m_insets.top);
    const std::array<float, 3> sourceColumns =
        spans(m_originalSize.width, m_insets.left, m_insets.right);
    const std::array<float, 3> sourceRows =
        spans(m_originalSize.height, m_insets.bottom, m_insets.top);
    float y = 0;
    float sourceY = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::optional<PieceSpan> vertical =
            cutToPicture(y, rows[row], sourceY, sourceRows[row], m_placed.minY(), m_placed.maxY(),
                         m_originalSize.height);
        float x = 0;
        float sourceX = 0;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const std::optional<PieceSpan> horizontal =
                cutToPicture(x, columns[column], sourceX, sourceColumns[column], m_placed.minX(),
                             m_placed.maxX(), m_originalSize.width);
            // Pieces without an area are dropped here, such as the edge columns when the left and
            // right insets are 0.
            if (vertical && horizontal && horizontal->drawnLength > 0 &&
                vertical->drawnLength > 0) {
                DrawRecord record =
                    renderer.quadRecord(*this, "ninePatch",
                                        {{horizontal->drawnFrom, vertical->drawnFrom},
                                         {horizontal->drawnLength, vertical->drawnLength}});
                record.texCoords =
                    pieceTexCoords({{horizontal->sourceFrom, vertical->sourceFrom},
                                    {horizontal->sourceLength, vertical->sourceLength}});
                record.texture = m_texture->name();
                record.program = ProgramCache::kSprite;
                record.color = displayedColor4();
                renderer.draw(std::move(record));
            }
            // Advances by the full spans, not by the cut ones, so trimmed margins stay as gaps and
            // the other pieces keep their places.
            x += columns[column];
            sourceX += sourceColumns[column];
        }
        y += rows[row];
        sourceY += sourceRows[row];
    }
}

std::vector<Point> NinePatch::pieceTexCoords(const Rect& source) const {
    // At least 1, so a texture without pixels does not cause a division by zero.
    const float wide = static_cast<float>(std::max(m_texture->pixelsWide(), 1));
    const float high = static_cast<float>(std::max(m_texture->pixelsHigh(), 1));
    // The region's width is matched with the picture's width even for a rotated picture, where
    // that direction then runs down the texture.
    const float toRegionX = m_placed.size.width > 0 ? m_region.size.width / m_placed.size.width : 0;
    const float toRegionY =
        m_placed.size.height > 0 ? m_region.size.height / m_placed.size.height : 0;
    // A point of the source in the texture. The source rises from the bottom; the texture's
    // rows run from the top. A rotated picture lies turned clockwise: its left edge along the
    // region's top, its bottom along the region's left.
    const auto at = [&](float sourceX, float sourceY) {
        const float across = (sourceX - m_placed.minX()) * toRegionX;
        const float up = (sourceY - m_placed.minY()) * toRegionY;
        if (m_rotated) {
            return Point{(m_region.minX() + up) / wide, (m_region.minY() + across) / high};
        }
        // Measuring from maxY turns the rising source into falling rows. With a 256 by 128 texture
        // and a 64 by 48 region at (32, 16), shown at its own size, the source's top left (0, 48)
        // gives (32 / 256, (64 - 48) / 128), or (0.125, 0.125).
        return Point{(m_region.minX() + across) / wide, (m_region.maxY() - up) / high};
    };
    // Top left, bottom left, top right, bottom right, named as the picture stands upright, rotated
    // or not.
    return {at(source.minX(), source.maxY()), at(source.minX(), source.minY()),
            at(source.maxX(), source.maxY()), at(source.maxX(), source.minY())};
}

}  // namespace engine
