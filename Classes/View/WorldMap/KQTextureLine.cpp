/*
 * Turns a list of points into a triangle list for a textured band and draws the part that is both
 * reached and on screen. The geometry is built once, at creation: initWith feeds each pair of
 * neighbouring points to AddCurve and notes the vertex count reached at every point. SetProgress
 * interpolates in those counts to set a vertex limit, and draw applies that limit together with
 * the visible height through GetDrawRange.
 */
#include "Classes/View/WorldMap/KQTextureLine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr std::size_t kQuadVertices = 6;
// Margins of the culling: a quad starting a little below the screen still reaches into it,
// and the path runs upward, so a quad starting above the top may still be partly shown.
constexpr float kBelowMargin = 10;
constexpr float kAboveMargin = 110;

struct CurvePoint {
    engine::Point point;
    engine::Point tangent;
};

// The weights give exactly a at s = 0 and b at s = 1, so neighbouring curves meet. The tangent is
// the derivative by s: ta at the start, tb at the end.
CurvePoint HermitePoint(engine::Point a, engine::Point b, engine::Point ta, engine::Point tb,
                        float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const engine::Point q =
        a * (2 * s3 - 3 * s2 + 1) + b * (3 * s2 - 2 * s3) + ta * (s3 - 2 * s2 + s) + tb * (s3 - s2);
    const engine::Point d = a * (6 * s2 - 6 * s) + b * (6 * s - 6 * s2) +
                            ta * (3 * s2 - 4 * s + 1) + tb * (3 * s2 - 2 * s);
    return {q, d};
}

engine::Point Normalized(engine::Point v) {
    // A zero vector comes back unchanged instead of being divided by zero; in AddCurve the band
    // then has no width at that place.
    const float length = std::hypot(v.x, v.y);
    return length > 0 ? v * (1 / length) : v;
}

