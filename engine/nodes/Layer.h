#pragma once
// A screen layer: the window's design size, placed by its origin, taking input when switched
// on. Touch: while on and running, registerTouch() (targeted, not swallowing, at the touch
// priority, 0 by default) adds the layer through the installed LayerInputHooks; a subclass
// overrides it to register otherwise. The onTouch handlers are what the dispatcher calls.
// Keypad: while on and running the layer gets onBackKey and onMenuKey; accelerometer: while
// on and running, onAcceleration.

#include "engine/input/AccelerationHandler.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/LayerInputHooks.h"
#include "engine/nodes/Node.h"

namespace engine {

class Touch;

class Layer : public Node, public TouchHandler, public KeyHandler, public AccelerationHandler {
public:
    static Layer* create();
    // How layers register for input; by default (dispatcherHooks) with the shared touch
    // dispatcher and keys(). Tests may install their own; empty hooks reach nothing.
    static void setInputHooks(LayerInputHooks hooks);
    static LayerInputHooks dispatcherHooks();

    bool init() override;
    std::string className() const override { return "Layer"; }

    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    int touchPriority() const { return m_touchPriority; }
    // Re-registers at the new priority when registered.
    void setTouchPriority(int priority);
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // TouchHandler: what the dispatcher calls reaches the onTouch handlers.
    bool touchBegan(Touch* touch) override { return onTouchBegan(touch); }
    void touchMoved(Touch* touch) override { onTouchMoved(touch); }
    void touchEnded(Touch* touch) override { onTouchEnded(touch); }
    void touchCancelled(Touch* touch) override { onTouchCancelled(touch); }

    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);
    void onBackKey() override;
    void onMenuKey() override;

    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    void setAccelerometerEnabled(bool enabled);
    void onAcceleration(float x, float y, float z) override;

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

    virtual void registerTouch();
    // Adds the layer to the touch dispatcher (what registerTouch does by default).
    void addTouchHandler(int priority, bool swallows);

private:
    void unregisterTouch();

    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
    int m_touchPriority = 0;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
};

}  // namespace engine
