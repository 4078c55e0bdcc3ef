// The transaction overlay on its own: how it starts, what Show and Hide switch, and that it
// takes a touch before a button below it.
#include "Classes/View/Dialogs/KQWaitingLayer.h"

#include <gtest/gtest.h>

#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "GameSceneStage.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/Button.h"

namespace {

using KQWaitingLayerTest = view_testing::GameSceneStage;

TEST_F(KQWaitingLayerTest, StartsHiddenDeafAtTheTopAndShowAndHideSwitchBoth) {
    // Created outside any scene, so the values below are the layer's own and not something a scene
    // has set.
    KQWaitingLayer* waiting = KQWaitingLayer::create();
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_FALSE(waiting->isTouchEnabled());
    // The very low number puts the layer ahead of other touch receivers, and the very high z order
    // puts it above other nodes.
    EXPECT_EQ(waiting->touchPriority(), -1000000);
    EXPECT_EQ(waiting->zOrder(), 1000000);
    waiting->Show();
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_TRUE(waiting->isTouchEnabled());
    waiting->Hide();
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_FALSE(waiting->isTouchEnabled());
}

TEST_F(KQWaitingLayerTest, WhileShownAButtonBelowNeverFires) {
    GameScene* scene = enter();
    engine::Button* button = engine::Button::create();
    button->setPreferredSize({100, 100});
    button->setPosition({160, 240});
    int pressed = 0;
    button->addTarget(engine::Button::Event::TouchUpInside, button,
                      [&pressed](engine::Node*, engine::Button::Event) { ++pressed; });
    scene->getRootNode()->addChild(button);
    // The clouds swallow every touch until they have opened.
    for (int i = 0; i < 120 && scene->getCloudLayer()->isVisible(); ++i) {
        frames(1);
    }
    ASSERT_FALSE(scene->getCloudLayer()->isVisible());

    // The overlay is shown first and then hidden, with one counter for both rounds. It stays 0
    // under the overlay and is exactly 1 after it, so the swallowed press is not delivered late
    // and the button is known to work.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        if (shown) {
            scene->showWaitingLayer();
        } else {
            scene->hideWaitingLayer();
        }
        // Began and ended at the button's position make one full press.
        engine::TouchDispatcher::shared().began(1, {160, 240});
        engine::TouchDispatcher::shared().ended(1, {160, 240});
        EXPECT_EQ(pressed, shown ? 0 : 1);
    }
}

}  // namespace
