/*
 * Tests how a sprite turns a picture, or a frame of a sheet, into four vertices and four texture
 * coordinates, and what it sends to GL when drawn. The first tests read the quad directly after
 * changing flips, texture, region or frame. The drawing test runs real frames and reads two
 * results side by side: the log of GL calls, with local geometry, and the draw record, with world
 * geometry. The last ones cover absent pictures, which give null, and null arguments to setters,
 * which abort.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/gl/GLLog.h"
#include "engine/gl/ProgramCache.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/TextureCache.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

class SpriteTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Texture coordinates are sheet pixels divided by these sides, so x = 10 becomes 0.1 and y
        // = 10 becomes 0.2.
        asset("sheet.png", testing_support::PngHeader({.width = 100, .height = 50}));
        asset("sheet.plist", R"({"frames": {
            "plain.png": {"rect": [10, 0, 20, 10]},
            "trimmed.png": {"rect": [0, 10, 20, 10], "trimOffset": [2, -1],
                            "originalSize": [30, 16]},
            "turned.png": {"rect": [50, 0, 10, 40], "rotated": true}}})");
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("sheet.plist", "sheet.png"));
    }
};

void expectPoints(const std::array<Point, 4>& actual, const std::vector<Point>& expected,
                  const std::string& what) {
    // Runs over the expected points, so the caller must give four: fewer would leave vertices
    // unchecked and more would read past the array.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << what << " vertex " << i;
    }
}

TEST_F(SpriteTest, QuadsPlaceThePictureAndMapItsRegion) {
    // Points run upper left, lower left, upper right, lower right. Vertices have y going up while
    // texture coordinates start at the top of the sheet. For the trimmed frame the margins are (30
    // - 20) / 2 = 5 and (16 - 10) / 2 = 3; the offset {2, -1} turns them into a lower left corner
    // of {7, 2}. The rotated frame of 10 by 40 takes 40 by 10 on the sheet, from 0.5 to 0.9 across
    // and 0 to 0.2 down. Flips swap texture coordinates and leave the vertices alone.
    const struct {
        const char* what;
        const char* frame;
        bool flipX, flipY;
        Size content;
        std::vector<Point> vertices;
        std::vector<Point> texCoords;
    } cases[] = {
        {"plain",
         "plain.png",
         false,
         false,
         {20, 10},
         {{0, 10}, {0, 0}, {20, 10}, {20, 0}},
         {{0.1f, 0}, {0.1f, 0.2f}, {0.3f, 0}, {0.3f, 0.2f}}},
        {"trimmed: centred in the original size, moved by the offset",
         "trimmed.png",
         false,
         false,
         {30, 16},
         {{7, 12}, {7, 2}, {27, 12}, {27, 2}},
         {{0, 0.2f}, {0, 0.4f}, {0.2f, 0.2f}, {0.2f, 0.4f}}},
        {"rotated: the picture's width runs along the texture's height",
         "turned.png",
         false,
         false,
         {10, 40},
         {{0, 40}, {0, 0}, {10, 40}, {10, 0}},
         {{0.9f, 0}, {0.5f, 0}, {0.9f, 0.2f}, {0.5f, 0.2f}}},
        {"flipped in x",
         "plain.png",
         true,
         false,
         {20, 10},
         {{0, 10}, {0, 0}, {20, 10}, {20, 0}},
         {{0.3f, 0}, {0.3f, 0.2f}, {0.1f, 0}, {0.1f, 0.2f}}},
        {"flipped in y",
         "plain.png",
         false,
         true,
         {20, 10},
         {{0, 10}, {0, 0}, {20, 10}, {20, 0}},
         {{0.1f, 0.2f}, {0.1f, 0}, {0.3f, 0.2f}, {0.3f, 0}}},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::createWithFrame(c.frame);
        ASSERT_NE(sprite, nullptr) << c.what;
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->contentSize(), c.content) << c.what;
        expectPoints(sprite->quad().vertices, c.vertices, c.what);
        expectPoints(sprite->quad().texCoords, c.texCoords, c.what);
    }
}

TEST_F(SpriteTest, TextureRegionAndCoordsChangeWhatTheyName) {
    engine::Texture* sheet = engine::TextureCache::shared().load("sheet.png");
    Sprite* whole = Sprite::create("sheet.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->region(), (Rect{{0, 0}, {100, 50}}));
    EXPECT_EQ(whole->contentSize(), (Size{100, 50}));
    EXPECT_EQ(whole->anchor(), (Point{0.5f, 0.5f}));

    asset("other.png", testing_support::PngHeader({.width = 200, .height = 100}));
    engine::Texture* other = engine::TextureCache::shared().load("other.png");
    Sprite* sprite = Sprite::createWithTexture(sheet, {{10, 10}, {20, 20}});
    // The region stays in pixels but its coordinates are worked out again for the new size: 10 /
    // 200 is 0.05 and 30 / 200 is 0.15.
    sprite->setTexture(other);
    EXPECT_EQ(sprite->texture(), other);
    EXPECT_EQ(sprite->region(), (Rect{{10, 10}, {20, 20}}));
    expectPoints(sprite->quad().texCoords,
                 {{0.05f, 0.1f}, {0.05f, 0.3f}, {0.15f, 0.1f}, {0.15f, 0.3f}}, "kept region");

    // The last argument is the original size: a 10 by 10 region centred in 40 by 40 starts at (40
    // - 10) / 2 = 15.
    sprite->setRegion({{0, 0}, {10, 10}}, false, {40, 40});
    EXPECT_EQ(sprite->contentSize(), (Size{40, 40}));
    expectPoints(sprite->quad().vertices, {{15, 25}, {15, 15}, {25, 25}, {25, 15}}, "centred");

    // Only the part of the texture shown changes. The new region is 100 by 100, yet the quad keeps
    // its 10 by 10 place and the content its size.
    sprite->setRegionCoords({{100, 0}, {100, 100}});
    EXPECT_EQ(sprite->contentSize(), (Size{40, 40}));
    expectPoints(sprite->quad().vertices, {{15, 25}, {15, 15}, {25, 25}, {25, 15}}, "kept place");
    expectPoints(sprite->quad().texCoords, {{0.5f, 0}, {0.5f, 1}, {1, 0}, {1, 1}}, "new coords");

    // A frame brings its own texture, so the sprite goes back from the other picture to the sheet
    // and takes the frame's original size.
    sprite->setFrame(engine::FrameCache::shared().frame("trimmed.png"));
    EXPECT_EQ(sprite->texture(), sheet);
    EXPECT_EQ(sprite->contentSize(), (Size{30, 16}));
}

TEST_F(SpriteTest, MissingPicturesGiveNull) {
    testing_support::EngineLogCapture log;
    EXPECT_EQ(Sprite::create("none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithFrame("none.png"), nullptr);
    // A null texture also gives null but writes no line, which is why three calls leave two.
    EXPECT_EQ(Sprite::createWithTexture(nullptr, {{0, 0}, {1, 1}}), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);  // the texture cache's and the frame cache's
}

// Notes what GL has seen when the hook runs.
class HookedSprite : public Sprite {
public:
    // The texture must not be null: its size is read here, and setTexture aborts on null.
    static HookedSprite* create(engine::Texture* texture) {
        HookedSprite* sprite = initialised(new HookedSprite);
        sprite->setTexture(texture);
        // Region and original size are equal, so the picture fills the content with no trimming.
        sprite->setRegion({{0, 0}, texture->contentSize()}, false, texture->contentSize());
        return sprite;
    }
    std::size_t m_callsAtHook = 0;

protected:
    void onBeforeDraw() override { m_callsAtHook = engine::GLLog::shared().calls().size(); }
};

TEST_F(SpriteTest, DrawingSetsProgramBlendTextureAndAttributesBeforeTheHookThenDraws) {
    engine::Texture* sheet = engine::TextureCache::shared().load("sheet.png");
    HookedSprite* sprite = HookedSprite::create(sheet);
    sprite->setBlend({engine::kBlendSourceAlpha, engine::kBlendOne});
    sprite->setProgram(engine::ProgramCache::shared().program(engine::ProgramCache::kAlphaTest));
    sprite->setAnchor({0, 0});
    sprite->setPosition({10, 20});
    scene()->addChild(sprite);
    frames(1);

    std::vector<std::string> ops;
    // Only the operation names are compared first; the indexes into the calls used below rely on
    // this order.
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        ops.push_back(call.op);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"useProgram", "uniformMatrix4fv", "blendFunc",
                                             "bindTexture", "enableVertexAttribs",
                                             "vertexAttribPointer", "vertexAttribPointer",
                                             "vertexAttribPointer", "drawArrays"}));
    // Eight of the nine calls precede the hook, so it runs with all state set and just ahead of
    // drawArrays. A subclass can still change state for this draw.
    EXPECT_EQ(sprite->m_callsAtHook, 8u);
    const auto& calls = engine::GLLog::shared().calls();
    EXPECT_EQ(calls[2].args,
              (std::vector<long long>{engine::kBlendSourceAlpha, engine::kBlendOne}));
    EXPECT_EQ(calls[3].args, (std::vector<long long>{0, sheet->name()}));
    // Three floats a vertex in the sprite's own units; the position {10, 20} is not in them and
    // comes in through the matrix.
    EXPECT_EQ(calls[5].values, (std::vector<float>{0, 50, 0, 0, 0, 0, 100, 50, 0, 100, 0, 0}));
    EXPECT_EQ(calls[8].args, (std::vector<long long>{5, 0, 4}));

    const engine::DrawRecord& record = engine::Director::shared().drawList().records().at(0);
    EXPECT_EQ(record.kind, "sprite");
    EXPECT_EQ(record.program, engine::ProgramCache::kAlphaTest);
    EXPECT_EQ(record.texture, sheet->name());
    // The record has the position added: the local corner {0, 50} becomes {10, 70}, and {100, 0}
    // becomes {110, 20}.
    EXPECT_EQ(record.vertices.at(0), (Point{10, 70}));
    EXPECT_EQ(record.vertices.at(3), (Point{110, 20}));

    // Each frame's log holds that frame's calls: a second frame repeats the first, less
    // the state calls that would change nothing.
    frames(1);
    // Nine calls less the four that would repeat the state already set.
    EXPECT_EQ(engine::GLLog::shared().calls().size(), 5u);
}

TEST_F(SpriteTest, MisuseAborts) {
    Sprite* sprite = Sprite::create("sheet.png");
    // Each statement aborts in its own child process, so the sprite is still usable for the next
    // check.
    EXPECT_DEATH(sprite->setTexture(nullptr), "engine: Sprite [0-9]+: setTexture with no texture");
    EXPECT_DEATH(sprite->setFrame(nullptr), "engine: Sprite [0-9]+: setFrame with no frame");
    EXPECT_DEATH(sprite->setProgram(nullptr), "engine: Sprite [0-9]+: setProgram with no program");
}

}  // namespace
