/*
 * Follows a GL program through its life: sources, attribute bindings, link, uniform locations, and
 * reset or failure. Locations come from the uniform declarations in the shader text and are
 * available once the program is linked. Setters given a location of -1 do nothing, so callers need
 * not check for uniforms a shader lacks. The outcome is read from the GL log for calls and from a
 * captured engine log for error lines.
 */
#include "engine/gl/GLProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLLog.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

// One declaration with a precision qualifier, two names and an array, so that finding uniforms
// takes more than reading one type and one name per line.
constexpr const char* kVertex = R"(
attribute vec4 a_position;
uniform mat4 u_mvpMatrix;
uniform mediump vec4 u_color, u_tint[2];
void main() { gl_Position = u_mvpMatrix * a_position; }
)";

constexpr const char* kFragment = R"(
uniform sampler2D u_texture;
uniform vec4 u_color;  // declared in both stages: one location
// uniform float u_lineComment;
/* uniform float u_blockComment; */
void main() { gl_FragColor = texture2D(u_texture, vec2(0.0)) * u_color * u_tint[1]; }
)";

class GLProgramTest : public testing_support::FreshEngineFixture {
protected:
    // Runs the full build in the order it needs: compile, bind attributes, link, then look up the
    // standard uniforms. It checks with EXPECT because the ASSERT macros of GoogleTest return
    // without a value and so cannot be used in a function that returns one.
    engine::Rc<engine::GLProgram> built(const std::string& vertex = kVertex,
                                        const std::string& fragment = kFragment) {
        engine::Rc<engine::GLProgram> program(engine::GLProgram::create());
        EXPECT_TRUE(program->initWithSources(vertex, fragment));
        program->bindAttribute(engine::GLProgram::kAttribPositionName,
                               engine::GLProgram::kAttribPosition);
        EXPECT_TRUE(program->link());
        program->updateStandardUniforms();
        return program;
    }
};

TEST_F(GLProgramTest, DeclaredUniformsGetStableLocationsInDeclarationOrder) {
    const engine::Rc<engine::GLProgram> program = built();
    // Numbers follow the vertex shader, then the fragment shader. u_color comes up again in the
    // second and keeps 1, and the array u_tint takes a single number, so u_texture is 3. Names
    // found just in comments are unknown, like undeclared ones.
    const struct {
        const char* name;
        int location;
    } cases[] = {
        {"u_mvpMatrix", 0}, {"u_color", 1},        {"u_tint", 2},          {"u_texture", 3},
        {"u_none", -1},     {"u_lineComment", -1}, {"u_blockComment", -1},
    };
    // A second program from the same sources has another GL name but equal locations.
    const engine::Rc<engine::GLProgram> again = built();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(program->uniformLocation(c.name), c.location);
        EXPECT_EQ(again->uniformLocation(c.name), c.location);
    }
    EXPECT_NE(program->programName(), again->programName());
}

TEST_F(GLProgramTest, UniformsAreSetOnlyWhereDeclaredAndOnlyAfterLinking) {
    engine::Rc<engine::GLProgram> unlinked(engine::GLProgram::create());
    ASSERT_TRUE(unlinked->initWithSources(kVertex, kFragment));
    // Compiled but not linked: even a declared uniform has no location yet.
    EXPECT_EQ(unlinked->uniformLocation("u_color"), -1);

    const engine::Rc<engine::GLProgram> program = built();
    // Uniform calls go to the program in use, so without this the entries below would not carry
    // this program's name.
    program->use();
    engine::GLLog::shared().clear();
    const engine::Mat4 mvp = engine::Mat4::translation(3, 4);
    program->setStandardUniforms(mvp);
    program->setUniform(program->uniformLocation("u_color"), {1, 0, 0, 1});
    program->setUniform(program->uniformLocation("u_texture"), 0);
    // The location is -1, so the call leaves no entry: four setters run and three calls are
    // expected.
    program->setUniform(program->uniformLocation("u_none"), {5});
    const unsigned name = program->programName();
    EXPECT_EQ(engine::GLLog::shared().calls(),
              (std::vector<engine::GLCall>{
                  {"uniformMatrix4fv", {name, 0}, {mvp.m.begin(), mvp.m.end()}},
                  {"uniform4f", {name, 1}, {1, 0, 0, 1}},
                  {"uniform1i", {name, 3, 0}},
              }));
}

