/*
 * Checks the texture cache through the objects it returns and through the log of GL calls, which
 * shows whether a texture was really created or deleted. The fixture stores two real images and
 * keeps the full path of each, which is the key the cache files them under. Asynchronous requests
 * wait in the cache until deliverAsyncLoads() runs, called directly or by a scheduler tick, and
 * their callbacks are run in that pass. Later tests cover ownership: the cache holds one count on
 * each texture, and a texture outlives its removal while something else holds it.
 */
#include "engine/Scheduler.h"
#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/GLLog.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

// Counts since the log was last cleared, so a test that wants the calls of one step must clear the
// log first.
std::size_t callsOf(const std::string& op) {
    const auto& calls = engine::GLLog::shared().calls();
    return std::count_if(calls.begin(), calls.end(),
                         [&](const engine::GLCall& call) { return call.op == op; });
}

std::vector<std::string> texts(const testing_support::EngineLogCapture& log) {
    std::vector<std::string> result;
    for (const auto& line : log.lines()) {
        result.push_back(line.text);
    }
    return result;
}

class TextureCacheTest : public testing_support::FreshEngineFixture {
protected:
    void SetUp() override {
        FreshEngineFixture::SetUp();
        // asset() returns the path it wrote to. The file lies in "respub", yet the tests load it
        // as plain "tile.png", so the lookup has to resolve the name.
        m_tile = asset("respub/tile.png", testing_support::ImageFile("tile.png"));
        m_photo = asset("photo.jpg", testing_support::ImageFile("photo.jpg"));
    }

    engine::TextureCache& textures() { return engine::TextureCache::shared(); }

    std::string m_tile;
    std::string m_photo;
};

