#include "ParticleKindLoader.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleKindLoader* ParticleKindLoader::loader() {
    return autoreleased(new ParticleKindLoader);
}

Node* ParticleKindLoader::createNode() {
    return ParticleSystem::create();
}

}  // namespace engine
