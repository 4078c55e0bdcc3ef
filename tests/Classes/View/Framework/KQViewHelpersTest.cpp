#include "Classes/View/Framework/KQViewHelpers.h"

#include <gtest/gtest.h>

#include "Classes/View/Framework/KQScrollView.h"
#include "engine/nodes/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Menu.h"
#include "support/LogCapture.h"
#include "support/StageFixture.h"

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

}  // namespace
