/*
 * Tests when a layer registers for touches and the back key, and what it then receives. A layer is
 * registered only while it is both on the stage and switched on, so either change can add or
 * remove it. LayerTest swaps in hooks that write each registration to a list of strings, which
 * lets the exact order be compared. LayerInputTest leaves the defaults in place and sends input
 * through the shared dispatchers instead.
 */
#include "engine/input/KeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

// A layer that registers swallowing, at a priority of its own, as widgets do.
class SwallowingLayer : public engine::Layer {
public:
    static SwallowingLayer* create() { return initialised(new SwallowingLayer); }

protected:
    // The layer calls this in place of its usual registration, so the fixed -100 is used whatever
    // touchPriority() says. addTouchHandler passes both values on to the addTouch hook.
    void registerTouch() override { addTouchHandler(-100, true); }
};

class LayerTest : public testing_support::DirectorFixture {
protected:
    // The hooks are set on the Layer class and not on one object, so they see every layer a test
    // creates.
    void SetUp() override {
        DirectorFixture::SetUp();
        engine::LayerInputHooks hooks;
        hooks.addTouch = [this](engine::Layer& layer, int priority, bool swallows) {
            m_calls.push_back(name(layer) + " touch on " + std::to_string(priority) +
                              (swallows ? " swallowing" : ""));
        };
        hooks.removeTouch = [this](engine::Layer& layer) {
            m_calls.push_back(name(layer) + " touch off");
        };
        hooks.addKeypad = [this](engine::Layer& layer) {
            m_calls.push_back(name(layer) + " keypad on");
        };
        hooks.removeKeypad = [this](engine::Layer& layer) {
            m_calls.push_back(name(layer) + " keypad off");
        };
        engine::Layer::setInputHooks(hooks);
    }
    // Only tag 2 reads as "second"; a layer with any other tag, or none, is "first".
    std::string name(const engine::Layer& layer) { return layer.tag() == 2 ? "second" : "first"; }

    std::vector<std::string> m_calls;
};

TEST_F(LayerTest, ALayerTakesTheWindowSizeAndIsPlacedByItsOrigin) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->contentSize(), (engine::Size{320, 480}));
    EXPECT_FALSE(layer->isAnchoredPositioning());
    EXPECT_EQ(layer->touchPriority(), 0);
    // A plain layer declines touches, so a subclass has to override this to take one.
    EXPECT_FALSE(layer->onTouchBegan(nullptr));
}

TEST_F(LayerTest, TouchesAndKeypadRegisterWhileOnStageAndSwitchedOn) {
    engine::Scene* scene = runScene();
    engine::Layer* layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // Both switches are on, but nothing registers until the layer is on the stage.
    EXPECT_TRUE(m_calls.empty());
    scene->addChild(layer, 0, 1);
    // A registered layer cannot change priority in place: it is removed and added again, which
    // gives "touch off" followed by "touch on 5". The new priority also survives the switch off
    // and on below.
    layer->setTouchPriority(5);
    layer->setTouchEnabled(false);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(false);
    layer->setKeypadEnabled(true);
    layer->removeFromParent();
    // The list holds copied strings, so it can be compared even if the removal has freed the
    // layer.
    EXPECT_EQ(m_calls,
              (std::vector<std::string>{"first touch on 0", "first keypad on", "first touch off",
                                        "first touch on 5", "first touch off", "first touch on 5",
                                        "first keypad off", "first keypad on", "first touch off",
                                        "first keypad off"}));
}

TEST_F(LayerTest, ASubclassRegistersItsOwnWay) {
    engine::Scene* scene = runScene();
    SwallowingLayer* layer = SwallowingLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer, 0, 2);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"second touch on -100 swallowing"}));
}

TEST_F(LayerTest, RegistrationLeavesCountsAlone) {
    engine::Scene* scene = runScene();
    engine::Layer* layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    frames(1);
    // The one reference left is the scene's. If registering retained the layer, removing it from
    // the scene would no longer free it.
    EXPECT_EQ(layer->retainCount(), 1u);
}

// A layer that notes the input it gets.
class InputLayer : public engine::Layer {
public:
    static InputLayer* create() { return initialised(new InputLayer); }
    // Returning true takes the touch, unlike the base class, and the end of the same touch is then
    // delivered here too.
    bool onTouchBegan(engine::Touch*) override {
        calls.push_back("began");
        return true;
    }
    void onTouchEnded(engine::Touch*) override { calls.push_back("ended"); }
    void onBackKey() override { calls.push_back("back"); }
    std::vector<std::string> calls;
};

class LayerInputTest : public testing_support::DirectorFixture {};

// By default layers register with the shared dispatchers while they are on the stage.
TEST_F(LayerInputTest, ARunningLayerGetsTouchesAndKeysFromTheDispatchers) {
    engine::Scene* scene = runScene();
    InputLayer* layer = InputLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);

    engine::TouchDispatcher::shared().began(1, {10, 10});
    engine::TouchDispatcher::shared().ended(1, {10, 10});
    engine::keys().pressBack();
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"began", "ended", "back"}));

    // The scene drops its reference on removal, so this one keeps the layer alive while its calls
    // are read; the release at the end balances it.
    layer->retain();
    layer->removeFromParent();
    engine::TouchDispatcher::shared().began(2, {10, 10});
    engine::keys().pressBack();
    // Still the three calls from before: neither the new touch nor the back key reaches a layer
    // that has left the stage.
    EXPECT_EQ(layer->calls.size(), 3u);
    layer->release();
}

TEST_F(LayerInputTest, ATouchTellsItsLocationInANodesCoordinates) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    node->setPosition({100, 50});
    node->setScale(2.0f);
    scene->addChild(node);
    const engine::Rc<engine::Touch> touch =
        engine::makeRc<engine::Touch>(1, engine::Point{110, 70});

    // The node's place and scale are undone in turn: (110 - 100) / 2 = 5 and (70 - 50) / 2 = 10.
    const engine::Point local = touch->locationIn(*node);

    EXPECT_FLOAT_EQ(local.x, 5);
    EXPECT_FLOAT_EQ(local.y, 10);
}

}  // namespace
