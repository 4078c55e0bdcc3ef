#pragma once
// The only way engine and game code touch GL. Headless, each call is recorded in GLLog (op
// names as the functions', vertex data copied) and names are handed out from 1 upwards.
//
//   gl::useProgram(program);
//   gl::bindTexture(0, texture);
//   gl::blendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
//   gl::vertexAttribPointer(GLProgram::kAttribPosition, 3, positions);
//   gl::drawArrays(gl::kTriangleStrip, 0, 4);
//
// The state calls (useProgram, bindTexture, blendFunc, enable, disable, enableVertexAttribs)
// remember what is set and skip a call that would change nothing; forgetState (also logged),
// after the GL context was re-created, makes the next of each go through. Uniform calls record the
// program in use before the location. Render thread only.

#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"

namespace engine::gl {

enum class ShaderStage { Vertex, Fragment };

void forgetState();

// Programs and shaders share one name space. compileShader answers 0 when the source does
// not compile: headless, an empty source, or any source after failNextCompile (once).
unsigned createProgram();
unsigned compileShader(ShaderStage stage, const std::string& source);
void failNextCompile();
void bindAttribLocation(unsigned program, unsigned index, const std::string& name);
// False when either shader is 0.
bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader);
void useProgram(unsigned program);

void uniform1i(int location, int value);
// One to four floats: "uniform1f" to "uniform4f".
void uniformFloats(int location, std::span<const float> values);
void uniformMatrix4(int location, const Mat4& matrix);

unsigned genTexture();
void deleteTexture(unsigned texture);
void bindTexture(unsigned unit, unsigned texture);
// For the texture bound to unit 0.
void texParameter(unsigned parameter, unsigned value);

void blendFunc(unsigned source, unsigned destination);
void enable(unsigned capability);
void disable(unsigned capability);

// Flags of GLConstants.h: those set are enabled, the others disabled.
void enableVertexAttribs(unsigned flags);
// Tightly packed floats, `components` per vertex.
void vertexAttribPointer(unsigned index, int components, std::span<const float> data);
void drawArrays(unsigned mode, int first, int count);

// Only a drawing backend calls these (headless nothing does): pixels from the bottom left.
void viewport(int x, int y, int width, int height);
void scissor(int x, int y, int width, int height);
// The colour and stencil buffers of the current target.
void clear(const Color4F& colour);
void clearStencil();
void colorMask(bool write);
void stencilFunc(unsigned func, int reference, unsigned mask);
void stencilOp(unsigned stencilFail, unsigned depthFail, unsigned pass);

// The picture file (a FileUtils path) of a texture just made or re-made: a driver decodes and
// uploads it. Headless textures hold no pixels, so it does nothing and logs nothing.
void textureImage(unsigned texture, const std::string& file);

// Drops the remembered state and restarts the names (engine::resetForTests()).
void purgeState();

}  // namespace engine::gl
