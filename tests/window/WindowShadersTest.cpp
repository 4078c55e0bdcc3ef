/*
 * Compiles and links shader programs on the window's GL driver and reads what the engine logs
 * about them. The fixture brings up the stage first and then opens the demo asset tree. Each test
 * starts its log capture before it touches a program, so that messages from building it are
 * caught. One test expects no errors at all, and the other two break a program at the compile step
 * and at the link step.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Widgets/KQMaskProgram.h"
#include "engine/EngineLog.h"
#include "engine/gl/GLProgram.h"
#include "engine/gl/ProgramCache.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/WindowStage.h"
#include "support/TempDir.h"

namespace {

class WindowShadersTest : public testing_support::WindowStage {
protected:
    void SetUp() override {
        WindowStage::SetUp();
        ASSERT_TRUE(m_tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("writable")));
    }
    void TearDown() override {
        // Comes before the stage's teardown, so that the shared manager lets go of its programs
        // while the stage is still up, and the next test starts with a new one.
        KQCustomShaderManager::Finalize();
        WindowStage::TearDown();
    }

    // Joins the error lines, one to a row; "" means that no error was logged.
    static std::string errorsOf(const testing_support::EngineLogCapture& log) {
        std::string text;
        for (const auto& line : log.linesAt(engine::kLogError)) {
            text += line.text + "\n";
        }
        return text;
    }

    // Declared before the tree, so it is destroyed after it: the folder outlasts the tree that was
    // opened on it.
    testing_support::TempDir m_dir;
    testing_support::DemoAssetTree m_tree;
};

TEST_F(WindowShadersTest, EveryProgramTheGameRegistersCompilesAndLinksOnGles2) {
    testing_support::EngineLogCapture log;
    for (const char* key :
         {engine::ProgramCache::kSprite, engine::ProgramCache::kColor,
          engine::ProgramCache::kAlphaTest, engine::ProgramCache::kPositionTextureColor}) {
        EXPECT_TRUE(engine::ProgramCache::shared().program(key)->isLinked()) << key;
    }
    KQCustomShaderManager& manager = *KQCustomShaderManager::GetInstance();
    const std::pair<const char*, engine::GLProgram*> programs[] = {
        {"caustic", manager.GetProgramByType<KQCausticProgram>()},
        {"energy", manager.GetProgramByType<KQEnergyProgram>()},
        {"water", manager.GetProgramByType<KQWaterProgram>()},
        {"x2", manager.GetProgramByType<KQCustomProgramX2>()},
        {"colorize", manager.GetProgramByType<KQCustomProgramColorize>()},
        {"mask", manager.GetProgramByType<KQMaskProgram>()},
    };
    for (const auto& [name, program] : programs) {
        EXPECT_TRUE(program->isLinked()) << name;
    }
    // Stricter than the link checks above: an error logged on the way fails the test even when
    // every program ends up linked.
    EXPECT_EQ(errorsOf(log), "");
}

TEST_F(WindowShadersTest, ASourceTheDriverRefusesLogsTheDriversMessage) {
    testing_support::EngineLogCapture log;
    engine::GLProgram* program = engine::GLProgram::create();
    // The vertex source is valid, so the refusal can only come from the undeclared name in the
    // fragment source.
    EXPECT_FALSE(program->initWithSources("void main() { gl_Position = vec4(0.0); }",
                                          "void main() { gl_FragColor = no_such_colour; }"));
    const std::string errors = errorsOf(log);
    EXPECT_NE(errors.find("the fragment shader does not compile: "), std::string::npos) << errors;
    // The name stands in the shader source and not in the engine's own wording, so finding it
    // shows that the driver's message was passed on.
    EXPECT_NE(errors.find("no_such_colour"), std::string::npos) << errors;
}

TEST_F(WindowShadersTest, VaryingsTheStagesDeclareDifferentlyFailToLinkWithTheMessage) {
    testing_support::EngineLogCapture log;
    engine::GLProgram* program = engine::GLProgram::create();
    // Each stage is valid by itself, so compiling has to succeed. That v_at is a vec2 in one and a
    // vec3 in the other only comes out when link() matches them.
    ASSERT_TRUE(
        program->initWithSources("attribute vec4 a_position; varying vec2 v_at;\n"
                                 "void main() { v_at = a_position.xy; gl_Position = a_position; }",
                                 "precision mediump float; varying vec3 v_at;\n"
                                 "void main() { gl_FragColor = vec4(v_at, 1.0); }"));
    EXPECT_FALSE(program->link());
    EXPECT_NE(errorsOf(log).find("does not link: "), std::string::npos) << errorsOf(log);
}

}  // namespace
