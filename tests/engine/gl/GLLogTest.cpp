/*
 * Checks the recording GL layer, which turns calls into log entries and hands out object names
 * without a real driver. The wrappers also remember the current state, so a call that changes
 * nothing leaves no entry until that state is forgotten. Names, log and state are shared by the
 * whole process, which is why the tests start from a fresh engine and one of them checks that a
 * reset restores the start. The last test runs in a child process, because what it examines
 * happens while the process exits.
 */
#include "engine/gl/GLLog.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "engine/EngineReset.h"
#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/ProgramCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

namespace gl = engine::gl;

using GLLogTest = testing_support::FreshEngineFixture;

TEST_F(GLLogTest, RecordsEveryCallWithCopiedVertexDataAsStableText) {
    std::vector<float> quad{0, 0, 1, 0, 0, 1, 1, 1};
    gl::useProgram(3);
    const float color[] = {1, 0, 0.5f, 1};
    // The number of floats picks the entry, so four give uniform4f. The program is not passed: it
    // is the one last put in use, here 3, and it becomes the first argument of the entry.
    gl::uniformFloats(1, color);
    gl::uniform1i(2, 0);
    gl::bindTexture(0, 2);
    gl::blendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    gl::enableVertexAttribs(gl::kVertexAttribPosition | gl::kVertexAttribTexCoord);
    gl::vertexAttribPointer(0, 2, quad);
    quad.assign(8, 9.0f);  // the log keeps what was passed
    gl::drawArrays(gl::kTriangleStrip, 0, 4);
    gl::bindAttribLocation(3, 1, "a_color");
    // An entry prints its integers, then any floats after a bar, then any text in quotes. The 5 of
    // enableVertexAttribs is the position bit 1 joined with the texture coordinate bit 4.
    EXPECT_EQ(engine::GLLog::shared().toText(),
              "useProgram 3\n"
              "uniform4f 3 1 | 1 0 0.5 1\n"
              "uniform1i 3 2 0\n"
              "bindTexture 0 2\n"
              "blendFunc 770 771\n"
              "enableVertexAttribs 5\n"
              "vertexAttribPointer 0 2 | 0 0 1 0 0 1 1 1\n"
              "drawArrays 5 0 4\n"
              "bindAttribLocation 3 1 \"a_color\"\n");
    EXPECT_EQ(engine::GLLog::shared().calls()[1],
              (engine::GLCall{"uniform4f", {3, 1}, {1, 0, 0.5f, 1}}));
    engine::GLLog::shared().clear();
    EXPECT_TRUE(engine::GLLog::shared().calls().empty());
}

TEST_F(GLLogTest, StateCallsThatChangeNothingAreSkippedUntilTheStateIsForgotten) {
    gl::useProgram(3);
    gl::useProgram(3);
    gl::bindTexture(0, 2);
    gl::bindTexture(0, 2);
    // Bindings are remembered per unit, so the same texture on unit 1 is a change and is recorded.
    gl::bindTexture(1, 2);
    gl::blendFunc(gl::kOne, gl::kOneMinusSrcAlpha);
    gl::blendFunc(gl::kOne, gl::kOneMinusSrcAlpha);
    gl::enable(gl::kBlend);
    gl::enable(gl::kBlend);
    // Recorded although nothing enabled the scissor test before: the starting state is not assumed
    // to be off.
    gl::disable(gl::kScissorTest);
    gl::enableVertexAttribs(7);
    gl::enableVertexAttribs(7);
    // Leaves an entry of its own, after which program 3 and blending are sent again although both
    // were already set.
    gl::forgetState();
    gl::useProgram(3);
    gl::enable(gl::kBlend);
    EXPECT_EQ(engine::GLLog::shared().toText(),
              "useProgram 3\n"
              "bindTexture 0 2\n"
              "bindTexture 1 2\n"
              "blendFunc 1 771\n"
              "enable 3042\n"
              "disable 3089\n"
              "enableVertexAttribs 7\n"
              "forgetState\n"
              "useProgram 3\n"
              "enable 3042\n");
}

TEST_F(GLLogTest, NamesCountFromOnePerKindAndCompilingFailsAsTheHeadlessDriverSays) {
    EXPECT_EQ(gl::genTexture(), 1u);
    EXPECT_EQ(gl::genTexture(), 2u);
    // Programs and shaders share one sequence, as in GL, while textures have their own. Program 1
    // is therefore followed by shader 2.
    EXPECT_EQ(gl::createProgram(), 1u);
    EXPECT_EQ(gl::compileShader(gl::ShaderStage::Vertex, "void main() {}"), 2u);
    // An empty source fails with name 0 and uses up no name, so the next shader that compiles is
    // 3.
    EXPECT_EQ(gl::compileShader(gl::ShaderStage::Fragment, ""), 0u);
    // Good for one compile: the next fails, and the same source compiles right after it.
    gl::failNextCompile();
    EXPECT_EQ(gl::compileShader(gl::ShaderStage::Fragment, "void main() {}"), 0u);
    EXPECT_EQ(gl::compileShader(gl::ShaderStage::Fragment, "void main() {}"), 3u);
    EXPECT_TRUE(gl::linkProgram(1, 2, 3));
    EXPECT_FALSE(gl::linkProgram(1, 2, 0));
    // Entries 0 to 3 are the two textures, the program and the vertex shader. Entry 4 is the empty
    // fragment shader, which shows that a failed compile is logged too, with 0 as its name.
    EXPECT_EQ(engine::GLLog::shared().calls()[4],
              (engine::GLCall{"compileShader", {0}, {}, "fragment"}));
}

TEST_F(GLLogTest, AScriptedSessionGivesTheSameLogAfterEachReset) {
    // Covers building, drawing and both reloads, so that object names handed out late in the
    // session end up in the text as well.
    const auto session = [this] {
        asset("tile.png", testing_support::ImageFile("tile.png"));
        engine::GLProgram* sprite =
            engine::ProgramCache::shared().program(engine::ProgramCache::kSprite);
        engine::Texture* tile = engine::TextureCache::shared().load("tile.png");
        if (!tile) {
            return std::string("no tile");
        }
        sprite->use();
        sprite->setStandardUniforms({});
        gl::bindTexture(0, tile->name());
        gl::drawArrays(gl::kTriangleStrip, 0, 4);
        engine::ProgramCache::shared().reloadDefaults();
        engine::TextureCache::shared().reloadAll();
        return engine::GLLog::shared().toText();
    };
    const std::string first = session();
    // The log contains object names, so the second text can match only if the reset also restarts
    // the name counters, empties the caches and clears the log.
    engine::resetForTests();
    EngineFixture::SetUp();  // the asset tree again
    EXPECT_EQ(session(), first);
}

TEST_F(GLLogTest, UniformFloatsTakeOneToFourValues) {
    // One value above the range; there is no GL uniform call for five floats.
    const float five[] = {1, 2, 3, 4, 5};
    EXPECT_DEATH(gl::uniformFloats(0, five),
                 "engine: uniformFloats takes one to four values, not 5");
}

// The director and the caches are of static storage: at exit they release their scenes and
// textures in an order no file decides, so the GL state and its log must still be there then.
TEST(GLTeardownDeathTest, TexturesReleasedInTheTeardownAtExitFindTheGLStateStillThere) {
    EXPECT_EXIT(
        {
            engine::Texture* texture = new engine::Texture("tile", {2, 2});
            gl::bindTexture(0, texture->name());
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(engine::Sprite::createWithTexture(texture, {0, 0, 2, 2}));
            texture->release();
            engine::Director::shared().runFirstScene(scene);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
