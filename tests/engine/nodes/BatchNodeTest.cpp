/*
 * Runs frames and reads the draw list back to show that a batch node folds its children into a
 * single record, with four vertices for each sprite or particle shown. The images are mounted in
 * memory as PNG headers built from a width and a height. Children must share the batch's texture,
 * and the death tests show addChild ending the process when a child breaks that rule.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

using engine::Sprite;
using engine::SpriteBatch;

class BatchNodeTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        engine::FileUtils::shared().mountMemory(
            {{"stars.png", testing_support::PngHeader({.width = 16, .height = 16})},
             {"other.png", testing_support::PngHeader({.width = 4, .height = 4})}});
    }
};

using BatchNodeDeathTest = BatchNodeTest;

TEST_F(BatchNodeTest, SpritesOfTheTextureDrawAsOneRecord) {
    engine::Scene* scene = runScene();
    SpriteBatch* batch = SpriteBatch::create("stars.png", 4);
    ASSERT_NE(batch, nullptr);
    for (float x : {0.0f, 50.0f}) {
        Sprite* star = Sprite::createWithTexture(batch->texture(), {{0, 0}, {8, 8}});
        star->setPosition({x, 0});
        batch->addChild(star);
    }
    Sprite* hidden = Sprite::createWithTexture(batch->texture(), {{0, 0}, {8, 8}});
    // A hidden child stays in the batch but adds no vertices, so the record holds 2 * 4 = 8 of
    // them and not 12.
    hidden->setVisible(false);
    batch->addChild(hidden);
    scene->addChild(batch);
    frames(1);

    const auto& records = director().drawList().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "batch");
    EXPECT_EQ(records[0].texture, batch->texture()->name());
    ASSERT_EQ(records[0].vertices.size(), 8u);
    // Index 5 is the second vertex of the second star. Its quad is 8 wide and centred on x = 50,
    // so its left edge is at 50 - 4 = 46.
    EXPECT_FLOAT_EQ(records[0].vertices[5].x, 46);  // the second star's bottom left
    EXPECT_EQ(SpriteBatch::create("missing.png"), nullptr);
}

TEST_F(BatchNodeTest, ParticleSystemsOfTheTextureDrawAsOneRecord) {
    engine::Scene* scene = runScene();
    engine::Texture* stars = engine::TextureCache::shared().load("stars.png");
    engine::ParticleBatch* batch = engine::ParticleBatch::create(stars);
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem* system = engine::ParticleSystem::create();
        engine::EmitterConfig config;
        config.emissionRate = 1000;
        // At 1000 a second three particles take 3 ms, so both systems reach this cap within the
        // two frames and the vertex count is fixed.
        config.maxParticles = 3;
        ASSERT_TRUE(system->setConfig(config));
        // The texture has to be set before addChild, which checks it at once and refuses a system
        // that lacks the batch's texture.
        system->setTexture(stars);
        batch->addChild(system);
    }
    scene->addChild(batch);
    frames(2);
    const auto& records = director().drawList().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].vertices.size(), 2u * 3u * 4u);
}

// EXPECT_DEATH runs its statement in a child process, so neither the abort nor the nodes made
// there reach this one. The messages are matched as regular expressions because the node ids vary.
TEST_F(BatchNodeDeathTest, ABatchRefusesAForeignTextureOrClass) {
    EXPECT_DEATH(
        {
            SpriteBatch* batch = SpriteBatch::create("stars.png");
            batch->addChild(Sprite::create("other.png"));
        },
        "engine: SpriteBatch [0-9]+ refuses node [0-9]+ with a foreign texture");
    EXPECT_DEATH(SpriteBatch::create("stars.png")->addChild(engine::Node::create()),
                 "engine: SpriteBatch takes no node of class Node");
    // A system that was never given a texture counts as foreign too.
    EXPECT_DEATH(
        {
            auto* batch =
                engine::ParticleBatch::create(engine::TextureCache::shared().load("stars.png"));
            batch->addChild(engine::ParticleSystem::create());
        },
        "engine: ParticleBatch [0-9]+ refuses node [0-9]+ with a foreign texture");
}

}  // namespace
