#pragma once
// Hands the device's back and menu keys to every registered key handler, in registration
// order; the handlers decide whether to act.
//
//   keys().add(layer);
//   keys().pressBack();   // layer->onBackKey()
//
// Handlers are not retained: a handler removes itself before it goes. One added while a key
// is delivered hears from the next key on; one removed is skipped at once. Render thread only.

#include <memory>
#include <vector>

namespace engine {

class KeyHandler;

class KeyDispatcher {
public:
    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static KeyDispatcher& shared();
    static void purgeShared();

    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    // Registering a handler twice is a programming error (fatal); removing an unknown one
    // does nothing.
    void add(KeyHandler* handler);
    void remove(KeyHandler* handler);
    bool has(const KeyHandler* handler) const;

    void pressBack();
    void pressMenu();

private:
    struct Entry {
        KeyHandler* handler;
        bool removed = false;
    };

    void press(void (KeyHandler::*key)());

    std::vector<std::shared_ptr<Entry>> m_entries;  // registration order
};

// The shared key dispatcher.
KeyDispatcher& keys();

}  // namespace engine
