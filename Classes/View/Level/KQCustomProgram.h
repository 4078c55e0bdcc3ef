#pragma once
// A shader program of the game's own: it knows how to build itself, so that the custom
// shader manager can build it when first asked and again when the GL context returns.
//
//   class KQWaterProgram : public KQCustomProgram { bool Rebuild() override; ... };

#include <string>
#include <utility>
#include <vector>

#include "engine/gl/GLProgram.h"

class KQCustomProgram : public engine::GLProgram {
public:
    using Attributes = std::vector<std::pair<std::string, unsigned>>;

    // Compiles, binds the attribute locations, links, looks up the standard uniforms; success.
    virtual bool Rebuild() = 0;

protected:
    KQCustomProgram() = default;

    // From inline sources: false when compiling or linking fails.
    bool BuildFromSources(const std::string& vertex, const std::string& fragment,
                          const Attributes& attributes);
    // From shader files of the assets: false only when they do not compile.
    bool BuildFromFiles(const std::string& vertexFile, const std::string& fragmentFile,
                        const Attributes& attributes);

private:
    bool Finish(const Attributes& attributes);
};
