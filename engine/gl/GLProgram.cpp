/*
 * Builds a shader program through engine::gl and sets its uniforms by number. initWithSources
 * obtains the GL names and the list of uniform names, link opens that list to lookups, and
 * updateStandardUniforms stores the matrix location that setStandardUniforms uploads to, so the
 * calls must come in that order. A location is an index into the list read from the sources, not a
 * number GL returned.
 */
#include "GLProgram.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/gl/GL.h"
#include "engine/gl/ShaderUniforms.h"

namespace engine {

GLProgram* GLProgram::create() {
    auto* program = new GLProgram;
    program->autorelease();
    return program;
}

bool GLProgram::initWithSources(const std::string& vertexSource,
                                const std::string& fragmentSource) {
    // A failed build keeps nothing of the previous one: no uniform names, not linked, matrix
    // location -1. m_program still holds the new name after a failure.
    reset();
    m_program = gl::createProgram();
    m_vertexShader = gl::compileShader(gl::ShaderStage::Vertex, vertexSource);
    m_fragmentShader = gl::compileShader(gl::ShaderStage::Fragment, fragmentSource);
    // Shader name 0 means the compile failed. When both fail, the message names the vertex shader.
    if (m_vertexShader == 0 || m_fragmentShader == 0) {
        log(kLogError, std::string("GL program ") + std::to_string(m_program) + ": the " +
                           (m_vertexShader == 0 ? "vertex" : "fragment") +
                           " shader does not compile");
        return false;
    }
    m_uniforms = programUniforms(vertexSource, fragmentSource);
    return true;
}

bool GLProgram::initWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    // FileUtils logs a file it cannot read.
    const std::optional<std::string> vertexSource = FileUtils::shared().readAll(vertexFile);
    const std::optional<std::string> fragmentSource = FileUtils::shared().readAll(fragmentFile);
    if (!vertexSource || !fragmentSource) {
        // initWithSources, which otherwise does the reset, is not reached on this path.
        reset();
        return false;
    }
    return initWithSources(*vertexSource, *fragmentSource);
}

void GLProgram::bindAttribute(const std::string& name, unsigned index) {
    gl::bindAttribLocation(m_program, index, name);
}

bool GLProgram::link() {
    // The shader names go in as they are, 0 included, so link may be called after a failed build
    // and answers through its result.
    m_linked = gl::linkProgram(m_program, m_vertexShader, m_fragmentShader);
    if (!m_linked) {
        log(kLogError, "GL program " + std::to_string(m_program) +
                           ": cannot link, its shaders did not compile");
    }
    return m_linked;
}

void GLProgram::updateStandardUniforms() {
    // Run before link this stores -1, and setStandardUniforms then uploads nothing.
    m_mvpLocation = uniformLocation(kMvpMatrixUniform);
}

void GLProgram::setStandardUniforms(const Mat4& modelViewProjection) {
    setUniform(m_mvpLocation, modelViewProjection);
}

int GLProgram::uniformLocation(const std::string& name) const {
    if (!m_linked) {
        return -1;
    }
    // With m_uniforms {"u_mvpMatrix", "u_texture"}, "u_texture" answers 1 and "u_color" answers
    // -1.
    const auto found = std::find(m_uniforms.begin(), m_uniforms.end(), name);
    return found == m_uniforms.end() ? -1 : static_cast<int>(found - m_uniforms.begin());
}

void GLProgram::setUniform(int location, std::initializer_list<float> values) {
    if (location >= 0) {
        gl::uniformFloats(location, std::span<const float>(values.begin(), values.size()));
    }
}

void GLProgram::setUniform(int location, int value) {
    if (location >= 0) {
        gl::uniform1i(location, value);
    }
}

void GLProgram::setUniform(int location, const Mat4& matrix) {
    if (location >= 0) {
        gl::uniformMatrix4(location, matrix);
    }
}

void GLProgram::use() {
    gl::useProgram(m_program);
}

// Drops the numbers without any GL call.
void GLProgram::reset() {
    m_program = 0;
    m_vertexShader = 0;
    m_fragmentShader = 0;
    m_linked = false;
    m_uniforms.clear();
    m_mvpLocation = -1;
}

}  // namespace engine
