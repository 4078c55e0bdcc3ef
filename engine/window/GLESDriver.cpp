/*
 * Carries out the engine's GL calls on the current context. Each engine name is looked up in a map
 * to find the context's own, and each uniform location goes through the table linkProgram fills
 * for the program in use. Pictures pass through upload, which premultiplies them, and readTarget
 * undoes that for pixels read back. The projection, the last model-view and the attribute flags
 * are kept between calls, so that drawArrays can repeat a draw's set-up with the alpha-test
 * program in place of the engine's.
 */
#include "GLESDriver.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/GLProgram.h"
#include "engine/gl/ProgramCache.h"
#include "engine/gl/ShaderUniforms.h"

namespace engine {

namespace {

// Serves shaders and programs alike, as the caller passes the matching pair of GL getters. The log
// is cut at its first NUL and loses its trailing newlines and spaces; if nothing is left, a fixed
// text stands in.
template <class Query, class Fetch>
std::string infoLog(unsigned object, Query query, Fetch fetch) {
    GLint length = 0;
    query(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    fetch(object, length, nullptr, text.data());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "(no message)" : text;
}

// Drops what does not exceed the threshold, as a clip's stencil with one must; over the
// sprite programs' vertex stage.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_threshold;
uniform float u_textured;
void main() {
    vec4 color = v_color * mix(vec4(1.0), texture2D(u_texture, v_texCoord), u_textured);
    if (color.a <= u_threshold) {
        discard;
    }
    gl_FragColor = color;
}
)";

// The shader's name, else 0 with the driver's message.
GLuint compiled(gl::ShaderStage stage, const std::string& source, std::string& message) {
    const GLuint name =
        glCreateShader(stage == gl::ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(name, 1, &text, nullptr);
    glCompileShader(name);
    GLint ok = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the object is deleted.
        message = infoLog(name, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(name);
        return 0;
    }
    return name;
}

}  // namespace

// Maps design units to clip space, which runs from -1 to 1. With a width of 200, x = 50 becomes 50
// * 2 / 200 - 1 = -0.5. Top down, the y scale is negative, so y = 0 lands at 1 and the design's
// top edge at -1, GL's first row. An engine program sees the new projection only when its standard
// matrix is next uploaded.
void GLESDriver::setDesignSize(Size design, bool topDown) {
    // A size of zero or less counts as 1, so that the divisions below stay finite.
    const float w = design.width > 0 ? design.width : 1;
    const float h = design.height > 0 ? design.height : 1;
    m_projection = topDown ? Mat4::translation(-1, 1) * Mat4::scaling(2 / w, -2 / h)
                           : Mat4::translation(-1, -1) * Mat4::scaling(2 / w, 2 / h);
}

// The first call for a texture replaces its storage with an undefined picture of the given size
// and records a framebuffer for it. Later calls only bind that framebuffer and ignore the size.
// The viewport and the projection are left to the caller.
void GLESDriver::bindTarget(unsigned texture, int width, int height) {
    if (texture == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const auto found = m_targets.find(texture);
    if (found != m_targets.end()) {
        glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
        return;
    }
    Target& target = m_targets[texture];
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, textureName(texture));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // The stencil has to match the texture's size, as GLES 2 wants the attachments of a
    // framebuffer to be equally large.
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           textureName(texture), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log(kLogError, "window: texture " + std::to_string(texture) +
                           " cannot be drawn into: its framebuffer is incomplete");
    }
}

std::vector<std::uint8_t> GLESDriver::readTarget(unsigned texture, int width, int height) {
    const auto found = m_targets.find(texture);
    if (found == m_targets.end()) {
        return {};
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
    // No flip is needed here, unlike for the window: a target drawn with the top-down projection
    // has its top row first in GL's order.
    std::vector<std::uint8_t> pixels = readPixels(0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // Drawn premultiplied; saved straight.
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        // Divides the alpha out again, rounded to nearest: a channel of 64 at alpha 128 gives (64
        // * 255 + 64) / 128 = 128. The cap at 255 is for a channel above its alpha, as additive
        // blending can leave it. Pixels with alpha 0 stay as they are, since there is nothing to
        // divide by.
        const unsigned alpha = pixels[at + 3];
        for (std::size_t channel = 0; channel < 3 && alpha > 0; ++channel) {
            pixels[at + channel] = static_cast<std::uint8_t>(
                std::min(255u, (pixels[at + channel] * 255u + alpha / 2) / alpha));
        }
    }
    return pixels;
}

void GLESDriver::setAlphaThreshold(std::optional<float> threshold) {
    m_alphaThreshold = threshold;
}

// Built by the first draw that has a threshold, then kept until forgetState.
unsigned GLESDriver::alphaTestProgram() {
    if (m_alphaTestProgram != 0) {
        return m_alphaTestProgram;
    }
    std::string message;
    const GLuint vertex =
        compiled(gl::ShaderStage::Vertex, ProgramCache::spriteVertexSource(), message);
    const GLuint fragment =
        vertex ? compiled(gl::ShaderStage::Fragment, kAlphaTestFragment, message) : 0;
    if (fragment == 0) {
        log(kLogError, "window: the alpha-test shader does not compile: " + message);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Indices take effect at the link, so they are bound before it. They are the engine's own
    // numbers, which lets the arrays already set for the engine's program feed this one too.
    glBindAttribLocation(program, GLProgram::kAttribPosition, "a_position");
    glBindAttribLocation(program, GLProgram::kAttribColor, "a_color");
    glBindAttribLocation(program, GLProgram::kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log(kLogError, "window: the alpha-test program does not link: " +
                           infoLog(program, glGetProgramiv, glGetProgramInfoLog));
        return 0;
    }
    m_alphaTestProgram = program;
    m_alphaTestMvp = glGetUniformLocation(program, "u_mvpMatrix");
    m_alphaTestThreshold = glGetUniformLocation(program, "u_threshold");
    m_alphaTestTextured = glGetUniformLocation(program, "u_textured");
    // glUniform1i acts on the program in use, so this one is made current to point its sampler at
    // unit 0. It stays current; drawArrays goes on with it and then returns to the engine's.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

std::vector<std::uint8_t> GLESDriver::readPixels(int x, int y, int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Packs the rows without padding, to match the width * 4 bytes a row that the buffer is sized
    // for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// 0 is GL's default texture, so binding a name that is not held amounts to unbinding.
unsigned GLESDriver::textureName(unsigned texture) const {
    const auto found = m_textures.find(texture);
    return found == m_textures.end() ? 0 : found->second;
}

bool GLESDriver::compileShader(unsigned shader, gl::ShaderStage stage, const std::string& source,
                               std::string& message) {
    const GLuint name = compiled(stage, source, message);
    if (name == 0) {
        return false;
    }
    // The source is kept beside the name because linkProgram reads the uniforms out of it. A
    // shader that fails to compile is not recorded.
    m_shaders[shader] = {name, source};
    return true;
}

void GLESDriver::createProgram(unsigned program) {
    // The table of locations is empty until linkProgram fills it, and until then realLocation
    // gives -1.
    m_programs[program] = {glCreateProgram(), {}, -1};
}

// Takes effect at the next link only, so it has to be called before linkProgram.
void GLESDriver::bindAttribLocation(unsigned program, unsigned index, const std::string& name) {
    glBindAttribLocation(m_programs[program].name, index, name.c_str());
}

bool GLESDriver::linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader,
                             std::string& message) {
    Program& linked = m_programs[program];
    const Shader& vertex = m_shaders[vertexShader];
    const Shader& fragment = m_shaders[fragmentShader];
    glAttachShader(linked.name, vertex.name);
    glAttachShader(linked.name, fragment.name);
    glLinkProgram(linked.name);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked.name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        message = infoLog(linked.name, glGetProgramiv, glGetProgramInfoLog);
        return false;
    }
    // The engine's location is a uniform's place in the list programUniforms gives. If the
    // standard matrix comes second, mvpLocation is 1 and locations[1] holds the context's number
    // for it. A uniform the GLSL compiler dropped is stored as -1 but keeps its place, so that
    // those after it do not shift.
    linked.locations.clear();
    linked.mvpLocation = -1;
    for (const std::string& uniform : programUniforms(vertex.source, fragment.source)) {
        if (uniform == GLProgram::kMvpMatrixUniform) {
            linked.mvpLocation = static_cast<int>(linked.locations.size());
        }
        linked.locations.push_back(glGetUniformLocation(linked.name, uniform.c_str()));
    }
    return true;
}

void GLESDriver::useProgram(unsigned program) {
    // The engine's name, not the context's: realLocation and uniformMatrix4 look the program up by
    // it, and drawArrays comes back to it.
    m_program = program;
    glUseProgram(m_programs[program].name);
}

// Translates for the program in use, so useProgram has to come before the uniform calls. GL
// silently ignores an upload to location -1, which makes an unknown program or an out-of-range
// location harmless to the draw.
int GLESDriver::realLocation(int location) const {
    const auto found = m_programs.find(m_program);
    if (found == m_programs.end() || location < 0 ||
        location >= static_cast<int>(found->second.locations.size())) {
        return -1;
    }
    return found->second.locations[static_cast<std::size_t>(location)];
}

void GLESDriver::uniform1i(int location, int value) {
    glUniform1i(realLocation(location), value);
}

// The span must hold one to four values, as the last case reads four.
void GLESDriver::uniformFloats(int location, std::span<const float> values) {
    const int real = realLocation(location);
    switch (values.size()) {
        case 1:
            glUniform1f(real, values[0]);
            break;
        case 2:
            glUniform2f(real, values[0], values[1]);
            break;
        case 3:
            glUniform3f(real, values[0], values[1], values[2]);
            break;
        default:
            glUniform4f(real, values[0], values[1], values[2], values[3]);
            break;
    }
}

// Only the standard matrix gets the projection in front; another goes up as given. The bare
// model-view is remembered, so that drawArrays can build the same product for the alpha-test
// program.
void GLESDriver::uniformMatrix4(int location, const Mat4& matrix) {
    const bool standard = m_programs[m_program].mvpLocation == location;
    if (standard) {
        m_modelView = matrix;
    }
    const Mat4 uploaded = standard ? m_projection * matrix : matrix;
    glUniformMatrix4fv(realLocation(location), 1, GL_FALSE, uploaded.m.data());
}

void GLESDriver::genTexture(unsigned texture) {
    GLuint name = 0;
    glGenTextures(1, &name);
    m_textures[texture] = name;
    static constexpr unsigned char kWhite[4] = {255, 255, 255, 255};
    // The engine remembers what unit 0 holds: it gets it back.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
    // GL's default filter expects mipmaps, and a texture without them samples as black. Clamping
    // is what GLES 2 asks for when a picture's sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// A file that cannot be read or decoded leaves the texture as it was, which for a new one is the
// white pixel.
void GLESDriver::textureImage(unsigned texture, const std::string& file) {
    const std::optional<std::string> bytes = FileUtils::shared().readAll(file);
    if (!bytes) {
        return;  // FileUtils logged it
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 has SDL2_image close the stream, also on failure. The stream only points into bytes,
    // which must therefore live until the decoding is done.
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    SDL_Surface* rgba =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log(kLogError, "window: the picture " + file + " does not decode: " + IMG_GetError());
        return;
    }
    upload(texture, rgba->w, rgba->h, rgba->pitch, static_cast<const std::uint8_t*>(rgba->pixels));
    SDL_FreeSurface(rgba);
}

void GLESDriver::adoptTexture(unsigned texture, int width, int height, int pitch,
                              const std::uint8_t* pixels) {
    // Registers the name first, as upload finds the texture through textureName.
    genTexture(texture);
    upload(texture, width, height, pitch, pixels);
}

void GLESDriver::upload(unsigned texture, int width, int height, int pitch,
                        const std::uint8_t* pixels) {
    std::vector<std::uint8_t> premultiplied(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // Source rows are pitch bytes apart, while the copy is packed.
        const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        std::uint8_t* to = premultiplied.data() + static_cast<std::size_t>(row) * width * 4;
        for (int x = 0; x < width * 4; x += 4) {
            const unsigned alpha = from[x + 3];
            for (int channel = 0; channel < 3; ++channel) {
                // Adding 127 rounds to nearest: 200 at alpha 200 gives (40000 + 127) / 255 = 157,
                // where plain division gives 156.
                to[x + channel] =
                    static_cast<std::uint8_t>((from[x + channel] * alpha + 127) / 255);
            }
            to[x + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, textureName(texture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// A texture that was drawn into takes its framebuffer and stencil with it. Names that are not held
// are passed over.
void GLESDriver::deleteTexture(unsigned texture) {
    const auto target = m_targets.find(texture);
    if (target != m_targets.end()) {
        glDeleteFramebuffers(1, &target->second.framebuffer);
        glDeleteRenderbuffers(1, &target->second.stencil);
        m_targets.erase(target);
    }
    const auto found = m_textures.find(texture);
    if (found != m_textures.end()) {
        glDeleteTextures(1, &found->second);
        m_textures.erase(found);
    }
}

void GLESDriver::bindTexture(unsigned unit, unsigned texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, textureName(texture));
    // Unit 0 is made active again because texParameter and the uploads act on the active unit; a
    // texture's parameters can thus be set only while it is bound to unit 0.
    glActiveTexture(GL_TEXTURE0);
}

void GLESDriver::texParameter(unsigned parameter, unsigned value) {
    glTexParameteri(GL_TEXTURE_2D, parameter, static_cast<GLint>(value));
}

void GLESDriver::blendFunc(unsigned source, unsigned destination) {
    glBlendFunc(source, destination);
}

void GLESDriver::setCapability(unsigned capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// One bit for each attribute index: flags of 5 turn on 0 and 2 and turn the others off. drawArrays
// reads the kept flags to tell whether the draw is textured.
void GLESDriver::enableVertexAttribs(unsigned flags) {
    m_attribFlags = flags;
    for (unsigned index = 0; index < kAttribCount; ++index) {
        (flags & (1u << index)) ? glEnableVertexAttribArray(index)
                                : glDisableVertexAttribArray(index);
    }
}

void GLESDriver::vertexAttribPointer(unsigned index, int components, std::span<const float> data) {
    if (index >= kAttribCount) {
        return;
    }
    // For a client-side array GL keeps only the pointer and reads through it at the draw, so the
    // floats are copied to a place that lasts until the next call for this index. A stride of 0
    // means tightly packed: 8 floats of 2 components are 4 vertices.
    m_attribData[index].assign(data.begin(), data.end());
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, m_attribData[index].data());
}

void GLESDriver::drawArrays(unsigned mode, int first, int count) {
    if (!m_alphaThreshold || alphaTestProgram() == 0) {
        glDrawArrays(mode, first, count);
        return;
    }
    // The swap lasts for this one draw. The alpha-test program has uniforms of its own, so the
    // matrix, the threshold and the textured switch are given to it each time.
    glUseProgram(m_alphaTestProgram);
    const Mat4 mvp = m_projection * m_modelView;
    glUniformMatrix4fv(m_alphaTestMvp, 1, GL_FALSE, mvp.m.data());
    glUniform1f(m_alphaTestThreshold, *m_alphaThreshold);
    // At 0 the shader's mix gives plain white in place of the texture, which leaves the vertex
    // colour alone.
    glUniform1f(m_alphaTestTextured, (m_attribFlags & gl::kVertexAttribTexCoord) ? 1.0f : 0.0f);
    glDrawArrays(mode, first, count);
    // The engine still counts on its own program being in use, and its next uniform calls would
    // otherwise reach the wrong one.
    glUseProgram(m_programs[m_program].name);
}

void GLESDriver::viewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

void GLESDriver::scissor(int x, int y, int width, int height) {
    glScissor(x, y, width, height);
}

// glClear obeys the scissor box and the write masks, so under colorMask(false) the colours stay.
void GLESDriver::clear(const Color4F& colour) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLESDriver::clearStencil() {
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// With writing off, draws can still change the stencil, so a shape can be marked there without
// being seen.
void GLESDriver::colorMask(bool write) {
    const GLboolean on = write ? GL_TRUE : GL_FALSE;
    glColorMask(on, on, on, on);
}

void GLESDriver::stencilFunc(unsigned func, int reference, unsigned mask) {
    glStencilFunc(func, reference, mask);
}

void GLESDriver::stencilOp(unsigned stencilFail, unsigned depthFail, unsigned pass) {
    glStencilOp(stencilFail, depthFail, pass);
}

// Drops the records without deleting anything in GL, as names from a lost context mean nothing in
// a new one. With m_alphaTestProgram at 0, the next draw with a threshold builds that program
// again.
void GLESDriver::forgetState() {
    m_shaders.clear();
    m_programs.clear();
    m_textures.clear();
    m_targets.clear();
    m_program = 0;
    m_alphaTestProgram = 0;
}

}  // namespace engine
