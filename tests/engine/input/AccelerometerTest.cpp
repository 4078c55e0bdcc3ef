/*
 * Checks which layers hear an accelerometer reading: those that are switched on and part of the
 * running scene. Readings are injected by hand and reach the layers within the call, so the shared
 * list of notes can be compared right after it. One layer switches another off from inside its own
 * handler, to show that the change counts in the same round.
 */
#include "engine/input/Accelerometer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

// Notes each reading with its name; the first one removes the third at its first reading.
class TiltLayer : public engine::Layer {
public:
    static TiltLayer* create(std::string name, std::vector<std::string>& heard) {
        auto* layer = initialised(new TiltLayer(std::move(name), heard));
        return layer;
    }
    TiltLayer* removesOnFirst = nullptr;

    void onAcceleration(float x, float y, float z) override {
        m_heard.push_back(m_name + " " + std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)) + "," +
                          std::to_string(static_cast<int>(z)));
        // The pointer is cleared as it is used, so the switch-off happens once and later readings
        // are just noted.
        if (removesOnFirst) {
            std::exchange(removesOnFirst, nullptr)->setAccelerometerEnabled(false);
        }
    }

private:
    TiltLayer(std::string name, std::vector<std::string>& heard)
        : m_name(std::move(name)), m_heard(heard) {}

    std::string m_name;
    std::vector<std::string>& m_heard;
};

using AccelerometerTest = testing_support::DirectorFixture;

TEST_F(AccelerometerTest, ReadingsReachEnabledRunningLayersInOrder) {
    engine::Scene* scene = runScene();
    std::vector<std::string> heard;
    TiltLayer* first = TiltLayer::create("first", heard);
    TiltLayer* off = TiltLayer::create("off", heard);
    TiltLayer* second = TiltLayer::create("second", heard);
    // Switched on but never added to the scene, while "off" is in the scene but not switched on.
    // Neither may hear anything.
    TiltLayer* offStage = TiltLayer::create("offStage", heard);
    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    offStage->setAccelerometerEnabled(true);
    scene->addChild(first);
    scene->addChild(off);
    scene->addChild(second);
    first->removesOnFirst = second;

    // The first layer switches the second off before its turn, so even this reading does not reach
    // it.
    engine::Accelerometer::inject(1, 2, 3);
    engine::Accelerometer::inject(4, 5, 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1,2,3", "first 4,5,6"}));

    heard.clear();
    second->setAccelerometerEnabled(true);
    // Out of the scene the first layer goes silent although its own setting is still on.
    first->removeFromParent();
    engine::Accelerometer::inject(7, 8, 9);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 7,8,9"}));
}

}  // namespace
