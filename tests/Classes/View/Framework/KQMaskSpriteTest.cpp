// The mask sprite and its program on the headless engine.
#include "Classes/View/Widgets/KQMaskSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Widgets/KQMaskProgram.h"
#include "engine/Notifier.h"
#include "engine/app/Director.h"
#include "engine/gl/GL.h"
#include "engine/gl/ProgramCache.h"
#include "engine/nodes/ColorNode.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"
#include "support/LogCapture.h"

namespace {

// Gives each test a small picture on the stage and helpers for the sprite, for a sibling box to
// act as its mask source and for recording what a single node draws.
class KQMaskSpriteTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The header alone carries the size, 20 x 10, which the region set in maskSprite() has to
        // match.
        asset("mask/picture.png", testing_support::PngHeader({.width = 20, .height = 10}));
    }
    void TearDown() override {
        // The shader manager holds the program; it goes before the engine is checked empty.
        KQCustomShaderManager::Finalize();
        StageFixture::TearDown();
    }

    // A mask sprite of a 20 x 10 picture, anchored at its bottom left at the position.
    static KQMaskSprite* maskSprite(engine::Point position) {
        // create() gives null when the mask program cannot be built, so this helper is for tests
        // in which the program compiles.
        KQMaskSprite* sprite = KQMaskSprite::create();
        sprite->setTexture(engine::TextureCache::shared().load("mask/picture.png"));
        // The region is the whole picture, so the sprite covers 20 x 10 units of its parent. The
        // expected mask coordinates are worked out from that size.
        sprite->setRegion({{0, 0}, {20, 10}}, false, {20, 10});
        sprite->setAnchor({0, 0});
        sprite->setPosition(position);
        return sprite;
    }
    // Anchored at its bottom left like the sprite, so position and size give the edges directly:
    // {0, 0} with {40, 20} spans x 0 to 40 and y 0 to 20.
    static engine::Node* box(engine::Point position, engine::Size size) {
        engine::Node* node =
            engine::ColorNode::create({255, 255, 255}, 255, size.width, size.height);
        node->setAnchor({0, 0});
        node->setPosition(position);
        return node;
    }
    // A parent holding the children in order, entered into the scene.
    engine::Node* entered(std::initializer_list<engine::Node*> children) {
        // The parent gets all its children before it joins the scene. A sprite listed ahead of its
        // source therefore already has that source as a sibling when they enter.
        engine::Node* parent = engine::Node::create();
        for (engine::Node* child : children) {
            parent->addChild(child);
        }
        scene()->addChild(parent);
        frames(1);
        return parent;
    }
    // Visits this one node with a renderer and backend of its own, so the records hold nothing
    // from the director's frames, but do include draws into render targets. The visit also brings
    // the sprite's mask coordinates up to date, which is why some tests call this and drop the
    // result.
    static std::vector<engine::DrawRecord> drawn(engine::Node* node) {
        engine::RecordingBackend backend;
        engine::Renderer renderer(backend);
        node->visit(renderer);
        return backend.drawList().records();
    }
};

TEST_F(KQMaskSpriteTest, ProgramIsBuiltOnceWithItsUniformsAndOutput) {
    KQCustomShaderManager* shaders = KQCustomShaderManager::GetInstance();
    KQMaskProgram* program = shaders->GetProgramByType<KQMaskProgram>();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isLinked());
    // Asking again by type has to hand back the same object, not a second build.
    EXPECT_EQ(shaders->GetProgramByType<KQMaskProgram>(), program);
    // GL answers -1 for a uniform that the linked program does not have.
    EXPECT_NE(program->uniformLocation("u_textureBase"), -1);
    EXPECT_NE(program->uniformLocation("u_texture"), -1);
    // Premultiplied: the base colour and alpha each times the mask's alpha.
    EXPECT_NE(std::string(KQMaskProgram::kFragmentSource)
                  .find("gl_FragColor = vec4(base.rgb * mask.a, base.a * mask.a);"),
              std::string::npos);
    EXPECT_NE(
        std::string(KQMaskProgram::kVertexSource).find("varying mediump vec2 v_texCoordTarget"),
        std::string::npos);
    // The handler is called directly here, with a null argument; the program has to come out of it
    // linked.
    shaders->listenBackToForeground(nullptr);
    EXPECT_TRUE(program->isLinked());
}

TEST_F(KQMaskSpriteTest, BackInTheForegroundTheSpritesKeepTheirMaskProgramBuiltAnew) {
    KQMaskSprite* sprite = maskSprite({0, 0});
    auto* program = KQCustomShaderManager::GetInstance()->GetProgramByType<KQMaskProgram>();
    ASSERT_EQ(sprite->program(), program);
    // The GL name is noted because the object's address alone could not show a rebuild. The sprite
    // holds a pointer to the program object, so the object must stay the same while the GL program
    // inside it is replaced.
    const unsigned before = program->programName();
    engine::Notifier::shared().post(KQCustomShaderManager::kForegroundEvent);
    EXPECT_EQ(sprite->program(), program);
    EXPECT_TRUE(program->isLinked());
    EXPECT_NE(program->programName(), before);
    // Uniform locations belong to one linked GL program, so they must be found again after the
    // rebuild.
    EXPECT_NE(program->uniformLocation("u_texture"), -1);
}