float Length(engine::Point v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

KQTextureLine* KQTextureLine::create(const std::vector<engine::Point>& points,
                                     const std::string& textureName, float width,
                                     float textureLength, float step) {
    auto* line = new KQTextureLine();
    if (!line->init() || !line->initWith(points, textureName, width, textureLength, step)) {
        line->release();
        return nullptr;
    }
    return autoreleased(line);
}

bool KQTextureLine::initWith(const std::vector<engine::Point>& points,
                             const std::string& textureName, float width, float textureLength,
                             float step) {
    m_fWidth = width;
    m_fTextureLength = textureLength;
    m_fStep = step;
    if (textureName.empty()) {
        QorLog(2, "KQTextureLine::init, no texture name");
        return false;
    }
    engine::Texture* texture = engine::TextureCache::shared().load(textureName);
    if (!texture) {
        QorLog(2, "KQTextureLine::init, cannot load %s", textureName.c_str());
        return false;
    }
    m_pTexture = engine::Rc<engine::Texture>(texture);
    // Fewer than two points still make a valid line, one without vertices that draw skips.
    if (points.size() < 2) {
        return true;
    }
    m_fTexturePos = 0;
    engine::Point incoming = points[1] - points[0];
    m_kPointVertexCounts = {0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // An inner point's tangent runs from its predecessor to its successor, and both curves
        // meeting there use it, so the band has no kink. The last point has only its own segment
        // to go by.
        const engine::Point outgoing =
            i + 1 < points.size() ? points[i + 1] - points[i - 1] : points[i] - points[i - 1];
        AddCurve(points[i - 1], points[i], incoming, outgoing);
        incoming = outgoing;
        m_kPointVertexCounts.push_back(static_cast<float>(m_kVertices.size()));
    }
    return true;
}

void KQTextureLine::AddCurve(engine::Point a, engine::Point b, engine::Point ta, engine::Point tb) {
    const float length = Length(a - b);
    // The count rounds down: a length of 35 with a step of 10 gives 3 quads, and a length of 8
    // gives none. A step of zero or less adds nothing.
    const int count = m_fStep > 0 ? static_cast<int>(length / m_fStep) : 0;
    for (int i = 0; i < count; ++i) {
        const float s0 = static_cast<float>(i) / count;
        const float s1 = std::min(static_cast<float>(i + 1) / count, 1.0f);
        const CurvePoint p0 = HermitePoint(a, b, ta, tb, s0);
        const CurvePoint p1 = HermitePoint(a, b, ta, tb, s1);
        const engine::Point d0 = Normalized(p0.tangent);
        const engine::Point d1 = Normalized(p1.tangent);
        // Half the width at right angles to the tangent: heading straight up with width 10 gives
        // (5, 0), so corner 0 is the right edge and corner 1 the left.
        const engine::Point o0{m_fWidth * d0.y * 0.5f, -m_fWidth * d0.x * 0.5f};
        const engine::Point o1{m_fWidth * d1.y * 0.5f, -m_fWidth * d1.x * 0.5f};
        const engine::Point corners[] = {p0.point + o0, p0.point - o0, p1.point + o1,
                                         p1.point - o1};
        // Only the fraction is carried on, which keeps the coordinates small while the repeating
        // pattern continues. With a texture length of 15 and quads of 10, v runs 0 to 0.67, 0.67
        // to 1.33, then 0.33 to 1.
        const float vA = m_fTexturePos - std::floor(m_fTexturePos);
        const float vB = vA + Length(p0.point - p1.point) / m_fTextureLength;
        m_fTexturePos = vB;
        const std::array<float, 2> coords[] = {{0, vA}, {1, vA}, {0, vB}, {1, vB}};
        for (int corner : {0, 1, 2, 1, 3, 2}) {
            m_kVertices.push_back({corners[corner].x, corners[corner].y, 0});
            m_kTexCoords.push_back(coords[corner]);
        }
    }
    m_iVisibleVertices = static_cast<int>(m_kVertices.size());
}

void KQTextureLine::SetProgress(float progress) {
    const int point = static_cast<int>(progress);
    // The cast cuts toward zero, so -0.5 becomes point 0 and needs the second test.
    if (point < 0 || progress < 0) {
        m_iVisibleVertices = 0;
        return;
    }
    const std::size_t k = static_cast<std::size_t>(point);
    if (k + 1 < m_kPointVertexCounts.size()) {
        const float from = m_kPointVertexCounts[k];
        const float to = m_kPointVertexCounts[k + 1];
        // With counts 0, 18, 36, a progress of 1.5 gives 27, and GetDrawRange then ends at 30, the
        // next whole quad.
        m_iVisibleVertices =
            static_cast<int>(from + (to - from) * (progress - std::floor(progress)));
    } else {
        m_iVisibleVertices = static_cast<int>(m_kVertices.size());
    }
}

std::pair<std::size_t, std::size_t> KQTextureLine::GetDrawRange(float y0, float y1) const {
    const std::size_t total = m_kVertices.size() - m_kVertices.size() % kQuadVertices;
    std::size_t first = 0;
    // Both scans stop at the first quad that fails the test, so they rely on the vertices climbing
    // in y from start to end.
    while (first < total && m_kVertices[first][1] <= y0 - kBelowMargin) {
        first += kQuadVertices;
    }
    // A quad is drawn whole once its first vertex is visible; a line at no progress draws
    // nothing.
    const std::size_t visible = static_cast<std::size_t>(std::max(m_iVisibleVertices, 0));
    std::size_t end = first;
    while (end < total && end < visible && m_kVertices[end][1] <= y1 + kAboveMargin) {
        end += kQuadVertices;
    }
    return {first, end};
}

void KQTextureLine::draw(engine::Renderer& renderer) {
    if (m_kVertices.empty() || !m_pTexture || !parent()) {
        return;
    }
    const engine::Director& director = engine::Director::shared();
    const engine::Point origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    const float y0 = parent()->toLocal(origin).y;
    const float y1 = parent()->toLocal({origin.x + size.width, origin.y + size.height}).y;
    const auto [first, end] = GetDrawRange(y0, y1);
    if (first >= end) {
        return;
    }
    std::vector<engine::Point> shown;
    shown.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        shown.push_back({m_kVertices[i][0], m_kVertices[i][1]});
    }
    engine::DrawRecord record = renderer.shapeRecord(*this, "triangles", shown);
    record.texture = m_pTexture->name();
    record.program = kProgram;
    renderer.draw(std::move(record));
}
