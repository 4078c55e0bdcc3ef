/*
 * Draws the recorded draws as GLES 2 primitives, keeping stencil clips, nested render targets and
 * scissors in step. beginFrame caches the surface's viewport, scale and design size, which
 * applyArea and setScissor read until the next frame. submit looks a record's kind up in a table
 * and sends it through cornersOf and drawRecord. A clip runs beginClip, its stencil's draws,
 * stencilDrawn, its content, then endClip. beginTarget and endTarget push and pop m_targets, whose
 * last entry decides the area in force.
 */
#include "WindowBackend.h"

#include <cmath>
#include <vector>

#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/ProgramCache.h"
#include "engine/window/GLESDriver.h"

namespace engine {

namespace {

// How each kind of record is drawn; kinds drawn by their nodes, or not drawn (clips), are
// absent.
struct KindDrawing {
    const char* kind;
    unsigned mode;
    bool glyphs;  // a label's text over its box
};

// Null means that submit only records the draw. The table is static, so the returned pointer stays
// valid after the call.
const KindDrawing* drawingOf(const DrawRecord& record) {
    static constexpr KindDrawing kKinds[] = {{"color", gl::kTriangleStrip, false},
                                             {"ninePatch", gl::kTriangleStrip, false},
                                             {"progressBar", gl::kTriangleStrip, false},
                                             {"progressRadial", gl::kTriangleFan, false},
                                             {"batch", gl::kTriangles, false},
                                             {"polygon", gl::kTriangleFan, false},
                                             {"segment", gl::kLines, false},
                                             {"dot", gl::kPoints, false},
                                             {"label", gl::kTriangleStrip, true},
                                             {"bitmapLabel", gl::kTriangleStrip, true},
                                             {"charMap", gl::kTriangleStrip, true}};
    for (const KindDrawing& known : kKinds) {
        if (record.kind == known.kind) {
            return &known;
        }
    }
    return nullptr;
}

// A vertex, its index in the record and its place in a quad's strip order (0, h), (0, 0),
// (w, h), (w, 0).
struct Corner {
    Point at;
    std::size_t index;
    std::size_t place;
};

// The record's vertices as drawn; a batch's four corners a child become two triangles.
std::vector<Corner> cornersOf(const DrawRecord& record, unsigned mode) {
    std::vector<Corner> corners;
    const std::vector<Point>& vertices = record.vertices;
    if (mode != gl::kTriangles) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            corners.push_back({vertices[i], i, i % 4});
        }
        return corners;
    }
    // Each four vertices give six corners; the second quad uses indices 4, 5, 6 and 6, 5, 7, with
    // places 0, 1, 2 and 2, 1, 3. Testing quad + 3 keeps the unsigned arithmetic from wrapping on
    // short lists and drops an incomplete last quad: 6 vertices give 6 corners.
    for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        for (std::size_t place : {0, 1, 2, 2, 1, 3}) {
            corners.push_back({vertices[quad + place], quad + place, place});
        }
    }
    return corners;
}

}  // namespace

WindowBackend::WindowBackend(GLESDriver& driver, Size windowPixels)
    : m_driver(driver), m_windowPixels(windowPixels), m_glyphs(driver) {}

void WindowBackend::beginFrame() {
    m_list.clear();
    const Surface* surface = Director::shared().surface();
    // Without a surface, one unit is one window pixel.
    m_viewport = surface ? surface->viewport() : Rect{{0, 0}, m_windowPixels};
    m_scale = surface ? surface->scale() : 1;
    m_design = surface ? surface->designSize() : m_windowPixels;
    m_targets.clear();
    m_driver.bindTarget(0, 0, 0);
    // Clearing obeys the scissor but not the viewport, so with the test off the black reaches the
    // whole window, including the parts outside the design area.
    gl::disable(gl::kScissorTest);
    gl::viewport(0, 0, static_cast<int>(m_windowPixels.width),
                 static_cast<int>(m_windowPixels.height));
    gl::clear({0, 0, 0, 1});
    applyArea();
    gl::enable(gl::kBlend);
}

void WindowBackend::applyArea() {
    if (!m_targets.empty()) {
        const ImageSize pixels = m_targets.back().pixels;
        m_driver.setDesignSize(
            {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}, true);
        gl::viewport(0, 0, pixels.width, pixels.height);
        return;
    }
    m_driver.setDesignSize(m_design);
    gl::viewport(static_cast<int>(std::lround(m_viewport.origin.x)),
                 static_cast<int>(std::lround(m_viewport.origin.y)),
                 static_cast<int>(std::lround(m_viewport.size.width)),
                 static_cast<int>(std::lround(m_viewport.size.height)));
}

