#pragma once
// The loader of particle systems (kind "particleSystem") and the base of game particle
// systems' loaders. Until the particle module reads particle files, an entry takes the node
// properties; its "file" and "emitter" are warned about as unknown. createNode must give a
// ParticleSystem.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class ParticleKindLoader : public NodeKindLoader {
public:
    static ParticleKindLoader* loader();

    std::string kind() const override { return "particleSystem"; }
    Node* createNode() override;
};

}  // namespace engine