TEST_F(TextureCacheTest, LoadsEachFileOnceUnderItsResolvedPath) {
    engine::Texture* tile = textures().load("tile.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->key(), m_tile);
    EXPECT_EQ(tile->pixelsWide(), 3);
    EXPECT_EQ(tile->pixelsHigh(), 2);
    EXPECT_EQ(tile->contentSize(), (engine::Size{3, 2}));
    // Names count up from 1 in a fresh engine, which makes the fixed numbers in these tests
    // possible.
    EXPECT_EQ(tile->name(), 1u);
    EXPECT_EQ(tile->retainCount(), 1u);
    EXPECT_EQ(textures().load("tile.png"), tile);
    // The short name and the full path lead to the same entry, because the cache looks up the
    // resolved path. Hence two textures are created in this test, not more.
    EXPECT_EQ(textures().load(m_tile), tile);
    EXPECT_EQ(textures().find(m_tile), tile);

    engine::Texture* photo = textures().load("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->name(), 2u);
    EXPECT_EQ(photo->contentSize(), (engine::Size{5, 4}));
    EXPECT_EQ(callsOf("genTexture"), 2u);
}

TEST_F(TextureCacheTest, RefusesAFileThatIsNoImageWithOneLine) {
    // Twenty bytes keep the PNG signature but break off inside the first chunk.
    const std::string bad = asset("bad.png", testing_support::ImageFile("tile.png").substr(0, 20));
    testing_support::EngineLogCapture log;
    EXPECT_EQ(textures().load("bad.png"), nullptr);
    EXPECT_EQ(texts(log), (std::vector<std::string>{"texture " + bad + ": PNG header truncated"}));
    EXPECT_EQ(textures().find(bad), nullptr);

    log.clear();
    EXPECT_EQ(textures().load("missing.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);  // the file layer's "not found"
    // The header is checked before GL is touched, so a refused file leaves no texture name behind.
    EXPECT_EQ(callsOf("genTexture"), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsArriveInTheNextPassInRequestOrderOneLoadPerPath) {
    engine::Texture* cached = textures().load("photo.jpg");
    asset("bad.jpg", "\xFF\xD8");
    std::vector<std::string> arrived;
    // Builds a callback that records its tag with the texture's width, or "null" after a failed
    // load. The tag is copied because the callback runs long after this call; the list is captured
    // by reference and outlives the pass.
    const auto note = [&](const std::string& tag) {
        return [&arrived, tag](engine::Texture* texture) {
            arrived.push_back(tag +
                              (texture ? " " + std::to_string(texture->pixelsWide()) : " null"));
        };
    };
    textures().loadAsync("tile.png", note("tile"));
    textures().loadAsync("bad.jpg", note("bad"));
    // Already cached, but its callback still waits for the pass and keeps its place in the order.
    textures().loadAsync("photo.jpg", note("photo"));
    textures().loadAsync("tile.png", note("tile again"));
    textures().loadAsync("bad.jpg", note("bad again"));
    EXPECT_TRUE(arrived.empty());

    testing_support::EngineLogCapture log;
    textures().deliverAsyncLoads();
    EXPECT_EQ(arrived, (std::vector<std::string>{"tile 3", "bad null", "photo 5", "tile again 3",
                                                 "bad again null"}));
    // The bad file was requested twice but reported once, so the second request shared the result
    // of the first.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(callsOf("genTexture"), 2u);  // the cached photo and the tile
    EXPECT_EQ(textures().find(cached->key()), cached);
}

TEST_F(TextureCacheTest, TheSchedulersFirstPassDeliversTheSharedCachesLoads) {
    std::vector<int> sizes;
    engine::TextureCache::shared().loadAsync(
        "tile.png", [&sizes](engine::Texture* texture) { sizes.push_back(texture->pixelsWide()); });
    EXPECT_TRUE(sizes.empty());

    // No direct call to deliverAsyncLoads() here: the tick alone has to deliver what the shared
    // cache has waiting.
    engine::Scheduler::shared().tick(1.0f / 60);

    EXPECT_EQ(sizes, std::vector<int>{3});
}

TEST_F(TextureCacheTest, ARequestMadeDuringAPassIsServedInTheNext) {
    std::vector<std::string> arrived;
    textures().loadAsync("tile.png", [&](engine::Texture*) {
        arrived.push_back("tile");
        // Requested while the pass is running. It must wait for the next one, so a callback that
        // keeps asking for more cannot hold a pass forever.
        textures().loadAsync("photo.jpg", [&](engine::Texture*) { arrived.push_back("photo"); });
    });
    textures().deliverAsyncLoads();
    EXPECT_EQ(arrived, (std::vector<std::string>{"tile"}));
    textures().deliverAsyncLoads();
    EXPECT_EQ(arrived, (std::vector<std::string>{"tile", "photo"}));
}

// Both callbacks wait for the same texture and the first already removes it from the cache. The
// second still reads its width, so the pass must hold a count of its own until it is done.
TEST_F(TextureCacheTest, ACallbackRemovingTheTextureLeavesItAliveForTheRestOfThePass) {
    std::vector<int> widths;
    const auto removeIt = [&](engine::Texture* texture) {
        widths.push_back(texture->pixelsWide());
        textures().remove(texture);
    };
    textures().loadAsync("tile.png", removeIt);
    textures().loadAsync("tile.png", removeIt);
    textures().deliverAsyncLoads();
    EXPECT_EQ(widths, (std::vector<int>{3, 3}));
    EXPECT_EQ(textures().find(m_tile), nullptr);
}

TEST_F(TextureCacheTest, DropUnusedDropsOnlyWhatNothingElseHolds) {
    engine::Texture* tile = textures().load("tile.png");
    engine::Texture* photo = textures().load("photo.jpg");
    // The extra count stands for a user outside the cache and is the reason the photo survives the
    // next call.
    photo->retain();
    textures().dropUnused();
    EXPECT_EQ(textures().find(m_tile), nullptr);
    EXPECT_EQ(textures().find(m_photo), photo);
    // The tile had no count but the cache's, so dropping it deletes GL name 1. From here on the
    // tile pointer must not be used.
    EXPECT_EQ(engine::GLLog::shared().calls().back(), (engine::GLCall{"deleteTexture", {1}}));
    (void)tile;

    // The game's way to free an image at once: out of the cache, then its last count.
    textures().remove(photo);
    EXPECT_EQ(photo->retainCount(), 1u);
    // Gives back the count taken above. It is the last one, so the photo must not be used
    // afterwards.
    photo->release();
    EXPECT_EQ(textures().find(m_photo), nullptr);
}

TEST_F(TextureCacheTest, ReloadAllGivesNewNamesReadsSizesAgainAndKeepsParameters) {
    engine::Texture* tile = textures().load("tile.png");
    engine::Texture* photo = textures().load("photo.jpg");
    const engine::TextureParams repeat{engine::gl::kLinear, engine::gl::kLinear,
                                       engine::gl::kRepeat, engine::gl::kRepeat};
    tile->setParams(repeat);
    // The new contents are a JPEG under a .png name, so the type has to be taken from the bytes.
    // Its size of 7 x 3 shows that the file was read again.
    asset("respub/tile.png", testing_support::ImageFile("progressive.jpg"));
    std::filesystem::remove(m_photo);

    testing_support::EngineLogCapture log;
    // Cleared after setParams(), so that the calls it made are not counted below.
    engine::GLLog::shared().clear();
    textures().reloadAll();
    EXPECT_EQ(tile->contentSize(), (engine::Size{7, 3}));
    EXPECT_EQ(photo->contentSize(), (engine::Size{5, 4}));
    // The photo's file is gone, yet the texture gets a new name and keeps its old size, so
    // pointers to it stay usable. Names 3 and 4 also show that the photo was reloaded before the
    // tile.
    EXPECT_EQ(photo->name(), 3u);
    EXPECT_EQ(tile->name(), 4u);
    EXPECT_EQ(tile->params(), repeat);
    // Four parameters for each of the two textures, since a new GL name starts without the
    // settings of the old one.
    EXPECT_EQ(callsOf("texParameter"), 8u);
    ASSERT_EQ(log.lines().size(), 2u);  // the photo that cannot be read, then the summary
    // The summary counts the photo too, although its file could not be read.
    EXPECT_EQ(log.lines().back().text, "textures: 2 reloaded");
}

}  // namespace
