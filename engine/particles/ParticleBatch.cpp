/*
 * Lets a batch draw particle systems together by giving, for a child, the system's current texture
 * and the quad corners from its last update.
 */
#include "ParticleBatch.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleBatch* ParticleBatch::create(Texture* texture) {
    ParticleBatch* batch = initialised(new ParticleBatch());
    if (batch) {
        batch->setTexture(texture);
    }
    return batch;
}

bool ParticleBatch::textureOf(Node& child, Texture*& texture) const {
    auto* system = dynamic_cast<ParticleSystem*>(&child);
    if (!system) {
        return false;
    }
    texture = system->texture();
    return true;
}

// The cast is unchecked, so child must be a ParticleSystem, which textureOf tests.
std::vector<Point> ParticleBatch::cornersOf(Node& child) const {
    return static_cast<ParticleSystem&>(child).quadCorners();
}

}  // namespace engine
