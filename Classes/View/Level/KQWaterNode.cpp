/*
 * Draws an animated water surface over the visible area of the screen. The loader creates the node
 * and passes it the scene file's properties; init then fetches the shader program and the normal
 * map and turns on the per-frame update. Each update advances four scroll offsets, and each draw
 * recomputes the quad from the current view and turns the offsets into texture coordinates.
 * Without a parent or a loaded normal map nothing is drawn.
 */
#include "KQWaterNode.h"

#include <cmath>
#include <optional>
#include <vector>

#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Two ripple layers share these tables: entries 0 and 1 are the first layer's x and y, entries 2
// and 3 the second's. A period is the length in node units that one copy of the normal map covers;
// a speed is in the same units per unit of dt, its sign giving the direction.
constexpr std::array<float, 4> kPeriods = {180, 150, 20, 15};
constexpr std::array<float, 4> kSpeeds = {1.5f, -2.5f, -0.5f, 1.5f};
// Same corner order as m_akQuad: bottom left, bottom right, top left, top right. The triangle
// strip in draw depends on both orders matching.
constexpr float kTexCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};

float fract(float x) {
    return x - std::floor(x);
}

}  // namespace

KQWaterNode* KQWaterNode::create() {
    return initialised(new KQWaterNode());
}

bool KQWaterNode::init() {
    m_pProgram = KQCustomShaderManager::GetInstance()->GetProgramByType<KQWaterProgram>();
    if (!m_pProgram) {
        QorLog("%s, Failed to create GL Porgram", "init");
        return false;
    }
    if (!engine::ColorNode::init()) {
        QorLog("%s, Failed to init Node", "init");
        return false;
    }
    m_pNormalMap =
        engine::Rc<engine::Texture>(engine::TextureCache::shared().load("water_normal.jpg"));
    m_afOffsets = {};
    // Without this update is not called and the ripples stand still.
    enableUpdate(0);
    return true;
}

void KQWaterNode::update(float dt) {
    for (std::size_t i = 0; i < m_afOffsets.size(); ++i) {
        m_afOffsets[i] += dt * kSpeeds[i];
    }
}

// The corners set here last only until the next draw, which replaces the whole quad with one that
// covers the view.
void KQWaterNode::setContentSize(engine::Size size) {
    m_akQuad[1].x = m_akQuad[3].x = size.width;
    m_akQuad[2].y = m_akQuad[3].y = size.height;
    engine::ColorNode::setContentSize(size);
}

void KQWaterNode::draw(engine::Renderer& renderer) {
    if (!parent()) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    const engine::Point origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    // The margins are added after the conversion, so they count in the node's own units. At scale
    // 1, a view 640 wide gives a quad 800 wide.
    const engine::Point bl = toLocal(origin) - engine::Point{80, 0};
    const engine::Point tr =
        toLocal(origin + engine::Point{visible.width, visible.height}) + engine::Point{80, 150};
    m_akQuad = {engine::Point{bl.x, bl.y}, {tr.x, bl.y}, {bl.x, tr.y}, {tr.x, tr.y}};

    // Uniforms go to the program in use, so this has to come before every setUniform below.
    m_pProgram->use();
    m_pProgram->setStandardUniforms(renderer.modelView());
    engine::gl::enableVertexAttribs(engine::gl::kVertexAttribPosition |
                                    engine::gl::kVertexAttribTexCoord);
    if (!m_pNormalMap || m_pNormalMap->name() == 0) {
        return;
    }
    engine::TextureParams params;
    // The quad spans several periods, so its texture coordinates run past 1; with repeat wrapping
    // the map tiles instead of stretching its edge pixels.
    params.wrapS = engine::gl::kRepeat;
    params.wrapT = engine::gl::kRepeat;
    m_pNormalMap->setParams(params);
    engine::gl::bindTexture(0, m_pNormalMap->name());
    KQCustomProgram& p = *m_pProgram;
    p.setUniform(p.uniformLocation("u_texture"), 0);
    p.setUniform(p.uniformLocation("u_lightDir"), {-0.128757f, -0.990439f, 0.0495219f});
    p.setUniform(p.uniformLocation("u_eyePos"), {0.0f, -0.5f, 0.5f});
    const engine::Color3B colour = displayedColor();
    p.setUniform(p.uniformLocation("u_color"), {colour.r / 255.0f, colour.g / 255.0f,
                                                colour.b / 255.0f, displayedOpacity() / 255.0f});
    const float w = tr.x - bl.x;
    const float h = tr.y - bl.y;
    // The phase at the quad's lower left corner. Taking bl into account cancels the quad's
    // movement with the view, so the ripples stay put in node space while scrolling. Whole repeats
    // look the same on a repeating texture, so only the fraction is passed, however large the
    // offsets grow.
    p.setUniform(p.uniformLocation("u_texOffset"), {fract((bl.x + m_afOffsets[0]) / kPeriods[0]),
                                                    fract((bl.y + m_afOffsets[1]) / kPeriods[1]),
                                                    fract((bl.x + m_afOffsets[2]) / kPeriods[2]),
                                                    fract((bl.y + m_afOffsets[3]) / kPeriods[3])});
    // How many times each layer repeats across the quad: a width of 800 gives 800 / 180 = 4.44 for
    // the first layer and 800 / 20 = 40 for the second.
    p.setUniform(p.uniformLocation("u_texScale"),
                 {w / kPeriods[0], h / kPeriods[1], w / kPeriods[2], h / kPeriods[3]});
    engine::gl::blendFunc(engine::kBlendSourceAlpha, engine::kBlendOneMinusSourceAlpha);
    std::vector<float> positions;
    for (const engine::Point& corner : m_akQuad) {
        positions.insert(positions.end(), {corner.x, corner.y, 0});
    }
    engine::gl::vertexAttribPointer(engine::GLProgram::kAttribPosition, 3, positions);
    engine::gl::vertexAttribPointer(engine::GLProgram::kAttribTexCoord, 2, kTexCoords);
    engine::gl::drawArrays(engine::gl::kTriangleStrip, 0, 4);

    engine::DrawRecord record = renderer.shapeRecord(
        *this, "water", std::vector<engine::Point>(m_akQuad.begin(), m_akQuad.end()));
    record.texture = m_pNormalMap->name();
    record.color = displayedColor4();
    renderer.draw(std::move(record));
}

KQWaterNodeLoader* KQWaterNodeLoader::loader() {
    return engine::autoreleased(new KQWaterNodeLoader());
}

engine::Node* KQWaterNodeLoader::createNode() {
    return KQWaterNode::create();
}

bool KQWaterNodeLoader::applyProperty(engine::Node* node, const std::string& name,
                                      const engine::PropertyValue& value) {
    // Reported as handled without being applied, because draw sets its own blend function.
    if (name == "blend") {
        return true;
    }
    if (const std::optional<bool> applied = engine::applyColoredProperty(node, name, value)) {
        return *applied;
    }
    return NodeKindLoader::applyProperty(node, name, value);
}
