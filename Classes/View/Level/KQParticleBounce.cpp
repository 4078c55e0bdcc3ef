/*
 * Turns falling particles upward at a stored floor height and raises a signal at each bounce. The
 * floor is computed on entering the stage, so moving the system afterwards does not update it. The
 * shining variant also passes its start colour to a shader program before drawing.
 */
#include "KQParticleBounce.h"

#include <cstdlib>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "engine/app/Director.h"

KQParticleBounce* KQParticleBounce::create() {
    return initialised(new KQParticleBounce());
}

void KQParticleBounce::onEnter() {
    engine::ParticleSystem::onEnter();
    const engine::Point floor = engine::Director::shared().visibleOrigin() + engine::Point{0, 2};
    m_fFloorHeight = toLocal(floor).y;
}

void KQParticleBounce::SoundFirstBounce(const std::string& sound, float minInterval) {
    // Slots connected earlier by other code go too; those connected later last only until the
    // first bounce.
    m_kBounceSignal.disconnect_all_slots();
    m_kBounceSignal.connect([sound, minInterval](KQParticleBounce* system) {
        KQAudioManager::PlaySoundFile(sound.c_str(), minInterval);
        system->m_kBounceSignal.disconnect_all_slots();
    });
}

void KQParticleBounce::willWriteParticle(engine::Particle& particle, engine::Point drawn) {
    // The velocity test keeps a particle that is still below the floor but already rising from
    // being turned down again.
    if (drawn.y < m_fFloorHeight && particle.velocity.y < 0) {
        // The presentation's own generator: the puzzle's draws stay those of the moves.
        const float r = static_cast<float>(lrand48()) / 2147483648.0f;
        // r runs from 0 to 1, so the factor is -0.2 to -0.6: a fall of -100 with r = 0.5 becomes a
        // rise of 40.
        particle.velocity.y *= -(0.2f + 0.4f * r);
        m_kBounceSignal(this);
    }
}

KQParticleBounceShine* KQParticleBounceShine::create() {
    return initialised(new KQParticleBounceShine());
}

void KQParticleBounceShine::onEnter() {
    KQParticleBounce::onEnter();
    setProgram(KQCustomShaderManager::GetInstance()->GetProgramByType<KQCustomProgramColorize>());
}

void KQParticleBounceShine::onBeforeDraw() {
    engine::GLProgram* colorize = program();
    const engine::Color4F colour = startColor();
    colorize->setUniform(colorize->uniformLocation("uColor"),
                         {colour.r, colour.g, colour.b, colour.a});
}
