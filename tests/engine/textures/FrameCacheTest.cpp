/*
 * Checks how a JSON list of named rectangles becomes sprite frames over one texture. The fixture
 * writes a 64 x 32 image header and a list of three frames, and the tests pass both names to the
 * shared cache and then look frames up by name. A list is taken whole or not at all, and a refusal
 * leaves one log line. Looking up an unknown name also logs a line, so the tests count lines
 * before they look for frames that must be absent.
 */
#include "engine/textures/FrameCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/textures/TextureCache.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

// The three frames cover the cases of the reader: one with plain values, one rotated and trimmed,
// and one with nothing but its rectangle. The last one ends exactly at the texture's corner, 60 +
// 4 = 64 and 28 + 4 = 32, which is still inside.
constexpr const char* kList = R"({"frames": {
    "cellmap.plist/block1.png": {"rect": [0, 0, 16, 16], "rotated": false,
                                 "trimOffset": [0, 0], "originalSize": [16, 16]},
    "cellmap.plist/block2.png": {"rect": [16, 0, 8, 20], "rotated": true,
                                 "trimOffset": [1, -2.5], "originalSize": [24, 12]},
    "cellmap.plist/dot.png": {"rect": [60, 28, 4, 4]}
}})";

class FrameCacheTest : public testing_support::FreshEngineFixture {
protected:
    void SetUp() override {
        FreshEngineFixture::SetUp();
        asset("cellmap.png", testing_support::PngHeader({.width = 64, .height = 32}));
        asset("cellmap.plist", kList);
    }

    engine::FrameCache& frames() { return engine::FrameCache::shared(); }
};

TEST_F(FrameCacheTest, ReadsEveryFrameOfAListOverItsTexture) {
    ASSERT_TRUE(frames().addFrames("cellmap.plist", "cellmap.png"));
    // The texture is already cached by addFrames, so this returns the same object without adding
    // to its count. That matters for the count of four at the end.
    engine::Texture* texture = engine::TextureCache::shared().load("cellmap.png");

    const engine::SpriteFrame* block = frames().frame("cellmap.plist/block2.png");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->texture(), texture);
    // The rectangle is kept as written, 8 x 20, although the frame is rotated; width and height
    // are not swapped here.
    EXPECT_EQ(block->rect(), (engine::Rect{{16, 0}, {8, 20}}));
    EXPECT_TRUE(block->rotated());
    EXPECT_EQ(block->trimOffset(), (engine::Point{1, -2.5f}));
    EXPECT_EQ(block->originalSize(), (engine::Size{24, 12}));

    // Defaults: not rotated, no trim, the rectangle's size.
    const engine::SpriteFrame* dot = frames().frame("cellmap.plist/dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->rotated());
    EXPECT_EQ(dot->trimOffset(), (engine::Point{0, 0}));
    EXPECT_EQ(dot->originalSize(), (engine::Size{4, 4}));
    // The cache's count and one per frame.
    EXPECT_EQ(texture->retainCount(), 4u);
}

// The second list shares one name with the first. That frame gets the new rectangle, the new name
// is added, and frames the second list does not mention stay.
TEST_F(FrameCacheTest, AFrameReadAgainReplacesItsFrame) {
    ASSERT_TRUE(frames().addFrames("cellmap.plist", "cellmap.png"));
    asset("more.plist", R"({"frames": {"cellmap.plist/dot.png": {"rect": [0, 16, 2, 2]},
                                       "extra.png": {"rect": [0, 0, 1, 1]}}})");
    ASSERT_TRUE(frames().addFrames("more.plist", "cellmap.png"));
    EXPECT_EQ(frames().frame("cellmap.plist/dot.png")->rect(), (engine::Rect{{0, 16}, {2, 2}}));
    EXPECT_NE(frames().frame("extra.png"), nullptr);
    EXPECT_NE(frames().frame("cellmap.plist/block1.png"), nullptr);
}