TEST_F(KQMaskSpriteTest, WithoutItsProgramTheSpriteIsNotMade) {
    testing_support::LogCapture log;
    engine::ProgramCache::shared();  // the engine's own programs built first
    // The failure falls on the next compile, whoever asks for it. With the engine's programs
    // already built, that is the mask program's.
    engine::gl::failNextCompile();
    EXPECT_EQ(KQMaskSprite::create(), nullptr);
    // The text is matched exactly as it is logged, spelling included.
    EXPECT_TRUE(log.contains("init, Failed to create GL Porgram", 0));
    // The program is built again when the graphics context comes back.
    KQCustomShaderManager::GetInstance()->listenBackToForeground(nullptr);
    EXPECT_NE(KQMaskSprite::create(), nullptr);
}

TEST_F(KQMaskSpriteTest, TheFirstSiblingWithASizeIsTheMaskSource) {
    KQMaskSprite* sprite = maskSprite({0, 0});
    engine::Node* source = box({0, 0}, {40.7f, 30.2f});
    // {0, 30} has no width and {50, 0} no height, so both are passed over. The sprite, which has a
    // size and stands before the source, must not pick itself, and {9, 9} would do but comes too
    // late.
    entered({box({0, 0}, {0, 30}), sprite, box({0, 0}, {50, 0}), source, box({0, 0}, {9, 9})});
    EXPECT_EQ(sprite->GetMaskSource(), source);
    ASSERT_NE(sprite->GetRenderTexture(), nullptr);
    // Fractions of the source's size are cut off: 40.7 x 30.2 gives a texture of 40 x 30.
    EXPECT_EQ(sprite->GetRenderTexture()->texture()->pixelsWide(), 40);
    EXPECT_EQ(sprite->GetRenderTexture()->texture()->pixelsHigh(), 30);
}

TEST_F(KQMaskSpriteTest, WithoutASourceNothingIsDrawn) {
    // Two ways to lack a source: one sprite has no box beside it, the other has only a box of zero
    // width.
    KQMaskSprite* alone = maskSprite({0, 0});
    scene()->addChild(alone);
    KQMaskSprite* flat = maskSprite({0, 0});
    entered({flat, box({0, 0}, {0, 30})});
    for (KQMaskSprite* sprite : {alone, flat}) {
        EXPECT_EQ(sprite->GetMaskSource(), nullptr);
        // The picture must not appear unmasked either, so the whole draw is left out.
        EXPECT_TRUE(drawn(sprite).empty());
    }
}

TEST_F(KQMaskSpriteTest, MaskCoordinatesFollowBothNodesInCornerOrder) {
    // The sprite spans x 10 to 30 and y 5 to 15 on a source of 40 x 20. That gives 10 / 40 = 0.25
    // and 30 / 40 = 0.75 across, and 5 / 20 = 0.25 and 15 / 20 = 0.75 upwards.
    KQMaskSprite* sprite = maskSprite({10, 5});
    engine::Node* source = box({0, 0}, {40, 20});
    entered({sprite, source});
    drawn(sprite);
    using P = engine::Point;
    const auto expectCoords = [&](std::array<P, 4> expected) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(sprite->GetMaskCoords()[i].x, expected[i].x, 1e-5) << i;
            EXPECT_NEAR(sprite->GetMaskCoords()[i].y, expected[i].y, 1e-5) << i;
        }
    };
    // (0, h), (0, 0), (w, h), (w, 0) of the sprite on the source.
    expectCoords({P{0.25f, 0.75f}, P{0.25f, 0.25f}, P{0.75f, 0.75f}, P{0.75f, 0.25f}});
    source->setPosition({10, 5});
    // The coordinates are read after a new visit, since moving the source is to show in the next
    // drawing. Both corners now coincide, so the sprite runs from 0 to 20 / 40 = 0.5 and from 0 to
    // 10 / 20 = 0.5.
    drawn(sprite);
    expectCoords({P{0, 0.5f}, P{0, 0}, P{0.5f, 0.5f}, P{0.5f, 0}});
}

TEST_F(KQMaskSpriteTest, TheSourceIsPutBackAfterItsRenderingAndTheSpriteDrawnOnScreen) {
    KQMaskSprite* sprite = maskSprite({10, 5});
    // The source stands well away from the origin and from the sprite, so a position changed for
    // the rendering and not put back would show.
    engine::Node* source = box({70, 80}, {40, 20});
    entered({sprite, source});
    // A hidden source still has to serve as the mask, and must be hidden again afterwards.
    source->setVisible(false);
    const std::vector<engine::DrawRecord> records = drawn(sprite);
    EXPECT_FALSE(source->isVisible());
    EXPECT_FLOAT_EQ(source->position().x, 70);
    ASSERT_FALSE(records.empty());
    // The sprite's own draw comes last, after anything rendered for the mask. Target 0 is the
    // screen, and the texture is the sprite's picture, not the mask.
    const engine::DrawRecord& own = records.back();
    EXPECT_EQ(own.kind, "sprite");
    EXPECT_EQ(own.target, 0);
    EXPECT_EQ(own.texture, sprite->texture()->name());
}

}  // namespace
