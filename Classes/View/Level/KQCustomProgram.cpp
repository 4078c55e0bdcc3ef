/*
 * Compiles a program from inline text or asset files, then hands both paths to one shared step
 * that makes it usable.
 */
#include "KQCustomProgram.h"

bool KQCustomProgram::BuildFromSources(const std::string& vertex, const std::string& fragment,
                                       const Attributes& attributes) {
    return initWithSources(vertex, fragment) && Finish(attributes);
}

bool KQCustomProgram::BuildFromFiles(const std::string& vertexFile, const std::string& fragmentFile,
                                     const Attributes& attributes) {
    if (!initWithFiles(vertexFile, fragmentFile)) {
        return false;
    }
    Finish(attributes);
    return true;
}

bool KQCustomProgram::Finish(const Attributes& attributes) {
    for (const auto& [name, location] : attributes) {
        // Attribute locations take effect only at the next link, so they must be bound before it.
        bindAttribute(name, location);
    }
    const bool linked = link();
    updateStandardUniforms();
    return linked;
}