void WindowBackend::beginTarget(unsigned texture, ImageSize pixels, Color4B clear) {
    // Pushed first, because applyArea takes the size from the last target. The scissor test goes
    // off before the clear so that the whole texture is cleared, while m_scissor keeps its value
    // for endTarget.
    m_targets.push_back({texture, pixels});
    m_driver.bindTarget(texture, pixels.width, pixels.height);
    applyArea();
    gl::disable(gl::kScissorTest);
    // Drawn premultiplied, as every picture is.
    const float alpha = clear.a / 255.0f;
    gl::clear(
        {clear.r / 255.0f * alpha, clear.g / 255.0f * alpha, clear.b / 255.0f * alpha, alpha});
}

void WindowBackend::endTarget() {
    // An end without a begin changes nothing.
    if (m_targets.empty()) {
        return;
    }
    m_targets.pop_back();
    if (m_targets.empty()) {
        m_driver.bindTarget(0, 0, 0);
    } else {
        m_driver.bindTarget(m_targets.back().texture, m_targets.back().pixels.width,
                            m_targets.back().pixels.height);
    }
    applyArea();
    // The same rectangle gives other pixels in a target than in the window, so it is converted
    // again for the area now in force.
    setScissor(m_scissor);
}

std::optional<std::vector<std::uint8_t>> WindowBackend::readTarget(unsigned texture,
                                                                   ImageSize pixels) {
    std::vector<std::uint8_t> read = m_driver.readTarget(texture, pixels.width, pixels.height);
    if (read.empty()) {
        return std::nullopt;
    }
    return read;
}

void WindowBackend::submit(const DrawRecord& record) {
    // Recorded before the lookup, so kinds that are not drawn here reach drawList() too.
    m_list.add(record);
    const KindDrawing* drawing = drawingOf(record);
    if (!drawing) {
        return;
    }
    if (!drawing->glyphs) {
        drawRecord(record, drawing->mode);
        return;
    }
    // A copy, so that the recorded draw keeps its own texture. With no glyph texture nothing is
    // drawn; texture 0 would make drawRecord fill the box with plain colour.
    DrawRecord glyphs = record;
    glyphs.texture = m_glyphs.textureFor(record.text);
    if (glyphs.texture != 0) {
        drawRecord(glyphs, drawing->mode);
    }
}

void WindowBackend::endFrame() {
    gl::disable(gl::kScissorTest);
}

void WindowBackend::setScissor(const std::optional<Rect>& worldRect) {
    m_scissor = worldRect;
    if (!worldRect) {
        gl::disable(gl::kScissorTest);
        return;
    }
    gl::enable(gl::kScissorTest);
    if (!m_targets.empty()) {
        // A unit a pixel, the top row first.
        const int high = m_targets.back().pixels.height;
        // GL counts scissor rows from row 0, which here holds the top of the picture, so y is
        // flipped: in a target 100 high, a rectangle from y 20 to 50 starts at row 50 and is 30
        // high.
        const int left = static_cast<int>(std::lround(worldRect->minX()));
        const int top = static_cast<int>(std::lround(worldRect->maxY()));
        gl::scissor(left, high - top, static_cast<int>(std::lround(worldRect->maxX())) - left,
                    top - static_cast<int>(std::lround(worldRect->minY())));
        return;
    }
    const auto pixels = [&](float design, float origin) {
        return static_cast<int>(std::lround(origin + design * m_scale));
    };
    // Both edges are rounded and the size is their difference, so rectangles that share an edge
    // meet without a gap or overlap. With origin 10 and scale 1.5, x from 1 to 4 becomes 12 to 16,
    // a width of 4, and a neighbour starting at 4 starts at pixel 16.
    const int left = pixels(worldRect->minX(), m_viewport.origin.x);
    const int bottom = pixels(worldRect->minY(), m_viewport.origin.y);
    gl::scissor(left, bottom, pixels(worldRect->maxX(), m_viewport.origin.x) - left,
                pixels(worldRect->maxY(), m_viewport.origin.y) - bottom);
}

// Depth counts from 1, the outermost clip. Only pixels at depth - 1 are raised, so overlapping
// stencil draws raise a pixel once: after the first it no longer equals the reference. Colour
// writes stay off until stencilDrawn.
void WindowBackend::beginClip(std::size_t depth, float alphaThreshold) {
    gl::enable(gl::kStencilTest);
    gl::colorMask(false);
    gl::stencilFunc(gl::kEqual, static_cast<int>(depth - 1), 0xFF);
    gl::stencilOp(gl::kKeep, gl::kKeep, gl::kIncr);
    if (alphaThreshold < 1) {
        m_driver.setAlphaThreshold(alphaThreshold);
    }
}

