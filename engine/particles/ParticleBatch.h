#pragma once
// Particle systems of one texture drawn as one (BatchNode); each system still moves its own
// particles.
//
//   ParticleBatch* sparkles = ParticleBatch::create(spark->texture());
//   sparkles->addChild(spark);

#include "engine/nodes/BatchNode.h"

namespace engine {

class ParticleBatch : public BatchNode {
public:
    static ParticleBatch* create(Texture* texture);

    std::string className() const override { return "ParticleBatch"; }

protected:
    ParticleBatch() = default;

    bool textureOf(Node& child, Texture*& texture) const override;
    std::vector<Point> cornersOf(Node& child) const override;
};

}  // namespace engine
