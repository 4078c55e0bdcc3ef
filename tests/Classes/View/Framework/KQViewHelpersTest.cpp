/*
 * Checks free helper functions that work on engine nodes, textures and scene files: switching
 * input, playing timelines, placing and measuring nodes, and swapping pictures. The first fixture
 * builds small node trees and writes its own picture and scene files, so a case controls the sizes
 * and bytes a helper meets. Reward icons and balloon item pictures run on a second fixture with a
 * game runtime and the demo pictures. Unusable input is answered in several ways, with null,
 * false, zero, a log line or a fatal error, and the tests pin down which one a helper gives.
 */
#include "Classes/View/Framework/KQViewHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "GameSceneStage.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SceneReader.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class KQViewHelpersTest : public testing_support::StageFixture {
protected:
    // A plain node of the size at the position, anchored at its bottom left.
    static engine::Node* box(engine::Point position, engine::Size size) {
        engine::Node* node = engine::Node::create();
        // With the anchor in the corner, the position is also the box's lowest x and y, which the
        // expected numbers below count on.
        node->setAnchor({0, 0});
        node->setPosition(position);
        node->setContentSize(size);
        return node;
    }
    // Reads in binary mode so that the comparison sees the exact bytes. A file that can't be
    // opened gives an empty string rather than a failure.
    static std::string bytesOf(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
};

// The two lengths differ, so a lookup that returned the wrong timeline would show up in the length
// check.
constexpr const char* kTimelines = R"({"format": "scene/1", "autoPlay": "Appear",
  "timelines": [{"name": "Appear", "duration": 0.5}, {"name": "Disappear", "duration": 0.25}],
  "root": {"class": "Node", "kind": "node"}})";

