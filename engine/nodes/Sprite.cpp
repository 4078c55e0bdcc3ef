/*
 * Draws a region of a texture as a four-vertex quad. Frames and texture rectangles both go through
 * setTexture() and setRegion(), and placePicture() derives the picture's rectangle from the region
 * and content size. quad() combines that rectangle with the region, texture size and flips afresh
 * at each call, so no cached vertices can go stale. draw() passes the result both to GL and to a
 * draw record.
 */
#include "Sprite.h"

#include <utility>
#include <vector>

#include "engine/EngineFail.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return initialised(new Sprite);
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::shared().load(file);
    return texture ? createWithTexture(texture, {{0, 0}, texture->contentSize()}) : nullptr;
}

Sprite* Sprite::createWithFrame(const std::string& frameName) {
    SpriteFrame* frame = FrameCache::shared().frame(frameName);
    if (!frame) {
        return nullptr;
    }
    Sprite* sprite = initialised(new Sprite);
    if (sprite) {
        sprite->setFrame(frame);
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rect) {
    if (!texture) {
        return nullptr;
    }
    Sprite* sprite = initialised(new Sprite);
    if (sprite) {
        sprite->setTexture(texture);
        // The rectangle's own size serves as the untrimmed size, so the picture fills the content
        // box exactly.
        sprite->setRegion(rect, false, rect.size);
    }
    return sprite;
}

bool Sprite::init() {
    setAnchor({0.5f, 0.5f});
    // draw() uses m_program without a null check, so a subclass overriding init() must call this
    // one or set a program itself.
    m_program = Rc<GLProgram>(ProgramCache::shared().program(ProgramCache::kSprite));
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        fail("Sprite " + std::to_string(objectId()) + ": setTexture with no texture");
    }
    m_texture = Rc<Texture>(texture);
}

void Sprite::setRegion(Rect rect, bool rotated, Size untrimmedSize) {
    m_region = rect;
    m_rotated = rotated;
    // Region and content size must both be set before placePicture(), which reads them.
    setContentSize(untrimmedSize);
    placePicture({0, 0});
}

void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) {
        fail("Sprite " + std::to_string(objectId()) + ": setFrame with no frame");
    }
    setTexture(frame->texture());
    setRegion(frame->rect(), frame->rotated(), frame->originalSize());
    // setRegion() has just placed the picture without an offset, so the trim offset has to be
    // applied after it.
    placePicture(frame->trimOffset());
}

void Sprite::setRegionCoords(Rect rect) {
    // The rotated flag stays as well, and a region of another size is stretched over the existing
    // picture rectangle.
    m_region = rect;
}

void Sprite::placePicture(Point trimOffset) {
    const Size content = contentSize();
    const Size picture = m_region.size;
    // Content 100 by 80, picture 60 by 40 and trim offset (5, -10) put the lower left corner at
    // (20 + 5, 20 - 10) = (25, 10).
    m_picture = {{(content.width - picture.width) / 2 + trimOffset.x,
                  (content.height - picture.height) / 2 + trimOffset.y},
                 picture};
}

SpriteQuad Sprite::quad() const {
    SpriteQuad quad;
    quad.vertices = {
        Point{m_picture.minX(), m_picture.maxY()}, Point{m_picture.minX(), m_picture.minY()},
        Point{m_picture.maxX(), m_picture.maxY()}, Point{m_picture.maxX(), m_picture.minY()}};
    // Without a texture both sizes are 0, and the tests below give coordinates of 0 instead of
    // dividing by zero.
    const float wide = m_texture ? static_cast<float>(m_texture->pixelsWide()) : 0;
    const float high = m_texture ? static_cast<float>(m_texture->pixelsHigh()) : 0;
    // A rotated picture covers its size turned in the texture.
    const Size covered =
        m_rotated ? Size{m_region.size.height, m_region.size.width} : m_region.size;
    // A rotated 30 by 40 region at (10, 20) in a 200 by 100 texture covers 40 by 30: left 0.05,
    // right 0.25, top 0.2, bottom 0.5. The picture's top left corner then reads (0.25, 0.2) and
    // its bottom left (0.05, 0.2).
    const float left = wide > 0 ? m_region.minX() / wide : 0;
    const float right = wide > 0 ? (m_region.minX() + covered.width) / wide : 0;
    const float top = high > 0 ? m_region.minY() / high : 0;
    const float bottom = high > 0 ? (m_region.minY() + covered.height) / high : 0;
    if (m_rotated) {
        // Turned clockwise: the picture's left edge lies along the covered top.
        quad.texCoords = {Point{right, top}, Point{left, top}, Point{right, bottom},
                          Point{left, bottom}};
    } else {
        quad.texCoords = {Point{left, top}, Point{left, bottom}, Point{right, top},
                          Point{right, bottom}};
    }
    auto& tc = quad.texCoords;
    // Flips swap texture coordinates, not vertices, so the picture's place and trim offset stay.
    // They come after the rotation is resolved and so mirror the picture as seen upright.
    if (m_flipX) {
        std::swap(tc[0], tc[2]);
        std::swap(tc[1], tc[3]);
    }
    if (m_flipY) {
        std::swap(tc[0], tc[1]);
        std::swap(tc[2], tc[3]);
    }
    return quad;
}

void Sprite::setProgram(GLProgram* program) {
    if (!program) {
        fail("Sprite " + std::to_string(objectId()) + ": setProgram with no program");
    }
    m_program = Rc<GLProgram>(program);
}

void Sprite::draw(Renderer& renderer) {
    if (!m_texture) {
        return;  // a subclass's sprite before it got its picture
    }
    const SpriteQuad local = quad();
    const Color4B colour = displayedColor4();
    std::vector<float> positions;
    std::vector<float> colours;
    std::vector<float> texCoords;
    for (std::size_t i = 0; i < local.vertices.size(); ++i) {
        positions.insert(positions.end(), {local.vertices[i].x, local.vertices[i].y, 0});
        colours.insert(colours.end(), {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f,
                                       colour.a / 255.0f});
        texCoords.insert(texCoords.end(), {local.texCoords[i].x, local.texCoords[i].y});
    }

    // GL uniforms go to the program in use, so this comes before the standard uniforms and before
    // those a subclass sets in onBeforeDraw().
    m_program->use();
    m_program->setStandardUniforms(renderer.modelView());
    gl::blendFunc(m_blend.source, m_blend.destination);
    gl::bindTexture(0, m_texture->name());
    gl::enableVertexAttribs(gl::kVertexAttribPosition | gl::kVertexAttribColor |
                            gl::kVertexAttribTexCoord);
    gl::vertexAttribPointer(GLProgram::kAttribPosition, 3, positions);
    gl::vertexAttribPointer(GLProgram::kAttribColor, 4, colours);
    gl::vertexAttribPointer(GLProgram::kAttribTexCoord, 2, texCoords);
    onBeforeDraw();
    // The strip's triangles are vertices 0, 1, 2 and 1, 2, 3, which is why quad() zigzags instead
    // of going round the corners.
    gl::drawArrays(gl::kTriangleStrip, 0, 4);

    DrawRecord record = renderer.shapeRecord(
        *this, "sprite", std::vector<Point>(local.vertices.begin(), local.vertices.end()));
    record.texture = m_texture->name();
    // Looked up from the program held, since setProgram() may have replaced the default.
    record.program = ProgramCache::shared().keyOf(m_program.get());
    record.blend = m_blend;
    record.color = colour;
    renderer.draw(std::move(record));
}

}  // namespace engine
