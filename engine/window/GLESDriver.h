#pragma once
// engine::gl on a real GLES 2 context: the engine's names mapped to the context's, uniform
// locations as GLProgram numbers them mapped to the linked program's, vertex data copied
// (client-side arrays), and the design area's projection put in front of every program's
// model-view-projection matrix, which the engine fills with the model-view alone. A new
// texture holds one white pixel until its picture is uploaded (decoded by SDL2_image,
// its colours premultiplied by alpha as the engine's blending expects). A texture drawn into
// becomes a framebuffer of its own (with a stencil), drawn top row first as pictures are
// uploaded. While an alpha threshold is set, every draw goes through the driver's own
// program, which drops the fragments whose alpha does not exceed it. The context must be
// current.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gl/GLDriver.h"
#include "engine/math/Geometry.h"

namespace engine {

class GLESDriver : public gl::Driver {
public:
    // Design units (origin bottom left) onto the whole viewport; top down: the top row first
    // in memory, as a texture drawn into must be.
    void setDesignSize(Size design, bool topDown = false);
    // Draws go into the texture, given storage of that many pixels the first time; 0: the
    // window.
    void bindTarget(unsigned texture, int width, int height);
    // A texture drawn into: its straight RGBA rows from the top; empty when it never was.
    std::vector<std::uint8_t> readTarget(unsigned texture, int width, int height);
    // Nothing: draws as their programs draw.
    void setAlphaThreshold(std::optional<float> threshold);
    // The pixels of the current target, RGBA rows from the bottom (read-back).
    std::vector<std::uint8_t> readPixels(int x, int y, int width, int height) const;
    // A texture of the caller's own under a name the engine does not hand out, from straight
    // (not premultiplied) RGBA rows from the top, `pitch` bytes apart.
    void adoptTexture(unsigned texture, int width, int height, int pitch,
                      const std::uint8_t* pixels);
    // The context's name of an engine texture, 0 when unknown.
    unsigned textureName(unsigned texture) const;

    bool compileShader(unsigned shader, gl::ShaderStage stage, const std::string& source,
                       std::string& message) override;
    void createProgram(unsigned program) override;
    void bindAttribLocation(unsigned program, unsigned index, const std::string& name) override;
    bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader,
                     std::string& message) override;
    void useProgram(unsigned program) override;
    void uniform1i(int location, int value) override;
    void uniformFloats(int location, std::span<const float> values) override;
    void uniformMatrix4(int location, const Mat4& matrix) override;
    void genTexture(unsigned texture) override;
    void textureImage(unsigned texture, const std::string& file) override;
    void deleteTexture(unsigned texture) override;
    void bindTexture(unsigned unit, unsigned texture) override;
    void texParameter(unsigned parameter, unsigned value) override;
    void blendFunc(unsigned source, unsigned destination) override;
    void setCapability(unsigned capability, bool on) override;
    void enableVertexAttribs(unsigned flags) override;
    void vertexAttribPointer(unsigned index, int components, std::span<const float> data) override;
    void drawArrays(unsigned mode, int first, int count) override;
    void viewport(int x, int y, int width, int height) override;
    void scissor(int x, int y, int width, int height) override;
    void clear(const Color4F& colour) override;
    void clearStencil() override;
    void colorMask(bool write) override;
    void stencilFunc(unsigned func, int reference, unsigned mask) override;
    void stencilOp(unsigned stencilFail, unsigned depthFail, unsigned pass) override;
    void forgetState() override;

private:
    static constexpr unsigned kAttribCount = 8;  // the least GLES 2 offers

    struct Shader {
        unsigned name = 0;
        std::string source;
    };
    struct Program {
        unsigned name = 0;
        std::vector<int> locations;  // by GLProgram's location
        int mvpLocation = -1;        // GLProgram's location of the standard matrix
    };

    struct Target {
        unsigned framebuffer = 0;
        unsigned stencil = 0;  // renderbuffer
    };

    int realLocation(int location) const;
    // The driver's alpha-test program, built on first use; 0 (logged) when it fails.
    unsigned alphaTestProgram();
    // Premultiplies the straight RGBA rows and uploads them to the texture.
    void upload(unsigned texture, int width, int height, int pitch, const std::uint8_t* pixels);

    std::map<unsigned, Shader> m_shaders;
    std::map<unsigned, Program> m_programs;
    std::map<unsigned, unsigned> m_textures;
    std::map<unsigned, Target> m_targets;  // by engine texture
    unsigned m_program = 0;
    Mat4 m_modelView;  // the last standard matrix given
    unsigned m_attribFlags = 0;
    std::optional<float> m_alphaThreshold;
    unsigned m_alphaTestProgram = 0;
    int m_alphaTestMvp = -1;
    int m_alphaTestThreshold = -1;
    int m_alphaTestTextured = -1;
    std::array<std::vector<float>, kAttribCount> m_attribData;
    Mat4 m_projection;
};

}  // namespace engine