void WindowBackend::stencilDrawn(std::size_t depth, bool inverted) {
    // Dropped before the passes below, which must cover every pixel, and before the content is
    // drawn.
    m_driver.setAlphaThreshold(std::nullopt);
    const int level = static_cast<int>(depth);
    // The order matters: raising the rest first would make it equal to what the stencil drew. At
    // depth 1 the drawn pixels go from 1 to 254, then the untouched ones from 0 to 1, and the
    // content shows on those.
    if (inverted) {
        // What the stencil drew out of every count (~depth), the rest up to the depth.
        stencilPass(gl::kEqual, level, 0xFF, gl::kInvert);
        stencilPass(gl::kEqual, level - 1, 0xFF, gl::kIncr);
    }
    gl::colorMask(true);
    gl::stencilFunc(gl::kEqual, level, 0xFF);
    gl::stencilOp(gl::kKeep, gl::kKeep, gl::kKeep);
}

// Takes the depth that remains, one less than the depth given to beginClip. At 0 no clip is left,
// so clearing the buffer removes counts and marks together.
void WindowBackend::endClip(std::size_t depth) {
    if (depth == 0) {
        gl::disable(gl::kStencilTest);
        gl::clearStencil();
        return;
    }
    // What the clip raised, and what its inversion put out of count (~(depth + 1), a mark no
    // clip around can hold), come back to the depth around it; the marks of the inverted
    // clips around (~depth and below) stay, so their stencils stay cut out.
    const int level = static_cast<int>(depth);
    // Returning to depth 1 from an inverted clip at 2, the mark 253 is inverted back to 2, then
    // every 2 drops to 1. An outer mark of 254 matches neither pass. The & 0xFF is needed because
    // ~ gives a negative int, which GL would clamp to 0.
    stencilPass(gl::kEqual, ~(level + 1) & 0xFF, 0xFF, gl::kInvert);
    stencilPass(gl::kEqual, level + 1, 0xFF, gl::kDecr);
    gl::colorMask(true);
    gl::stencilFunc(gl::kEqual, level, 0xFF);
    gl::stencilOp(gl::kKeep, gl::kKeep, gl::kKeep);
}

// Leaves colour writes off and its own stencil function and operation set, so the callers set all
// three again afterwards.
void WindowBackend::stencilPass(unsigned func, int reference, unsigned mask, unsigned op) {
    const Size area = m_targets.empty() ? m_design
                                        : Size{static_cast<float>(m_targets.back().pixels.width),
                                               static_cast<float>(m_targets.back().pixels.height)};
    DrawRecord whole;
    whole.vertices = {{0, area.height}, {0, 0}, {area.width, area.height}, {area.width, 0}};
    gl::colorMask(false);
    gl::stencilFunc(func, reference, mask);
    gl::stencilOp(gl::kKeep, gl::kKeep, op);
    drawRecord(whole, gl::kTriangleStrip);
}

void WindowBackend::drawRecord(const DrawRecord& record, unsigned mode) {
    // The whole texture over a quad, in the strip order, where the record gives no region.
    static constexpr Point kTexCoords[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const std::vector<Corner> corners = cornersOf(record, mode);
    if (corners.empty()) {
        return;
    }
    const bool textured = record.texture != 0;
    const Color4B c = record.color;
    std::vector<float> positions;
    std::vector<float> colours;
    std::vector<float> texCoords;
    for (const Corner& corner : corners) {
        positions.insert(positions.end(), {corner.at.x, corner.at.y, 0});
        colours.insert(colours.end(), {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
        // Given coordinates count only when there is one for each vertex; otherwise the corner's
        // place picks a corner of the whole texture. Place 1, the quad's (0, 0), gets (0, 1), as v
        // grows downwards.
        const Point at = record.texCoords.size() == record.vertices.size()
                             ? record.texCoords[corner.index]
                             : kTexCoords[corner.place];
        texCoords.insert(texCoords.end(), {at.x, at.y});
    }
    GLProgram* program =
        ProgramCache::shared().program(textured ? ProgramCache::kSprite : ProgramCache::kColor);
    // Uniforms go to the program in use, so this comes before they are set.
    program->use();
    program->setStandardUniforms(Mat4::identity());  // the vertices are in world units
    gl::blendFunc(record.blend.source, record.blend.destination);
    unsigned attribs = gl::kVertexAttribPosition | gl::kVertexAttribColor;
    if (textured) {
        gl::bindTexture(0, record.texture);
        attribs |= gl::kVertexAttribTexCoord;
    }
    gl::enableVertexAttribs(attribs);
    gl::vertexAttribPointer(GLProgram::kAttribPosition, 3, positions);
    gl::vertexAttribPointer(GLProgram::kAttribColor, 4, colours);
    if (textured) {
        gl::vertexAttribPointer(GLProgram::kAttribTexCoord, 2, texCoords);
    }
    gl::drawArrays(mode, 0, static_cast<int>(corners.size()));
}

}  // namespace engine
