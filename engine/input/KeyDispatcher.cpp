/*
 * Passes a back or menu key to the registered handlers through one common walk, press. The handler
 * methods return nothing, so none can stop a key from reaching the next. The walk runs over a copy
 * of the list, whose entries are shared with the list itself.
 */
#include "KeyDispatcher.h"

#include <algorithm>

#include "engine/EngineFail.h"
#include "engine/input/KeyHandler.h"

namespace engine {

namespace {

std::unique_ptr<KeyDispatcher> g_shared;

}  // namespace

KeyDispatcher& KeyDispatcher::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<KeyDispatcher>();
    }
    return *g_shared;
}

void KeyDispatcher::purgeShared() {
    g_shared.reset();
}

void KeyDispatcher::add(KeyHandler* handler) {
    if (has(handler)) {
        fail("key handler registered twice");
    }
    m_entries.push_back(std::make_shared<Entry>(Entry{handler}));
}

void KeyDispatcher::remove(KeyHandler* handler) {
    for (const auto& entry : m_entries) {
        // A delivery under way still has the entry in its copy of the list; the flag skips it.
        if (entry->handler == handler) {
            // Must be set before the erase below, which picks its entries by this flag.
            entry->removed = true;
        }
    }
    std::erase_if(m_entries, [](const auto& entry) { return entry->removed; });
}

bool KeyDispatcher::has(const KeyHandler* handler) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [handler](const auto& entry) { return entry->handler == handler; });
}

void KeyDispatcher::pressBack() {
    press(&KeyHandler::onBackKey);
}

void KeyDispatcher::pressMenu() {
    press(&KeyHandler::onMenuKey);
}

// The member pointer picks the method to call, so both keys follow the same removal rules.
void KeyDispatcher::press(void (KeyHandler::*key)()) {
    // With A, B and C registered, if A removes C while handling the key, m_entries shrinks to A
    // and B, the copy still has three entries, B is called and C is skipped.
    const auto walk = m_entries;
    for (const auto& entry : walk) {
        if (!entry->removed) {
            (entry->handler->*key)();
        }
    }
}

KeyDispatcher& keys() {
    return KeyDispatcher::shared();
}

}  // namespace engine
