/*
 * Exercises the custom shader programs and the nodes that draw with them, mostly by the GL calls
 * recorded while frames run. The manager hands the same program object to tests and nodes, so a
 * test can ask it for the uniform locations that appear in a node's calls. The call log is shared,
 * so tests clear it just before the step they count or inspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQFlowSprite.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQWaterNode.h"
#include "engine/Notifier.h"
#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLLog.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Engine/StageFixture.h"
#include "support/TempDir.h"

namespace {

class KQCustomShadersTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        ASSERT_TRUE(m_tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("writable")));
    }
    void TearDown() override {
        // Drops the programs before the stage goes, so the next test starts with none built and
        // its link counts hold.
        KQCustomShaderManager::Finalize();
        StageFixture::TearDown();
    }

    static int links() {
        int count = 0;
        for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
            // The comparison adds 1 for a link and 0 for another call, counting from the last
            // clear.
            count += call.op == "linkProgram";
        }
        return count;
    }

    KQCustomShaderManager& manager() { return *KQCustomShaderManager::GetInstance(); }

    // Declared before m_tree and so destroyed after it, since the tree is given a path inside this
    // folder.
    testing_support::TempDir m_dir;
    testing_support::DemoAssetTree m_tree;
};

TEST_F(KQCustomShadersTest, OneProgramPerNameBuiltOnce) {
    engine::GLLog::shared().clear();
    KQWaterProgram* water = manager().GetProgramByType<KQWaterProgram>();
    EXPECT_EQ(manager().GetProgramByType<KQWaterProgram>(), water);
    EXPECT_EQ(links(), 1);
    EXPECT_TRUE(water->isLinked());
    EXPECT_NE(water->uniformLocation("u_lightDir"), -1);
    EXPECT_NE(water->uniformLocation("u_color"), -1);
}

TEST_F(KQCustomShadersTest, EveryProgramIsRebuiltOnceWhenTheContextReturns) {
    std::vector<KQCustomProgram*> programs = {
        manager().GetProgramByType<KQCausticProgram>(),
        manager().GetProgramByType<KQEnergyProgram>(), manager().GetProgramByType<KQWaterProgram>(),
        manager().GetProgramByType<KQCustomProgramX2>(),
        manager().GetProgramByType<KQCustomProgramColorize>()};
    // GL names from before the rebuild. The program pointers stay valid across the event, while
    // the name behind each one changes.
    std::vector<unsigned> names;
    for (KQCustomProgram* program : programs) {
        EXPECT_TRUE(program->isLinked());
        names.push_back(program->programName());
    }
    EXPECT_NE(programs[3]->uniformLocation("uColor"), -1);
    engine::GLLog::shared().clear();
    engine::Notifier::shared().post(KQCustomShaderManager::kForegroundEvent);
    // One link for each of the five programs: the event alone rebuilds them, with no new request
    // to the manager.
    EXPECT_EQ(links(), 5);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        EXPECT_TRUE(programs[i]->isLinked());
        EXPECT_NE(programs[i]->programName(), names[i]);  // the same object, built anew
    }
}

TEST_F(KQCustomShadersTest, AFailedBuildIsKeptAndReturned) {
    // The program stays unlinked, yet the manager hands back that same object rather than null or
    // a new one, so a caller has to check isLinked.
    engine::gl::failNextCompile();
    KQCausticProgram* caustic = manager().GetProgramByType<KQCausticProgram>();
    EXPECT_FALSE(caustic->isLinked());
    EXPECT_EQ(manager().GetProgramByType<KQCausticProgram>(), caustic);
}

TEST_F(KQCustomShadersTest, TheEnergyLevelMovesTowardItsTargetAtItsSpeed) {
    struct Case {
        float level, target, speed, after;
    };
    // A frame lasts 1/60 s. Speed 1000 would overshoot by far and is stopped at the target 1.0,
    // speed 0 leaves 0.2, and speed 6 takes 6 / 60 = 0.1 off 1.0.
    for (const Case& c : {Case{0.2f, 1.0f, 1000.0f, 1.0f}, Case{0.2f, 1.0f, 0.0f, 0.2f},
                          Case{1.0f, 0.0f, 6.0f, 0.9f}}) {
        KQEnergySprite* energy = KQEnergySprite::create();
        energy->m_fLevel = c.level;
        energy->m_fTargetLevel = c.target;
        energy->m_fLevelSpeed = c.speed;
        scene()->addChild(energy);
        frames(1);
        EXPECT_FLOAT_EQ(energy->m_fLevel, c.after) << c.level << " to " << c.target;
        energy->removeFromParent();
    }
}

TEST_F(KQCustomShadersTest, ACausticSpriteDrawsItsPatternOnUnitOneWithItsUniforms) {
    KQCausticSprite* caustic = KQCausticSprite::create();
    ASSERT_NE(caustic, nullptr);
    engine::Texture* picture = engine::TextureCache::shared().load("caustic2.jpg");
    caustic->setTexture(picture);
    caustic->setRegion({{0, 0}, {70, 24}}, false, {70, 24});
    caustic->setScale(2, 2);
    scene()->addChild(caustic);
    engine::GLLog::shared().clear();
    frames(1);
    std::vector<std::string> seen;
    KQCustomProgram* program = manager().GetProgramByType<KQCausticProgram>();
    // Keeps the calls in order, leaving out matrices and uniforms at location -1, which GL
    // ignores; the pattern's bind and the uniforms must come before the draw that uses them.
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        if (call.op == "bindTexture" && call.args[0] == 1) {
            seen.push_back("unit 1");
        } else if (call.op.rfind("uniform", 0) == 0 && call.args[1] != -1 &&
                   call.op != "uniformMatrix4fv") {
            seen.push_back(call.op);
            // The region is a tenth of the 700 x 240 picture each way and the sprite is doubled,
            // so both scales are 0.1 * 2 = 0.2.
            if (call.args[1] == program->uniformLocation("u_texScale")) {
                EXPECT_FLOAT_EQ(call.values[0], 70.0f / 700 * 2);  // the on-screen size
                EXPECT_FLOAT_EQ(call.values[1], 24.0f / 240 * 2);
            }
            if (call.args[1] == program->uniformLocation("u_texOffset")) {
                // One frame moves the offset by -8.5 / 60 pixels; divided by the width and raised
                // by 1, it becomes a positive coordinate of about 0.9998.
                EXPECT_NEAR(call.values[0], 1 - 8.5f / 60 / 700, 1e-5f);
            }
        } else if (call.op == "drawArrays") {
            seen.push_back("draw");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"unit 1", "uniform1i", "uniform1i", "uniform4f",
                                              "uniform4f", "uniform4f", "draw"}));
    frames(59);  // one second: offset 0 is -8.5
    // The stored offset is not wrapped like the uniform: it simply runs on below zero.
    EXPECT_NEAR(caustic->GetOffsets()[0], -8.5f, 1e-3f);
}

TEST_F(KQCustomShadersTest, WaterCoversTheVisibleAreaAndNothingWithoutAParent) {
    KQWaterNode* water = KQWaterNode::create();
    water->setColor({0, 51, 102});
    engine::RecordingBackend backend;
    engine::Renderer renderer(backend);
    // Drawn directly into its own recorder, since a frame would not reach a node outside the
    // scene.
    water->draw(renderer);
    EXPECT_TRUE(backend.drawList().records().empty());

    water->setPosition({10, 20});
    scene()->addChild(water);
    frames(1);
    const auto& records = engine::Director::shared().drawList().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "water");
    ASSERT_EQ(records[0].vertices.size(), 4u);
    // The quad spans -80 to 400 across and 0 to 630 up in the world, wherever the node stands; in
    // the node's own space the left edge becomes -80 - 10 = -90.
    EXPECT_FLOAT_EQ(records[0].vertices[0].x, -80);  // in world units
    EXPECT_FLOAT_EQ(records[0].vertices[0].y, 0);
    EXPECT_FLOAT_EQ(records[0].vertices[3].x, 320 + 80);
    EXPECT_FLOAT_EQ(records[0].vertices[3].y, 480 + 150);
    EXPECT_FLOAT_EQ(water->GetQuad()[0].x, -90);  // in its own
}

TEST_F(KQCustomShadersTest, ShiningParticlesDrawColourisedInTheirStartColour) {
    KQParticleBounceShine* shine = KQParticleBounceShine::create();
    engine::EmitterConfig config;
    config.texture = "caustic2.jpg";
    // At 100 a second, two frames emit about three particles, so there is something to draw.
    config.emissionRate = 100;
    config.startColor = {1, 0.5f, 0.25f, 1};
    ASSERT_TRUE(shine->setConfig(config));
    scene()->addChild(shine);
    KQCustomProgram* colorize = manager().GetProgramByType<KQCustomProgramColorize>();
    EXPECT_EQ(shine->program(), colorize);
    engine::GLLog::shared().clear();
    frames(2);
    std::vector<float> uColor;
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        if (call.op == "uniform4f" && call.args[1] == colorize->uniformLocation("uColor")) {
            // The last upload wins; with none the list stays empty and the comparison fails.
            uColor = call.values;
        }
    }
    EXPECT_EQ(uColor, (std::vector<float>{1, 0.5f, 0.25f, 1}));
}

}  // namespace
