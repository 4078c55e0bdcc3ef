#pragma once
// A real GL behind engine::gl. Each call of engine/gl/GL.h is logged as headless and then,
// when a driver is installed, handed to it with the engine's names (programs, shaders and
// textures as GL.h hands them out), which the driver maps to its own; so the GL log and
// the draw lists stay those of the headless build. Without a driver nothing is drawn.
// Render thread only.

#include <span>
#include <string>

#include "engine/gl/GL.h"

namespace engine::gl {

class Driver {
public:
    virtual ~Driver() = default;

    // False, with the driver's message, when the source does not compile or link.
    virtual bool compileShader(unsigned shader, ShaderStage stage, const std::string& source,
                               std::string& message) = 0;
    virtual void createProgram(unsigned program) = 0;
    virtual void bindAttribLocation(unsigned program, unsigned index, const std::string& name) = 0;
    virtual bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader,
                             std::string& message) = 0;
    virtual void useProgram(unsigned program) = 0;
    // Locations as GLProgram numbers them, for the program in use.
    virtual void uniform1i(int location, int value) = 0;
    virtual void uniformFloats(int location, std::span<const float> values) = 0;
    virtual void uniformMatrix4(int location, const Mat4& matrix) = 0;
    virtual void genTexture(unsigned texture) = 0;
    // Decodes the picture file and uploads it to the texture (a failure logged).
    virtual void textureImage(unsigned texture, const std::string& file) = 0;
    virtual void deleteTexture(unsigned texture) = 0;
    virtual void bindTexture(unsigned unit, unsigned texture) = 0;
    virtual void texParameter(unsigned parameter, unsigned value) = 0;
    virtual void blendFunc(unsigned source, unsigned destination) = 0;
    virtual void setCapability(unsigned capability, bool on) = 0;
    virtual void enableVertexAttribs(unsigned flags) = 0;
    virtual void vertexAttribPointer(unsigned index, int components,
                                     std::span<const float> data) = 0;
    virtual void drawArrays(unsigned mode, int first, int count) = 0;
    virtual void viewport(int x, int y, int width, int height) = 0;
    virtual void scissor(int x, int y, int width, int height) = 0;
    virtual void clear(const Color4F& colour) = 0;
    virtual void clearStencil() = 0;
    virtual void colorMask(bool write) = 0;
    virtual void stencilFunc(unsigned func, int reference, unsigned mask) = 0;
    virtual void stencilOp(unsigned stencilFail, unsigned depthFail, unsigned pass) = 0;
    // The GL context was re-created: every name the driver held is gone.
    virtual void forgetState() = 0;
};

// Not owned; null (the default) is headless. Set before the first GL name is handed out.
void setDriver(Driver* driver);
Driver* driver();

}  // namespace engine::gl
