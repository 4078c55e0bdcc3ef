#pragma once
// How layers reach the input dispatchers (Layer::dispatcherHooks by default): a layer with
// touches on adds itself when it enters the stage (or is switched on while running) and is
// removed when it leaves (or is switched off); the same for the keypad and the
// accelerometer. Unset hooks do nothing.

#include <functional>

namespace engine {

class Layer;

struct LayerInputHooks {
    std::function<void(Layer& layer, int priority, bool swallows)> addTouch;
    std::function<void(Layer& layer)> removeTouch;
    std::function<void(Layer& layer)> addKeypad;
    std::function<void(Layer& layer)> removeKeypad;
    std::function<void(Layer& layer)> addAccelerometer;
    std::function<void(Layer& layer)> removeAccelerometer;
};

}  // namespace engine
