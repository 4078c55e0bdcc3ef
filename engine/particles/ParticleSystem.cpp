#include "ParticleSystem.h"

namespace engine {

ParticleSystem* ParticleSystem::create() {
    return initialised(new ParticleSystem());
}

ParticleSystem* ParticleSystem::createCopyOf(const ParticleSystem& other) {
    ParticleSystem* copy = create();
    if (copy) {
        copy->initCopyOf(other);
    }
    return copy;
}

void ParticleSystem::initCopyOf(const ParticleSystem& other) {
    m_duration = other.m_duration;
}

}  // namespace engine
