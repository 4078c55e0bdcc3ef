#pragma once
// A shader program: two sources compiled, attributes bound, linked, uniforms looked up.
//
//   GLProgram* program = GLProgram::create();
//   program->initWithSources(vertexSource, fragmentSource);
//   program->bindAttribute(GLProgram::kAttribPositionName, GLProgram::kAttribPosition);
//   program->link();
//   program->updateStandardUniforms();
//   program->use();
//   program->setStandardUniforms(modelViewProjection);
//   program->setUniform(program->uniformLocation("u_color"), {1, 0, 0, 1});
//
// Headless (engine/gl/GL.h) compiling fails on an empty source or after gl::failNextCompile;
// a failure is logged. Uniform locations are stable numbers: every uniform the sources
// declare gets one, from 0 in order of declaration (vertex source first, a name declared in
// both once), the same at every build of the same sources; an undeclared name, or any name
// before linking, answers -1. Setting a uniform at location -1 does nothing.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Mat4.h"

namespace engine {

class GLProgram : public Object {
public:
    static constexpr unsigned kAttribPosition = 0;
    static constexpr unsigned kAttribColor = 1;
    static constexpr unsigned kAttribTexCoord = 2;
    static constexpr const char* kAttribPositionName = "a_position";
    static constexpr const char* kAttribColorName = "a_color";
    static constexpr const char* kAttribTexCoordName = "a_texCoord";
    // The standard uniform: the model-view-projection matrix.
    static constexpr const char* kMvpMatrixUniform = "u_mvpMatrix";

    // Autoreleased, with nothing compiled.
    static GLProgram* create();

    // Both answer false (and log) when a source cannot be read or does not compile; a
    // program built before is discarded first.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    // Before link.
    void bindAttribute(const std::string& name, unsigned index);
    // False (and logged) when the sources did not compile.
    bool link();
    // Looks up the standard uniform's location.
    void updateStandardUniforms();
    // Uploads the standard uniform to this program, which must be in use.
    void setStandardUniforms(const Mat4& modelViewProjection);
    int uniformLocation(const std::string& name) const;
    // To this program, which must be in use: one to four floats, an int, a matrix.
    void setUniform(int location, std::initializer_list<float> values);
    void setUniform(int location, int value);
    void setUniform(int location, const Mat4& matrix);
    void use();
    // Forgets the GL objects (the GL context is gone); build it again with initWith...
    void reset();

    unsigned programName() const { return m_program; }
    bool isLinked() const { return m_linked; }

protected:
    // For programs of the game's own classes, which build themselves.
    GLProgram() = default;

private:
    unsigned m_program = 0;
    unsigned m_vertexShader = 0;
    unsigned m_fragmentShader = 0;
    bool m_linked = false;
    std::vector<std::string> m_uniforms;  // index = location
    int m_mvpLocation = -1;
};

}  // namespace engine
