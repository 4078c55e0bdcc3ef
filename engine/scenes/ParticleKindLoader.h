#pragma once
// The loader of particle systems (kind "particleSystem") and the base of game particle
// systems' loaders: the node properties, "file" (a particle file) and "emitter" (an object
// of particle-file members applied over the file's, whichever comes first). createNode must
// give a ParticleSystem.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class ParticleKindLoader : public NodeKindLoader {
public:
    static ParticleKindLoader* loader();

    std::string kind() const override { return "particleSystem"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
