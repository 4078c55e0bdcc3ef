#pragma once
// The uniforms a GLSL source declares, in order of declaration, each name once:
// "uniform mediump vec4 u_color, u_tint[2];" declares u_color and u_tint. Comments are
// skipped. Any text is safe; what does not read as a declaration declares nothing.

#include <string>
#include <vector>

namespace engine {

std::vector<std::string> declaredUniforms(const std::string& source);
// A program's uniforms, index = GLProgram's location: the vertex source's, then the
// fragment source's not declared before.
std::vector<std::string> programUniforms(const std::string& vertexSource,
                                         const std::string& fragmentSource);

}  // namespace engine
