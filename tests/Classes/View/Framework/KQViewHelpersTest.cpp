#include "Classes/View/Framework/KQViewHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/View/Framework/KQScrollView.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "support/Engine/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/Engine/StageFixture.h"

namespace {

using testing_support::LogCapture;

class KQViewHelpersTest : public testing_support::StageFixture {};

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
    PlayCCBAnimation(nullptr, "Appear", 0);
    EXPECT_TRUE(capture.contains("PlayCCBAnimation", 2));
    EXPECT_TRUE(capture.contains("The node is null!", 2));
    PlayCCBAnimation(plain, "Appear", 0);
    EXPECT_TRUE(capture.contains("Not ccb node!", 2));
}

TEST_F(KQViewHelpersTest, ANewTextureIsStretchedWholeOverTheSpritesBox) {
    asset("photo.png", testing_support::PngHeader({.width = 512, .height = 512}));
    asset("tile.png", testing_support::PngHeader({.width = 100, .height = 100}));
    engine::Sprite* sprite = engine::Sprite::create("tile.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setRegion({{25, 25}, {50, 50}}, true, {100, 100});

    SetSpriteTexture(sprite, engine::TextureCache::shared().load("photo.png"));
    EXPECT_EQ(sprite->texture()->key(), engine::TextureCache::shared().load("photo.png")->key());
    EXPECT_EQ(sprite->contentSize(), (engine::Size{100, 100}));
    EXPECT_FALSE(sprite->isRegionRotated());
    const engine::SpriteQuad quad = sprite->quad();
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
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, 2);
    EXPECT_TRUE(capture.lines()[0].text.starts_with("SetSpriteTexture:"));
    EXPECT_TRUE(
        capture.lines()[0].text.ends_with(", SetSpriteTexture with invalid sprite or texture"));
}

TEST_F(KQViewHelpersTest, BoosterPicturesGoByTypeAndNoTypeOutsideTheListHasOne) {
    for (int type = 0; type < 5; ++type) {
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

}  // namespace
