#pragma once
// Particle effects by file name: one template per file, read once and kept, and clones of it
// for each effect shown. A ".ccbi" file is a scene file whose root, or the root's only
// child, is a particle system; a ".plist" file is a particle file. A file that yields no
// template is a fault of the game's own data: fatal "load particle failed". Clones are of the
// template's class: bouncing (shining) templates give bouncing (shining) clones. Render
// thread only.
//
//   KQParticleMan::LoadParticle("gfx/star.ccbi", layer, {40, 60}, true);   // z order 500

#include <string>

#include "engine/math/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class KQParticleMan {
public:
    static constexpr int kParticleZOrder = 500;

    static void Initialize() {}
    // Reads and keeps the file's template; fatal "Particle already loaded" when it has one.
    static void PreLoad(const std::string& fileName);
    // The file's template, read and kept on first use.
    static engine::ParticleSystem* FindParticle(const std::string& fileName);
    // A new system as a copy of the file's template at the position, added to the parent
    // (when given) at z order 500, removing itself when finished when autoRemove is set.
    // Autoreleased; null without a template.
    static engine::ParticleSystem* LoadParticle(const std::string& fileName, engine::Node* parent,
                                                engine::Point position, bool autoRemove);
    // Releases every template.
    static void Clear();
};