// The bounds check swaps the sides of a rotated frame: 40 x 20 would fit into 64 x 32 as it
// stands, but rotated it reaches 40 down, past 32. Without rotation, x 60 plus a width of 5 gives
// 65, one past the right edge.
TEST_F(FrameCacheTest, ABadListIsRefusedWholeWithOneLine) {
    const struct {
        const char* what;
        // The JSON value of the frame named "bad", pasted into the list as it is, so it can be
        // something other than an object.
        std::string frame;
        std::string line;
    } cases[] = {
        {"not an object", R"("x")", "frame \"bad\" is not an object"},
        {"no rect", R"({"rotated": false})",
         "frame \"bad\" has no \"rect\" of four numbers in 0..16384"},
        {"three numbers", R"({"rect": [0, 0, 1]})",
         "frame \"bad\" has no \"rect\" of four numbers in 0..16384"},
        {"a text in the rect", R"({"rect": [0, "0", 1, 1]})",
         "frame \"bad\" has no \"rect\" of four numbers in 0..16384"},
        {"negative", R"({"rect": [-1, 0, 1, 1]})",
         "frame \"bad\" has no \"rect\" of four numbers in 0..16384"},
        {"huge", R"({"rect": [0, 0, 1e300, 1]})",
         "frame \"bad\" has no \"rect\" of four numbers in 0..16384"},
        {"rotated not a bool", R"({"rect": [0, 0, 1, 1], "rotated": 1})",
         "frame \"bad\" has a \"rotated\" that is not true or false"},
        {"trim offset of one number", R"({"rect": [0, 0, 1, 1], "trimOffset": [1]})",
         "frame \"bad\" has a \"trimOffset\" that is not two numbers"},
        {"negative original size", R"({"rect": [0, 0, 1, 1], "originalSize": [-1, 1]})",
         "frame \"bad\" has an \"originalSize\" that is not two numbers in 0..16384"},
        {"past the texture's right edge", R"({"rect": [60, 0, 5, 1]})",
         "frame \"bad\" has a \"rect\" outside its texture of 64x32"},
        {"rotated past the bottom edge", R"({"rect": [0, 0, 40, 20], "rotated": true})",
         "frame \"bad\" has a \"rect\" outside its texture of 64x32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The good frame stands before the bad one, in the text and in name order. A reader that
        // stored frames as it went would leave the good one behind.
        asset("bad.plist",
              R"({"frames": {"a good one": {"rect": [0, 0, 1, 1]}, "bad": )" + c.frame + "}}");
        testing_support::EngineLogCapture log;
        EXPECT_FALSE(frames().addFrames("bad.plist", "cellmap.png"));
        // This must come before the lookup below, which logs a warning of its own for the missing
        // frame.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "frames bad.plist: " + c.line);
        EXPECT_EQ(frames().frame("a good one"), nullptr);
    }
}

// The failures here concern the list as a whole or its texture, not a single frame. Two cases use
// the valid list, so that nothing but the texture can be the reason for the refusal.
TEST_F(FrameCacheTest, AListThatIsNoFrameListOrWithoutItsTextureAddsNothing) {
    const struct {
        const char* what;
        std::string list;
        // In the last case this names the list file itself: it exists and can be read, but it is
        // not an image.
        std::string texture;
        std::string linePrefix;
    } cases[] = {
        {"not JSON", "{\"frames\": {", "cellmap.png", "frames bad.plist: not JSON: "},
        // The JSON reader gives up past 1000 levels by throwing.
        {"nested past the depth limit",
         "{\"frames\": " + std::string(1001, '[') + std::string(1001, ']') + "}", "cellmap.png",
         "frames bad.plist: not JSON: "},
        {"no frames object", R"({"frames": []})", "cellmap.png",
         "frames bad.plist: has no \"frames\" object"},
        {"texture missing", kList, "missing.png", ""},
        {"texture no image", kList, "bad.plist", "texture "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asset("bad.plist", c.list);
        testing_support::EngineLogCapture log;
        EXPECT_FALSE(frames().addFrames("bad.plist", c.texture));
        ASSERT_EQ(log.lines().size(), 1u);
        // Compares the start of the line, because the JSON parser's message after "not JSON: " is
        // not fixed here.
        EXPECT_EQ(log.lines()[0].text.rfind(c.linePrefix, 0), 0u) << log.lines()[0].text;
        EXPECT_EQ(frames().frame("cellmap.plist/dot.png"), nullptr);
    }
}

TEST_F(FrameCacheTest, AnUnknownFrameIsNullWithAWarning) {
    testing_support::EngineLogCapture log;
    EXPECT_EQ(frames().frame("nowhere.png"), nullptr);
    // An unknown name gives a null pointer and one line, and does not abort.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "frame \"nowhere.png\" is in no frame list");
}

}  // namespace
