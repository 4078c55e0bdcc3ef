// A shader program built from any source text (shader files are assets): the uniform scan
// must end, give each declared name one location, and the locations must be the same at the
// next build of the same sources.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/gl/GLProgram.h"
#include "engine/gl/ShaderUniforms.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string source = fuzz_support::Bytes(data, size);
    const std::vector<std::string> names = engine::declaredUniforms(source);
    engine::Rc<engine::GLProgram> program(engine::GLProgram::create());
    if (!program->initWithSources(source, source) || !program->link()) {
        return 0;
    }
    std::vector<int> locations;
    for (const std::string& name : names) {
        locations.push_back(program->uniformLocation(name));
    }
    program->initWithSources(source, source);
    program->link();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (locations[i] != static_cast<int>(i) ||
            program->uniformLocation(names[i]) != locations[i]) {
            fuzz_support::Finding("uniform locations are not stable numbers in declaration order");
        }
    }
    return 0;
}
