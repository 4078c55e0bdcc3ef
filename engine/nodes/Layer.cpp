/*
 * Keeps a layer's registration with the touch, keypad and accelerometer dispatchers in step with
 * its enabled flags and with whether it is running. The setters store the wish and act at once
 * only on a running layer. Otherwise onEnter does the registering, and onExit undoes it with the
 * flags left set, so a layer that comes back registers again. Layers share one set of hooks,
 * g_hooks, for all of this.
 */
#include "Layer.h"

#include "engine/app/Director.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {

LayerInputHooks g_hooks = Layer::dispatcherHooks();

}  // namespace

// The lambdas look up their dispatcher only when called, so filling g_hooks during static
// initialisation does not reach for one.
LayerInputHooks Layer::dispatcherHooks() {
    LayerInputHooks hooks;
    hooks.addTouch = [](Layer& layer, int priority, bool swallows) {
        TouchDispatcher::shared().addHandler(&layer, priority, swallows);
    };
    hooks.removeTouch = [](Layer& layer) { TouchDispatcher::shared().remove(&layer); };
    hooks.addKeypad = [](Layer& layer) { keys().add(&layer); };
    hooks.removeKeypad = [](Layer& layer) { keys().remove(&layer); };
    hooks.addAccelerometer = [](Layer& layer) { Accelerometer::shared().add(&layer); };
    hooks.removeAccelerometer = [](Layer& layer) { Accelerometer::shared().remove(&layer); };
    return hooks;
}

Layer* Layer::create() {
    return initialised(new Layer);
}

void Layer::setInputHooks(LayerInputHooks hooks) {
    g_hooks = std::move(hooks);
}

bool Layer::init() {
    setAnchor({0.5f, 0.5f});
    // Position now places the origin, while the anchor stays the pivot: a 480 by 320 layer at (0,
    // 0) scales about (240, 160).
    setAnchoredPositioning(false);
    setContentSize(Director::shared().windowSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    if (priority == m_touchPriority) {
        return;
    }
    m_touchPriority = priority;
    // The priority is handed over only on adding, so a change means removing and adding again,
    // through the virtual registerTouch.
    if (m_touchRegistered) {
        unregisterTouch();
        registerTouch();
    }
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}

void Layer::onTouchMoved(Touch*) {}

void Layer::onTouchEnded(Touch*) {}

void Layer::onTouchCancelled(Touch*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    const auto& hook = enabled ? g_hooks.addKeypad : g_hooks.removeKeypad;
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (hook) {
        hook(*this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == m_accelerometerEnabled) {
        return;
    }
    m_accelerometerEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    const auto& hook = enabled ? g_hooks.addAccelerometer : g_hooks.removeAccelerometer;
    if (hook) {
        hook(*this);
    }
}

void Layer::onAcceleration(float, float, float) {}

void Layer::onBackKey() {}

void Layer::onMenuKey() {}

void Layer::onEnter() {
    // Enters the children first, so child layers are added before this one.
    Node::onEnter();
    if (m_touchEnabled) {
        registerTouch();
    }
    if (m_keypadEnabled && g_hooks.addKeypad) {
        g_hooks.addKeypad(*this);
    }
    if (m_accelerometerEnabled && g_hooks.addAccelerometer) {
        g_hooks.addAccelerometer(*this);
    }
}

void Layer::onExit() {
    if (m_touchRegistered) {
        unregisterTouch();
    }
    if (m_keypadEnabled && g_hooks.removeKeypad) {
        g_hooks.removeKeypad(*this);
    }
    if (m_accelerometerEnabled && g_hooks.removeAccelerometer) {
        g_hooks.removeAccelerometer(*this);
    }
    Node::onExit();
}

void Layer::registerTouch() {
    addTouchHandler(m_touchPriority, false);
}

void Layer::addTouchHandler(int priority, bool swallows) {
    // Set even when the hook is empty: setTouchPriority and onExit go by this flag, not by the
    // hooks.
    m_touchRegistered = true;
    if (g_hooks.addTouch) {
        g_hooks.addTouch(*this, priority, swallows);
    }
}

void Layer::unregisterTouch() {
    m_touchRegistered = false;
    if (g_hooks.removeTouch) {
        g_hooks.removeTouch(*this);
    }
}

}  // namespace engine