TEST_F(GLProgramTest, AProgramWithoutTheStandardUniformUploadsNothingForIt) {
    // Neither shader declares a uniform, so the matrix has no location and its upload is skipped.
    const engine::Rc<engine::GLProgram> program = built("void main() {}", "void main() {}");
    program->use();
    engine::GLLog::shared().clear();
    program->setStandardUniforms({});
    EXPECT_TRUE(engine::GLLog::shared().calls().empty());
}

TEST_F(GLProgramTest, BuildingRecordsCompileBindAndLink) {
    const engine::Rc<engine::GLProgram> program = built();
    // The program takes name 1 and its shaders 2 and 3 from the same sequence. The binding has to
    // stand before linkProgram to take effect.
    EXPECT_EQ(engine::GLLog::shared().toText(),
              "createProgram 1\n"
              "compileShader 2 \"vertex\"\n"
              "compileShader 3 \"fragment\"\n"
              "bindAttribLocation 1 0 \"a_position\"\n"
              "linkProgram 1 2 3\n");
    EXPECT_TRUE(program->isLinked());
}

TEST_F(GLProgramTest, ShadersThatDoNotCompileFailTheBuildWithOneLine) {
    const struct {
        const char* what;
        std::string vertex;
        std::string fragment;
        // Arms a failure for the next compile. The vertex shader is compiled first, so it is the
        // one that fails although both sources are valid.
        bool failNext;
        std::string line;
    } cases[] = {
        {"empty vertex source", "", kFragment, false, "the vertex shader does not compile"},
        {"empty fragment source", kVertex, "", false, "the fragment shader does not compile"},
        {"the driver fails", kVertex, kFragment, true, "the vertex shader does not compile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Rc<engine::GLProgram> program(engine::GLProgram::create());
        if (c.failNext) {
            engine::gl::failNextCompile();
        }
        testing_support::EngineLogCapture log;
        EXPECT_FALSE(program->initWithSources(c.vertex, c.fragment));
        // One line even when the vertex shader fails: the build stops there and reports nothing
        // about the fragment shader.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text,
                  "GL program " + std::to_string(program->programName()) + ": " + c.line);
        // Linking after a failed build is refused and adds a second line of its own.
        EXPECT_FALSE(program->link());
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(program->uniformLocation("u_color"), -1);
    }
}

TEST_F(GLProgramTest, ReadsItsSourcesFromFiles) {
    asset("shaders/x.vsh", kVertex);
    asset("shaders/x.fsh", kFragment);
    engine::Rc<engine::GLProgram> program(engine::GLProgram::create());
    ASSERT_TRUE(program->initWithFiles("shaders/x.vsh", "shaders/x.fsh"));
    ASSERT_TRUE(program->link());
    // The same number as when the sources are passed as strings.
    EXPECT_EQ(program->uniformLocation("u_texture"), 3);

    testing_support::EngineLogCapture log;
    // The program was linked a moment ago. A failed second init does not leave it usable: it ends
    // up unlinked.
    EXPECT_FALSE(program->initWithFiles("shaders/x.vsh", "shaders/missing.fsh"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(program->isLinked());
}

TEST_F(GLProgramTest, ResetForgetsTheGLObjectsAndARebuildGivesTheSameLocations) {
    const engine::Rc<engine::GLProgram> program = built();
    const unsigned before = program->programName();
    // Clears the name and the locations but keeps the object, so holders of the pointer can go on
    // using it after a rebuild.
    program->reset();
    EXPECT_EQ(program->programName(), 0u);
    EXPECT_EQ(program->uniformLocation("u_tint"), -1);
    ASSERT_TRUE(program->initWithSources(kVertex, kFragment));
    ASSERT_TRUE(program->link());
    // The old name is not handed out again, so a caller that stored it would address the wrong
    // program. Locations depend on the sources alone and come back unchanged.
    EXPECT_NE(program->programName(), before);
    EXPECT_EQ(program->uniformLocation("u_tint"), 2);
}

}  // namespace