TEST_F(KQViewHelpersTest, EnableInputSwitchesEveryButtonMenuAndListBelowTheNode) {
    engine::Node* root = engine::Node::create();
    engine::Node* panel = engine::Node::create();
    engine::Button* button = engine::Button::create();
    engine::Menu* menu = engine::Menu::create();
    KQScrollView* list = KQScrollView::create({100, 100}, engine::Node::create());
    engine::Button* nested = engine::Button::create();
    root->addChild(panel);
    panel->addChild(button);
    panel->addChild(menu);
    root->addChild(list);
    // This button hangs below the list rather than the panel, so the test fails if the walk down
    // the tree stops at a scroll view instead of going on to its children.
    list->addChild(nested);
    scene()->addChild(root);

    EnableInput(root, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(list->isTouchEnabled());
    EXPECT_FALSE(nested->isEnabled());

    EnableInput(root, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_TRUE(nested->isEnabled());
}

TEST_F(KQViewHelpersTest, TimelineHelpersRefuseNodesOfNoSceneFile) {
    LogCapture capture;
    engine::Node* plain = engine::Node::create();
    EXPECT_FALSE(HasCCBAnimation(plain, "Appear"));
    EXPECT_FALSE(HasCCBAnimation(nullptr, "Appear"));
    // Asking about a timeline on a null node just answers false, while playing one logs the
    // caller's name and the reason. Neither call may crash, and the test simply goes on with the
    // next one.
    PlayCCBAnimation(nullptr, "Appear", 0);
    EXPECT_TRUE(capture.contains("PlayCCBAnimation", 2));
    EXPECT_TRUE(capture.contains("The node is null!", 2));
    PlayCCBAnimation(plain, "Appear", 0);
    EXPECT_TRUE(capture.contains("Not ccb node!", 2));
}

TEST_F(KQViewHelpersTest, TheTimelinesOfASceneFileNodeAreKnownByName) {
    asset("Timed.ccbi", kTimelines);
    engine::SceneReader reader;
    engine::Node* node = reader.readFile("Timed.ccbi", nullptr, {320, 480});
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(IsCCBNode(node));
    EXPECT_FALSE(IsCCBNode(engine::Node::create()));
    EXPECT_FALSE(IsCCBNode(nullptr));
    // Reading the file starts nothing by itself, although the description names Appear for
    // autoPlay. A timeline counts as running only after PlayCCBAnimation has been called.
    EXPECT_EQ(GetRunningCCBAnimation(node), nullptr);
    PlayCCBAnimation(node, "Disappear", 0);
    ASSERT_NE(GetRunningCCBAnimation(node), nullptr);
    EXPECT_STREQ(GetRunningCCBAnimation(node), "Disappear");
    EXPECT_EQ(GetRunningCCBAnimation(engine::Node::create()), nullptr);
    EXPECT_FLOAT_EQ(GetCCBAnimationLength(node, "Appear"), 0.5f);
    // An unknown timeline on a scene file node has length 0, which a caller can't tell from an
    // empty one. A node that came from no scene file is treated as a programming error and ends in
    // a fatal message.
    EXPECT_FLOAT_EQ(GetCCBAnimationLength(node, "Missing"), 0);
    EXPECT_FATAL(GetCCBAnimationLength(engine::Node::create(), "Appear"), "Not ccb node!");
}

// The result is origin + offset - point, worked out in world coordinates and then turned into the
// parent's space. On x that is 60 + 100 - 65 = 95 and on y 70 + 0 - 75 = -5; taking off the
// parent's position (50, 50) leaves (45, -55).
TEST_F(KQViewHelpersTest, TheDestinationBringsThePointToTheOriginMovedByTheOffset) {
    engine::Node* parent = box({50, 50}, {100, 100});
    engine::Node* node = box({10, 20}, {30, 30});
    parent->addChild(node);
    scene()->addChild(parent);
    // Origin (60, 70) and point (65, 75) in the world: (95, -5), which is (45, -55) in the
    // parent.
    EXPECT_EQ(GetDestPos(node, {5, 5}, {100, 0}), (engine::Point{45, -55}));
    // Without a parent the node's own position is already its world origin, so nothing is
    // converted at the end: 10 + 100 - 15 = 95 and 20 + 0 - 25 = -5.
    engine::Node* loose = box({10, 20}, {30, 30});
    EXPECT_EQ(GetDestPos(loose, {5, 5}, {100, 0}), (engine::Point{95, -5}));
}

TEST_F(KQViewHelpersTest, ANodeIsVisibleWhenItMeetsTheScreenOrTheBand150AboveIt) {
    // The boxes are 10 by 10, so the one at x = -20 ends at -10 and misses the left edge, and the
    // one at y = -20 misses the bottom in the same way. Above the screen 150 more units count as
    // visible: the box starting at 600 still meets that band and the one at 640 is past it. The
    // other sides have no such margin.
    const struct {
        const char* what;
        engine::Point position;
        bool visible;
    } cases[] = {
        {"on the screen", {100, 100}, true},        {"just above the screen", {100, 600}, true},
        {"past the band above", {100, 640}, false}, {"left of the screen", {-20, 100}, false},
        {"below the screen", {100, -20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* node = box(c.position, {10, 10});
        scene()->addChild(node);
        EXPECT_EQ(IsNodeVisible(node), c.visible);
    }
    // The position alone would pass, since it is the same as in the first case. A node outside a
    // tree is not drawn, so it doesn't count as visible.
    EXPECT_FALSE(IsNodeVisible(box({100, 100}, {10, 10}))) << "no parent";
    // The union spans x from 0 to 25 and y from -5 to 10, which gives the origin (0, -5) and the
    // size 25 by 15. The gap between the two rects is included.
    EXPECT_EQ(KQUnionRect({{0, 0}, {10, 10}}, {{20, -5}, {5, 5}}),
              (engine::Rect{{0, -5}, {25, 15}}));
}

TEST_F(KQViewHelpersTest, ANinePatchShowsTheWholeNewTextureAtItsPixelSize) {
    asset("panel.png", testing_support::PngHeader({.width = 40, .height = 30}));
    asset("photo.png", testing_support::PngHeader({.width = 64, .height = 48}));
    engine::NinePatch* patch = engine::NinePatch::create("panel.png");
    ASSERT_TRUE(patch->setInsets({5, 5, 5, 5}));
    engine::Texture* photo = engine::TextureCache::shared().load("photo.png");
    SetScale9SpriteTexture(patch, photo);
    EXPECT_EQ(patch->texture(), photo);
    EXPECT_EQ(patch->originalSize(), (engine::Size{64, 48}));
    // The insets of 5 were measured on the old 40 by 30 picture, so they are not carried over to
    // the new one.
    EXPECT_EQ(patch->insets().left, 0);
}

TEST_F(KQViewHelpersTest, APictureThatDoesNotDecodeIsTriedUnderTheOtherExtension) {
    const std::string jpeg = testing_support::ImageFile("photo.jpg");
    const std::string broken = "not a picture";
    // When the named file doesn't decode, the helper switches the extension and tries again. If no
    // file has the other name, the undecodable bytes are copied there first, so the second attempt
    // fails too and the copy remains on disk. If one exists, it is loaded as it is, as d.jpg is in
    // the last case.
    const struct {
        const char* what;
        const char* name;
        const char* other;          // the other extension's name
        const char* otherExisting;  // its content before, when it exists
        bool loads;
        std::string otherAfter;
    } cases[] = {
        {"upper-case PNG copied to jpg", "a.PNG", "a.jpg", nullptr, false, broken},
        {"no extension gets png", "photo_b", "photo_b.png", nullptr, false, broken},
        {"jpg copied to png", "c.jpg", "c.png", nullptr, false, broken},
        {"an existing other file is loaded, not overwritten", "d.png", "d.jpg", "jpeg", true, jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = asset(c.name, broken);
        // asset returns the full path it wrote, so cutting the name off its end leaves the folder
        // with its separator. The log line names the new file by that full path.
        const std::string folder = path.substr(0, path.size() - std::string(c.name).size());
        if (c.otherExisting) {
            asset(c.other, jpeg);
        }
        LogCapture log;
        engine::Texture* texture = TryLoadPngOrJpg(c.name);
        EXPECT_EQ(texture != nullptr, c.loads);
        EXPECT_EQ(bytesOf(folder + c.other), c.otherAfter);
        EXPECT_TRUE(log.contains("Try new name: " + folder + c.other));
    }
    EXPECT_EQ(TryLoadPngOrJpg("missing.png"), nullptr);
    asset("good.png", testing_support::PngHeader({}));
    EXPECT_NE(TryLoadPngOrJpg("good.png"), nullptr);
}

TEST_F(KQViewHelpersTest, ANewTextureIsStretchedWholeOverTheSpritesBox) {
    asset("photo.png", testing_support::PngHeader({.width = 512, .height = 512}));
    asset("tile.png", testing_support::PngHeader({.width = 100, .height = 100}));
    engine::Sprite* sprite = engine::Sprite::create("tile.png");
    ASSERT_NE(sprite, nullptr);
    // Starts from a rotated 50 by 50 part of the tile shown at 100 by 100, so that leftovers of
    // the old region, its rotation or its offset would be seen after the change.
    sprite->setRegion({{25, 25}, {50, 50}}, true, {100, 100});

    SetSpriteTexture(sprite, engine::TextureCache::shared().load("photo.png"));
    EXPECT_EQ(sprite->texture()->key(), engine::TextureCache::shared().load("photo.png")->key());
    EXPECT_EQ(sprite->contentSize(), (engine::Size{100, 100}));
    EXPECT_FALSE(sprite->isRegionRotated());
    const engine::SpriteQuad quad = sprite->quad();
    // Taking the extremes over the four corners makes the check independent of the corner order.
    // The list form of std::minmax returns copies, so the results stay valid after the temporary
    // list is gone.
    const auto [left, right] = std::minmax(
        {quad.texCoords[0].x, quad.texCoords[1].x, quad.texCoords[2].x, quad.texCoords[3].x});
    const auto [bottom, top] = std::minmax(
        {quad.texCoords[0].y, quad.texCoords[1].y, quad.texCoords[2].y, quad.texCoords[3].y});
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_FLOAT_EQ(right, 1);
    EXPECT_FLOAT_EQ(bottom, 0);
    EXPECT_FLOAT_EQ(top, 1);
    EXPECT_FLOAT_EQ(quad.vertices[3].x - quad.vertices[0].x, 100) << "the picture fills the box";
}

TEST_F(KQViewHelpersTest, NoSpriteOrNoTextureChangesNothingAndIsLogged) {
    asset("tile.png", testing_support::PngHeader({.width = 100, .height = 100}));
    engine::Sprite* sprite = engine::Sprite::create("tile.png");
    engine::Texture* tile = sprite->texture();
    LogCapture capture;
    SetSpriteTexture(sprite, nullptr);
    SetSpriteTexture(nullptr, tile);
    EXPECT_EQ(sprite->texture(), tile);
    // The two refused calls log one line apiece, whichever argument is null.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, 2);
    EXPECT_TRUE(capture.lines()[0].text.starts_with("SetSpriteTexture:"));
    EXPECT_TRUE(
        capture.lines()[0].text.ends_with(", SetSpriteTexture with invalid sprite or texture"));
}

TEST_F(KQViewHelpersTest, BoosterPicturesGoByTypeAndNoTypeOutsideTheListHasOne) {
    for (int type = 0; type < 5; ++type) {
        // The picture has to be written before the lookup, because the helper loads it from the
        // asset folder. The list has the types 0 to 4, so 5 and -1 are the nearest values outside
        // it.
        asset(BOOST_ITEM_IMAGES[type], testing_support::PngHeader({}));
        engine::Texture* picture = GetBoostItemImage(type);
        ASSERT_NE(picture, nullptr) << type;
        EXPECT_TRUE(picture->key().ends_with(BOOST_ITEM_IMAGES[type]));
    }
    EXPECT_EQ(std::string(BOOST_ITEM_IMAGES[2]), "ui/boost_item_boom.png");
    EXPECT_EQ(GetBoostItemImage(5), nullptr);
    EXPECT_EQ(GetBoostItemImage(-1), nullptr);
    EXPECT_EQ(GetItemImage(-1), nullptr);
    EXPECT_EQ(GetItemImage(5), nullptr);
}

// Over the game runtime proper and the demo pictures.
using KQViewHelpersRuntimeTest = view_testing::GameSceneStage;

TEST_F(KQViewHelpersRuntimeTest, ARewardIconReplacesTheHoldersChildrenByTheRewardsKind) {
    const struct {
        const char* target;
        const char* name;
        const char* picture;  // the sprite's picture, or the scene file of an icon
    } cases[] = {
        {"user_crystal", "crystal", "gfx/crystal.ccbi"},
        {"user_fruit", "fruit", "gfx/fruit.ccbi"},
        {"user_item", "type_eliminate", "item/erase_type.png"},
        {"user_balloon_item", "line_eliminate_in_balloon", "item/balloon_erase_row.png"},
        {"user_moongrass", "moongrass", "ui/Weekend/moongrass.png"},
        {"user_life", "life", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        engine::Node* holder = engine::Node::create();
        // The holder starts with a child so that the test can tell replacing from adding.
        holder->addChild(engine::Node::create());
        REWARD_TABLE_ENTRY entry;
        entry.m_strTarget = c.target;
        entry.m_strTargetName = c.name;
        engine::Node* icon = AddRewardIcon(entry, holder);
        // A life has no icon, but the holder is emptied all the same, so a caller can't count on
        // the old child surviving a null result.
        if (!c.picture) {
            EXPECT_EQ(icon, nullptr);
            EXPECT_TRUE(holder->children().empty());
            continue;
        }
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(holder->children().size(), 1u);
        EXPECT_EQ(holder->children().front(), icon);
        // Item and moongrass icons are sprites and can be matched by their texture. Crystal and
        // fruit icons are read from scene files, so they are recognised as such nodes instead.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(icon)) {
            EXPECT_TRUE(sprite->texture()->key().ends_with(c.picture));
        } else {
            EXPECT_TRUE(IsCCBNode(icon));
        }
    }
}

TEST_F(KQViewHelpersRuntimeTest, BalloonItemPicturesComeFromTheBalloonItemTable) {
    ASSERT_NE(GetBalloonItemImage(0), nullptr);
    EXPECT_TRUE(GetBalloonItemImage(0)->key().ends_with("item/balloon_erase_cell.png"));
    // The same index gives a different picture here, which shows that the two kinds of item are
    // looked up in separate tables.
    EXPECT_TRUE(GetItemImage(0)->key().ends_with("item/erase_cell.png"));
    EXPECT_EQ(GetBalloonItemImage(5), nullptr);
    EXPECT_EQ(GetBalloonItemImage(-1), nullptr);
}

}  // namespace
