#pragma once
// A textured band along a smooth curve through points: the dotted path of the world map.
// Each segment between two points is a cubic Hermite curve (tangents from the neighbouring
// points) cut into quads of about `step` units, each quad two triangles of six vertices; the
// texture repeats every `textureLength` units along the line. Progress shows the line up to a
// fractional point index; drawing leaves out the quads below and above the visible area.
// Render thread only.
//
//   KQTextureLine* path = KQTextureLine::create(points, "dash.png", 10, 15, 10);
//   path->SetProgress(4.5f);          // up to half-way between points 4 and 5

#include <array>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class Texture;
}

class KQTextureLine : public engine::Node {
public:
    static constexpr const char* kProgram = "ShaderPositionTexture_uColor";
    static constexpr const char* kColorUniform = "u_color";

    // Null when there is no texture name or the texture cannot be loaded.
    static KQTextureLine* create(const std::vector<engine::Point>& points,
                                 const std::string& textureName, float width, float textureLength,
                                 float step);
    std::string className() const override { return "KQTextureLine"; }

    // Shows the line up to the fractional point index; negative shows nothing.
    void SetProgress(float progress);
    void setColor(float r, float g, float b, float a) { m_aColor = {r, g, b, a}; }
    // Appends the quads of the Hermite curve from a to b with the tangents.
    void AddCurve(engine::Point a, engine::Point b, engine::Point ta, engine::Point tb);
    void draw(engine::Renderer& renderer) override;

    // The vertices drawn for the visible band y0..y1 (parent's space): [first, end).
    std::pair<std::size_t, std::size_t> GetDrawRange(float y0, float y1) const;

    const std::vector<std::array<float, 3>>& GetVertices() const { return m_kVertices; }
    const std::vector<std::array<float, 2>>& GetTexCoords() const { return m_kTexCoords; }
    const std::vector<float>& GetPointVertexCounts() const { return m_kPointVertexCounts; }
    int GetVisibleVertices() const { return m_iVisibleVertices; }
    const std::array<float, 4>& GetColor() const { return m_aColor; }

private:
    KQTextureLine() = default;
    bool initWith(const std::vector<engine::Point>& points, const std::string& textureName,
                  float width, float textureLength, float step);

    std::vector<std::array<float, 3>> m_kVertices;
    std::vector<std::array<float, 2>> m_kTexCoords;
    std::vector<float> m_kPointVertexCounts;
    std::array<float, 4> m_aColor{1, 1, 1, 1};
    engine::Rc<engine::Texture> m_pTexture;
    float m_fTexturePos = 0;
    float m_fWidth = 0;
    float m_fTextureLength = 0;
    float m_fStep = 0;
    int m_iVisibleVertices = 0;
};
