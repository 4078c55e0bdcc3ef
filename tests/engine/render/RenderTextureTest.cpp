/*
 * Checks offscreen drawing from two sides: by the PNG that saveToFile writes and by the draw
 * records that the director's list collects. The pixel tests create a texture, save it into the
 * temporary directory and decode the file again. The record tests draw or run a frame and compare
 * targets and vertices, so they need no pixels. Refused sizes and failed saves are read as
 * captured log lines; an unpaired begin or end aborts the process and so needs death tests.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/textures/ImageHeader.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/TempDir.h"

namespace {

using engine::Color4B;
using engine::RenderTexture;

class RenderTextureTest : public testing_support::DirectorFixture {
protected:
    testing_support::TempDir m_dir;
};

TEST_F(RenderTextureTest, SizesOutsideTheTextureRangeGiveNullWithOneLine) {
    struct Case {
        int width;
        int height;
    };
    // Zero, negative and one-too-large sides, with the bounds tried on each axis in turn, so a
    // check of the width alone or of the height alone would let a case through.
    const Case cases[] = {{0, 1},
                          {1, 0},
                          {0, 0},
                          {-3, 4},
                          {engine::kMaxImageSide + 1, 1},
                          {1, engine::kMaxImageSide + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A new capture for each case keeps the count at one; a capture around the loop would pile
        // up six lines.
        testing_support::EngineLogCapture log;
        EXPECT_EQ(RenderTexture::create(c.width, c.height), nullptr);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "RenderTexture: size " + std::to_string(c.width) + "x" +
                                     std::to_string(c.height) + " outside 1..16384");
    }
    RenderTexture* smallest = RenderTexture::create(1, 1);
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->texture()->pixelsWide(), 1);
    EXPECT_EQ(smallest->texture()->pixelsHigh(), 1);
}

TEST_F(RenderTextureTest, SavedFileIsAPngOfTheSizeFilledWithTheClearColour) {
    struct Case {
        int width;
        int height;
        Color4B clear;
    };
    // The low alphas matter: colours must come back exactly, so {0, 128, 255, 0} keeps its green
    // and blue although it is fully transparent, which multiplying by alpha would lose.
    const Case cases[] = {
        {1, 1, {255, 0, 0, 255}},
        {3, 2, {10, 20, 30, 40}},
        {5000, 3, {0, 128, 255, 0}},  // rows longer than the encoder's output buffer
        {2, 700, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Rc<RenderTexture> texture(RenderTexture::create(c.width, c.height));
        // Nothing is drawn between the two calls, so the clear alone has to fill the image.
        texture->begin(c.clear);
        texture->end();
        const std::string path = m_dir.file("shot.png");
        ASSERT_TRUE(texture->saveToFile(path));

        const std::string bytes = m_dir.read("shot.png");
        std::string reason;
        EXPECT_EQ(engine::readImageSize(bytes, reason), (engine::ImageSize{c.width, c.height}))
            << reason;
        const testing_support::DecodedPng png = testing_support::DecodePng(bytes);
        ASSERT_EQ(png.error, "");
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        ASSERT_EQ(png.pixels.size(), static_cast<std::size_t>(c.width) * c.height);
        for (Color4B pixel : png.pixels) {
            // Stops at the first wrong pixel; the 5000x3 case could otherwise report 15000
            // failures.
            ASSERT_EQ(pixel, c.clear);
        }
    }
}

TEST_F(RenderTextureTest, BeforeAnyBeginTheImageIsTransparentBlack) {
    engine::Rc<RenderTexture> texture(RenderTexture::create(2, 2));
    ASSERT_TRUE(texture->saveToFile(m_dir.file("blank.png")));
    const testing_support::DecodedPng png = testing_support::DecodePng(m_dir.read("blank.png"));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.pixels, std::vector<Color4B>(4, Color4B{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, DrawsBetweenBeginAndEndCarryTheTarget) {
    runScene();
    engine::Rc<RenderTexture> texture(RenderTexture::create(64, 32));
    engine::Rc<engine::ColorNode> box(engine::ColorNode::create({}, 255, 10, 10));
    // The list may already hold records of the running scene, so the two draws are looked for
    // after this point.
    const std::size_t frameRecords = director().drawList().size();

    engine::Renderer& renderer = texture->begin({});
    // The box is in no scene; it is visited by hand with the renderer that begin returned, and
    // each visit adds one record.
    box->visit(renderer);
    box->visit(renderer);
    texture->end();

    const auto& records = director().drawList().records();
    ASSERT_EQ(records.size(), frameRecords + 2);
    for (std::size_t index = frameRecords; index < records.size(); ++index) {
        EXPECT_EQ(records[index].nodeId, box->objectId());
        EXPECT_EQ(records[index].target, static_cast<int>(texture->texture()->name()));
    }
    // Target 0 is the screen, so a texture named 0 could not be told from it.
    EXPECT_NE(texture->texture()->name(), 0u);

    frames(1);  // the next frame's draws are the screen's again
    for (const engine::DrawRecord& record : director().drawList().records()) {
        EXPECT_EQ(record.target, 0);
    }
}

TEST_F(RenderTextureTest, SpriteShowsTheTextureCentredOnTheNode) {
    engine::Scene* scene = runScene();
    RenderTexture* texture = RenderTexture::create(64, 32);
    texture->setPosition({100, 50});
    scene->addChild(texture);
    frames(1);

    ASSERT_EQ(texture->children().size(), 1u);
    EXPECT_EQ(texture->children()[0], texture->sprite());
    const auto& records = director().drawList().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "sprite");
    EXPECT_EQ(records[0].texture, texture->texture()->name());
    // Half of 64x32 is (32, 16), so around (100, 50) the quad runs from x 68 to 132 and from y 34
    // to 66.
    EXPECT_EQ(records[0].vertices,
              (std::vector<engine::Point>{{68, 66}, {68, 34}, {132, 66}, {132, 34}}));
}

TEST_F(RenderTextureTest, UnwritablePathFailsWithItsLine) {
    engine::Rc<RenderTexture> texture(RenderTexture::create(4, 4));
    // The directory "missing" is not created, so the write fails although the texture itself is
    // good.
    const std::string path = m_dir.file("missing/shot.png");
    testing_support::EngineLogCapture log;
    EXPECT_FALSE(texture->saveToFile(path));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::kLogError);
    EXPECT_EQ(lines[0].text, "RenderTexture: cannot write " + path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RenderTextureTest, UnpairedBeginAndEndAbort) {
    engine::Rc<RenderTexture> texture(RenderTexture::create(4, 4));
    // A death test runs its statement in a child process, so the texture here is left untouched
    // and the second test again starts without a begin.
    EXPECT_DEATH(texture->end(), "engine: RenderTexture: end without begin");
    EXPECT_DEATH(
        {
            texture->begin({});
            texture->begin({});
        },
        "engine: RenderTexture: begin while drawing into it");
}

}  // namespace
