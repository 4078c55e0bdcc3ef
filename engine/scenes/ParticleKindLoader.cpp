/*
 * Makes ParticleSystem nodes and forwards "file" and "emitter" to them, returning the system's own
 * answer; other names go to NodeKindLoader.
 */
#include "ParticleKindLoader.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

ParticleKindLoader* ParticleKindLoader::loader() {
    return autoreleased(new ParticleKindLoader);
}

Node* ParticleKindLoader::createNode() {
    return ParticleSystem::create();
}

bool ParticleKindLoader::applyProperty(Node* node, const std::string& name,
                                       const PropertyValue& value) {
    if (name == "file") {
        const std::optional<std::string> file = value.text();
        // A value that is not text answers false before the node is touched.
        return file && loadedNodeAs<ParticleSystem>(node, "particle system").loadFile(*file);
    }
    if (name == "emitter") {
        // The raw JSON is passed on, so overrideEmitter judges its shape.
        return loadedNodeAs<ParticleSystem>(node, "particle system").overrideEmitter(value.json());
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
