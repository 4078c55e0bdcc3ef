/*
 * Scrolls a repeating pattern over a sprite's own picture through a shader. The shared init
 * fetches the subclass's program and loads the pattern, update advances four offsets, and
 * onBeforeDraw hands textures and offsets to the program before the subclass adds its own
 * uniforms. FetchProgram is called from init and not from the constructor, where a virtual call
 * would not reach the subclass. The periods divide the offsets and the sizes, so none may be zero.
 */
#include "KQFlowSprite.h"

#include <algorithm>
#include <cmath>

#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "engine/gl/GL.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

float fract(float x) {
    // Rounding down keeps the result between 0 and 1 for negative input too, which the negative
    // speeds need: -0.25 gives 0.75.
    return x - std::floor(x);
}

}  // namespace

KQFlowSprite::KQFlowSprite(std::string textureFile, Four periods, Four speeds)
    : m_afPeriods(periods), m_strTextureFile(std::move(textureFile)), m_afSpeeds(speeds) {}

bool KQFlowSprite::init() {
    m_pProgram = FetchProgram();
    if (!m_pProgram) {
        QorLog("%s, Failed to create GL Porgram", "init");
        return false;
    }
    if (!engine::Sprite::init()) {
        QorLog("%s, Failed to init Node", "init");
        return false;
    }
    setProgram(m_pProgram);
    m_pPattern = engine::Rc<engine::Texture>(engine::TextureCache::shared().load(m_strTextureFile));
    if (m_pPattern) {
        setupTexParams();
    }
    m_afOffsets = {};
    enableUpdate(0);
    return true;
}

void KQFlowSprite::onEnter() {
    engine::Sprite::onEnter();
    setProgram(m_pProgram);
}

void KQFlowSprite::update(float dt) {
    for (std::size_t i = 0; i < m_afOffsets.size(); ++i) {
        // Kept unwrapped; the draw divides by the period and takes the fraction. After 10 seconds
        // the caustic's first offset is -85, and -85 / 700 is sent as about 0.88.
        m_afOffsets[i] += dt * m_afSpeeds[i];
    }
}

void KQFlowSprite::setupTexParams() {
    engine::TextureParams params;
    params.wrapS = engine::gl::kRepeat;
    params.wrapT = engine::gl::kRepeat;
    m_pPattern->setParams(params);
}

void KQFlowSprite::onBeforeDraw() {
    engine::GLProgram* p = program();
    if (m_pPattern) {
        setupTexParams();
        engine::gl::bindTexture(1, m_pPattern->name());
    }
    p->setUniform(p->uniformLocation("u_texture"), 1);
    engine::gl::bindTexture(0, texture()->name());
    p->setUniform(p->uniformLocation("u_textureBase"), 0);
    p->setUniform(p->uniformLocation("u_texOffset"),
                  {fract(m_afOffsets[0] / m_afPeriods[0]), fract(m_afOffsets[1] / m_afPeriods[1]),
                   fract(m_afOffsets[2] / m_afPeriods[2]), fract(m_afOffsets[3] / m_afPeriods[3])});
    SetOwnUniforms();
}

KQCausticSprite::KQCausticSprite()
    : KQFlowSprite("caustic2.jpg", {700, 240, 450, 200}, {-8.5f, -12.5f, 12.5f, -8.5f}) {}

KQCausticSprite* KQCausticSprite::create() {
    return initialised(new KQCausticSprite());
}

KQCustomProgram* KQCausticSprite::FetchProgram() {
    return KQCustomShaderManager::GetInstance()->GetProgramByType<KQCausticProgram>();
}

void KQCausticSprite::SetOwnUniforms() {
    engine::GLProgram* p = program();
    const engine::Size size = contentSize();
    // The node's scale is included, so the values follow the sprite's scaled size, unlike in
    // KQEnergySprite: a width of 350 at scale 2 gives 350 / 700 * 2 = 1 for the first.
    p->setUniform(
        p->uniformLocation("u_texScale"),
        {size.width / m_afPeriods[0] * scaleX(), size.height / m_afPeriods[1] * scaleY(),
         size.width / m_afPeriods[2] * scaleX(), size.height / m_afPeriods[3] * scaleY()});
    p->setUniform(p->uniformLocation("u_factor"), {1.0f, 0.05f, 0.0f, 0.7f});
}

KQEnergySprite::KQEnergySprite()
    : KQFlowSprite("noise.jpg", {640, 640, 250, 250}, {-15.5f, -13.5f, 15.5f, -14.5f}) {}

KQEnergySprite* KQEnergySprite::create() {
    return initialised(new KQEnergySprite());
}

KQCustomProgram* KQEnergySprite::FetchProgram() {
    return KQCustomShaderManager::GetInstance()->GetProgramByType<KQEnergyProgram>();
}

void KQEnergySprite::update(float dt) {
    KQFlowSprite::update(dt);
    const float step = dt * m_fLevelSpeed;
    // The last step lands on the target instead of passing it: from 1 toward 0 at speed 1 with a
    // dt of 0.4 the level goes 0.6, 0.2, 0. With speed 0 the level stays where it is.
    if (std::abs(m_fTargetLevel - m_fLevel) <= step) {
        m_fLevel = m_fTargetLevel;
    } else if (step > 0) {
        m_fLevel += m_fTargetLevel > m_fLevel ? step : -step;
    }
}

void KQEnergySprite::SetOwnUniforms() {
    engine::GLProgram* p = program();
    const engine::Size size = contentSize();
    p->setUniform(p->uniformLocation("u_texScale"),
                  {size.width / m_afPeriods[0], size.height / m_afPeriods[1],
                   size.width / m_afPeriods[2], size.height / m_afPeriods[3]});
    // The limit runs against the level: a full bar sends 0, a level of 0.75 sends 0.25.
    p->setUniform(p->uniformLocation("u_texLimit"), {1.0f - m_fLevel});
}
