#pragma once
// What receives the device's back and menu keys from the KeyDispatcher (layers with their
// keypad switched on).

namespace engine {

class KeyHandler {
public:
    virtual ~KeyHandler() = default;

    virtual void onBackKey() {}
    virtual void onMenuKey() {}
};

}  // namespace engine
