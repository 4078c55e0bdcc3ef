/*
 * Draws two sprites with one hand-built program and compares the GL calls of a single frame with
 * an exact sequence. The program is compiled, has its attributes bound and is linked, and then its
 * uniform locations are read. During the frame a hook in the sprite sends the uniforms, the mask
 * texture and one extra vertex attribute ahead of the draw call. The test reads all this back from
 * the shared GL log, reduced to the calls that matter here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/GLLog.h"
#include "engine/gl/GLProgram.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

using engine::GLCall;
using engine::GLProgram;

// Follows the slots 0 to 2 that position, colour and texture coordinates take, so the extra data
// does not overwrite the sprite's own.
constexpr unsigned kAttribTarget = 3;

constexpr const char* kVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec2 a_texCoordTarget;
uniform mat4 u_mvpMatrix;
void main() { gl_Position = u_mvpMatrix * a_position; })";
// Neither sampler is read in main, yet the test below demands a location for u_textureBase:
// declaring a uniform is enough to get one.
constexpr const char* kFragment = R"(uniform sampler2D u_textureBase;
uniform sampler2D u_texture;
uniform float u_time;
void main() { gl_FragColor = vec4(u_time); })";

// Draws its texture through a mask on unit 1, as the game's own programs do.
class MaskedSprite : public engine::Sprite {
public:
    // The mask is kept as a plain pointer without a retain, so it has to outlive the drawing of
    // the sprite. It must also be set before the first frame, because the draw hook dereferences
    // it.
    static MaskedSprite* create(engine::Texture* texture, engine::Texture* mask, float time) {
        auto* sprite = initialised(new MaskedSprite());
        sprite->setTexture(texture);
        sprite->setRegion({{0, 0}, texture->contentSize()}, false, texture->contentSize());
        sprite->m_mask = mask;
        sprite->m_time = time;
        return sprite;
    }

protected:
    // By the time this runs the sprite has bound its own texture to unit 0, as the expected order
    // below shows. The hook therefore adds just unit 1 and points the two samplers at units 0 and
    // 1.
    void onBeforeDraw() override {
        GLProgram* p = program();
        p->setUniform(p->uniformLocation("u_textureBase"), 0);
        p->setUniform(p->uniformLocation("u_texture"), 1);
        p->setUniform(p->uniformLocation("u_time"), {m_time});
        engine::gl::bindTexture(1, m_mask->name());
        engine::gl::enableVertexAttribs(
            engine::gl::kVertexAttribPosition | engine::gl::kVertexAttribColor |
            engine::gl::kVertexAttribTexCoord | engine::gl::vertexAttribBit(kAttribTarget));
        // Two floats for each of the four corners, to match the strip of four vertices that is
        // drawn. The vector may die with this call because the log copies the values.
        const std::vector<float> target{0, 0, 0, 1, 1, 0, 1, 1};
        engine::gl::vertexAttribPointer(kAttribTarget, 2, target);
    }

private:
    engine::Texture* m_mask = nullptr;
    float m_time = 0;
};

using CustomProgramTest = testing_support::DirectorFixture;

TEST_F(CustomProgramTest, UniformsUnitsAndExtraAttributesAppearInDrawOrder) {
    engine::FileUtils::shared().mountMemory(
        {{"a.png", testing_support::PngHeader({.width = 4, .height = 4})},
         {"b.png", testing_support::PngHeader({.width = 4, .height = 4})},
         {"maskA.png", testing_support::PngHeader({.width = 4, .height = 4})},
         {"maskB.png", testing_support::PngHeader({.width = 4, .height = 4})}});
    engine::TextureCache& textures = engine::TextureCache::shared();
    engine::Scene* scene = runScene();
    GLProgram* program = GLProgram::create();
    ASSERT_TRUE(program->initWithSources(kVertex, kFragment));
    // GL applies attribute bindings at link time, so these have to come before link().
    program->bindAttribute(GLProgram::kAttribPositionName, GLProgram::kAttribPosition);
    program->bindAttribute(GLProgram::kAttribTexCoordName, GLProgram::kAttribTexCoord);
    program->bindAttribute("a_texCoordTarget", kAttribTarget);
    ASSERT_TRUE(program->link());
    program->updateStandardUniforms();
    // Locations exist once the program is linked; asked for earlier they would all be -1.
    const int base = program->uniformLocation("u_textureBase");
    const int mask = program->uniformLocation("u_texture");
    const int time = program->uniformLocation("u_time");
    ASSERT_NE(base, -1);

    engine::Texture* a = textures.load("a.png");
    engine::Texture* b = textures.load("b.png");
    engine::Texture* maskA = textures.load("maskA.png");
    engine::Texture* maskB = textures.load("maskB.png");
    MaskedSprite* first = MaskedSprite::create(a, maskA, 0.25f);
    MaskedSprite* second = MaskedSprite::create(b, maskB, 0.75f);
    first->setProgram(program);
    second->setProgram(program);
    scene->addChild(first);
    scene->addChild(second);
    // Drops what building and loading recorded, so the texture binds read below come from the
    // frame.
    engine::GLLog::shared().clear();
    frames(1);

    std::vector<std::string> seen;
    const long long name = program->programName();
    for (const GLCall& call : engine::GLLog::shared().calls()) {
        // The prefix test takes uniform1i and uniform1f but not uniform4f or uniformMatrix4fv. The
        // first argument is the program and the second the location, so calls of other programs
        // are left out.
        const bool ours =
            call.op.rfind("uniform1", 0) == 0 && call.args[0] == name && call.args[1] != -1;
        // Pointers for the sprite's own attributes are left out; the one for slot 3 is kept.
        if (ours || call.op == "bindTexture" || call.op == "drawArrays" ||
            (call.op == "vertexAttribPointer" && call.args[0] == kAttribTarget)) {
            std::string line = call.op;
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                line += " " + std::to_string(call.args[i]);
            }
            // Floats are stored in values, apart from the integer args. std::to_string prints six
            // decimals, so 0.25 reads "0.250000".
            if (call.op == "uniform1f") {
                line += " = " + std::to_string(call.values[0]);
            }
            seen.push_back(line);
        }
    }
    auto tex = [](engine::Texture* t) { return std::to_string(t->name()); };
    auto loc = [&](int l) { return std::to_string(name) + " " + std::to_string(l); };
    // Both sprites share the program, yet the second sends the sampler units again although they
    // did not change: uniform calls are not filtered for repeats. In "drawArrays 5 0 4" the 5 is
    // the triangle strip, 0 the first vertex and 4 the count.
    const std::vector<std::string> expected = {
        "bindTexture 0 " + tex(a),
        "uniform1i " + loc(base) + " 0",
        "uniform1i " + loc(mask) + " 1",
        "uniform1f " + loc(time) + " = 0.250000",
        "bindTexture 1 " + tex(maskA),
        "vertexAttribPointer 3 2",
        "drawArrays 5 0 4",
        "bindTexture 0 " + tex(b),
        "uniform1i " + loc(base) + " 0",
        "uniform1i " + loc(mask) + " 1",
        "uniform1f " + loc(time) + " = 0.750000",
        "bindTexture 1 " + tex(maskB),
        "vertexAttribPointer 3 2",
        "drawArrays 5 0 4",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
